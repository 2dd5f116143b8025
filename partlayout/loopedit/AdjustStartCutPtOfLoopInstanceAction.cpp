/*
 * Moves the start cut point of a closed loop in two steps: pick a loop instance, then pick the new
 * place on its contour. Moves keep the candidate place in m_newPt and m_iNodeIdx, and the second
 * click lets MoveStartCut turn it into a command before the action returns to picking. The place
 * becomes either a corner start point or a point on a pattern, and the command also depends on
 * spread and on the kind of start point the loop has now. Choose must run before a position is
 * computed, because it clears what the previous loop left behind.
 */
#include "partlayout/loopedit/AdjustStartCutPtOfLoopInstanceAction.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutNone.h"
#include "cutfeature/LeadManager.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/StartCutLeadRebuild.h"
#include "cutfeature/editor/ModifyStartCutPtOfPatternLoopCommand.h"
#include "cutfeature/editor/ModifyStartCutPtOfPatternLoopCommand_2.h"
#include "cutfeature/editor/PatternLoopCutFeatureDrawer.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/editor/DrawStateSaver.h"
#include "options/QVOptionInfo.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/editor/SheetMessageBox.h"
#include "partlayout/loopedit/AimLoopInstanceActionBase.h"
#include "partlayout/loopedit/LoopInstanceSpread.h"
#include "partlayout/loopedit/MoveStartCutPtOfLoopInstanceToCornerCommand.h"
#include "partlayout/loopedit/MoveStartCutPtOfLoopInstanceToGeometryCommand.h"
#include "partlayout/model/LoopInstManager.h"
#include "uilib/CommandManager.h"
#include "uilib/ValInputMgr.h"
#include "utility/MathEx.h"
#include "utility/MessageSink.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

namespace {

constexpr double kAdjustOpenPathTol = 1e-4;
// A corner whose angle is pi within this is a straight joint: the point goes on a pattern.
constexpr double kStraightTolerance = 1e-4;

const PartLayoutActionTable::Row kAdjustStartCutPtOfLoopInstanceRow(
    ADJUST_LOOPINST_START_PT,
    {[](SheetActionInputs const& in) -> PartLayoutActionTable::ActionPtr {
         return boost::make_shared<AdjustStartCutPtOfLoopInstanceAction>(
             in.matSize, in.partPmts, in.partInsts, in.viewPort, in.leadRule,
             in.editor ? in.editor->GetOrCreate_AdjustStartCutPtActionBar() : nullptr);
     },
     // One selected loop instance is the loop to move; the action becomes current.
     [](IAction& made, SheetActionInputs const& in) {
         auto* action = dynamic_cast<AdjustStartCutPtOfLoopInstanceAction*>(&made);
         // With any other selection the action begins at the loop pick.
         if (action && in.selectedLoopInsts->size() == 1)
             action->Preset(in.selectedLoopInsts->front());
         return false;
     }});

// A missing loop counts as open. Both ways into Choose test this first, so the code after it can
// use the chosen instance's loop without a null check.
bool IsOpen(const LoopInstance& loopInst)
{
    IPatternLoopPtr const loop = loopInst.CachedLoop();
    return !loop || loop->IsOpenPath(kAdjustOpenPathTol);
}

struct Leads {
    ILeadInOutPtr in;
    ILeadInOutPtr out;
};

// No leads when cutting on the contour, or when the rule gives none.
Leads OrNone(LOOP_CUT_OFFSET_TYPE offset, Leads leads)
{
    // If just one lead could be built, both are replaced, so the caller gets either two real leads
    // or two empty ones and no null pointer.
    if (offset == LOOP_CUT_OFFSET_NONE || !leads.in || !leads.out)
        return {boost::make_shared<LeadInOutNone>(LEAD_TYPE_IN), boost::make_shared<LeadInOutNone>(LEAD_TYPE_OUT)};
    return leads;
}

PatternLoopStartCutListPtr ListOf(const std::vector<PatternLoopStartCutPtr>& startCuts)
{
    auto list = boost::make_shared<PatternLoopStartCutList>();
    list->assign(startCuts.begin(), startCuts.end());
    return list;
}

} // namespace

// The snap list starts as an empty object, not null, because MovePoint asks whether it is empty
// before filling it.
AdjustStartCutPtOfLoopInstanceAction::AdjustStartCutPtOfLoopInstanceAction(IMaterialSizePtr matSize,
                                                                           PartPlacementListPtr partPmts,
                                                                           PartInstanceListPtr partInsts,
                                                                           boost::shared_ptr<GlViewPort> viewPort,
                                                                           LeadAssignmentRulePtr leadRule,
                                                                           IAdjustStartCutPtBar* bar)
    : PartLayoutActionBase(std::move(matSize), std::move(partPmts), std::move(partInsts), std::move(viewPort)),
      m_pAllLoopInsts(LoopInstManager::GetLoopInstList(m_pPartInsts)), m_pLeadRule(std::move(leadRule)), m_pBar(bar),
      m_pSnapPts(boost::make_shared<Point2DList>())
{
    m_iPromptID = PickLoopPrompt;
}

int AdjustStartCutPtOfLoopInstanceAction::GetActionType() const
{
    return ADJUST_LOOPINST_START_PT;
}

// Without a bar, spread is off; the same goes for snapping below.
bool AdjustStartCutPtOfLoopInstanceAction::IsSpread() const
{
    return m_pBar && m_pBar->IsSpread();
}

bool AdjustStartCutPtOfLoopInstanceAction::IsSnap() const
{
    return m_pBar && m_pBar->IsSnapGeometryEndPt();
}

// Finds the contour point nearest to the given sheet point. The result stays in sheet coordinates,
// and MoveStartCut converts it to the part's.
void AdjustStartCutPtOfLoopInstanceAction::UpdateNewPosition(const Point2D& point)
{
    IPatternLoopPtr const loop = m_pChosenLoopInst->CachedLoop();
    Matrix2D const transform = m_pChosenLoopInst->GetTransformMat();
    // An array is one pattern at node 0, and the start point is placed on its first instance only,
    // however near the pointer is to another.
    if (loop->GetLoopType() == LOOP_ARRAY) {
        auto const array = boost::dynamic_pointer_cast<IArrayPattern>(loop->GetPatByNodeIdx(0));
        IPatternPtr const first = array ? array->GetFirstInst() : IPatternPtr();
        // The node index is left as it was; straight after Choose that is -1, so a click still
        // does nothing.
        if (!first)
            return;
        m_newPt = first->GetClosestPt(point, transform);
        m_iNodeIdx = 0;
        return;
    }
    loop->GetClosestPt(point, m_newPt, m_iNodeIdx, transform);
}

// Enters the second step directly, as if the loop had been clicked, but without a position: that
// comes with the first move.
void AdjustStartCutPtOfLoopInstanceAction::Preset(const LoopInstancePtr& loopInst)
{
    if (!loopInst)
        return;
    if (IsOpen(*loopInst)) {
        SheetMessageBox::Show(PickLoopPrompt, MessageIcon::Warning);
        return;
    }
    // Also kept as the active instance, so it is highlighted and can be clicked again once the
    // action returns to the loop pick.
    m_pActiveLoopInst = loopInst;
    Choose(loopInst);
}

void AdjustStartCutPtOfLoopInstanceAction::Choose(const LoopInstancePtr& loopInst)
{
    m_pChosenLoopInst = loopInst;
    // -1 means no position yet; clicks and the position ring both wait for another value.
    m_iNodeIdx = -1;
    m_pSnapPts = boost::make_shared<Point2DList>(); // filled at the next move when snapping
    m_bSnapped = false;
    m_iPromptID = NewPositionPrompt;
    m_iState = 1;
}

// The active instance is kept, so the same loop can be picked again without moving the pointer.
// The old position needs no clearing here because Choose resets it.
void AdjustStartCutPtOfLoopInstanceAction::BackToLoopPick()
{
    m_iState = 0;
    m_iPromptID = PickLoopPrompt;
    m_pChosenLoopInst.reset();
}

int AdjustStartCutPtOfLoopInstanceAction::MovePoint(double& x, double& y)
{
    Point2D candidate(x, y);
    switch (m_iState) {
    case 0:
        m_pActiveLoopInst = LoopInstManager::GetClosestLoopInst(m_pAllLoopInsts, candidate);
        break;
    case 1:
        if (IsSnap()) {
            // An empty list means not loaded yet. The contour is fetched once for each chosen
            // loop, at the first move with snapping on, which also covers an option switched on
            // after the loop was chosen.
            if (m_pSnapPts->empty())
                if (boost::shared_ptr<GeomLoop> const contour = LoopInstManager::LoopInst_2_GeomLoop(m_pChosenLoopInst.get()))
                    m_pSnapPts = contour->GetPointList();
            // Cleared on each snapping move, so the mark goes away once the pointer leaves the
            // reach.
            m_bSnapped = false;
            // The reach is a number of pixels turned into sheet units, so it feels the same at any
            // zoom: at half a unit per pixel, ten pixels would reach 5 units. Without a drawer the
            // number is compared as sheet units.
            double reach = SnapPixels;
            if (m_pDrawer)
                m_pDrawer->DToW(reach);
            // The search ends at the first point in list order that is within reach.
            for (const Point2D& snapPt : *m_pSnapPts)
                if (snapPt.DistanceTo(candidate) < reach) {
                    candidate = snapPt;
                    m_bSnapped = true;
                    m_snappedPt = snapPt;
                    break;
                }
        }
        // A snapped point is projected as well, since the projection also supplies the node index
        // that MoveStartCut needs.
        UpdateNewPosition(candidate);
        break;
    }
    return 1;
}

int AdjustStartCutPtOfLoopInstanceAction::LButtonDown(double& x, double& y)
{
    switch (m_iState) {
    case 0:
        if (!m_pActiveLoopInst)
            break;
        // Open contours are turned away before Choose, so the state stays at the loop pick and
        // another loop can be clicked.
        if (IsOpen(*m_pActiveLoopInst)) {
            SheetMessageBox::Show(OpenLoopWarning, MessageIcon::Warning);
            break;
        }
        Choose(m_pActiveLoopInst);
        // Gives the second click a position even if the pointer does not move. It is taken from
        // the raw click; snapping starts with the next move.
        UpdateNewPosition(Point2D(x, y));
        break;
    case 1:
        // Happens after Preset when the click comes before any move; the loop stays chosen.
        if (m_iNodeIdx == -1)
            break;
        MoveStartCut();
        // Goes back to the loop pick whether or not MoveStartCut made a command, so a place it
        // turned down also ends the second step.
        BackToLoopPick();
        break;
    }
    return 1;
}

// Builds and runs the one command that fits the chosen place. The corner or pattern test decides
// the new start point; spread and the present kind of start point then decide the command.
void AdjustStartCutPtOfLoopInstanceAction::MoveStartCut()
{
    PatternLoopStartCutPtr const startCut = m_pChosenLoopInst->CachedStartCut();
    IPatternLoopPtr const loop = m_pChosenLoopInst->CachedLoop();
    IPatternPtr const pattern = loop->GetPatByNodeIdx(m_iNodeIdx);
    if (!startCut || !startCut->GetLoopStartCutPt() || !startCut->GetCacheData() || !pattern)
        return;
    // Start points are stored relative to the part, so the sheet position goes through the inverse
    // placement. With a shift by (200, 100), a point at (230, 110) becomes (30, 10).
    Matrix2D toPart = m_pChosenLoopInst->GetTransformMat();
    toPart.Inverse();
    Point2D point = m_newPt;
    point *= toPart;
    // Placing the point where it already is leaves no undo step.
    if (point == startCut->GetCacheData()->GetStartCutPt())
        return;
    // Needed before either branch, as the rule supplies the corner overcut and the leads on a
    // pattern.
    if (!m_pLeadRule) {
        MessageSink::WriteEventLog("Sheet editor: no lead rule in the configuration; the start point is not moved.");
        return;
    }

    // Handing the present direction flag to the new start point keeps the loop cut the same way
    // round. With spread, the flag and offset of the chosen loop serve for the whole list.
    int const follow = startCut->SameDirectionWithPatternLoop();
    LOOP_CUT_OFFSET_TYPE const offset = PatternLoopStartCutDataProcessor::CalculateLoopCutOffset(startCut.get());
    bool const spread = IsSpread();
    // Loop instances can share a start cut, so the list is reduced to distinct ones and each is
    // moved once.
    std::vector<PatternLoopStartCutPtr> const reached =
        spread ? LoopInstanceSpread::DistinctStartCuts(*LoopInstanceSpread::Gather(m_pAllLoopInsts, m_pChosenLoopInst, true))
               : std::vector<PatternLoopStartCutPtr>{startCut};
    boost::shared_ptr<ICommand> command;
    PatternPosition second;
    // Being at a joint between patterns is not enough, the contour must also turn there. At a
    // square's corner the angle is pi/2, about 1.57 away from pi, so a corner start point is made;
    // two lines in a straight row differ by about 0 and take the pattern branch.
    if (PatternLoopProcessor::PtAtLoopCorner(loop, point) &&
        std::fabs(PatternLoopProcessor::GetAngAtLoopCorner(loop, point) - MathEx::PI) > kStraightTolerance) {
        PatternPosition const position = pattern->GetPatternPositionByPoint(point, second);
        // Both start from the current pattern, so they hold defined values before the call
        // receives them to fill in.
        int64_t nextID = pattern->GetID();
        PatternPosition nextPosition = position;
        PatternLoopProcessor::GetNextCornerGeomPos(loop, point, pattern->GetID(), position, nextID, nextPosition);
        // A corner is described by the two pattern ends that meet there, each as a pattern id and
        // a position on it, not by coordinates.
        auto const corner = boost::make_shared<CornerStartCutPt>(pattern->GetID(), position, nextID, nextPosition, follow);
        corner->SetOverCut(m_pLeadRule->GetOverCutAtCorner());
        Leads leads;
        // Leads at a corner take over the lengths of the leads the start cut has now, while those
        // on a pattern are built from the lead rule. With no offset nothing is built, and OrNone
        // supplies the empty pair.
        if (offset != LOOP_CUT_OFFSET_NONE) {
            leads.in = LeadManager::BuildCornerLead_byLeadLength(
                loop.get(), follow, offset, LEAD_TYPE_IN, point,
                StartCutLeadRebuild::CachedLeadLength(*startCut, LEAD_TYPE_IN));
            leads.out = LeadManager::BuildCornerLead_byLeadLength(
                loop.get(), follow, offset, LEAD_TYPE_OUT, point,
                StartCutLeadRebuild::CachedLeadLength(*startCut, LEAD_TYPE_OUT));
        }
        leads = OrNone(offset, leads);
        if (spread)
            command = boost::make_shared<MoveStartCutPtOfLoopInstanceToCornerCommand>(GetEditorData(), ListOf(reached),
                                                                                      corner, leads.in, leads.out);
        else
            command = boost::make_shared<ModifyStartCutPtOfPatternLoopCommand_2>(GetEditorData(), startCut, corner,
                                                                                 leads.in, leads.out);
    } else {
        // The place is kept as a pattern id with a position on that pattern, so no coordinates are
        // stored.
        PatternPosition const position = pattern->GetPatternPositionByPoint(point, second);
        auto const geometry = boost::make_shared<GeometryStartCutPt>(pattern->GetID(), position, follow);
        Leads leads;
        if (offset != LOOP_CUT_OFFSET_NONE)
            leads = {LeadManager::BuildGeomLead(loop.get(), LEAD_TYPE_IN, m_pLeadRule.get()),
                     LeadManager::BuildGeomLead(loop.get(), LEAD_TYPE_OUT, m_pLeadRule.get())};
        leads = OrNone(offset, leads);
        // Start cuts already on a pattern are listed apart from the others, because the command
        // gets just an id and position for the first list but a new start point with leads for the
        // second. Of five start cuts with three on patterns, three go to the first list and two to
        // the second.
        if (spread) {
            std::vector<PatternLoopStartCutPtr> onPattern, elsewhere;
            for (const PatternLoopStartCutPtr& each : reached)
                (each->GetLoopStartCutPt()->GetStartCutPtType() == START_CUT_PT_GEOMETRY ? onPattern : elsewhere)
                    .push_back(each);
            command = boost::make_shared<MoveStartCutPtOfLoopInstanceToGeometryCommand>(
                GetEditorData(), ListOf(onPattern), pattern->GetID(), position, ListOf(elsewhere), geometry, leads.in,
                leads.out);
        } else if (startCut->GetLoopStartCutPt()->GetStartCutPtType() == START_CUT_PT_CORNER) {
            // Leaving a corner changes the kind of start point, so the start point object and both
            // leads are passed for replacement.
            command = boost::make_shared<ModifyStartCutPtOfPatternLoopCommand_2>(GetEditorData(), startCut, geometry,
                                                                                 leads.in, leads.out);
        } else {
            // The kind stays the same, so the id and position are enough and no leads are passed.
            command = boost::make_shared<ModifyStartCutPtOfPatternLoopCommand>(GetEditorData(), startCut,
                                                                               pattern->GetID(), position);
        }
    }
    // The move takes effect here, before the command is handed over for undo.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
}

int AdjustStartCutPtOfLoopInstanceAction::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags)
{
    // In the second step the cancel key only drops the chosen loop. The key is not passed on, so
    // the base class gets to handle it just in the loop pick.
    if (m_iState == 1 && ValInputMgr::GetInstance()->IsInputCancel(nChar))
        BackToLoopPick();
    else
        PartLayoutActionBase::OnKeyDown(nChar, nRepCnt, nFlags);
    return 1;
}

int AdjustStartCutPtOfLoopInstanceAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 0;
    switch (m_iState) {
    case 0:
        if (m_pActiveLoopInst)
            AimLoopInstanceActionBase::DrawActiveLoopInst(m_pDrawer, *m_pActiveLoopInst);
        break;
    case 1:
        // No transform is applied, as m_newPt is already in sheet coordinates.
        if (m_iNodeIdx != -1)
            PatternLoopCutFeatureDrawer(m_pDrawer).DrawPosRing(m_newPt);
        // The option is tested again because m_bSnapped is refreshed only while snapping is on and
        // could be left over from before it was switched off.
        if (IsSnap() && m_bSnapped) {
            DrawStateSaver keep(m_pDrawer);
            m_pDrawer->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetGuideColor());
            m_pDrawer->DrawRectPoint2D(m_snappedPt.X(), m_snappedPt.Y(), SnapMarkPixels, 0);
        }
        break;
    }
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 0;
}

} // namespace Quorvant
