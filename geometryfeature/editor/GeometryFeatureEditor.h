#pragma once
// The editor of a part's drawing, one per part view. It holds no geometry: it routes every
// event of the view to its current action (the editor protocol of EditorBase), feeds the
// snapping assistant on mouse moves, and switches the current action on the host's drawing,
// editing and zoom commands. The actions it creates share its pattern list, loop list and
// viewport; copies of the editor share everything.
//
// Calling order of the host: construct; SetPatternList and SetPatLoopList with the part's
// lists; then events and switching calls. The switching calls send no prompt: the host
// calls DisplayPromptMessage after them.
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "uilib/EditorBase.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

namespace Quorvant {

class DrawAssistor;

class GeometryFeatureEditor : public EditorBase, public boost::enable_shared_from_this<GeometryFeatureEditor> {
public:
    // The idle action (DummyAction) is current; the lists are empty.
    GeometryFeatureEditor(boost::shared_ptr<GlViewPort> viewPort, boost::shared_ptr<DrawAssistor> assistor);
    GeometryFeatureEditor(const GeometryFeatureEditor&) = default;
    GeometryFeatureEditor& operator=(const GeometryFeatureEditor&) = default;
    ~GeometryFeatureEditor() override;

    // The lists of the edited part, for the actions made from now on.
    void SetPatternList(PatternListPtr patterns);
    void SetPatLoopList(PatternLoopListPtr loops);
    PatternListPtr GetPatternList() const { return m_pPatList; }
    PatternLoopListPtr GetPatLoopList() const { return m_pPatLoopList; }
    boost::shared_ptr<DrawAssistor> GetDrawAssistor() const { return m_pDrawAssistor; }

    // Each hides the pattern property pane first, then switches (an id without a row keeps
    // the current action); 1.
    int SetDrawAction(int id);
    int SetEditAction(int id);
    int SetViewAction(int id);

    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    int LButtonDBClk(double& x, double& y) override;
    int RButtonUp(double& x, double& y) override;
    // The snapping step first: a geometry action with the draw-assist flag initialises and
    // refreshes the assistor, one without it resets the assistor, other actions leave it.
    int MovePoint(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int OnKeyUp(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;

    // The translation of 12005, "Geometry".
    std::string GetEditorName() override;

    // The current action made current (tests and the host's loop display).
    void SetAction(boost::shared_ptr<IAction> action);

private:
    void RunSnappingStep(double x, double y);
    // The preselection of an edit command: the selection action's own list when it is
    // current, else a new empty list.
    PatternListPtr TakePreselection() const;
    // True when the rotation is refused (an array among the patterns).
    bool RefuseRotation(PatternList const& preselection) const;

    PatternListPtr m_pPatList;
    PatternLoopListPtr m_pPatLoopList;
    boost::shared_ptr<DrawAssistor> m_pDrawAssistor;
};

} // namespace Quorvant
