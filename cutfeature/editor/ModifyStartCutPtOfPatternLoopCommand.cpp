/*
 * Swaps a start-cut point's pattern id and position with the pair held by the command. The members
 * hold the new place until Do has run and the old place afterwards, so a second run puts the old
 * place back. With no start cut or no point, nothing is exchanged or announced.
 */
#include "cutfeature/editor/ModifyStartCutPtOfPatternLoopCommand.h"

#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/StartCutCommandSteps.h"

namespace Quorvant {

ModifyStartCutPtOfPatternLoopCommand::ModifyStartCutPtOfPatternLoopCommand(EditorData editorData,
                                                                           PatternLoopStartCutPtr startCut,
                                                                           int64_t patternID, PatternPosition position)
    : CommandBase(CutFeatureEditorText::TranslateString(CutFeatureEditorText::ModifyStartPtName), std::move(editorData)),
      m_pStartCut(std::move(startCut)), m_iPatternID(patternID), m_patternPosition(position)
{
}

void ModifyStartCutPtOfPatternLoopCommand::Do()
{
    IPatternLoopStartCutPtPtr const point = m_pStartCut ? m_pStartCut->GetLoopStartCutPt() : IPatternLoopStartCutPtPtr();
    if (!point)
        return;
    // Both old values are read before the setters overwrite them; the next exchange needs them.
    int64_t const oldID = point->GetStartPatternID();
    PatternPosition const oldPosition = point->GetPatternPosition();
    point->SetStartPatternID(m_iPatternID);
    point->SetPatternPosition(m_patternPosition);
    m_iPatternID = oldID;
    m_patternPosition = oldPosition;
    StartCutCommandSteps::Finish(m_pStartCut, true, true);
}

} // namespace Quorvant
