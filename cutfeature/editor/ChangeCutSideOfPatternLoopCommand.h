#pragma once
// Moves a loop's cut side one step on (the model's SwitchCutSide from the starting state the
// cut-side action recorded when it first met the loop); UnDo puts back the side and both leads
// the start cut had at construction and updates the cache. Both end with the start cut
// modified and its observers told (-1).
#include "cutfeature/ILeadInOut.h"
#include "cutfeature/LoopCutSide.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "expertlib/LeadAssignmentRule.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class ChangeCutSideOfPatternLoopCommand : public CommandBase {
public:
    ChangeCutSideOfPatternLoopCommand(EditorData editorData, PatternLoopStartCutPtr startCut,
                                      CutSideSwitchState const& startingState, LeadAssignmentRulePtr leadRule);

    void Do() override;
    void UnDo() override;

private:
    PatternLoopStartCutPtr m_pStartCut;
    CutSideSwitchState m_startingState;
    tagLoopCutSide m_oldCutSide;
    ILeadInOutPtr m_pOldLeadIn;
    ILeadInOutPtr m_pOldLeadOut;
    LeadAssignmentRulePtr m_pLeadRule;
};

} // namespace Quorvant
