#pragma once
// Action 101: every click on a loop, open or closed, reverses its cut direction through a
// ChangeDirectionOfPatternLoopCommand (run and handed to the command manager). The loop under
// the cursor is highlighted; keys do nothing. Prompt 13283.
#include "cutfeature/editor/CutFeatureEditBase.h"

namespace Quorvant {

class ChangeCutDirectionOfPatternLoopAction : public CutFeatureEditBase {
public:
    ChangeCutDirectionOfPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
                                          PatternLoopCutFeatureListPtr features, boost::shared_ptr<GlViewPort> viewPort);

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int OnKeyDown(unsigned, unsigned, unsigned) override { return 1; }
    int OnKeyUp(unsigned, unsigned, unsigned) override { return 1; }
    int DrawBeforeFinish() override;
};

} // namespace Quorvant
