/*
 * Swaps one group of corners for another by way of CornerOwners, which does the work on the sets.
 * UnDo is the exact mirror of Do, so the two can alternate any number of times.
 */
#include "cutfeature/editor/ModifyCornerOnPatternLoopCommand.h"

#include "cutfeature/editor/CutFeatureEditorText.h"

namespace Quorvant {

// The parameter allCorners has been moved from by the time m_owners is built, so m_owners takes
// the member instead. This relies on m_pAllCorners being declared before m_owners in the class.
ModifyCornerOnPatternLoopCommand::ModifyCornerOnPatternLoopCommand(EditorData editorData,
                                                                   PatternLoopCornerListPtr allCorners,
                                                                   CornerListPtr oldCorners, CornerListPtr newCorners)
    : CommandBase(CutFeatureEditorText::TranslateString(CutFeatureEditorText::ModifyCornerName), std::move(editorData)),
      m_pAllCorners(std::move(allCorners)), m_pOldCorners(std::move(oldCorners)), m_pNewCorners(std::move(newCorners)),
      m_owners(m_pAllCorners)
{
}

void ModifyCornerOnPatternLoopCommand::Do()
{
    m_owners.Remove(m_pOldCorners);
    m_owners.Append(m_pNewCorners);
}

void ModifyCornerOnPatternLoopCommand::UnDo()
{
    m_owners.Remove(m_pNewCorners);
    m_owners.Append(m_pOldCorners);
}

} // namespace Quorvant
