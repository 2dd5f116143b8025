/*
 * Moves the cut side of a closed loop one step on with each click. MovePoint keeps the hovered
 * loop; LButtonDown checks it, remembers its state before the first switch, and runs a command
 * that receives this state and the lead rule. The remembered states are shared by all clicks
 * during the action's life, keyed by loop id.
 */
#include "cutfeature/editor/ChangeCutSideOfPatternLoopAction.h"

#include "cutfeature/editor/ChangeCutSideOfPatternLoopCommand.h"
#include "cutfeature/StartCutLeadRebuild.h"
#include "cutfeature/editor/CutFeatureActionTable.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/LoopUnderCursor.h"
#include "cutfeature/editor/CutFeatureWarning.h"
#include "uilib/CommandManager.h"
#include "utility/MessageSink.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// Passes the lead rule on as well, since switching the side needs it.
const CutFeatureActionTable::Row kChangeCutSideOfPatternLoopRow(CHANGE_LOOP_CUT_SIDE,
                                      [](CutFeatureActionInputs const& in) -> CutFeatureActionTable::ActionPtr {
                                          return boost::make_shared<ChangeCutSideOfPatternLoopAction>(
                                              in.patterns, in.loops, in.features, in.viewPort, in.leadRule);
                                      });

// Tolerance for the open-path test that decides whether a loop may have its side changed.
constexpr double kOpenTolerance = 0.0001;


} // namespace

ChangeCutSideOfPatternLoopAction::ChangeCutSideOfPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
                                                                   PatternLoopCutFeatureListPtr features,
                                                                   boost::shared_ptr<GlViewPort> viewPort,
                                                                   LeadAssignmentRulePtr leadRule)
    : CutFeatureEditBase(std::move(patterns), std::move(loops), std::move(features), std::move(viewPort)),
      m_pLeadRule(std::move(leadRule))
{
    m_iPromptID = CutFeatureEditorText::SelectLoopForCutSide;
}

int ChangeCutSideOfPatternLoopAction::GetActionType() const
{
    return CHANGE_LOOP_CUT_SIDE;
}

int ChangeCutSideOfPatternLoopAction::MovePoint(double& x, double& y)
{
    m_pActiveLoop = LoopUnderCursor::Find(m_pPatList.get(), m_pPatLoopList.get(), Point2D(x, y), m_pActiveLoop);
    return 1;
}

int ChangeCutSideOfPatternLoopAction::LButtonDown(double&, double&)
{
    if (!m_pActiveLoop)
        return 1;
    // Tested before the start cut is looked up, so an open loop gets the warning even if it has no
    // start cut. This is the one path that returns 0.
    if (m_pActiveLoop->IsOpenPath(kOpenTolerance)) {
        CutFeatureWarning::Show(CutFeatureEditorText::OpenLoopCutSide);
        return 0;
    }
    PatternLoopStartCutPtr const startCut = LoopUnderCursor::StartCutOf(m_pLoopFeatureList.get(), m_pActiveLoop);
    if (!startCut)
        return 1;
    // Checked before any state is stored, so a click without a rule leaves no entry in the map.
    if (!m_pLeadRule) {
        MessageSink::WriteEventLog("Cut-feature editor: no lead rule in the configuration; the cut side is not changed.");
        return 1;
    }
    int64_t const loopID = m_pActiveLoop->GetID();
    auto found = m_startingStates.find(loopID);
    // The state must be taken before the command runs, and only once. On the first click the
    // loop's own offset, leads and lead lengths are stored; on the second the entry is found and
    // reused, although the start cut may by then carry other leads. Undo does not remove the
    // entry.
    if (found == m_startingStates.end()) {
        CutSideSwitchState const state(PatternLoopStartCutDataProcessor::CalculateLoopCutOffset(startCut.get()),
                                       startCut->GetLeadIn(), startCut->GetLeadOut(), StartCutLeadRebuild::CachedLeadLength(*startCut, LEAD_TYPE_IN),
                                       StartCutLeadRebuild::CachedLeadLength(*startCut, LEAD_TYPE_OUT));
        found = m_startingStates.emplace(loopID, state).first;
    }
    // Built with the stored first state, not the current one; the command reads the current side
    // and leads itself for its undo.
    auto command = boost::make_shared<ChangeCutSideOfPatternLoopCommand>(GetEditorData(), startCut, found->second,
                                                                         m_pLeadRule);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    return 1;
}

int ChangeCutSideOfPatternLoopAction::DrawBeforeFinish()
{
    LoopUnderCursor::DrawHovered(m_pDrawer, m_pActiveLoop);
    return 1;
}

} // namespace Quorvant
