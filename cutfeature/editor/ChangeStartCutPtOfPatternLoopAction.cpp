/*
 * Moves a loop's start cut with two presses: the first picks a closed loop, the second hands the
 * snapped candidate to MoveStartPoint. Mouse moves feed both steps, setting m_pActiveLoop in state
 * 0 and the candidate point and node in state 1. MoveStartPoint picks either a command that only
 * moves the point or one that replaces the point and both leads, runs it and then gives it to the
 * CommandManager. Its result decides whether the action returns to picking a loop or waits for
 * another position on the same one.
 */
#include "cutfeature/editor/ChangeStartCutPtOfPatternLoopAction.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutNone.h"
#include "cutfeature/LeadManager.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/PatternLoopToolList.h"
#include "cutfeature/PatternLoopToolManager.h"
#include "cutfeature/StartCutLeadRebuild.h"
#include "cutfeature/editor/CutFeatureActionTable.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/CutFeatureWarning.h"
#include "cutfeature/editor/LoopUnderCursor.h"
#include "cutfeature/editor/ModifyStartCutPtOfPatternLoopCommand.h"
#include "cutfeature/editor/ModifyStartCutPtOfPatternLoopCommand_2.h"
#include "cutfeature/editor/PatternLoopCutFeatureDrawer.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"

#include "geometrybase/CursorDrawer.h"
#include "uilib/CommandManager.h"
#include "uilib/ValInputMgr.h"
#include "utility/MathEx.h"
#include "utility/MessageSink.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

namespace {

// Pairs the action type with a factory, which takes the lists, the view port and the lead rule
// from the shared inputs.
const CutFeatureActionTable::Row kChangeStartCutPtOfPatternLoopRow(CHANGE_LOOP_START_PT,
                                      [](CutFeatureActionInputs const& in) -> CutFeatureActionTable::ActionPtr {
                                          return boost::make_shared<ChangeStartCutPtOfPatternLoopAction>(
                                              in.patterns, in.loops, in.features, in.viewPort, in.leadRule);
                                      });

constexpr double kChangeStartCutPtOfPatternLoopOpenTolerance = 0.0001;
// In radians, against the corner angle's distance from PI: 3.14155 is about 0.00004 away and
// counts as straight, 3.1410 is about 0.0006 away and counts as a corner.
constexpr double kStraightTolerance = 0.0001;


} // namespace

ChangeStartCutPtOfPatternLoopAction::ChangeStartCutPtOfPatternLoopAction(PatternListPtr patterns,
                                                                         PatternLoopListPtr loops,
                                                                         PatternLoopCutFeatureListPtr features,
                                                                         boost::shared_ptr<GlViewPort> viewPort,
                                                                         LeadAssignmentRulePtr leadRule)
    : CutFeatureEditBase(std::move(patterns), std::move(loops), std::move(features), std::move(viewPort)),
      m_pLeadRule(std::move(leadRule))
{
    m_iPromptID = CutFeatureEditorText::SelectLoopForStartPt;
}

int ChangeStartCutPtOfPatternLoopAction::GetActionType() const
{
    return CHANGE_LOOP_START_PT;
}

// Point and node come from one projection and must stay a pair, because MoveStartPoint finds the
// pattern by the node and the position on it by the point.
void ChangeStartCutPtOfPatternLoopAction::UpdateCandidate(Point2D const& point)
{
    LoopUnderCursor::Project(m_pPickedLoop, point, m_candidatePt, m_iCandidateNode);
}

int ChangeStartCutPtOfPatternLoopAction::MovePoint(double& x, double& y)
{
    // Once a loop is picked the search under the cursor stops, so passing over other loops cannot
    // change the choice.
    if (m_iPickState == 0)
        m_pActiveLoop = LoopUnderCursor::Find(m_pPatList.get(), m_pPatLoopList.get(), Point2D(x, y), m_pActiveLoop);
    else
        UpdateCandidate(Point2D(x, y));
    return 1;
}

int ChangeStartCutPtOfPatternLoopAction::LButtonDown(double& x, double& y)
{
    if (m_iPickState == 0) {
        if (!m_pActiveLoop)
            return 1;
        // An open loop is turned away before anything is stored, so the action stays in state 0
        // with its first prompt.
        if (m_pActiveLoop->IsOpenPath(kChangeStartCutPtOfPatternLoopOpenTolerance)) {
            CutFeatureWarning::Show(CutFeatureEditorText::OpenLoopStartPt);
            return 0;
        }
        m_pPickedLoop = m_pActiveLoop;
        // Clearing the node first keeps an index from an earlier loop from being used on this one.
        // The projection right after it gives a candidate even if the second press comes without a
        // mouse move.
        m_iCandidateNode = -1;
        UpdateCandidate(Point2D(x, y));
        m_iPromptID = CutFeatureEditorText::SelectNewStartPos;
        m_iPickState = 1;
        return 1;
    }
    // False keeps state 1 and the picked loop, so the user can press elsewhere. True leads back to
    // loop picking, also when no command was built, as for a press on the present start point.
    if (!MoveStartPoint())
        return 0;
    BackToLoopPick();
    return 1;
}

bool ChangeStartCutPtOfPatternLoopAction::MoveStartPoint()
{
    PatternLoopStartCutPtr const startCut = LoopUnderCursor::StartCutOf(m_pLoopFeatureList.get(), m_pPickedLoop);
    IPatternLoopStartCutPtPtr const current = startCut ? startCut->GetLoopStartCutPt() : IPatternLoopStartCutPtPtr();
    if (m_iCandidateNode == -1)
        return false;
    // The cache is required because the present start point is read from it below.
    if (!current || !startCut->GetCacheData())
        return true; // a loop without a start cut is ignored
    IPatternPtr const pattern = m_pPickedLoop->GetPatByNodeIdx(m_iCandidateNode);
    if (!pattern)
        return false;
    Point2D point = m_candidatePt;
    PatternPosition second;
    PatternPosition const position = pattern->GetPatternPositionByPoint(point, second);
    // Leaving here keeps a command that would change nothing out of the undo list.
    if (point == startCut->GetCacheData()->GetStartCutPt())
        return true;
    if (!m_pLeadRule) {
        MessageSink::WriteEventLog("Cut-feature editor: no lead rule in the configuration; the start point is not moved.");
        return true;
    }

    // Follow and offset are read from the start cut before any command runs, so the new point and
    // leads are built for the loop's present direction and side.
    int const follow = startCut->SameDirectionWithPatternLoop();
    LOOP_CUT_OFFSET_TYPE const offset = PatternLoopStartCutDataProcessor::CalculateLoopCutOffset(startCut.get());
    bool const onContour = offset == 2;
    ILeadInOutPtr leadIn;
    ILeadInOutPtr leadOut;
    IPatternLoopStartCutPtPtr newPoint;
    // The corner test comes first, so a candidate on a corner gets a corner start whatever type
    // the present start has.
    if (PatternLoopProcessor::PtAtLoopCorner(m_pPickedLoop, point)) {
        if (std::fabs(PatternLoopProcessor::GetAngAtLoopCorner(m_pPickedLoop, point) - MathEx::PI) <= kStraightTolerance)
            return false;
        PatternPosition const onCorner = pattern->GetPatternPositionByPoint(point, second);
        // The next pattern's id and position start as those of this pattern, so they hold defined
        // values before the call that looks up the neighbour at the corner.
        int64_t nextID = pattern->GetID();
        PatternPosition nextPosition = onCorner;
        PatternLoopProcessor::GetNextCornerGeomPos(m_pPickedLoop, point, pattern->GetID(), onCorner, nextID, nextPosition);
        auto corner = boost::make_shared<CornerStartCutPt>(pattern->GetID(), onCorner, nextID, nextPosition, follow);
        corner->SetOverCut(m_pLeadRule->GetOverCutAtCorner());
        newPoint = corner;
        if (!onContour) {
            // The lengths come from the old leads as cached in the start cut, so they must be read
            // before the command replaces those leads.
            leadIn = LeadManager::BuildCornerLead_byLeadLength(m_pPickedLoop.get(), follow, offset, LEAD_TYPE_IN, point,
                                                               StartCutLeadRebuild::CachedLeadLength(*startCut, LEAD_TYPE_IN));
            leadOut = LeadManager::BuildCornerLead_byLeadLength(m_pPickedLoop.get(), follow, offset, LEAD_TYPE_OUT,
                                                                point, StartCutLeadRebuild::CachedLeadLength(*startCut, LEAD_TYPE_OUT));
        }
    } else if (current->GetStartCutPtType() == START_CUT_PT_CORNER) {
        // Leaving a corner changes the type of the start point, so corner leads no longer fit and
        // new geometry leads are built from the rule.
        newPoint = boost::make_shared<GeometryStartCutPt>(pattern->GetID(), position, follow);
        if (!onContour) {
            leadIn = LeadManager::BuildGeomLead(m_pPickedLoop.get(), LEAD_TYPE_IN, m_pLeadRule.get());
            leadOut = LeadManager::BuildGeomLead(m_pPickedLoop.get(), LEAD_TYPE_OUT, m_pLeadRule.get());
        }
    } else {
        // From one place on a pattern to another only the pattern id and position change. This
        // branch files its own command and returns, so the None leads below never replace the
        // existing ones.
        auto command = boost::make_shared<ModifyStartCutPtOfPatternLoopCommand>(GetEditorData(), startCut,
                                                                                pattern->GetID(), position);
        command->Do();
        CommandManager::GetInstance()->AddCommand(command);
        return true;
    }
    // Leads are replaced as a pair: if only the lead-in could be built, it is dropped too and both
    // become None. On the contour neither was built, so the same step fills both.
    if (onContour || !leadIn || !leadOut) {
        leadIn = boost::make_shared<LeadInOutNone>(LEAD_TYPE_IN);
        leadOut = boost::make_shared<LeadInOutNone>(LEAD_TYPE_OUT);
    }
    auto command = boost::make_shared<ModifyStartCutPtOfPatternLoopCommand_2>(GetEditorData(), startCut, newPoint,
                                                                              leadIn, leadOut);
    // Do runs first, so the manager receives a command that has already been carried out.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    return true;
}

// The candidate and its node keep their last values; they are not used in state 0, and the next
// pick sets them again.
void ChangeStartCutPtOfPatternLoopAction::BackToLoopPick()
{
    m_iPickState = 0;
    m_iPromptID = CutFeatureEditorText::SelectLoopForStartPt;
    m_pPickedLoop.reset();
}

int ChangeStartCutPtOfPatternLoopAction::OnKeyDown(unsigned nChar, unsigned, unsigned)
{
    // Cancel only gives up the picked loop; in state 0 the key has no effect here.
    if (ValInputMgr::GetInstance()->IsInputCancel(nChar) && m_iPickState == 1)
        BackToLoopPick();
    return 1;
}

int ChangeStartCutPtOfPatternLoopAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    // State 0 highlights the loop under the cursor and state 1 marks the candidate; the cross
    // cursor is drawn after either, and also when there is no loop to show.
    if (m_iPickState == 0 && m_pActiveLoop) {
        LoopUnderCursor::DrawActive(m_pDrawer, m_pLoopFeatureList.get(), m_pActiveLoop);
    } else if (m_iPickState == 1) {
        PatternLoopCutFeatureDrawer(m_pDrawer).DrawPosRing(m_candidatePt);
    }
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 1;
}

} // namespace Quorvant
