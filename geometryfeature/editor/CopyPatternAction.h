#pragma once
// The copy action of the geometry editor (action type 62): pick patterns (or take the
// preselection), click a base point, click the target; the copies, which follow the cursor in
// between, are added to the part as one command and come selected. Copying an array copies
// the array only; the copy repeats the same control pattern.
#include "geometryfeature/editor/PatternPreviewActionBase.h"

namespace Quorvant {

class CopyPatternAction : public PatternPreviewActionBase {
public:
    static constexpr int kActionType = 62;

    // A non-empty preselection also sets the prompt 12490.
    CopyPatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort,
        PatternListPtr preselection);
    ~CopyPatternAction() override;

    int GetActionType() const override;

protected:
    void ComputeStepMatrix() override;
    int PromptAfterFirstClick() override;
    int PromptAfterSecondClick() override;
    void Commit() override;
};

} // namespace Quorvant
