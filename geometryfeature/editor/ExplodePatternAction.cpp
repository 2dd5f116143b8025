/*
 * Lets the user choose one pattern and explode it, or explodes a preselected one through the
 * registered row. MovePoint keeps track of the pattern near the cursor, LButtonDown makes it the
 * chosen one and enters state 1, and RButtonUp goes back to state 0 and calls ExplodePat.
 * ExplodePat runs the fitting command, records it and sets the next action. The action holds its
 * patterns by shared pointer, so they can outlast their place in the list; UpdateForUndoRedo drops
 * those that have left.
 */
#include "geometryfeature/editor/ExplodePatternAction.h"

#include "geometrybase/CursorDrawer.h"
#include "geometryfeature/editor/EditActionText.h"
#include "geometryfeature/editor/EditorWarning.h"
#include "geometryfeature/editor/ExplodeArrayPatternCommand.h"
#include "geometryfeature/editor/ExplodeStdPatternCommand.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/PatternDrawer.h"
#include "geometryfeature/editor/SelectPatternAction.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {
namespace {

const GeometryActionTable::EditRow kExplodeRow(EDIT_EXPLODE,
    GeometryActionTable::ConstructWithoutPreselection<ExplodePatternAction>(),
    [](IAction& action, PatternList const& preselection) {
        auto* explode = dynamic_cast<ExplodePatternAction*>(&action);
        // Only the first preselected pattern is exploded; with none, the action waits for a click.
        if (explode && !preselection.empty())
            explode->ExplodePat(preselection.front());
    });

bool Explodable(IPattern const& pattern)
{
    return pattern.IsArrayPat() || pattern.IsStdPat();
}

bool InPart(PatternListPtr const& patterns, IPatternPtr const& pattern)
{
    // Goes by id, not by pointer; without a list no pattern counts as present.
    return patterns && patterns->GetPatternFromID(pattern->GetID());
}

} // namespace

ExplodePatternAction::ExplodePatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort)
    : GeometryFeatureActionBase(std::move(patterns), std::move(loops), std::move(viewPort))
{
    m_iDrawAssistor = 0;
    m_iPromptID = EditActionText::ExplodeSelect;
}

ExplodePatternAction::~ExplodePatternAction() = default;

int ExplodePatternAction::GetActionType() const
{
    return kActionType;
}

int ExplodePatternAction::MovePoint(double& x, double& y)
{
    m_pActivePat = m_pPatList ? m_pPatList->GetPatternClosestTo(Point2D(x, y), 1) : IPatternPtr();
    return 1;
}

int ExplodePatternAction::LButtonDown(double&, double&)
{
    // The click acts on the pattern found by the last MovePoint and does not look at its own
    // coordinates.
    if (!m_pActivePat)
        return 1;
    if (!Explodable(*m_pActivePat)) {
        EditorWarning::Show(EditActionText::ExplodeSelect);
        return 1;
    }
    // The state is not tested, so another left click before the confirmation replaces the chosen
    // pattern.
    m_pChosenPat = m_pActivePat;
    m_iState = 1;
    m_iPromptID = EditActionText::ExplodeConfirm;
    return 1;
}

int ExplodePatternAction::RButtonUp(double&, double&)
{
    if (!m_pChosenPat || m_iState != 1)
        return 1;
    m_iState = 0;
    m_iPromptID = EditActionText::ExplodeSelect;
    ExplodePat(m_pChosenPat);
    return 1;
}

void ExplodePatternAction::ExplodePat(IPatternPtr pattern)
{
    if (!pattern || !m_pPatList || !m_pPatternLoopList)
        return;
    boost::shared_ptr<ICommand> command;
    // The array test comes first.
    if (pattern->IsArrayPat()) {
        // A pattern that reports itself as an array but fails this cast gives no command; it does
        // not go on to the standard shape branch.
        if (auto array = boost::dynamic_pointer_cast<IArrayPattern>(pattern))
            command = boost::make_shared<ExplodeArrayPatternCommand>(GetEditorData(), m_pPatList, m_pPatternLoopList,
                array);
    } else if (pattern->IsStdPat()) {
        command = boost::make_shared<ExplodeStdPatternCommand>(GetEditorData(), m_pPatList, m_pPatternLoopList,
            pattern);
    }
    if (!command)
        return;
    // The command is carried out here and reaches the manager already done.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    m_pNextAction = boost::make_shared<SelectPatternAction>(m_pPatList, m_pPatternLoopList, m_pDrawer);
}

int ExplodePatternAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    PatternDrawer drawer(m_pDrawer);
    if (m_pActivePat)
        drawer.DrawActivePat(m_pActivePat);
    if (m_pChosenPat)
        drawer.DrawSelPat(m_pChosenPat);
    CursorDrawer::DrawRectSelCursor(m_pDrawer);
    return 1;
}

void ExplodePatternAction::UpdateForUndoRedo()
{
    if (m_pActivePat && !InPart(m_pPatList, m_pActivePat))
        m_pActivePat.reset();
    // Without its chosen pattern state 1 has nothing left to confirm, so the action starts over.
    if (m_pChosenPat && !InPart(m_pPatList, m_pChosenPat)) {
        m_pActivePat.reset();
        m_pChosenPat.reset();
        m_iState = 0;
        m_iPromptID = EditActionText::ExplodeSelect;
    }
}

} // namespace Quorvant
