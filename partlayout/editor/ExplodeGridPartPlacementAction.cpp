/*
 * Pointer moves and clicks share one piece of state, the active placement: MovePoint picks it,
 * DrawBeforeFinish draws it and LButtonDown acts on it. A grid then goes to Explode, which builds
 * the copies, runs and files the command, and asks for the switch to placement selection. The
 * table row at the top creates the action and can call Explode directly, without any pointer
 * input.
 */
#include "partlayout/editor/ExplodeGridPartPlacementAction.h"

#include "geometrybase/CursorDrawer.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/ExplodeGridPartPlacementCommand.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/SheetMessageBox.h"
#include "partlayout/model/PartPmtDrawer.h"
#include "uilib/CommandManager.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// The row pairs the action type with two functions: the first makes the action from the editor's
// inputs, the second runs on the action just made.
const PartLayoutActionTable::Row kExplodeGridPartPlacementRow(
    EXPLODE_GRID_PARTPMT,
    {[](SheetActionInputs const& in) -> PartLayoutActionTable::ActionPtr {
         return boost::make_shared<ExplodeGridPartPlacementAction>(in.matSize, in.partPmts, in.partInsts,
                                                                   in.intersectPartPmts, in.viewPort);
     },
     // One selected grid is exploded at once; the new action becomes current all the same.
     [](IAction& made, SheetActionInputs const& in) {
         auto* action = dynamic_cast<ExplodeGridPartPlacementAction*>(&made);
         // The size test comes before front(), so an empty selection never reaches it. With two or
         // more selected, nothing is exploded here and the user picks a grid with the pointer.
         if (action && in.selectedPartPmts->size() == 1 && in.selectedPartPmts->front()->IsGrid())
             action->Explode(in.selectedPartPmts->front());
         return false;
     }});

} // namespace

ExplodeGridPartPlacementAction::ExplodeGridPartPlacementAction(IMaterialSizePtr matSize,
                                                               PartPlacementListPtr partPmts,
                                                               PartInstanceListPtr partInsts,
                                                               PartPlacementListPtr intersectPartPmts,
                                                               boost::shared_ptr<GlViewPort> viewPort)
    : PartLayoutActionBase(std::move(matSize), std::move(partPmts), std::move(partInsts),
                           std::move(intersectPartPmts), std::move(viewPort))
{
    m_iPromptID = Prompt;
}

ExplodeGridPartPlacementAction::~ExplodeGridPartPlacementAction() = default;

int ExplodeGridPartPlacementAction::GetActionType() const
{
    return EXPLODE_GRID_PARTPMT;
}

int ExplodeGridPartPlacementAction::MovePoint(double& x, double& y)
{
    // The result may be null, which the click and the drawing both check for.
    m_pActivePartPmt = m_pPartPmts->GetPartPlacementClosestTo(Point2D(x, y));
    return 1;
}

// The click's coordinates are not used: it acts on the placement found by the last MovePoint, the
// same one that is drawn active.
int ExplodeGridPartPlacementAction::LButtonDown(double&, double&)
{
    if (!m_pActivePartPmt)
        return 1;
    if (!m_pActivePartPmt->IsGrid()) {
        SheetMessageBox::Show(NotAGridText, MessageIcon::Warning);
        return 1;
    }
    Explode(m_pActivePartPmt);
    return 1;
}

int ExplodeGridPartPlacementAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 0;
    if (m_pActivePartPmt)
        PartPmtDrawer(m_pDrawer).DrawActivePartPlacement(m_pActivePartPmt.get());
    CursorDrawer::DrawAimSelCursor(m_pDrawer);
    return 0;
}

void ExplodeGridPartPlacementAction::Explode(const PartPlacementPtr& gridPartPmt)
{
    // Clicks and the table row have already tested IsGrid; this guard covers a null pointer and
    // other callers of this public method, and leaves the lists and the command history untouched.
    if (!gridPartPmt || !gridPartPmt->IsGrid()) {
        DebugWarner::Warn(NotAGridCode);
        return;
    }
    PartPlacementListPtr const singles = PartPmtManager::ExplodeGridPart(gridPartPmt);
    auto command = boost::make_shared<ExplodeGridPartPlacementCommand>(GetEditorData(), m_pPartPmts, m_pPartInsts,
                                                                       gridPartPmt, singles);
    // The command is carried out before it is filed, so the manager receives it with the copies
    // already in the lists.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    // The grid has just left the placement list. Keeping it active would go on drawing it and let
    // a second click explode it again; with null, such a click does nothing until the pointer
    // moves.
    m_pActivePartPmt.reset();
    SendMessage2EnterPartPlacementSelectAction(singles.get());
}

} // namespace Quorvant
