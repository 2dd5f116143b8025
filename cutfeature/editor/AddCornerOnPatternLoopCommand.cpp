/*
 * Appends one ready-made corner to a loop's corner set and removes it on undo, keeping hold of the
 * corner in between so that a repeated Do puts the same object back.
 */
#include "cutfeature/editor/AddCornerOnPatternLoopCommand.h"

#include "cutfeature/editor/CutFeatureEditorText.h"

namespace Quorvant {

AddCornerOnPatternLoopCommand::AddCornerOnPatternLoopCommand(EditorData editorData, PatternLoopCornerPtr loopCorners,
                                                             ICornerPtr corner)
    : CommandBase(CutFeatureEditorText::TranslateString(CutFeatureEditorText::AddCornerName), std::move(editorData)),
      m_pLoopCorners(std::move(loopCorners)), m_pCorner(std::move(corner))
{
}

void AddCornerOnPatternLoopCommand::Do()
{
    if (!m_pLoopCorners || !m_pLoopCorners->GetCornerList() || !m_pCorner)
        return;
    m_pLoopCorners->GetCornerList()->push_back(m_pCorner);
    Finish();
}

void AddCornerOnPatternLoopCommand::UnDo()
{
    if (!m_pLoopCorners || !m_pLoopCorners->GetCornerList() || !m_pCorner)
        return;
    m_pLoopCorners->GetCornerList()->RemoveCorner(m_pCorner);
    Finish();
}

// Uses m_pLoopCorners without a test, so it may be called only after the checks in Do and UnDo.
// The flag is set first, so observers already find the set modified.
void AddCornerOnPatternLoopCommand::Finish()
{
    m_pLoopCorners->SetModified(true);
    m_pLoopCorners->NotifyAllObserver(-1);
}

} // namespace Quorvant
