/*
 * Applies a start-cut move and can take it back. The constructor classifies the move and saves
 * only what that kind will overwrite; MoveStartPt and RestoreStartPt then branch on the same
 * stored kind. The saved state dates from construction, so the object must be made before the
 * start cut changes.
 */
#include "cutsequence/editor/StartPtMover.h"

namespace Quorvant {

StartPtMover::StartPtMover(PatternLoopStartCutPtr startCut, const LoopPt& newPt, LeadAssignmentRulePtr leadRule)
    : m_startCut(std::move(startCut)), m_newPt(newPt), m_leadRule(std::move(leadRule))
{
    // Leaving here keeps the kind at MOV_START_CUT_NONE, so neither later call touches the missing
    // start cut or point.
    if (!m_startCut || !m_startCut->GetLoopStartCutPt())
        return;
    m_moveType = PatternLoopStartCutDataProcessor::StartCutPtMovType(m_startCut, m_newPt.GetLoopPt());
    switch (m_moveType) {
    case MOV_START_CUT_TO_CORNER:
    case MOV_START_CUT_CORNER_TO_GEOM:
        m_oldStartCutPt = m_startCut->GetLoopStartCutPt();
        m_oldLeadIn = m_startCut->GetLeadIn();
        m_oldLeadOut = m_startCut->GetLeadOut();
        break;
    case MOV_START_CUT_ALONG_GEOM:
        m_oldPatternID = m_startCut->GetLoopStartCutPt()->GetStartPatternID();
        m_oldPatternPos = m_startCut->GetLoopStartCutPt()->GetPatternPosition();
        break;
    default: break;
    }
}

void StartPtMover::MoveStartPt()
{
    if (m_moveType == MOV_START_CUT_NONE)
        return;
    PatternLoopStartCutDataProcessor::ChangeStartCutPt(m_startCut, m_newPt.GetNodeIndex(), m_newPt.GetLoopPt(),
                                                       m_leadRule.get());
}

void StartPtMover::RestoreStartPt()
{
    switch (m_moveType) {
    case MOV_START_CUT_TO_CORNER:
    case MOV_START_CUT_CORNER_TO_GEOM:
        m_startCut->SetLoopStartCutPt(m_oldStartCutPt);
        m_startCut->SetLeadIn(m_oldLeadIn);
        m_startCut->SetLeadOut(m_oldLeadOut);
        break;
    case MOV_START_CUT_ALONG_GEOM:
        m_startCut->GetLoopStartCutPt()->SetStartPatternID(m_oldPatternID);
        m_startCut->GetLoopStartCutPt()->SetPatternPosition(m_oldPatternPos);
        break;
    default: return;
    }
    // Reached only after something was set back; the default branch returns first, so an unmoved
    // start cut keeps its cache.
    PatternLoopStartCutDataProcessor::UpdateCache(m_startCut);
}

} // namespace Quorvant
