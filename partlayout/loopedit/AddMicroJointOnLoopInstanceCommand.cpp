/*
 * Applies and reverts a batch of micro-joints built beforehand, so that an edit over several loops
 * is one undo step.
 */
#include "partlayout/loopedit/AddMicroJointOnLoopInstanceCommand.h"

#include "cutfeature/editor/CutFeatureEditorText.h"

namespace Quorvant {

AddMicroJointOnLoopInstanceCommand::AddMicroJointOnLoopInstanceCommand(EditorData editorData, Pairs pairs)
    : CommandBase(CutFeatureEditorText::TranslateString(CutFeatureEditorText::AddMicroJointName),
                  std::move(editorData)),
      m_pairs(std::move(pairs))
{
}

void AddMicroJointOnLoopInstanceCommand::Do()
{
    for (auto const& [set, joint] : m_pairs) {
        set->GetMicroJointList()->push_back(joint);
        set->SetModified(1);
    }
}

void AddMicroJointOnLoopInstanceCommand::UnDo()
{
    for (auto const& [set, joint] : m_pairs) {
        // The joint's id must still be the one it had when Do appended it, or this lookup would
        // not find it.
        set->GetMicroJointList()->DeleteMJByID(joint->GetID());
        set->SetModified(1);
    }
}

} // namespace Quorvant
