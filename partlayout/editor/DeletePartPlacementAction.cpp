/*
 * Deletes placements as soon as they are picked. With an empty selection, mouse, keys and drawing
 * go to the pre-selection; LButtonUp lets it finish the pick and then calls DeleteSelected, which
 * commits one command and empties the selection and candidates, so the next pick starts afresh. A
 * selection handed over at creation takes a shorter way: the table row calls DeleteSelected
 * directly.
 */
#include "partlayout/editor/DeletePartPlacementAction.h"

#include "geometrybase/CursorDrawer.h"
#include "partlayout/editor/DeletePartPlacementCommand.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/PartLayoutEditor.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

const PartLayoutActionTable::Row kDeletePartPlacementRow(
    DELETE_PARTPMT,
    {[](SheetActionInputs const& in) -> PartLayoutActionTable::ActionPtr {
         return boost::make_shared<DeletePartPlacementAction>(
             in.matSize, in.partPmts, in.partInsts, in.intersectPartPmts, in.selectedPartPmts, in.viewPort,
             in.editor ? in.editor->GetOrCreate_DisDetectDlg() : nullptr);
     },
     // A selection handed over is deleted at once; the current action stays.
     [](IAction& made, SheetActionInputs const& in) {
         auto* action = dynamic_cast<DeletePartPlacementAction*>(&made);
         // The result tells two cases apart: false when there is nothing to delete, which leaves
         // the action waiting for a pick, and true once the deletion is done.
         if (!action || in.selectedPartPmts->empty())
             return false;
         action->DeleteSelected();
         return true;
     }});

} // namespace

DeletePartPlacementAction::DeletePartPlacementAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                                     PartInstanceListPtr partInsts,
                                                     PartPlacementListPtr intersectPartPmts,
                                                     PartPlacementListPtr selected,
                                                     boost::shared_ptr<GlViewPort> viewPort,
                                                     IDisDetectBar* disDetectBar)
    : PreSelectPartPlacementAction(std::move(matSize), std::move(partPmts), std::move(partInsts),
                                   std::move(intersectPartPmts), std::move(viewPort), disDetectBar)
{
    SetSelectedPartPmts(std::move(selected));
    m_iPromptID = Prompt;
}

DeletePartPlacementAction::~DeletePartPlacementAction() = default;

int DeletePartPlacementAction::GetActionType() const
{
    return DELETE_PARTPMT;
}

int DeletePartPlacementAction::LButtonDown(double& x, double& y)
{
    if (m_pSelectedPartPmts->empty())
        PreSelectPartPlacementAction::LButtonDown(x, y);
    return 1;
}

int DeletePartPlacementAction::LButtonUp(double& x, double& y)
{
    if (m_pSelectedPartPmts->empty())
        PreSelectPartPlacementAction::LButtonUp(x, y);
    // Covers both a selection the release has just made and one present before it. A pick that
    // caught nothing leaves the list empty, and DeleteSelected then does nothing.
    DeleteSelected();
    return 1;
}

int DeletePartPlacementAction::MovePoint(double& x, double& y)
{
    if (m_pSelectedPartPmts->empty())
        PreSelectPartPlacementAction::MovePoint(x, y);
    return 1;
}

int DeletePartPlacementAction::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    if (m_pSelectedPartPmts->empty())
        return PreSelectPartPlacementAction::OnKeyDown(nChar, nRepCnt, nFlags);
    // Skips the pre-selection's key handling and goes straight to the layout base, as the
    // selection is already made.
    return PartLayoutActionBase::OnKeyDown(nChar, nRepCnt, nFlags);
}

int DeletePartPlacementAction::DrawBeforeFinish()
{
    if (m_pSelectedPartPmts->empty())
        return PreSelectPartPlacementAction::DrawBeforeFinish();
    if (m_pDrawer)
        CursorDrawer::DrawAimSelCursor(m_pDrawer);
    return 0;
}

void DeletePartPlacementAction::UpdateForUndoRedo()
{
    // Both lists are emptied, not just the missing entry, so that no later deletion is built on a
    // placement that is gone.
    if (SelectionLeftTheSheet()) {
        m_pSelectedPartPmts->clear();
        m_pActivePartPmts->clear();
    }
}

void DeletePartPlacementAction::DeleteSelected()
{
    if (m_pSelectedPartPmts->empty())
        return;
    // The command copies the entries into its own list while it is constructed, so emptying the
    // selection below does not affect its undo.
    CommitPlacementEdit(boost::make_shared<DeletePartPlacementCommand>(GetEditorData(), m_pPartPmts, m_pPartInsts,
                                                                       *m_pSelectedPartPmts),
                        true);
    m_pSelectedPartPmts->clear();
    m_pActivePartPmts->clear();
}

} // namespace Quorvant
