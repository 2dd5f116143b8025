/*
 * Deletes micro-joints as soon as they are picked: the picking base handles the mouse or key, then
 * DeleteSelection sends the resulting selection to DeleteJoints and empties the picker. The static
 * row supplies the factory for DELETE_MICROJOINT and the hand-over that feeds an edit action's
 * selection to SelectMJList on the new action.
 */
#include "cutfeature/editor/DeleteMicroJointOnPatternLoopAction.h"

#include "cutfeature/editor/CutFeatureActionTable.h"
#include "uilib/IAction.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// The selection of an edit action that is current goes over to the new delete action.
CutFeatureActionTable::Give HandOverJointSelection(IAction* current)
{
    auto const* const picking = dynamic_cast<PreSelectMicroJointOnPatternLoopAction*>(current);
    // The type test is needed besides the cast, since the delete action shares the picking base
    // and would pass the cast too.
    if (!picking || picking->GetActionType() != EDIT_MICROJOINT || picking->GetPicker().GetSelection().empty())
        return {};
    MicroJointListPtr const joints = picking->GetSelectMicroJointList();
    // The function owns its pointer to the joint list, so it can run after the edit action has
    // been replaced.
    return [joints](IAction& next) {
        if (auto* const deleting = dynamic_cast<DeleteMicroJointOnPatternLoopAction*>(&next))
            deleting->SelectMJList(joints);
    };
}

const CutFeatureActionTable::Row kDeleteMicroJointOnPatternLoopRow(
    DELETE_MICROJOINT,
    [](CutFeatureActionInputs const& in) -> CutFeatureActionTable::ActionPtr {
        return boost::make_shared<DeleteMicroJointOnPatternLoopAction>(in.patterns, in.loops, in.features, in.viewPort);
    },
    HandOverJointSelection);

} // namespace

int DeleteMicroJointOnPatternLoopAction::GetActionType() const
{
    return DELETE_MICROJOINT;
}

void DeleteMicroJointOnPatternLoopAction::DeleteSelection()
{
    if (m_picker.GetSelection().empty())
        return;
    // The list is taken from the selection before the picker is cleared; the other way round there
    // would be nothing left to delete.
    DeleteJoints(GetSelectMicroJointList());
    m_picker.ClearHover();
    m_picker.ClearSelection();
}

int DeleteMicroJointOnPatternLoopAction::LButtonUp(double& x, double& y)
{
    PreSelectMicroJointOnPatternLoopAction::LButtonUp(x, y);
    DeleteSelection();
    return 1;
}

int DeleteMicroJointOnPatternLoopAction::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    // The base handles Ctrl+A first, so the selection is complete when the delete below reads it.
    PreSelectMicroJointOnPatternLoopAction::OnKeyDown(nChar, nRepCnt, nFlags);
    if (IsCtrlA(nChar))
        DeleteSelection();
    return 1;
}

void DeleteMicroJointOnPatternLoopAction::SelectMJList(MicroJointListPtr joints)
{
    // Deletes without touching the picker, as these joints were selected in another action.
    DeleteJoints(joints);
}

} // namespace Quorvant
