#pragma once
// Action 100: every click on a closed loop moves its cut side one step on through a
// ChangeCutSideOfPatternLoopCommand; the loop's state at the first click (offset, leads and
// their cached lengths) is kept for the action's life, so that the loop gets its first leads
// back when it comes back to its first side. Open loops are refused (13282). Without a lead
// rule nothing is built and an event-log warning is written. Keys do nothing. Prompt 13281.
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/editor/CutFeatureEditBase.h"
#include "expertlib/LeadAssignmentRule.h"

#include <map>

namespace Quorvant {

class ChangeCutSideOfPatternLoopAction : public CutFeatureEditBase {
public:
    ChangeCutSideOfPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
                                     PatternLoopCutFeatureListPtr features, boost::shared_ptr<GlViewPort> viewPort,
                                     LeadAssignmentRulePtr leadRule);

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int OnKeyDown(unsigned, unsigned, unsigned) override { return 1; }
    int OnKeyUp(unsigned, unsigned, unsigned) override { return 1; }
    int DrawBeforeFinish() override;

private:
    std::map<int64_t, CutSideSwitchState> m_startingStates;
    LeadAssignmentRulePtr m_pLeadRule;
};

} // namespace Quorvant
