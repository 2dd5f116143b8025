/*
 * Deletes patterns either at once or after picking, with the picker state as the switch. Until it
 * is kConfirmed, left button, move, key-down and drawing calls go on to PreSelectPatternAction;
 * afterwards left clicks and moves change nothing. Both routes end in DeleteSelectedPats, which
 * runs the command, registers it for undo and names the next action.
 */
#include "geometryfeature/editor/DeletePatternAction.h"

#include "geometrybase/CursorDrawer.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/editor/DeletePatternCommand.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/PatternEditSteps.h"
#include "geometryfeature/editor/SelectPatternAction.h"
#include "geometryfeature/editor/SelectionDrawing.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {
namespace {

// The second callback receives a plain IAction, so the cast finds the delete action, and an action
// of another type is left alone.
const GeometryActionTable::EditRow kDeleteRow(EDIT_DELETE,
    GeometryActionTable::ConstructWithPreselection<DeletePatternAction>(),
    [](IAction& action, PatternList const&) {
        if (auto* del = dynamic_cast<DeletePatternAction*>(&action))
            del->DeleteSelectedPats();
    });

} // namespace

DeletePatternAction::DeletePatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort, PatternListPtr preselection)
    : PreSelectPatternAction(std::move(patterns), std::move(loops), std::move(viewPort))
{
    // A null preselection leaves the base's own list in place, so the emptiness test below still
    // has a list to ask.
    if (preselection)
        m_pSelPats = std::move(preselection);
    if (!m_pSelPats->empty())
        m_picker.SetState(kConfirmed);
    m_iDrawAssistor = 0;
}

DeletePatternAction::~DeletePatternAction() = default;

int DeletePatternAction::GetActionType() const
{
    return kActionType;
}

int DeletePatternAction::LButtonDown(double& x, double& y)
{
    if (m_picker.State() != kConfirmed)
        PreSelectPatternAction::LButtonDown(x, y);
    return 1;
}

int DeletePatternAction::LButtonUp(double& x, double& y)
{
    if (m_picker.State() != kConfirmed)
        PreSelectPatternAction::LButtonUp(x, y);
    return 1;
}

int DeletePatternAction::RButtonUp(double&, double&)
{
    // With nothing picked the action ends without making a command, so no empty step lands among
    // the undoable ones.
    if (m_pSelPats->empty()) {
        m_pNextAction = boost::make_shared<SelectPatternAction>(m_pPatList, m_pPatternLoopList, m_pDrawer);
        return 1;
    }
    m_picker.SetState(kConfirmed);
    DeleteSelectedPats();
    return 1;
}

int DeletePatternAction::MovePoint(double& x, double& y)
{
    if (m_picker.State() != kConfirmed)
        PreSelectPatternAction::MovePoint(x, y);
    return 1;
}

int DeletePatternAction::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    if (m_picker.State() != kConfirmed)
        return PreSelectPatternAction::OnKeyDown(nChar, nRepCnt, nFlags);
    // Goes past PreSelectPatternAction to the more general base, so the picking keys no longer
    // alter a confirmed selection.
    return GeometryFeatureActionBase::OnKeyDown(nChar, nRepCnt, nFlags);
}

int DeletePatternAction::OnKeyUp(unsigned, unsigned, unsigned)
{
    return 1;
}

int DeletePatternAction::DrawBeforeFinish()
{
    if (m_picker.State() != kConfirmed)
        return PreSelectPatternAction::DrawBeforeFinish();
    SelectionDrawing::DrawCursor(m_pDrawer, &CursorDrawer::DrawCrossLineCursor);
    return 1;
}

void DeletePatternAction::UpdateForUndoRedo()
{
    if (!m_pPatList)
        return;
    // One missing pattern drops the whole selection: with 3, 7 and 9 selected and 7 gone from the
    // part, 3 and 9 are dropped too. The return right after clear is needed, because clearing the
    // list invalidates this loop's iterator.
    for (IPatternPtr const& pattern : *m_pSelPats) {
        if (!m_pPatList->GetPatternFromID(pattern->GetID())) {
            m_pSelPats->clear();
            m_pActivePat.reset();
            return;
        }
    }
}

void DeletePatternAction::DeleteSelectedPats()
{
    if (m_pSelPats->empty() || !m_pPatList || !m_pPatternLoopList)
        return;
    // The command keeps a list of its own, so emptying the selection below does not touch what an
    // undo will bring back.
    auto command = boost::make_shared<DeletePatternCommand>(GetEditorData(), m_pPatList, m_pPatternLoopList,
        PatternEditSteps::WithUnsharedControls(*m_pSelPats, *m_pPatList));
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    m_pSelPats->clear();
    m_pActivePat.reset();
    m_pNextAction = boost::make_shared<SelectPatternAction>(m_pPatList, m_pPatternLoopList, m_pDrawer);
}

} // namespace Quorvant
