/*
 * Reverses the cut direction of the loop under the cursor on each click. MovePoint keeps the
 * hovered loop, LButtonDown looks up that loop's start cut and runs a command on it, and
 * DrawBeforeFinish highlights the loop. The action has no steps of its own, so it is ready for the
 * next click at once.
 */
#include "cutfeature/editor/ChangeCutDirectionOfPatternLoopAction.h"

#include "cutfeature/editor/ChangeDirectionOfPatternLoopCommand.h"
#include "cutfeature/editor/CutFeatureActionTable.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/LoopUnderCursor.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// Ties CHANGE_LOOP_CUT_DIR to the factory for this action, which needs no rule or configuration.
const CutFeatureActionTable::Row kChangeCutDirectionOfPatternLoopRow(CHANGE_LOOP_CUT_DIR,
                                      [](CutFeatureActionInputs const& in) -> CutFeatureActionTable::ActionPtr {
                                          return boost::make_shared<ChangeCutDirectionOfPatternLoopAction>(
                                              in.patterns, in.loops, in.features, in.viewPort);
                                      });

} // namespace

ChangeCutDirectionOfPatternLoopAction::ChangeCutDirectionOfPatternLoopAction(PatternListPtr patterns,
                                                                             PatternLoopListPtr loops,
                                                                             PatternLoopCutFeatureListPtr features,
                                                                             boost::shared_ptr<GlViewPort> viewPort)
    : CutFeatureEditBase(std::move(patterns), std::move(loops), std::move(features), std::move(viewPort))
{
    m_iPromptID = CutFeatureEditorText::SelectLoopForCutDir;
}

int ChangeCutDirectionOfPatternLoopAction::GetActionType() const
{
    return CHANGE_LOOP_CUT_DIR;
}

int ChangeCutDirectionOfPatternLoopAction::MovePoint(double& x, double& y)
{
    // The loop found last time is passed in along with the cursor, and the result replaces it.
    m_pActiveLoop = LoopUnderCursor::Find(m_pPatList.get(), m_pPatLoopList.get(), Point2D(x, y), m_pActiveLoop);
    return 1;
}

int ChangeCutDirectionOfPatternLoopAction::LButtonDown(double&, double&)
{
    PatternLoopStartCutPtr const startCut = LoopUnderCursor::StartCutOf(m_pLoopFeatureList.get(), m_pActiveLoop);
    // Without a start cut there is no direction to change, so the click is passed over and nothing
    // reaches the command manager.
    if (!startCut)
        return 1;
    // Each click makes a command of its own. Two clicks on one loop bring back its first direction
    // but leave two entries to undo, not none.
    auto command = boost::make_shared<ChangeDirectionOfPatternLoopCommand>(GetEditorData(), startCut);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    return 1;
}

int ChangeCutDirectionOfPatternLoopAction::DrawBeforeFinish()
{
    LoopUnderCursor::DrawHovered(m_pDrawer, m_pActiveLoop);
    return 1;
}

} // namespace Quorvant
