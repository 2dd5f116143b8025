/*
 * Deletes micro-joints that come by one of three ways: a finished mouse pick, Ctrl+A, or the
 * selection of the edit action when the editor switches over from it. The base action does the
 * picking and is called first in both event handlers; this class then reads the picker, deletes
 * and clears. Just the mouse pick is widened by the spread bar.
 */
#include "partlayout/loopedit/DeleteMicroJointOnLoopInstanceAction.h"

#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/loopedit/SpreadBarAction.h"
#include "partlayout/loopedit/EditMicroJointOnLoopInstanceAction.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

const PartLayoutActionTable::Row kDeleteMicroJointOnLoopInstanceRow(
    DELETE_LOOPINST_MICROJOINT,
    {&MakeWithSpreadBar<DeleteMicroJointOnLoopInstanceAction>,
     // The joints selected in the edit action are deleted at once; the new action stays.
     [](IAction& made, SheetActionInputs const& in) {
         // Both casts give null for another type, so a switch from an action other than the edit
         // action deletes nothing. The edit action is read through a const pointer and its
         // selection is not changed here.
         auto const* editing = dynamic_cast<EditMicroJointOnLoopInstanceAction const*>(in.current);
         auto* action = dynamic_cast<DeleteMicroJointOnLoopInstanceAction*>(&made);
         if (editing && action)
             action->DeleteMicroJoints(editing->GetSelectedMicroJoints());
         return false;
     }});

} // namespace

DeleteMicroJointOnLoopInstanceAction::DeleteMicroJointOnLoopInstanceAction(IMaterialSizePtr matSize,
                                                                           PartPlacementListPtr partPmts,
                                                                           PartInstanceListPtr partInsts,
                                                                           boost::shared_ptr<GlViewPort> viewPort,
                                                                           ISpreadSamePartBar* spreadBar)
    : PreSelectMicroJointOnLoopInstanceAction(std::move(matSize), std::move(partPmts), std::move(partInsts),
                                              std::move(viewPort)),
      m_pSpreadBar(spreadBar)
{
}

int DeleteMicroJointOnLoopInstanceAction::GetActionType() const
{
    return DELETE_LOOPINST_MICROJOINT;
}

int DeleteMicroJointOnLoopInstanceAction::LButtonUp(double& x, double& y)
{
    PreSelectMicroJointOnLoopInstanceAction::LButtonUp(x, y);
    // A release that picked nothing ends here, so no deletion is started with an empty list.
    if (m_picker.GetSelection().empty())
        return 1;
    // The spread setting is taken at the moment of release, with a null bar counting as off.
    // ReachedJoints has to run before ClearPicks, which drops the picks.
    DeleteJoints(ReachedJoints(m_pSpreadBar && m_pSpreadBar->IsSpread()));
    ClearPicks();
    return 1;
}

int DeleteMicroJointOnLoopInstanceAction::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    PreSelectMicroJointOnLoopInstanceAction::OnKeyDown(nChar, nRepCnt, nFlags);
    // Ctrl+A on a sheet without joints leaves the selection empty and is ignored. Otherwise the
    // selected joints are passed on without ReachedJoints, because copies on other parts are
    // already among them.
    if (IsCtrlA(nChar) && !m_picker.GetSelection().empty()) {
        DeleteJoints(GetSelectedMicroJoints());
        ClearPicks();
    }
    return 1;
}

} // namespace Quorvant
