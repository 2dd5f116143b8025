#pragma once
// The base of every action of the cut-feature editor: the part's pattern and loop lists, the
// loop under the cursor or picked (empty until a derived action sets it) and the loop
// features being edited; every command of an action is made with GetEditorData, so undo and
// redo find it by view. Every other slot is the framework's default. Copies share the lists,
// the loop and the ActionBase state.
#include "cutfeature/PatternLoopCutFeatureList.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "uilib/ActionBase.h"
#include "uilib/IEditorInfo.h"

namespace Quorvant {

class CutFeatureEditBase : public ActionBase, public IEditorInfo {
public:
    CutFeatureEditBase(PatternListPtr patterns, PatternLoopListPtr loops, PatternLoopCutFeatureListPtr features,
                       boost::shared_ptr<GlViewPort> viewPort);
    CutFeatureEditBase(const CutFeatureEditBase&) = default;
    CutFeatureEditBase& operator=(const CutFeatureEditBase&) = default;
    ~CutFeatureEditBase() override;

    // The viewport's view key and the translated editor name "CAM Feature" (13010).
    EditorData GetEditorData() const override;

protected:
    PatternListPtr m_pPatList;
    PatternLoopListPtr m_pPatLoopList;
    IPatternLoopPtr m_pActiveLoop;
    PatternLoopCutFeatureListPtr m_pLoopFeatureList;
};

} // namespace Quorvant
