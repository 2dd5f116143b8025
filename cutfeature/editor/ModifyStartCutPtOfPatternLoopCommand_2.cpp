/*
 * Trades a start cut's point object and its two leads for the three held by the command. After a
 * run the members hold the replaced objects, which keeps them for the next run to put back. Do and
 * UnDo share this one body, so they have to alternate.
 */
#include "cutfeature/editor/ModifyStartCutPtOfPatternLoopCommand_2.h"

#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/StartCutCommandSteps.h"

namespace Quorvant {

ModifyStartCutPtOfPatternLoopCommand_2::ModifyStartCutPtOfPatternLoopCommand_2(EditorData editorData,
                                                                               PatternLoopStartCutPtr startCut,
                                                                               IPatternLoopStartCutPtPtr point,
                                                                               ILeadInOutPtr leadIn, ILeadInOutPtr leadOut)
    : CommandBase(CutFeatureEditorText::TranslateString(CutFeatureEditorText::ModifyStartPtName), std::move(editorData)),
      m_pStartCut(std::move(startCut)), m_pStartCutPt(std::move(point)), m_pLeadIn(std::move(leadIn)),
      m_pLeadOut(std::move(leadOut))
{
}

void ModifyStartCutPtOfPatternLoopCommand_2::Do()
{
    if (!m_pStartCut)
        return;
    // A null point or lead on either side is exchanged like any other value; only a missing start
    // cut stops the command.
    IPatternLoopStartCutPtPtr const oldPoint = m_pStartCut->GetLoopStartCutPt();
    ILeadInOutPtr const oldIn = m_pStartCut->GetLeadIn();
    ILeadInOutPtr const oldOut = m_pStartCut->GetLeadOut();
    m_pStartCut->SetLoopStartCutPt(m_pStartCutPt);
    m_pStartCut->SetLeadIn(m_pLeadIn);
    m_pStartCut->SetLeadOut(m_pLeadOut);
    m_pStartCutPt = oldPoint;
    m_pLeadIn = oldIn;
    m_pLeadOut = oldOut;
    // Finish comes last, when point and leads already belong together.
    StartCutCommandSteps::Finish(m_pStartCut, true, true);
}

} // namespace Quorvant
