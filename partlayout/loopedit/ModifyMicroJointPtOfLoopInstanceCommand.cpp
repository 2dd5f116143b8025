/*
 * Writes one pattern id and position into a list of shared micro-joints and can reverse it. The
 * constructor takes the snapshot for UnDo, so the joints must still hold their old values when the
 * command is built.
 */
#include "partlayout/loopedit/ModifyMicroJointPtOfLoopInstanceCommand.h"

#include "cutfeature/editor/CutFeatureEditorText.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

ModifyMicroJointPtOfLoopInstanceCommand::ModifyMicroJointPtOfLoopInstanceCommand(EditorData editorData,
                                                                                 MicroJointListPtr joints,
                                                                                 int64_t patternID,
                                                                                 PatternPosition position)
    : CommandBase(CutFeatureEditorText::TranslateString(CutFeatureEditorText::ModifyMicroJointPtName),
                  std::move(editorData)),
      m_pJoints(joints ? std::move(joints) : boost::make_shared<MicroJointList>()), m_patternID(patternID),
      m_position(position)
{
    // Entry i of m_saved belongs to joint i. The list is held by pointer and not copied, so its
    // order and length must not change while the command lives.
    for (MicroJointPtr const& joint : *m_pJoints)
        m_saved.emplace_back(joint->GetPatternID(), joint->GetPatternPosition());
}

void ModifyMicroJointPtOfLoopInstanceCommand::Do()
{
    for (MicroJointPtr const& joint : *m_pJoints) {
        joint->SetPatternID(m_patternID);
        joint->SetPatternPosition(m_position);
        joint->SetModified(1);
    }
}

void ModifyMicroJointPtOfLoopInstanceCommand::UnDo()
{
    for (size_t i = 0; i < m_pJoints->size(); ++i) {
        MicroJointPtr const& joint = m_pJoints->at(i);
        joint->SetPatternID(m_saved[i].first);
        joint->SetPatternPosition(m_saved[i].second);
        // Going back also changes the joint, so it is marked modified again instead of regaining
        // its earlier flag.
        joint->SetModified(1);
    }
}

} // namespace Quorvant
