// PatternLoopStartCutDataProcessor: assignment and the edits of a start cut. Every operation
// that changes a start cut ends with UpdateCache.
#include "cutfeature/PatternLoopStartCutDataProcessor.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutArc.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/LeadInOutNone.h"
#include "cutfeature/LeadManager.h"
#include "cutfeature/PatternLoopStartCutPtProcessor.h"
#include "cutfeature/StartCutLeadRebuild.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/LeadInOutData.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "geometrybase/LineArc2DList.h"
#include "utility/MathEx.h"
#include "utility/MessageSink.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <limits>

namespace Quorvant {

// The length comes from the cached geometry, not from the lead's own parameters, so it is the
// length as of the last UpdateCache. A missing cache or missing geometry counts as length 0.
double StartCutLeadRebuild::CachedLeadLength(const PatternLoopStartCut& cut, tagLeadType type)
{
    PatternLoopStartCutCachePtr const cache = cut.GetCacheData();
    if (!cache)
        return 0.0;
    // Any type other than LEAD_TYPE_IN is answered with the lead-out.
    auto const geometry = type == LEAD_TYPE_IN ? cache->GetLeadInGeom() : cache->GetLeadOutGeom();
    return geometry ? geometry->GetTotalLength() : 0.0;
}

// Replaces both leads with corner leads of the given lengths. The offset is worked out from the
// cut side the start cut has at this moment, so a caller that changes the side must do so first.
// The cache is left as it was, and the caller refreshes it.
void StartCutLeadRebuild::CornerLeadsByLength(const PatternLoopStartCutPtr& cut, int follow, const Point2D& at,
                                              double inLength, double outLength)
{
    LOOP_CUT_OFFSET_TYPE const offset = PatternLoopStartCutDataProcessor::CalculateLoopCutOffset(cut.get());
    IPatternLoop const* loop = cut->GetPatternLoop().get();
    cut->SetLeadIn(LeadManager::BuildCornerLead_byLeadLength(loop, follow, offset, LEAD_TYPE_IN, at, inLength));
    cut->SetLeadOut(LeadManager::BuildCornerLead_byLeadLength(loop, follow, offset, LEAD_TYPE_OUT, at, outLength));
}

namespace {

using StartCutLeadRebuild::CachedLeadLength;
using StartCutLeadRebuild::CornerLeadsByLength;

// One tolerance serves different quantities here: the open path test, the over cut and, in
// radians, the angle at a corner.
constexpr double kPatternLoopStartCutDataProcessorEditsTol = 0.0001;

// A cut on the contour (LOOP_CUT_SIDE_ON) has no opposite side and stays as it is.
void SwapSides(PatternLoopStartCut& cut)
{
    if (cut.GetLoopCutSide() == LOOP_CUT_SIDE_LEFT)
        cut.SetLoopCutSide(LOOP_CUT_SIDE_RIGHT);
    else if (cut.GetLoopCutSide() == LOOP_CUT_SIDE_RIGHT)
        cut.SetLoopCutSide(LOOP_CUT_SIDE_LEFT);
}

// The cut side that puts the kerf inside (inside true) or outside the loop.
tagLoopCutSide SideFor(bool inside, int follow, tagDirection direction)
{
    // A counter-clockwise cut has the inside of the loop on its left. With left true, inside true
    // gives LEFT and inside false gives RIGHT; for a clockwise cut left is false, so inside true
    // gives RIGHT and inside false gives LEFT.
    bool const left = PatternLoopStartCutDataProcessor::IsCutCounterClockwise(follow, direction);
    return (left == inside) ? LOOP_CUT_SIDE_LEFT : LOOP_CUT_SIDE_RIGHT;
}

// Like CornerLeadsByLength, this reads the offset from the current cut side and leaves the cache
// to the caller, but the lead sizes come from the rule.
void CornerLeadsByRule(const PatternLoopStartCutPtr& cut, int follow, const Point2D& at, const LeadAssignmentRule* rule)
{
    LOOP_CUT_OFFSET_TYPE const offset = PatternLoopStartCutDataProcessor::CalculateLoopCutOffset(cut.get());
    IPatternLoop const* loop = cut->GetPatternLoop().get();
    cut->SetLeadIn(LeadManager::BuildCornerLead_byLeadConfig(loop, follow, offset, LEAD_TYPE_IN, at, rule));
    cut->SetLeadOut(LeadManager::BuildCornerLead_byLeadConfig(loop, follow, offset, LEAD_TYPE_OUT, at, rule));
}

// Leads for a start on a pattern are built without the start point, the cut direction or the
// offset, so they do not depend on the cut side being set before. The cache is left to the caller.
void GeomLeadsByRule(const PatternLoopStartCutPtr& cut, const LeadAssignmentRule* rule)
{
    IPatternLoop const* loop = cut->GetPatternLoop().get();
    cut->SetLeadIn(LeadManager::BuildGeomLead(loop, LEAD_TYPE_IN, rule));
    cut->SetLeadOut(LeadManager::BuildGeomLead(loop, LEAD_TYPE_OUT, rule));
}

// A lead that was never set counts the same as a lead of kind none.
bool IsNone(const ILeadInOutPtr& lead)
{
    return !lead || lead->GetLeadInOutType() == LEAD_NONE;
}

} // namespace

// The steps build on each other: first the start point, then the cut side, then the leads that are
// shaped by both, then the cache, and last the fit into the hole, which reads that cache. Open
// paths and cuts on the contour return early, before any lead is built here.
void PatternLoopStartCutDataProcessor::AssignLoopStaEndCut(const PatternLoopStartCutPtr& startCut,
                                                           const LeadAssignmentRule* leadRule,
                                                           const PierceConfigItem* pierceRule, bool onContour,
                                                           const Matrix2D& placement)
{
    if (!startCut || !startCut->GetPatternLoop())
        return;
    IPatternLoopPtr const loop = startCut->GetPatternLoop();
    // An open path has no inside or outside, so it is cut on its line, and neither the pierce rule
    // nor the lead rule is consulted.
    if (loop->IsOpenPath(kPatternLoopStartCutDataProcessorEditsTol)) {
        PatternLoopStartCutPtProcessor::SetOpenLoopStartPt(startCut);
        startCut->SetLoopCutSide(LOOP_CUT_SIDE_ON);
        UpdateCache(startCut);
        return;
    }
    if (pierceRule) {
        PatternLoopStartCutPtProcessor::SetLoopStartPt(startCut, pierceRule, placement);
    } else {
        MessageSink::WriteEventLog("Start cut of loop " + std::to_string(loop->GetID()) +
                                   ": no pierce rule, the cut starts at the loop's first point.");
        int follow = 1;
        // The node list is tested first so that an empty loop is not asked for its node 0. Such a
        // loop gets a start with pattern ID -1.
        IPatternPtr const first = loop->GetLoopNodes()->empty() ? IPatternPtr() : loop->GetPatByNodeIdx(0, follow);
        startCut->SetLoopStartCutPt(
            boost::make_shared<GeometryStartCutPt>(first ? first->GetID() : -1, PatternPosition(0, 0.0), 1));
    }
    if (onContour) {
        startCut->SetLoopCutSide(LOOP_CUT_SIDE_ON);
        UpdateCache(startCut);
        return;
    }
    // The side has to be settled before the leads, because CornerLeadsByRule derives its offset
    // from it.
    SetLoopCutOffset_4_closedLoop(startCut);
    if (!leadRule) {
        MessageSink::WriteEventLog("Start cut of loop " + std::to_string(loop->GetID()) +
                                   ": no lead rule, the loop is cut without leads.");
        startCut->SetLeadIn(boost::make_shared<LeadInOutNone>(LEAD_TYPE_IN));
        startCut->SetLeadOut(boost::make_shared<LeadInOutNone>(LEAD_TYPE_OUT));
        // Without leads a start on a pattern also loses its over cut; a start at a corner keeps
        // the one it has.
        if (auto const geometry = boost::dynamic_pointer_cast<GeometryStartCutPt>(startCut->GetLoopStartCutPt()))
            geometry->SetOverCut(0.0);
        UpdateCache(startCut);
        return;
    }
    if (auto const corner = boost::dynamic_pointer_cast<CornerStartCutPt>(startCut->GetLoopStartCutPt())) {
        // The point is calculated afresh because the start was replaced above and the cache has
        // not been refreshed since.
        Point2D const at = PatternLoopStartCutPtProcessor::CalcStartCutPt(startCut.get());
        CornerLeadsByRule(startCut, startCut->SameDirectionWithPatternLoop(), at, leadRule);
        double const overCut = leadRule->GetOverCutAtCorner();
        // A real over cut at the corner takes the place of the lead-out, which stays a line or an
        // arc but is reduced to no length or no sweep. With an over cut of 2.0 the lead-out
        // shrinks to nothing; one of 0.00005 is below the tolerance and leaves the lead-out as the
        // rule built it. The test is on the magnitude, so a negative over cut counts too.
        if (std::fabs(overCut) > kPatternLoopStartCutDataProcessorEditsTol) {
            corner->SetOverCut(overCut);
            if (auto const line = boost::dynamic_pointer_cast<LeadInOutLine>(startCut->GetLeadOut()))
                line->SetLength(0.0);
            else if (auto const arc = boost::dynamic_pointer_cast<LeadInOutArc>(startCut->GetLeadOut()))
                arc->SetSweepAngle(0.0);
        }
    } else {
        GeomLeadsByRule(startCut, leadRule);
        if (auto const geometry = boost::dynamic_pointer_cast<GeometryStartCutPt>(startCut->GetLoopStartCutPt())) {
            // The over cut of a start on a pattern belongs to the rule's lead-out data, outer for
            // a boundary loop and inner for any other. Without that data the start keeps its
            // present over cut.
            LeadInOutDataPtr const data =
                loop->IsBoundaryLoop() ? leadRule->GetOuterLeadOutData() : leadRule->GetInnerLeadOutData();
            if (data)
                geometry->SetOverCut(data->GetOverCut());
        }
    }
    // FitLeadsIntoHole tests the cached lead geometry and pierce point, so the cache must hold the
    // new leads before it is called. It refreshes the cache itself whenever it alters them, so no
    // refresh is needed after it.
    UpdateCache(startCut);
    // The rule's leads are sized for usual holes; a hole too small for them gets them fitted
    // or is cut without leads, never with a lead through the part around it.
    if (!FitLeadsIntoHole(startCut))
        MessageSink::WriteEventLog("Start cut of loop " + std::to_string(loop->GetID()) +
                                   ": the leads do not fit in the hole, the loop is cut without leads.");
}

// Only the side is mirrored; the lead objects are kept, and a cut on the contour stays there.
void PatternLoopStartCutDataProcessor::ReverseCutSide(const PatternLoopStartCutPtr& startCut)
{
    if (!startCut)
        return;
    SwapSides(*startCut);
    UpdateCache(startCut);
}

// Each call moves the cut one step round the cycle outside, on the contour, inside and back to
// outside. The step on the contour discards the leads, so the state carries them and their lengths
// across calls. At a corner, saved leads are put back when the cut returns to the side they had
// before, and are rebuilt at the saved lengths when it arrives on the opposite side.
void PatternLoopStartCutDataProcessor::SwitchCutSide(const PatternLoopStartCutPtr& startCut,
                                                     const CutSideSwitchState& state,
                                                     const LeadAssignmentRule* leadRule)
{
    if (!startCut || !startCut->GetPatternLoop())
        return;
    auto const& [before, stateIn, stateOut, inLength, outLength] = state;
    IPatternLoopPtr const loop = startCut->GetPatternLoop();
    int const follow = startCut->SameDirectionWithPatternLoop();
    tagDirection const direction = loop->GetDirection();
    bool const corner = boost::dynamic_pointer_cast<CornerStartCutPt>(startCut->GetLoopStartCutPt()) != nullptr;
    // The point is fixed before the side and leads change, and is calculated only when there is no
    // cache to read it from.
    Point2D const at = startCut->GetCacheData() ? startCut->GetCacheData()->GetStartCutPt()
                                                : PatternLoopStartCutPtProcessor::CalcStartCutPt(startCut.get());
    switch (CalculateLoopCutOffset(startCut.get())) {
    case LOOP_CUT_OFFSET_OUTSIDE:
        startCut->SetLoopCutSide(LOOP_CUT_SIDE_ON);
        startCut->SetLeadIn(boost::make_shared<LeadInOutNone>(LEAD_TYPE_IN));
        startCut->SetLeadOut(boost::make_shared<LeadInOutNone>(LEAD_TYPE_OUT));
        break;
    case LOOP_CUT_OFFSET_NONE:
        startCut->SetLoopCutSide(SideFor(true, follow, direction));
        // One real saved lead is enough to reuse the saved pair. When both are none there is
        // nothing to restore, and the rule supplies new leads.
        if (!IsNone(stateIn) || !IsNone(stateOut)) {
            if (corner && before == LOOP_CUT_OFFSET_OUTSIDE) {
                CornerLeadsByLength(startCut, follow, at, inLength, outLength);
            } else {
                startCut->SetLeadIn(stateIn);
                startCut->SetLeadOut(stateOut);
            }
        } else if (corner) {
            CornerLeadsByRule(startCut, follow, at, leadRule);
        } else {
            GeomLeadsByRule(startCut, leadRule);
        }
        break;
    case LOOP_CUT_OFFSET_INSIDE:
        startCut->SetLoopCutSide(SideFor(false, follow, direction));
        // A start on a pattern keeps the leads it has now, as does a corner whose saved offset is
        // neither outside nor inside.
        if (corner && before == LOOP_CUT_OFFSET_OUTSIDE) {
            startCut->SetLeadIn(stateIn);
            startCut->SetLeadOut(stateOut);
        } else if (corner && before == LOOP_CUT_OFFSET_INSIDE) {
            CornerLeadsByLength(startCut, follow, at, inLength, outLength);
        }
        break;
    }
    UpdateCache(startCut);
}

// What is reversed depends on the kind of start. An open loop starts from its other end. A closed
// loop flips its follow flag and swaps the cut side, which keeps the kerf on the same side of the
// contour: a counter-clockwise cut inside the loop is on the LEFT, and the same cut run clockwise
// is inside on the RIGHT.
void PatternLoopStartCutDataProcessor::ReverseCutDir(const PatternLoopStartCutPtr& startCut)
{
    if (!startCut || !startCut->GetLoopStartCutPt() || !startCut->GetPatternLoop())
        return;
    IPatternLoopStartCutPtPtr const point = startCut->GetLoopStartCutPt();
    IPatternLoopPtr const loop = startCut->GetPatternLoop();
    switch (point->GetStartCutPtType()) {
    case START_CUT_PT_OPEN_LOOP: {
        // An open loop that is not a polygon, or has no nodes, is left unchanged.
        auto const polygon = boost::dynamic_pointer_cast<PolygonPatternLoop>(loop);
        auto const nodes = loop->GetLoopNodes();
        if (!polygon || nodes->empty())
            return;
        Point2D const S = PatternLoopStartCutPtProcessor::CalcStartCutPt(startCut.get());
        bool const atStart = S == polygon->GetStartPt();
        // The new start lies on the node at the far end. With five nodes, a cut starting at the
        // polygon's start moves to node 4, and any other start moves to node 0.
        IPatternPtr const pattern = loop->GetPatByNodeIdx(atStart ? static_cast<int>(nodes->size()) - 1 : 0);
        if (!pattern)
            return;
        PatternPosition second;
        point->SetStartPatternID(pattern->GetID());
        point->SetPatternPosition(
            pattern->GetPatternPositionByPoint(atStart ? polygon->GetEndPt() : polygon->GetStartPt(), second));
        break;
    }
    case START_CUT_PT_GEOMETRY: {
        auto const geometry = boost::dynamic_pointer_cast<GeometryStartCutPt>(point);
        // Called with an argument, this method sets the flag despite its name; here 1 becomes 0
        // and 0 becomes 1.
        geometry->GetIsFollowPatternLoopDirection(geometry->GetIsFollowPatternLoopDirection() ? 0 : 1);
        SwapSides(*startCut);
        break;
    }
    case START_CUT_PT_CORNER: {
        auto const corner = boost::dynamic_pointer_cast<CornerStartCutPt>(point);
        corner->GetIsFollowPatternLoopDirection(corner->GetIsFollowPatternLoopDirection() ? 0 : 1);
        // The old lead-in is held here because the next call overwrites it. At a corner the two
        // leads trade places, while a start on a pattern keeps each where it is.
        ILeadInOutPtr const in = startCut->GetLeadIn();
        startCut->SetLeadIn(startCut->GetLeadOut());
        startCut->SetLeadOut(in);
        SwapSides(*startCut);
        break;
    }
    default: return;
    }
    UpdateCache(startCut);
}

// Classifies a move without changing the start cut. A missing loop or start, or a point equal to
// the cached start, means no move.
MOV_START_CUT_TYPE PatternLoopStartCutDataProcessor::StartCutPtMovType(const PatternLoopStartCutPtr& startCut,
                                                                       const Point2D& point)
{
    if (!startCut || !startCut->GetPatternLoop() || !startCut->GetLoopStartCutPt())
        return MOV_START_CUT_NONE;
    if (startCut->GetCacheData() && point == startCut->GetCacheData()->GetStartCutPt())
        return MOV_START_CUT_NONE;
    // The corner functions work on a copy, so the caller's point is not affected.
    Point2D at = point;
    if (PatternLoopProcessor::PtAtLoopCorner(startCut->GetPatternLoop(), at)) {
        double const angle = PatternLoopProcessor::GetAngAtLoopCorner(startCut->GetPatternLoop(), at);
        // An angle of pi means that two elements join in a straight line, which is no real corner,
        // and a move exactly onto such a joint is refused. A right angle differs from pi by about
        // 1.57, far over the tolerance, and gives MOV_START_CUT_TO_CORNER.
        return std::fabs(angle - MathEx::PI) <= kPatternLoopStartCutDataProcessorEditsTol ? MOV_START_CUT_NONE : MOV_START_CUT_TO_CORNER;
    }
    return startCut->GetLoopStartCutPt()->GetStartCutPtType() == START_CUT_PT_CORNER ? MOV_START_CUT_CORNER_TO_GEOM
                                                                                     : MOV_START_CUT_ALONG_GEOM;
}

// The point is expected on the pattern of node nodeIndex, since its position is looked up there. A
// refused move or an unknown node returns before anything is changed.
void PatternLoopStartCutDataProcessor::ChangeStartCutPt(const PatternLoopStartCutPtr& startCut, int nodeIndex,
                                                        const Point2D& point, const LeadAssignmentRule* leadRule)
{
    MOV_START_CUT_TYPE const kind = StartCutPtMovType(startCut, point);
    if (kind == MOV_START_CUT_NONE)
        return;
    IPatternLoopPtr const loop = startCut->GetPatternLoop();
    int const follow = startCut->SameDirectionWithPatternLoop();
    // Both lengths are measured before the start and leads are replaced, because the refresh of
    // the cache below would lose them.
    double const inLength = CachedLeadLength(*startCut, LEAD_TYPE_IN);
    double const outLength = CachedLeadLength(*startCut, LEAD_TYPE_OUT);
    IPatternPtr const pattern = loop->GetPatByNodeIdx(nodeIndex);
    if (!pattern)
        return;
    PatternPosition second;
    PatternPosition const position = pattern->GetPatternPositionByPoint(point, second);
    switch (kind) {
    case MOV_START_CUT_TO_CORNER: {
        int64_t nextID = -1;
        PatternPosition nextPos;
        // A corner start is held by two patterns, so the position of the same corner on the
        // neighbouring pattern is looked up as well.
        PatternLoopProcessor::GetNextCornerGeomPos(loop, point, pattern->GetID(), position, nextID, nextPos);
        startCut->SetLoopStartCutPt(
            boost::make_shared<CornerStartCutPt>(pattern->GetID(), position, nextID, nextPos, follow));
        CornerLeadsByLength(startCut, follow, point, inLength, outLength);
        UpdateCache(startCut);
        break;
    }
    case MOV_START_CUT_CORNER_TO_GEOM:
        startCut->SetLoopStartCutPt(boost::make_shared<GeometryStartCutPt>(pattern->GetID(), position, follow));
        GeomLeadsByRule(startCut, leadRule);
        // The rule decides the shape of the new leads and the old lengths their size. The cache is
        // refreshed before the lengths are changed, so that it describes the new leads, and again
        // afterwards to take in the final size.
        UpdateCache(startCut);
        LeadManager::ChangeLeadLength(startCut, LEAD_TYPE_IN, inLength);
        LeadManager::ChangeLeadLength(startCut, LEAD_TYPE_OUT, outLength);
        UpdateCache(startCut);
        break;
    case MOV_START_CUT_ALONG_GEOM:
        // Moving along the contour keeps the start object and both leads; only the pattern and the
        // position on it change, and the refresh places the leads anew.
        startCut->GetLoopStartCutPt()->SetStartPatternID(pattern->GetID());
        startCut->GetLoopStartCutPt()->SetPatternPosition(position);
        UpdateCache(startCut);
        break;
    default: break;
    }
}

// Answers 1 when the start still matches its loop and 0 when it does not, for instance after the
// loop was opened, closed or lost the pattern the start refers to.
int PatternLoopStartCutDataProcessor::IsAvailable(const PatternLoopStartCutPtr& startCut)
{
    if (!startCut || !startCut->GetPatternLoop() || !startCut->GetLoopStartCutPt())
        return 0;
    IPatternLoopPtr const loop = startCut->GetPatternLoop();
    IPatternLoopStartCutPtPtr const point = startCut->GetLoopStartCutPt();
    bool const open = loop->IsOpenPath(kPatternLoopStartCutDataProcessorEditsTol);
    // A negative index means that the start's pattern is not in the loop.
    bool const known = loop->GetNodeIdxByPatID(point->GetStartPatternID()) >= 0;
    switch (point->GetStartCutPtType()) {
    case START_CUT_PT_GEOMETRY: return known && !open ? 1 : 0;
    case START_CUT_PT_OPEN_LOOP: return known && open ? 1 : 0;
    case START_CUT_PT_CORNER: {
        if (open)
            return 0;
        // Only in a polygon loop are the two patterns of a corner checked; any other closed loop
        // accepts the corner as it is.
        if (loop->GetLoopType() != LOOP_POLYGON)
            return 1;
        auto const corner = boost::dynamic_pointer_cast<CornerStartCutPt>(point);
        IPatternPtr const first = loop->GetPatByPatID(corner->GetStartPatternID());
        IPatternPtr const second = loop->GetPatByPatID(corner->GetSecondPatID());
        if (!first || !second)
            return 0;
        try {
            // The corner holds only while both patterns still meet there. If the first position
            // gives (10, 0) and the second gives (10, 0), the answer is 1; if the second pattern
            // has moved and gives (12, 0), it is 0.
            return first->GetPointByPatPos(corner->GetPatternPosition()) ==
                           second->GetPointByPatPos(corner->GetSecondPatPos())
                       ? 1
                       : 0;
        } catch (const std::out_of_range&) {
            // A position past the pattern's expansion no longer fits it.
            return 0;
        }
    }
    default: return 1;
    }
}

// Closeness is measured to the pierce points, not to the contours, so a point lying on one loop
// can be answered with another whose pierce is nearer. The result is null when the list is missing
// or no start cut has a cache.
IPatternLoopPtr PatternLoopStartCutDataProcessor::GetClosestLoop(const PatternLoopStartCutListPtr& startCuts,
                                                                 const Point2D& point)
{
    IPatternLoopPtr closest;
    if (!startCuts)
        return closest;
    double best = std::numeric_limits<double>::infinity();
    for (auto const& startCut : *startCuts) {
        if (!startCut || !startCut->GetCacheData())
            continue;
        double const distance = startCut->GetCacheData()->GetPiercePt().DistanceTo(point);
        // The strict comparison keeps the earlier start cut when two are equally far away.
        if (distance < best) {
            best = distance;
            closest = startCut->GetPatternLoop();
        }
    }
    return closest;
}

} // namespace Quorvant
