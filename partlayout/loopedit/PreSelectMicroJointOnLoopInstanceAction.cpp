/*
 * Lets micro-joints be picked over the loop instances of a sheet and deleted as a command. The
 * selection is read in two forms: as distinct joints for a plain edit, and as pairs with points
 * when the edit spreads to copies. Either way the resulting list can go to DeleteJoints.
 */
#include "partlayout/loopedit/PreSelectMicroJointOnLoopInstanceAction.h"

#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/DeleteMicroJointOnPatternLoopCommand.h"
#include "partlayout/loopedit/LoopFeatureSpread.h"
#include "partlayout/model/LoopInstManager.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

PreSelectMicroJointOnLoopInstanceAction::PreSelectMicroJointOnLoopInstanceAction(
    IMaterialSizePtr matSize, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
    boost::shared_ptr<GlViewPort> viewPort)
    : LoopInstanceFeaturePickBase(std::move(matSize), std::move(partPmts), std::move(partInsts), std::move(viewPort),
                                  CutFeatureEditorText::SelectMicroJoint, CutFeatureEditorText::MicroJointsSelected,
                                  CutFeatureEditorText::NoMicroJointSelected)
{
    // A null from the manager leaves the member as it was, since both SheetPairs and the spread
    // search dereference it unchecked.
    if (LoopInstanceListPtr const sheet = LoopInstManager::GetLoopInstList(m_pPartInsts))
        m_pAllLoopInsts = sheet;
}

PreSelectMicroJointOnLoopInstanceAction::ObjectPairs PreSelectMicroJointOnLoopInstanceAction::SheetPairs() const
{
    return m_pAllLoopInsts->GetAllMJPtPair();
}

MicroJointListPtr PreSelectMicroJointOnLoopInstanceAction::GetSelectedMicroJoints() const
{
    auto joints = boost::make_shared<MicroJointList>();
    DistinctObjects(*joints);
    return joints;
}

MicroJointListPtr PreSelectMicroJointOnLoopInstanceAction::ReachedJoints(bool spread) const
{
    // Spread starts from the selected pairs instead of the distinct joints, because the search
    // goes by place and a joint alone does not tell which picked point was meant.
    return spread ? LoopFeatureSpread::SameLocationJoints(*m_pAllLoopInsts, GetSelectedPairs())
                  : GetSelectedMicroJoints();
}

void PreSelectMicroJointOnLoopInstanceAction::DeleteJoints(MicroJointListPtr const& joints)
{
    // Stopping here keeps a deletion that would change nothing out of the command manager.
    if (!joints || joints->empty())
        return;
    auto command = boost::make_shared<DeleteMicroJointOnPatternLoopCommand>(GetEditorData(),
                                                                            m_pPartPmts->GetAllLoopMJList(), joints);
    // Do comes before AddCommand, so the command is handed over in its applied state.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
}

} // namespace Quorvant
