#pragma once
// Action 108: corners picked as the picking base does are deleted at once, in one command per
// pick (Ctrl+A: every corner of the part); SelectCornerList deletes given corners at once (the
// selection an edit action hands over when the editor switches to deleting).
#include "cutfeature/editor/PreSelectCornerOnPatternLoopAction.h"

namespace Quorvant {

class DeleteCornerOnPatternLoopAction : public PreSelectCornerOnPatternLoopAction {
public:
    DeleteCornerOnPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
                                    PatternLoopCutFeatureListPtr features, boost::shared_ptr<GlViewPort> viewPort);

    int GetActionType() const override;
    int LButtonUp(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;

    void SelectCornerList(CornerListPtr corners);

private:
    void DeleteSelection();
};

} // namespace Quorvant
