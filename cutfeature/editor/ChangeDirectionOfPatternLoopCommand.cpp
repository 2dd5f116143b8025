/*
 * Do passes the start cut to the model's reversal and then to the shared finishing step; UnDo runs
 * the same path, so two reversals in a row must bring the loop back to its first direction.
 */
#include "cutfeature/editor/ChangeDirectionOfPatternLoopCommand.h"

#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/StartCutCommandSteps.h"

namespace Quorvant {

ChangeDirectionOfPatternLoopCommand::ChangeDirectionOfPatternLoopCommand(EditorData editorData,
                                                                         PatternLoopStartCutPtr startCut)
    : CommandBase(CutFeatureEditorText::TranslateString(CutFeatureEditorText::ChangeCutDirName), std::move(editorData)),
      m_pStartCut(std::move(startCut))
{
}

void ChangeDirectionOfPatternLoopCommand::Do()
{
    // Without a start cut both Do and UnDo end here and change nothing.
    if (!m_pStartCut)
        return;
    PatternLoopStartCutDataProcessor::ReverseCutDir(m_pStartCut);
    StartCutCommandSteps::Finish(m_pStartCut, false, true);
}

} // namespace Quorvant
