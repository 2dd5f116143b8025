/*
 * The constructor prepares everything both directions need: a map from id to set and its own list
 * of joints without nulls or repeats. Do and UnDo walk that list and find each joint's set through
 * SetOf. Since m_pJoints holds the joints, they stay alive while they are out of their sets.
 */
#include "cutfeature/editor/DeleteMicroJointOnPatternLoopCommand.h"

#include "cutfeature/editor/CutFeatureEditorText.h"

#include <boost/make_shared.hpp>

#include <set>

namespace Quorvant {

DeleteMicroJointOnPatternLoopCommand::DeleteMicroJointOnPatternLoopCommand(EditorData editorData,
                                                                           PatternLoopMicroJointListPtr allLoopJoints,
                                                                           MicroJointListPtr joints)
    : CommandBase(CutFeatureEditorText::TranslateString(CutFeatureEditorText::DeleteMicroJointName),
                  std::move(editorData)),
      m_pAllLoopJoints(std::move(allLoopJoints)), m_pJoints(boost::make_shared<MicroJointList>())
{
    // Where two sets share an id, emplace keeps the first one. Sets added to the given list later
    // are not found.
    if (m_pAllLoopJoints)
        for (PatternLoopMicroJointPtr const& set : *m_pAllLoopJoints)
            if (set)
                m_sets.emplace(set->GetID(), set);
    // A joint given twice would be appended twice by UnDo.
    std::set<MicroJoint*> seen;
    // insert reports true only for a pointer not seen before, so joints A, B, A become A, B. The
    // null test here is what lets Do and UnDo dereference each joint unchecked.
    if (joints)
        for (MicroJointPtr const& joint : *joints)
            if (joint && seen.insert(joint.get()).second)
                m_pJoints->push_back(joint);
}

// Gives null both when no set has the parent id and when the set has no joint list, so callers may
// use GetMicroJointList() without a further test.
PatternLoopMicroJointPtr DeleteMicroJointOnPatternLoopCommand::SetOf(MicroJoint const& joint) const
{
    auto const found = m_sets.find(joint.GetParentID());
    if (found == m_sets.end() || !found->second->GetMicroJointList())
        return {};
    return found->second;
}

void DeleteMicroJointOnPatternLoopCommand::Do()
{
    for (MicroJointPtr const& joint : *m_pJoints)
        if (PatternLoopMicroJointPtr const set = SetOf(*joint)) {
            // Removal goes by the joint's id within its set, while UnDo puts back the very same
            // object.
            set->GetMicroJointList()->DeleteMJByID(joint->GetID());
            set->SetModified(true);
        }
}

void DeleteMicroJointOnPatternLoopCommand::UnDo()
{
    for (MicroJointPtr const& joint : *m_pJoints)
        if (PatternLoopMicroJointPtr const set = SetOf(*joint)) {
            set->GetMicroJointList()->push_back(joint);
            set->SetModified(true);
        }
}

} // namespace Quorvant
