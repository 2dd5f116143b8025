/*
 * Moves a micro-joint by setting its pattern id and its position together, through one Apply
 * shared by Do and UnDo. The old place is read in the constructor, so the command has to be built
 * before the joint is moved.
 */
#include "cutfeature/editor/ModifyMicroJointPtCommand.h"

#include "cutfeature/editor/CutFeatureEditorText.h"

namespace Quorvant {

ModifyMicroJointPtCommand::ModifyMicroJointPtCommand(EditorData editorData, MicroJointPtr joint, int64_t patternID,
                                                     PatternPosition position)
    : CommandBase(CutFeatureEditorText::TranslateString(CutFeatureEditorText::ModifyMicroJointPtName),
                  std::move(editorData)),
      m_pJoint(std::move(joint)), m_newPatternID(patternID), m_newPosition(position)
{
    if (m_pJoint) {
        m_oldPatternID = m_pJoint->GetPatternID();
        m_oldPosition = m_pJoint->GetPatternPosition();
    }
}

void ModifyMicroJointPtCommand::Apply(int64_t patternID, PatternPosition const& position)
{
    // Without a joint both directions do nothing, and the old pattern id of -1 is never used.
    if (!m_pJoint)
        return;
    m_pJoint->SetPatternID(patternID);
    m_pJoint->SetPatternPosition(position);
    m_pJoint->SetModified(true);
}

} // namespace Quorvant
