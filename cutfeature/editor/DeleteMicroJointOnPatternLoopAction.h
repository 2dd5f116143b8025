#pragma once
// Action 104: micro-joints picked as the picking base does are deleted at once, in one
// command per pick (Ctrl+A: every joint of the part); SelectMJList deletes given joints at
// once (the selection an edit action hands over when the editor switches to deleting).
#include "cutfeature/editor/PreSelectMicroJointOnPatternLoopAction.h"

namespace Quorvant {

class DeleteMicroJointOnPatternLoopAction : public PreSelectMicroJointOnPatternLoopAction {
public:
    using PreSelectMicroJointOnPatternLoopAction::PreSelectMicroJointOnPatternLoopAction;

    int GetActionType() const override;
    int LButtonUp(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;

    void SelectMJList(MicroJointListPtr joints);

private:
    void DeleteSelection();
};

} // namespace Quorvant
