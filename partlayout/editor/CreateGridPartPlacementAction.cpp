/*
 * Turns a picked single placement into a grid with the help of a floating bar that is polled for
 * its result. MovePoint drives this: in state 0 it tracks the nearest placement, in state 1 it
 * calls PollBar. ShowBar gives the bar the list m_pGridPmts, which is the channel back: its first
 * entry is drawn as a preview and, on OK, goes to the command as the grid state. The placement
 * itself stays the same object, so it can be selected afterwards.
 */
#include "partlayout/editor/CreateGridPartPlacementAction.h"

#include "geometrybase/CursorDrawer.h"
#include "partlayout/editor/CreateGridPartPlacementCommand.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/editor/SheetMessageBox.h"
#include "partlayout/model/PartPmtDrawer.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

const PartLayoutActionTable::Row kCreateGridPartPlacementRow(
    GRID_PARTPMT,
    {[](SheetActionInputs const& in) -> PartLayoutActionTable::ActionPtr {
         return boost::make_shared<CreateGridPartPlacementAction>(
             in.matSize, in.partPmts, in.partInsts, in.intersectPartPmts, in.viewPort,
             in.editor ? in.editor->GetOrCreate_CreatePartGridDlg() : nullptr);
     },
     // One selected single placement gets the bar at once; the action becomes current.
     [](IAction& made, SheetActionInputs const& in) {
         auto* action = dynamic_cast<CreateGridPartPlacementAction*>(&made);
         // An empty selection, several placements or a grid leave the action in state 0, waiting
         // for a pick. Testing IsGrid here keeps a selected grid from raising the warning in
         // Start.
         if (action && in.selectedPartPmts->size() == 1 && !in.selectedPartPmts->front()->IsGrid())
             action->Start(in.selectedPartPmts->front());
         return false;
     }});

} // namespace

CreateGridPartPlacementAction::CreateGridPartPlacementAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                                             PartInstanceListPtr partInsts,
                                                             PartPlacementListPtr intersectPartPmts,
                                                             boost::shared_ptr<GlViewPort> viewPort,
                                                             ICreatePartGridBar* gridBar)
    : PartLayoutActionBase(std::move(matSize), std::move(partPmts), std::move(partInsts),
                           std::move(intersectPartPmts), std::move(viewPort)),
      m_pGridPmts(boost::make_shared<PartPlacementList>()), m_pGridBar(gridBar)
{
    m_iPromptID = Prompt;
}

CreateGridPartPlacementAction::~CreateGridPartPlacementAction() = default;

int CreateGridPartPlacementAction::GetActionType() const
{
    return GRID_PARTPMT;
}

int CreateGridPartPlacementAction::LButtonDown(double&, double&)
{
    // While the bar is up, clicks are swallowed so that the placement it works on does not change.
    if (m_iState != 0)
        return 1;
    // The click takes what the last MovePoint found, not what lies at its own coordinates. Both
    // messages leave the action in state 0, so the user can pick again.
    if (!m_pActivePmt)
        SheetMessageBox::Show(NoPartText, MessageIcon::Warning);
    else if (m_pActivePmt->IsGrid())
        SheetMessageBox::Show(AlreadyGridText, MessageIcon::Warning);
    else
        ShowBar(m_pActivePmt);
    return 1;
}

int CreateGridPartPlacementAction::MovePoint(double& x, double& y)
{
    switch (m_iState) {
    case 0:
        m_pActivePmt = m_pPartPmts->GetPartPlacementClosestTo(Point2D(x, y));
        break;
    case 1:
        PollBar();
        break;
    }
    return 1;
}

void CreateGridPartPlacementAction::Start(const PartPlacementPtr& partPmt)
{
    if (!partPmt)
        return;
    if (partPmt->IsGrid()) {
        // Returning before m_pActivePmt is set leaves the current pick and state as they were.
        DebugWarner::Warn(HandedAGridCode);
        return;
    }
    m_pActivePmt = partPmt;
    ShowBar(partPmt);
}

void CreateGridPartPlacementAction::ShowBar(const PartPlacementPtr& partPmt)
{
    if (m_pGridBar)
        m_pGridBar->ShowPartGridDlg(m_pDrawer, m_pPartPmts, m_pPartInsts, partPmt, m_pGridPmts);
    m_iState = 1;
    m_iPromptID = BarPrompt;
}

void CreateGridPartPlacementAction::PollBar()
{
    if (!m_pGridBar)
        return;
    if (m_pGridBar->IsCanceled()) {
        SendMessage2EnterPartPlacementSelectAction();
        return;
    }
    // If one of the three is missing, the action waits for the next move; front() below relies on
    // the list not being empty.
    if (!m_pGridBar->IsCreateGrid() || m_pGridPmts->empty() || !m_pActivePmt)
        return;
    CommitPlacementEdit(boost::make_shared<CreateGridPartPlacementCommand>(GetEditorData(), m_pPartPmts, m_pPartInsts,
                                                                           m_pActivePmt, m_pGridPmts->front()),
                        true);
    // The bar keeps its flags until shown again: file the grid once.
    m_pGridPmts->clear();
    // m_pActivePmt is the sheet's own object, now turned into the grid. The command holds its own
    // pointers, so the clear above takes nothing from its undo.
    SendMessage2EnterPartPlacementSelectAction(m_pActivePmt.get());
}

int CreateGridPartPlacementAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 0;
    PartPmtDrawer drawer(m_pDrawer);
    switch (m_iState) {
    case 0:
        if (m_pActivePmt)
            drawer.DrawActivePartPlacement(m_pActivePmt.get());
        break;
    case 1:
        // Until a grid is in the list, the chosen placement is shown as selected; after that the
        // grid is previewed in its place.
        if (!m_pGridPmts->empty())
            drawer.DrawActivePartPlacement(m_pGridPmts->front().get());
        else if (m_pActivePmt)
            drawer.DrawSelectedPartPlacement(m_pActivePmt.get());
        break;
    }
    CursorDrawer::DrawAimSelCursor(m_pDrawer);
    return 0;
}

void CreateGridPartPlacementAction::UpdateForUndoRedo()
{
    // Looked up by id: undoing the grid command leaves the id alone, so the pick is reset when the
    // placement is gone from the list, not when its values change.
    if (m_pActivePmt && !m_pPartPmts->GetPartPlacementByID(m_pActivePmt->GetID())) {
        m_pActivePmt.reset();
        m_iState = 0;
        m_iPromptID = Prompt;
    }
}

} // namespace Quorvant
