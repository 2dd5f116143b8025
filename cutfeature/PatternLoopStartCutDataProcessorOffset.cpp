// PatternLoopStartCutDataProcessor: repair of a start cut after its loop was offset.
//
// Offsetting a closed polygon loop may drop patterns (a short side vanishes) or round a corner
// off with a new arc between its two sides. A start whose pattern is gone moves to the nearest
// corner of the loop, with corner leads of the former lengths; a corner start whose two sides
// no longer meet moves to the middle of the element that now joins them, with line leads
// square to the cut and of the former lengths.
#include "cutfeature/PatternLoopStartCutDataProcessor.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/StartCutLeadRebuild.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/LineArcProcessor.h"
#include "geometrybase/Point2DList.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <stdexcept>

namespace Quorvant {

namespace {

constexpr double kOffsetTol = 0.0001;

bool OnLoop(const IPatternLoop& loop, int64_t patternID)
{
    return loop.GetNodeIdxByPatID(patternID) != -1;
}

// The first cached line or arc of a pattern; empty without one.
boost::shared_ptr<ILineArc2D> FirstElementOf(const IPatternPtr& pattern)
{
    if (!pattern || !pattern->GetCacheData())
        return {};
    LineArc2DListPtr const elements = pattern->GetCacheData()->GetLineArc2DList();
    return elements && !elements->empty() ? elements->front() : boost::shared_ptr<ILineArc2D>();
}

// Whether the two corner points of a corner start (each pattern at its position) coincide
// within the point-list tolerance.
bool CornerPointsMeet(const PolygonPatternLoop& loop, const CornerStartCutPt& corner)
{
    IPatternPtr const first = loop.GetPatByPatID(corner.GetStartPatternID());
    IPatternPtr const second = loop.GetPatByPatID(corner.GetSecondPatID());
    try {
        Point2D const a = first->GetPointByPatPos(corner.GetPatternPosition());
        Point2D const b = second->GetPointByPatPos(corner.GetSecondPatPos());
        return std::fabs(a.X() - b.X()) + std::fabs(a.Y() - b.Y()) < kOffsetTol;
    } catch (const std::out_of_range&) {
        // A position past the pattern's elements: the corner is gone as well.
        return false;
    }
}

// A corner start at the control point of the loop nearest to the former start point, with
// corner leads of the former lengths.
void MoveToNearestCorner(const PatternLoopStartCutPtr& startCut, const PolygonPatternLoop& loop, int follow)
{
    boost::shared_ptr<Point2DList> const corners = loop.GetCtrlPtList(1);
    if (!corners || corners->empty())
        return;
    Point2D const former = startCut->GetCacheData() ? startCut->GetCacheData()->GetStartCutPt() : Point2D();
    Point2D const at = corners->GetPtClosestTo(former);
    int const k = corners->GetPtIndex(at);
    if (k < 0)
        return;
    int64_t firstID = -1, secondID = -1;
    loop.GetTwoPatAtConPt(k, firstID, secondID);
    IPatternPtr const first = loop.GetPatByPatID(firstID);
    IPatternPtr const second = loop.GetPatByPatID(secondID);
    if (!first || !second)
        return;
    PatternPosition other;
    PatternPosition const firstPos = first->GetPatternPositionByPoint(at, other);
    PatternPosition const secondPos = second->GetPatternPositionByPoint(at, other);
    double const inLength = StartCutLeadRebuild::CachedLeadLength(*startCut, LEAD_TYPE_IN);
    double const outLength = StartCutLeadRebuild::CachedLeadLength(*startCut, LEAD_TYPE_OUT);
    startCut->SetLoopStartCutPt(boost::make_shared<CornerStartCutPt>(firstID, firstPos, secondID, secondPos, follow));
    StartCutLeadRebuild::CornerLeadsByLength(startCut, follow, at, inLength, outLength);
}

// A geometry start in the middle of the first pattern whose first element touches the first
// elements of both corner patterns, with square line leads of the former lengths. Nothing
// when no pattern joins them.
void MoveOntoRounding(const PatternLoopStartCutPtr& startCut, const PolygonPatternLoop& loop,
                      const CornerStartCutPt& corner, int follow)
{
    boost::shared_ptr<ILineArc2D> const a = FirstElementOf(loop.GetPatByPatID(corner.GetStartPatternID()));
    boost::shared_ptr<ILineArc2D> const b = FirstElementOf(loop.GetPatByPatID(corner.GetSecondPatID()));
    if (!a || !b)
        return;
    for (PatternLoopNodePtr const& node : *loop.GetLoopNodes()) {
        IPatternPtr const pattern = node ? node->GetPattern() : IPatternPtr();
        boost::shared_ptr<ILineArc2D> const element = FirstElementOf(pattern);
        if (!element || LineArcProcessor::GetTwoGeomDis(element, a) >= kOffsetTol ||
            LineArcProcessor::GetTwoGeomDis(element, b) >= kOffsetTol)
            continue;
        double const inLength = StartCutLeadRebuild::CachedLeadLength(*startCut, LEAD_TYPE_IN);
        double const outLength = StartCutLeadRebuild::CachedLeadLength(*startCut, LEAD_TYPE_OUT);
        startCut->SetLoopStartCutPt(
            boost::make_shared<GeometryStartCutPt>(pattern->GetID(), PatternPosition(0, 0.5), follow));
        startCut->SetLeadIn(boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, inLength, MathEx::PI / 2));
        startCut->SetLeadOut(boost::make_shared<LeadInOutLine>(LEAD_TYPE_OUT, outLength, MathEx::PI / 2));
        return;
    }
}

} // namespace

void PatternLoopStartCutDataProcessor::Check4Offset(const PatternLoopStartCutPtr& startCut)
{
    if (!startCut)
        return;
    auto const loop = boost::dynamic_pointer_cast<PolygonPatternLoop>(startCut->GetPatternLoop());
    IPatternLoopStartCutPtPtr const point = startCut->GetLoopStartCutPt();
    if (loop && point && loop->GetLoopType() == LOOP_POLYGON && !loop->IsOpenPath(kOffsetTol) &&
        !loop->GetLoopNodes()->empty()) {
        int const follow = PatternLoopStartCut::FollowFlagOf(point.get());
        switch (point->GetStartCutPtType()) {
        case START_CUT_PT_GEOMETRY:
            if (!OnLoop(*loop, point->GetStartPatternID()))
                MoveToNearestCorner(startCut, *loop, follow);
            break;
        case START_CUT_PT_CORNER: {
            auto const corner = boost::dynamic_pointer_cast<CornerStartCutPt>(point);
            if (!corner)
                break;
            if (!OnLoop(*loop, corner->GetStartPatternID()) || !OnLoop(*loop, corner->GetSecondPatID()))
                MoveToNearestCorner(startCut, *loop, follow);
            else if (!CornerPointsMeet(*loop, *corner))
                MoveOntoRounding(startCut, *loop, *corner, follow);
            break;
        }
        default: break;
        }
    }
    // The loop itself changed with the offset: the cache is refreshed whatever was repaired.
    UpdateCache(startCut);
}

} // namespace Quorvant
