/*
 * Switches a loop's cut side and can put back the side and leads it had before. The constructor
 * takes the snapshot, Do leaves the switching to the data processor, and UnDo writes the snapshot
 * back.
 */
#include "cutfeature/editor/ChangeCutSideOfPatternLoopCommand.h"

#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/StartCutCommandSteps.h"

namespace Quorvant {

// The old values are read through m_pStartCut because the parameter has been moved from; the class
// must therefore declare m_pStartCut before them. Construct the command before the side changes,
// or the snapshot is wrong.
ChangeCutSideOfPatternLoopCommand::ChangeCutSideOfPatternLoopCommand(EditorData editorData,
                                                                     PatternLoopStartCutPtr startCut,
                                                                     CutSideSwitchState const& startingState,
                                                                     LeadAssignmentRulePtr leadRule)
    : CommandBase(CutFeatureEditorText::TranslateString(CutFeatureEditorText::SwitchCutSideName), std::move(editorData)),
      m_pStartCut(std::move(startCut)), m_startingState(startingState),
      m_oldCutSide(m_pStartCut ? m_pStartCut->GetLoopCutSide() : LOOP_CUT_SIDE_LEFT),
      m_pOldLeadIn(m_pStartCut ? m_pStartCut->GetLeadIn() : ILeadInOutPtr()),
      m_pOldLeadOut(m_pStartCut ? m_pStartCut->GetLeadOut() : ILeadInOutPtr()), m_pLeadRule(std::move(leadRule))
{
}

void ChangeCutSideOfPatternLoopCommand::Do()
{
    if (!m_pStartCut)
        return;
    PatternLoopStartCutDataProcessor::SwitchCutSide(m_pStartCut, m_startingState, m_pLeadRule.get());
    StartCutCommandSteps::Finish(m_pStartCut, false, true);
}

void ChangeCutSideOfPatternLoopCommand::UnDo()
{
    if (!m_pStartCut)
        return;
    // Restores the stored values instead of switching again, which would move on to a further
    // side. Finish comes last, once side and both leads agree.
    m_pStartCut->SetLoopCutSide(m_oldCutSide);
    m_pStartCut->SetLeadIn(m_pOldLeadIn);
    m_pStartCut->SetLeadOut(m_pOldLeadOut);
    StartCutCommandSteps::Finish(m_pStartCut, true, true);
}

} // namespace Quorvant
