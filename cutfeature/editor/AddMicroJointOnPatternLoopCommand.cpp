/*
 * Appends one ready-made micro-joint to a loop's joint set and deletes it by its id on undo,
 * keeping hold of the joint so that Do can append it again.
 */
#include "cutfeature/editor/AddMicroJointOnPatternLoopCommand.h"

#include "cutfeature/editor/CutFeatureEditorText.h"

namespace Quorvant {

AddMicroJointOnPatternLoopCommand::AddMicroJointOnPatternLoopCommand(EditorData editorData,
                                                                     PatternLoopMicroJointPtr loopJoints,
                                                                     MicroJointPtr joint)
    : CommandBase(CutFeatureEditorText::TranslateString(CutFeatureEditorText::AddMicroJointName), std::move(editorData)),
      m_pLoopJoints(std::move(loopJoints)), m_pJoint(std::move(joint))
{
}

void AddMicroJointOnPatternLoopCommand::Do()
{
    if (!m_pLoopJoints || !m_pLoopJoints->GetMicroJointList() || !m_pJoint)
        return;
    m_pLoopJoints->GetMicroJointList()->push_back(m_pJoint);
    Finish();
}

// Has the same preconditions as Do, so where Do returned early for lack of a set, list or joint,
// undo passes over it as well.
void AddMicroJointOnPatternLoopCommand::UnDo()
{
    if (!m_pLoopJoints || !m_pLoopJoints->GetMicroJointList() || !m_pJoint)
        return;
    m_pLoopJoints->GetMicroJointList()->DeleteMJByID(m_pJoint->GetID());
    Finish();
}

// Needs a non-null m_pLoopJoints, which both callers have checked. The modified flag is set before
// the observers are told, so they see the new state.
void AddMicroJointOnPatternLoopCommand::Finish()
{
    m_pLoopJoints->SetModified(true);
    m_pLoopJoints->NotifyAllObserver(-1);
}

} // namespace Quorvant
