/*
 * Turns a finished pick into an immediate delete: the picking base settles the selection,
 * DeleteSelection passes it to DeleteCorners and then empties the picker. A static row gives the
 * action table the factory for DELETE_CORNER together with a hand-over function, through which the
 * selection of a current edit action reaches the new action's SelectCornerList.
 */
#include "cutfeature/editor/DeleteCornerOnPatternLoopAction.h"

#include "cutfeature/editor/CutFeatureActionTable.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "uilib/IAction.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// The selection of an edit action that is current goes over to the new delete action.
CutFeatureActionTable::Give HandOverSelection(IAction* current)
{
    // A null action or one of another class fails the cast, and then, as for an empty selection,
    // an empty function is returned and nothing is handed over.
    auto const* const picking = dynamic_cast<PreSelectCornerOnPatternLoopAction*>(current);
    if (!picking || picking->GetActionType() != EDIT_CORNER || picking->GetPicker().GetSelection().empty())
        return {};
    // The list is taken now and captured by value, so the returned function does not need the
    // current action when it is called later.
    CornerListPtr const corners = picking->GetSelectCornerList();
    return [corners](IAction& next) {
        if (auto* const deleting = dynamic_cast<DeleteCornerOnPatternLoopAction*>(&next))
            deleting->SelectCornerList(corners);
    };
}

const CutFeatureActionTable::Row kDeleteCornerOnPatternLoopRow(
    DELETE_CORNER,
    [](CutFeatureActionInputs const& in) -> CutFeatureActionTable::ActionPtr {
        return boost::make_shared<DeleteCornerOnPatternLoopAction>(in.patterns, in.loops, in.features, in.viewPort);
    },
    HandOverSelection);

} // namespace

DeleteCornerOnPatternLoopAction::DeleteCornerOnPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
                                                                 PatternLoopCutFeatureListPtr features,
                                                                 boost::shared_ptr<GlViewPort> viewPort)
    : PreSelectCornerOnPatternLoopAction(std::move(patterns), std::move(loops), std::move(features),
                                         std::move(viewPort), CutFeatureEditorText::SelectCornerToDelete)
{
}

int DeleteCornerOnPatternLoopAction::GetActionType() const
{
    return DELETE_CORNER;
}

void DeleteCornerOnPatternLoopAction::DeleteSelection()
{
    // A release or key that leaves nothing selected must not reach DeleteCorners.
    if (m_picker.GetSelection().empty())
        return;
    DeleteCorners(GetSelectCornerList());
    // The picker is emptied only after the delete has taken its list, so that it does not go on
    // holding corners that were just deleted.
    m_picker.ClearHover();
    m_picker.ClearSelection();
}

int DeleteCornerOnPatternLoopAction::LButtonUp(double& x, double& y)
{
    // The base has to run first, because it settles the selection that DeleteSelection reads.
    PreSelectCornerOnPatternLoopAction::LButtonUp(x, y);
    DeleteSelection();
    return 1;
}

int DeleteCornerOnPatternLoopAction::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    PreSelectCornerOnPatternLoopAction::OnKeyDown(nChar, nRepCnt, nFlags);
    if (IsCtrlA(nChar))
        DeleteSelection();
    return 1;
}

void DeleteCornerOnPatternLoopAction::SelectCornerList(CornerListPtr corners)
{
    // The picker is not involved here: the corners come from the caller, and this action's own
    // hover and selection stay as they are.
    DeleteCorners(corners);
}

} // namespace Quorvant
