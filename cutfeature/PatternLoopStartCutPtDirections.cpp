// The cutting directions, start point, start information and start marker of
// PatternLoopStartCutPtProcessor.
#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/PatternLoopStartCutPtProcessor.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace Quorvant {

namespace {

Vector2D Unit(const Vector2D& v)
{
    double const length = v.Length();
    return length > 0.0 && std::isfinite(length) ? v / length : Vector2D(0.0, 0.0);
}

// The loop's direction at a position, the zero vector where the position is not on the
// pattern (a stale or unplaced start point).
Vector2D DirectionAt(const IPatternLoop& loop, int64_t patternID, const PatternPosition& position)
{
    IPatternPtr const pattern = loop.GetPatByPatID(patternID);
    if (!pattern || position.GetIndex() < 0)
        return Vector2D(0.0, 0.0);
    try {
        return Unit(loop.GetDirectionOnPt(patternID, position));
    } catch (const std::out_of_range&) {
        return Vector2D(0.0, 0.0);
    }
}

// The direction, at pt, of one of the two patterns meeting at the corner of the loop seen
// as a polygon loop in cutting direction: the entering one (second) or the leaving one
// (first). The corner is the cached start-cut point, or the start point computed afresh
// when the cache is stale; at is the point where the direction is taken, the corner when
// null. Nothing found: false.
bool CornerDirection(const PatternLoopStartCut& startCut, const IPatternLoopPtr& cutLoop, bool entering,
                     const Point2D* at, Vector2D& direction)
{
    boost::shared_ptr<const PolygonPatternLoop> const polygon = PatternLoopBuilder::PolygonPatternLoopToRead(cutLoop);
    if (!polygon || polygon->GetLoopNodes()->empty())
        return false;
    int index = startCut.GetCacheData() ? polygon->GetCtrlPtIndex(startCut.GetCacheData()->GetStartCutPt()) : -1;
    if (index < 0)
        index = polygon->GetCtrlPtIndex(PatternLoopStartCutPtProcessor::CalcStartCutPt(&startCut));
    if (index < 0)
        return false;
    Point2D const corner = polygon->GetCtrlPt(index);
    int64_t arriving = -1, leaving = -1;
    // The end joints of an open loop have no pattern on one side: no corner there.
    try {
        polygon->GetTwoPatAtConPt(index, arriving, leaving);
    } catch (const std::out_of_range&) {
        return false;
    }
    // The pattern asked for first, then the other one, whichever holds the point; the corner
    // itself when neither holds it.
    std::array<int64_t, 2> const order = entering ? std::array<int64_t, 2>{leaving, arriving}
                                                  : std::array<int64_t, 2>{arriving, leaving};
    std::array<Point2D, 2> const points{at ? *at : corner, corner};
    for (Point2D const& pt : points) {
        for (int64_t const id : order) {
            IPatternPtr const pattern = polygon->GetPatByPatID(id);
            if (!pattern)
                continue;
            PatternPosition second;
            PatternPosition const position = pattern->GetPatternPositionByPoint(pt, second);
            if (position.GetIndex() < 0)
                continue;
            direction = DirectionAt(*polygon, id, position);
            return true;
        }
    }
    return false;
}

// The polygon loop of a geometry start whose cut runs against the loop, when the directions
// of the cut can be read off the loop itself: on the reversed loop a pattern held by one node
// runs the other way, so its direction is the loop's own turned round. Null where the
// reversed loop has to be built.
const PolygonPatternLoop* AgainstPolygonLoop(const PatternLoopStartCut& startCut)
{
    IPatternLoopStartCutPtPtr const point = startCut.GetLoopStartCutPt();
    auto const* polygon = dynamic_cast<const PolygonPatternLoop*>(startCut.GetPatternLoop().get());
    if (!polygon || !point || point->GetStartCutPtType() != START_CUT_PT_GEOMETRY ||
        startCut.SameDirectionWithPatternLoop())
        return nullptr;
    int64_t const patternID = point->GetStartPatternID();
    PatternLoopNodeList const& nodes = *polygon->GetLoopNodes();
    auto const holds = [patternID](const PatternLoopNodePtr& node) {
        return node->GetPattern() && node->GetPattern()->GetID() == patternID;
    };
    return std::count_if(nodes.begin(), nodes.end(), holds) > 1 ? nullptr : polygon;
}

Vector2D TurnedRound(const Vector2D& v)
{
    return v.X() == 0.0 && v.Y() == 0.0 ? Vector2D(0.0, 0.0) : Vector2D(-v.X(), -v.Y());
}

} // namespace

IPatternLoopPtr PatternLoopStartCutPtProcessor::LoopInCutDirection(const PatternLoopStartCut& startCut)
{
    IPatternLoopPtr const loop = startCut.GetPatternLoop();
    if (!loop || startCut.SameDirectionWithPatternLoop())
        return loop;
    auto const reversed = boost::dynamic_pointer_cast<IPatternLoop>(loop->Clone());
    if (reversed)
        reversed->ReverseDirection();
    return reversed;
}

Point2D PatternLoopStartCutPtProcessor::CalcStartCutPt(const PatternLoopStartCut* startCut)
{
    if (!startCut || !startCut->GetPatternLoop() || !startCut->GetLoopStartCutPt())
        return Point2D();
    IPatternLoopStartCutPt const& point = *startCut->GetLoopStartCutPt();
    IPatternPtr const pattern = startCut->GetPatternLoop()->GetPatByPatID(point.GetStartPatternID());
    if (!pattern || point.GetPatternPosition().GetIndex() < 0)
        return Point2D();
    try {
        return pattern->GetPointByPatPos(point.GetPatternPosition());
    } catch (const std::out_of_range&) {
        return Point2D();
    }
}

Vector2D PatternLoopStartCutPtProcessor::CalcStartCutVect(const PatternLoopStartCut* startCut)
{
    if (!startCut || !startCut->GetLoopStartCutPt())
        return Vector2D(0.0, 0.0);
    IPatternLoopStartCutPt const& point = *startCut->GetLoopStartCutPt();
    if (const PolygonPatternLoop* const against = AgainstPolygonLoop(*startCut))
        return TurnedRound(DirectionAt(*against, point.GetStartPatternID(), point.GetPatternPosition()));
    IPatternLoopPtr const loop = LoopInCutDirection(*startCut);
    if (!loop)
        return Vector2D(0.0, 0.0);
    if (point.GetStartCutPtType() == START_CUT_PT_CORNER) {
        Vector2D direction;
        if (CornerDirection(*startCut, loop, true, nullptr, direction))
            return direction;
    }
    return DirectionAt(*loop, point.GetStartPatternID(), point.GetPatternPosition());
}

Vector2D PatternLoopStartCutPtProcessor::CalcEndCutVect(const PatternLoopStartCut* startCut)
{
    if (!startCut || !startCut->GetLoopStartCutPt())
        return Vector2D(0.0, 0.0);
    IPatternLoopStartCutPt const& point = *startCut->GetLoopStartCutPt();
    if (const PolygonPatternLoop* const against = AgainstPolygonLoop(*startCut)) {
        IPatternPtr const pattern = against->GetPatByPatID(point.GetStartPatternID());
        if (!pattern || against->GetLoopNodes()->empty())
            return Vector2D(0.0, 0.0);
        PatternPosition second;
        PatternPosition const position = pattern->GetPatternPositionByPoint(startCut->CalculateEndCutPt(0), second);
        return TurnedRound(DirectionAt(*against, pattern->GetID(), position));
    }
    IPatternLoopPtr const loop = LoopInCutDirection(*startCut);
    if (!loop || loop->GetLoopNodes()->empty())
        return Vector2D(0.0, 0.0);
    Point2D const end = startCut->CalculateEndCutPt(0);

    IPatternPtr pattern;
    switch (point.GetStartCutPtType()) {
    case START_CUT_PT_OPEN_LOOP:
        pattern = loop->GetPatByNodeIdx(static_cast<int>(loop->GetLoopNodes()->size()) - 1);
        break;
    case START_CUT_PT_CORNER: {
        Vector2D direction;
        if (CornerDirection(*startCut, loop, false, &end, direction))
            return direction;
        pattern = loop->GetPatByPatID(point.GetStartPatternID());
        break;
    }
    default:
        pattern = loop->GetPatByPatID(point.GetStartPatternID());
        break;
    }
    if (!pattern)
        return Vector2D(0.0, 0.0);
    PatternPosition second;
    return DirectionAt(*loop, pattern->GetID(), pattern->GetPatternPositionByPoint(end, second));
}

void PatternLoopStartCutPtProcessor::GetStartPtInfo(const PatternLoopStartCut* startCut, int64_t& patternID,
                                                    PatternPosition& position)
{
    if (!startCut || !startCut->GetLoopStartCutPt())
        return;
    IPatternLoopStartCutPt const& point = *startCut->GetLoopStartCutPt();
    switch (point.GetStartCutPtType()) {
    case START_CUT_PT_GEOMETRY:
    case START_CUT_PT_OPEN_LOOP:
        patternID = point.GetStartPatternID();
        position = point.GetPatternPosition();
        return;
    case START_CUT_PT_CORNER: {
        auto const* corner = dynamic_cast<const CornerStartCutPt*>(&point);
        IPatternLoopPtr const loop = LoopInCutDirection(*startCut);
        if (!corner || !loop)
            return;
        // The side of the joint on which the cut runs away from the corner.
        if (DirectionAt(*loop, corner->GetStartPatternID(), corner->GetPatternPosition()) ==
            CalcStartCutVect(startCut)) {
            patternID = corner->GetStartPatternID();
            position = corner->GetPatternPosition();
        } else {
            patternID = corner->GetSecondPatID();
            position = corner->GetSecondPatPos();
        }
        return;
    }
    }
}

boost::shared_ptr<Triangle2D> PatternLoopStartCutPtProcessor::CalcStartPtGeom(const PatternLoopStartCut* startCut)
{
    constexpr double kSize = 1.5;
    Point2D const start = startCut && startCut->GetCacheData() ? startCut->GetCacheData()->GetStartCutPt() : Point2D();
    // The apex points to the right of the cut, so the base runs against the cut.
    Vector2D pointing = CalcStartCutVect(startCut);
    pointing.Rotate(-MathEx::PI / 2);
    Vector2D const base(pointing.Y(), -pointing.X());
    return boost::make_shared<Triangle2D>(start, base * kSize, 1.0);
}

} // namespace Quorvant
