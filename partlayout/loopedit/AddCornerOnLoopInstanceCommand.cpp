/*
 * Applies and reverts a batch of corners built beforehand, so that an edit over several loops is
 * one undo step.
 */
#include "partlayout/loopedit/AddCornerOnLoopInstanceCommand.h"

#include "cutfeature/editor/CutFeatureEditorText.h"

namespace Quorvant {

AddCornerOnLoopInstanceCommand::AddCornerOnLoopInstanceCommand(EditorData editorData, Pairs pairs)
    : CommandBase(CutFeatureEditorText::TranslateString(CutFeatureEditorText::AddCornerName), std::move(editorData)),
      m_pairs(std::move(pairs))
{
}

void AddCornerOnLoopInstanceCommand::Do()
{
    for (auto const& [set, corner] : m_pairs) {
        set->GetCornerList()->push_back(corner);
        set->SetModified(1);
    }
}

void AddCornerOnLoopInstanceCommand::UnDo()
{
    // The pairs keep their corners after the removal, so a later Do appends the same objects
    // again.
    for (auto const& [set, corner] : m_pairs) {
        set->GetCornerList()->RemoveCorner(corner);
        set->SetModified(1);
    }
}

} // namespace Quorvant
