/*
 * Runs one reversal pass over a list of start cuts as an undoable command.
 */
#include "partlayout/loopedit/ChangeCutDirectionOfLoopInstanceCommand.h"

#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/editor/CutFeatureEditorText.h"

namespace Quorvant {

ChangeCutDirectionOfLoopInstanceCommand::ChangeCutDirectionOfLoopInstanceCommand(
    EditorData editorData, std::vector<PatternLoopStartCutPtr> startCuts)
    : CommandBase(CutFeatureEditorText::TranslateString(CutFeatureEditorText::ChangeCutDirName), std::move(editorData)),
      m_startCuts(std::move(startCuts))
{
}

void ChangeCutDirectionOfLoopInstanceCommand::Do()
{
    // A start cut listed twice would be reversed twice and end as it began, so the caller must
    // pass distinct ones.
    for (const PatternLoopStartCutPtr& startCut : m_startCuts) {
        PatternLoopStartCutDataProcessor::ReverseCutDir(startCut);
        // Undo comes through here too, so it also leaves the start cut marked as modified.
        startCut->SetModified(1);
    }
}

} // namespace Quorvant
