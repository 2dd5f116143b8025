/*
 * Offers every loop's micro-joints to the picker and deletes a given list of them as one undoable
 * command. AllLoopJoints is read from the feature list each time it is needed, for picking as for
 * deletion. The two getters walk the picker's selection of (joint, point) pairs and return one
 * half each.
 */
#include "cutfeature/editor/PreSelectMicroJointOnPatternLoopAction.h"

#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/DeleteMicroJointOnPatternLoopCommand.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

PreSelectMicroJointOnPatternLoopAction::PreSelectMicroJointOnPatternLoopAction(PatternListPtr patterns,
                                                                               PatternLoopListPtr loops,
                                                                               PatternLoopCutFeatureListPtr features,
                                                                               boost::shared_ptr<GlViewPort> viewPort)
    : FeaturePickAction(std::move(patterns), std::move(loops), std::move(features), std::move(viewPort),
                        CutFeatureEditorText::SelectMicroJoint, CutFeatureEditorText::MicroJointsSelected,
                        CutFeatureEditorText::NoMicroJointSelected)
{
}

PatternLoopMicroJointListPtr PreSelectMicroJointOnPatternLoopAction::AllLoopJoints() const
{
    PatternLoopMicroJointListPtr const all = m_pLoopFeatureList ? m_pLoopFeatureList->GetLoopMicroJointList()
                                                                : PatternLoopMicroJointListPtr();
    // Never null, as AllPairs calls straight through the result and DeleteJoints passes it on.
    return all ? all : boost::make_shared<PatternLoopMicroJointList>();
}

PreSelectMicroJointOnPatternLoopAction::Picker::Pairs PreSelectMicroJointOnPatternLoopAction::AllPairs() const
{
    return AllLoopJoints()->GetAllMJPtPair();
}

MicroJointListPtr PreSelectMicroJointOnPatternLoopAction::GetSelectMicroJointList() const
{
    auto joints = boost::make_shared<MicroJointList>();
    // The list is new, but its entries point to the picked joints themselves.
    for (auto const& pair : m_picker.GetSelection())
        joints->push_back(pair.first);
    return joints;
}

boost::shared_ptr<Point2DList> PreSelectMicroJointOnPatternLoopAction::GetSelectPoints() const
{
    auto points = boost::make_shared<Point2DList>();
    // Same walk as for the joints, so entry i here is the point of joint i there while the
    // selection is unchanged.
    for (auto const& pair : m_picker.GetSelection())
        points->push_back(pair.second);
    return points;
}

void PreSelectMicroJointOnPatternLoopAction::DeleteJoints(MicroJointListPtr const& joints)
{
    if (!joints || joints->empty())
        return;
    auto command = boost::make_shared<DeleteMicroJointOnPatternLoopCommand>(GetEditorData(), AllLoopJoints(), joints);
    // Run first and filed after, so the command list holds a deletion already made.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
}

} // namespace Quorvant
