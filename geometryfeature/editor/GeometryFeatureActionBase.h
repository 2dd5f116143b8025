#pragma once
// The base of every action of the geometry editor: the part's pattern and loop lists (shared
// with the editor), the identity that its commands carry, the answer to Esc (back to
// selection with nothing selected), the hand-over to selection after a finished edit, and
// the draw-assist flag (1 unless a derived action clears it).
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/editor/IGeometryFeatureAction.h"
#include "uilib/ActionBase.h"
#include "uilib/IEditorInfo.h"

namespace Quorvant {

class GeometryFeatureActionBase : public IEditorInfo, public ActionBase, public virtual IGeometryFeatureAction {
public:
    // The lists and the viewport are set by the derived constructor.
    GeometryFeatureActionBase();
    GeometryFeatureActionBase(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    GeometryFeatureActionBase(const GeometryFeatureActionBase&) = default;
    GeometryFeatureActionBase& operator=(const GeometryFeatureActionBase&) = default;
    ~GeometryFeatureActionBase() override;

    // The key of the view that the viewport draws for (ViewportKeys) and the translated
    // editor name "Geometry".
    EditorData GetEditorData() const override;
    // Esc names a new SelectPatternAction over the same lists and viewport; 1 for every key.
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int IsDrawAssistorEnabled() const override;

    PatternListPtr GetPatternList() const { return m_pPatList; }
    PatternLoopListPtr GetPatLoopList() const { return m_pPatternLoopList; }

protected:
    // A new SelectPatternAction over the same lists and viewport becomes the successor, with
    // the pattern (or the list object itself) selected and the property pane shown.
    void SwitchToSelectAction(IPatternPtr pattern);
    void SwitchToSelectAction(PatternListPtr patterns);

    PatternListPtr m_pPatList;
    PatternLoopListPtr m_pPatternLoopList;
    int m_iDrawAssistor = 1;
};

} // namespace Quorvant
