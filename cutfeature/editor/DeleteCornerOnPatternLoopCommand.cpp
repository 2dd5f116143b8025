/*
 * Do and UnDo both work through one CornerOwners made from the full list of sets: the first
 * removes the given corners from their owners, the second appends the same ones. The corner list
 * is shared, not copied here, so it must stay unchanged between the two.
 */
#include "cutfeature/editor/DeleteCornerOnPatternLoopCommand.h"

#include "cutfeature/editor/CutFeatureEditorText.h"

namespace Quorvant {

// m_owners is built from the member m_pAllCorners because the parameter has been moved from by
// then; this needs m_pAllCorners to stay declared before m_owners.
DeleteCornerOnPatternLoopCommand::DeleteCornerOnPatternLoopCommand(EditorData editorData,
                                                                   PatternLoopCornerListPtr allCorners,
                                                                   CornerListPtr corners)
    : CommandBase(CutFeatureEditorText::TranslateString(CutFeatureEditorText::DeleteCornerName), std::move(editorData)),
      m_pAllCorners(std::move(allCorners)), m_pCorners(std::move(corners)), m_owners(m_pAllCorners)
{
}

void DeleteCornerOnPatternLoopCommand::Do()
{
    m_owners.Remove(m_pCorners);
}

void DeleteCornerOnPatternLoopCommand::UnDo()
{
    m_owners.Append(m_pCorners);
}

} // namespace Quorvant
