#pragma once
// The move and rotate actions' common part: pick patterns (or take the preselection), click a
// base point, click the target; the working copies follow the cursor in between, and the
// selected patterns take their shapes in one TransformPatternCommand and stay selected. The
// prompt reads 12480 until the first mouse move after confirmation, then GetPromptMsgID.
// The rotate action (type 64) refuses a selection that holds an array, with message 12522.
#include "geometryfeature/editor/ITransformPatternAction.h"
#include "geometryfeature/editor/PatternPreviewActionBase.h"

namespace Quorvant {

class TransformPatternActionBase : public ITransformPatternAction, public PatternPreviewActionBase {
public:
    TransformPatternActionBase(PatternListPtr patterns, PatternLoopListPtr loops,
        boost::shared_ptr<GlViewPort> viewPort, PatternListPtr preselection);
    ~TransformPatternActionBase() override;

protected:
    void ComputeStepMatrix() override;
    int PromptAfterFirstClick() override;
    int PromptAfterSecondClick() override;
    void WaitingForBasePoint() override;
    bool RefusesSelection() override;
    void Commit() override;
};

} // namespace Quorvant
