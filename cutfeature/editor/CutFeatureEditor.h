#pragma once
// The editor of a part's cutting features, one per part view: the host hands it the part's
// pattern and loop lists, the loop features of the CAM data set being edited and that set's
// parameter configuration, routes the view's events to it and switches it to an action
// (CUTFEATURE_ACTION_TYPE) when the user picks a command. It draws nothing itself.
//
// Events: without a current action a mouse event is dropped; otherwise the action handles
// it, a named successor becomes current, and the current action's prompt is shown. A key
// event always ends with DisplayPromptMessage (which sends nothing without an action).
// Every handler returns 1.
//
// SetAction reads the configuration's machine (expert library) and that machine's condition
// types (machine library), takes the configuration's tool and lead rules, hides the four
// property panels and builds the row's action (CutFeatureActionTable); a value without a
// row keeps the current action. Without a configuration it hides the panels, keeps the
// current action and writes an event-log warning. It returns 1 and sends no prompt.
#include "cutfeature/PatternLoopCutFeatureList.h"
#include "cutfeature/editor/CutFeatureActionType.h"
#include "expertlib/ParamConfig.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "uilib/EditorBase.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

namespace Quorvant {

class CutFeatureEditor : public EditorBase, public boost::enable_shared_from_this<CutFeatureEditor> {
public:
    // No action is current; the lists and the configuration are empty.
    explicit CutFeatureEditor(boost::shared_ptr<GlViewPort> viewPort);
    CutFeatureEditor(const CutFeatureEditor&) = default;
    CutFeatureEditor& operator=(const CutFeatureEditor&) = default;
    ~CutFeatureEditor() override;

    void SetPatternList(PatternListPtr patterns) { m_pPatList = std::move(patterns); }
    void SetPatLoopList(PatternLoopListPtr loops) { m_pPatLoopList = std::move(loops); }
    void SetLoopFeatureList(PatternLoopCutFeatureListPtr features) { m_pLoopFeatureList = std::move(features); }
    void SetParamConfig(ParamConfigPtr config) { m_pParamConfig = std::move(config); }
    ParamConfigPtr GetParamConfig() const { return m_pParamConfig; }

    // An int rather than the enumeration, so that any value the host passes is answered.
    int SetAction(int type);

    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    int LButtonDBClk(double& x, double& y) override;
    int RButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int OnKeyUp(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;

    // The translation of 13010, "CAM Feature".
    std::string GetEditorName() override;

private:
    template <class Handler>
    int RouteKey(Handler&& handler);

    PatternListPtr m_pPatList;
    PatternLoopListPtr m_pPatLoopList;
    PatternLoopCutFeatureListPtr m_pLoopFeatureList;
    ParamConfigPtr m_pParamConfig;
};

} // namespace Quorvant
