/*
 * Chooses where on a loop the cut begins, from the numbered pierce position of a rule, and stores
 * the result in the start cut as a geometry, corner or open-loop start point. SetLoopStartPt
 * dispatches on the loop type: a standard shape goes to the placer for its pattern type, a grid to
 * the placer for its control pattern, and other loops to the polygon placer. The shape placers
 * share one path, in which Prepare fills a ShapeStart, the position number becomes a point, and
 * Place turns that point into a start. A method that returns early leaves the start cut as it was.
 * SetOpenLoopStartPt needs no rule and is called separately from the dispatch.
 */
#include "cutfeature/PatternLoopStartCutPtProcessor.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/OpenLoopStartCutPt.h"
#include "geometryfeature/ArrayPatternBase.h"
#include "geometryfeature/DoubleDPattern.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/RadSlotPattern.h"
#include "geometryfeature/RoundCornerPattern.h"
#include "geometryfeature/SingleDPattern.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

constexpr double kPi = MathEx::PI;
// Serves two units in SetPolygonStartPt: fractions along an element and angles in radians.
constexpr double kPatternLoopStartCutPtProcessorTol = 0.0001;

// What every standard-shape placer works from.
struct ShapeStart {
    IPatternLoopPtr loop;
    int64_t startID = -1;  // node 0's pattern: the shape, or the array of a grid
    IPatternPtr geometry;  // the shape, or the grid's first instance
    // 1 when the loop already runs in the direction the rule wants, else 0.
    int follow = 0;
    int position = 0;      // the rule's pierce position for the shape, 0 without one
};

// A null pattern fails the cast and comes back as null, which is why Prepare may call this before
// it tests node 0. For an array the cached instance is preferred, and GetFirstInst is the
// fallback.
IPatternPtr FirstInstanceOf(const IPatternPtr& pattern)
{
    auto const array = boost::dynamic_pointer_cast<IArrayPattern>(pattern);
    if (!array)
        return pattern;
    if (auto const base = boost::dynamic_pointer_cast<ArrayPatternBase>(pattern))
        if (IPatternPtr const cached = base->GetCachedFirstInst())
            return cached;
    return array->GetFirstInst();
}

// Fills start for one placer, or returns false when there is nothing to place on. The placer must
// then stop, because start may be only partly filled.
bool Prepare(const PatternLoopStartCutPtr& startCut, const PierceConfigItem* rule, tagPIERCE_SHAPETYPE shape,
             ShapeStart& start)
{
    if (!startCut || !rule || !startCut->GetPatternLoop())
        return false;
    start.loop = startCut->GetPatternLoop();
    if (start.loop->GetLoopNodes()->empty())
        return false;
    IPatternPtr const node0 = start.loop->GetPatByNodeIdx(0);
    start.geometry = FirstInstanceOf(node0);
    if (!node0 || !start.geometry || !start.geometry->GetCacheData())
        return false;
    // The id comes from the node and not from geometry. On a grid the loop's node holds the array,
    // so the start point has to name the array although its position is worked out on the first
    // instance.
    start.startID = node0->GetID();
    start.follow = PatternLoopStartCutPtProcessor::FollowFlag(*start.loop, *rule);
    PierceLocationInfoPtr const location = rule->GetPierceLocInfo(shape);
    start.position = location ? static_cast<int>(location->GetPiercePos()) : 0;
    return true;
}

// The crossing nearest to from of the ray at the angle with the loop (identity transform);
// the origin when the ray meets nothing.
Point2D Ray(const ShapeStart& start, const Point2D& from, double angle)
{
    Point2D cross;
    // Stays negative when there is no crossing, which tells a miss from a hit on node 0.
    int node = -1;
    start.loop->GetClosestCrossPt(from, angle, Matrix2D(), cross, node);
    return node < 0 ? Point2D() : cross;
}

// A polar step with the angle in radians: from (2, 3) at pi/2 over a distance of 4 gives (2, 7).
Point2D Along(const Point2D& from, double angle, double distance)
{
    return Point2D(from.X() + distance * std::cos(angle), from.Y() + distance * std::sin(angle));
}

Point2D Middle(const Point2D& a, const Point2D& b)
{
    return Point2D((a.X() + b.X()) / 2, (a.Y() + b.Y()) / 2);
}

// A start point at pt on the shape: with the joint test, a corner start where pt is the
// joint of two of its elements.
void Place(const PatternLoopStartCutPtr& startCut, const ShapeStart& start, const Point2D& pt, bool jointTest)
{
    PatternPosition second;
    PatternPosition const first = start.geometry->GetPatternPositionByPoint(pt, second);
    // The shape is a single pattern, so both sides of a corner start carry the same id and differ
    // only in position. Without the joint test, a point on a joint becomes a geometry start on the
    // first of its elements.
    if (jointTest && second.GetIndex() != -1)
        startCut->SetLoopStartCutPt(
            boost::make_shared<CornerStartCutPt>(start.startID, first, start.startID, second, 0.0, start.follow));
    else
        startCut->SetLoopStartCutPt(boost::make_shared<GeometryStartCutPt>(start.startID, first, 0.0, start.follow));
}

// The side middles of a shape about its centre, relative to its base angle: positions 1, 5,
// 9 and 13 on the rays at a, a + pi/2, a + pi and a + 3pi/2.
bool SideMiddle(const ShapeStart& start, const Point2D& centre, double a, Point2D& pt)
{
    // The return value says whether the number was a side middle. On false pt is untouched, and
    // the caller can try the corner positions next.
    switch (start.position) {
    case 1: pt = Ray(start, centre, a); return true;
    case 5: pt = Ray(start, centre, a + kPi / 2); return true;
    case 9: pt = Ray(start, centre, a + kPi); return true;
    case 13: pt = Ray(start, centre, a + 3 * kPi / 2); return true;
    }
    return false;
}

// Half a side's length h off the middles of the sides at a + pi/2 and a + 3pi/2: positions
// 3, 7, 11 and 15 (the corners of a rectangle, the ends of the flats of the D shapes).
bool OffMiddle(const ShapeStart& start, const Point2D& centre, double a, double h, Point2D& pt)
{
    // For a 10 by 4 rectangle centred on the origin with a = 0 and h = 5, position 3 shoots upward
    // to (0, 2) and steps 5 along the base to (5, 2). Positions 7, 11 and 15 give (-5, 2), (-5,
    // -2) and (5, -2).
    switch (start.position) {
    case 3: pt = Along(Ray(start, centre, a + kPi / 2), a, h); return true;
    case 7: pt = Along(Ray(start, centre, a + kPi / 2), a + kPi, h); return true;
    case 11: pt = Along(Ray(start, centre, a + 3 * kPi / 2), a + kPi, h); return true;
    case 15: pt = Along(Ray(start, centre, a + 3 * kPi / 2), a, h); return true;
    }
    return false;
}

// The rotation of the shape, between -pi and pi. Placers add it to their angles so that the
// position numbers turn with the shape.
double BaseAngle(const IPattern& pattern)
{
    Vector2D const base = pattern.GetBaseVector();
    return std::atan2(base.Y(), base.X());
}

// sqrt of a size that rounding may have taken just below 0.
double RootOf(double value)
{
    return std::sqrt(std::max(0.0, value));
}

using Placer = void (*)(const PatternLoopStartCutPtr&, const PierceConfigItem*);

// Null means that the type has no placer. Both callers test for it and then leave the start cut
// unchanged.
Placer PlacerOf(tagPatternType type)
{
    switch (type) {
    case PATTERN_CIRCLE:
    case PATTERN_ELLIPSE: return &PatternLoopStartCutPtProcessor::SetRoundHoleStartPt;
    case PATTERN_TRIANGLE: return &PatternLoopStartCutPtProcessor::SetTrHoleStartPt;
    case PATTERN_OBROUND: return &PatternLoopStartCutPtProcessor::SetOBroundStartPt;
    case PATTERN_DOUBLED: return &PatternLoopStartCutPtProcessor::SetDoubleDStartPt;
    case PATTERN_SINGLED: return &PatternLoopStartCutPtProcessor::SetSingleDStartPt;
    case PATTERN_RADSLOT: return &PatternLoopStartCutPtProcessor::SetRadSlotStartPt;
    case PATTERN_RCRECT: return &PatternLoopStartCutPtProcessor::SetRcHoleStartPt;
    case PATTERN_RECT: return &PatternLoopStartCutPtProcessor::SetRectHoleStartPt;
    default: return nullptr;
    }
}

double SnappedFraction(double fraction)
{
    // A corner lies at an end of an element, so a fraction that is only nearly there, such as
    // 0.99995, is made exactly 1. Exactly 0.5 goes to 0.
    return fraction > 0.5 ? 1.0 : 0.0;
}

// The follow flag of FollowFlag for a loop running in direction.
int FollowOf(const IPatternLoop& loop, const PierceConfigItem& rule, tagDirection direction)
{
    // An island in a hole is cut as an outline is: its material lies inside it.
    tagDirection const wanted = loop.IsMaterialInside() ? rule.GetOutSideDir() : rule.GetInsideDir();
    return direction == wanted ? 1 : 0;
}

// Stores a corner start whose second side is looked up, since in a polygon loop the two elements
// at a joint can belong to different patterns. The position is taken by value because it is
// snapped to the element's end first, and both the lookup and the stored point use the snapped
// one.
void PlaceCorner(const PatternLoopStartCutPtr& startCut, const IPatternLoopPtr& loop, int64_t startID,
                 PatternPosition position, const Point2D& corner, int follow)
{
    position.SetPercent(SnappedFraction(position.GetPercent()));
    int64_t otherID = -1;
    PatternPosition otherPosition;
    PatternLoopProcessor::GetNextCornerGeomPos(loop, corner, startID, position, otherID, otherPosition);
    startCut->SetLoopStartCutPt(
        boost::make_shared<CornerStartCutPt>(startID, position, otherID, otherPosition, 0.0, follow));
}

} // namespace

// Asks the loop for its direction. SetPolygonStartPt calls FollowOf directly instead, because it
// already holds the direction.
int PatternLoopStartCutPtProcessor::FollowFlag(const IPatternLoop& loop, const PierceConfigItem& rule)
{
    return FollowOf(loop, rule, loop.GetDirection());
}

// Only the polygon branch uses the placement. Standard shapes and grids are handled in the loop's
// own coordinates, whatever the rule says about the sheet.
void PatternLoopStartCutPtProcessor::SetLoopStartPt(const PatternLoopStartCutPtr& startCut,
                                                    const PierceConfigItem* rule, const Matrix2D& placement)
{
    if (!startCut || !rule || !startCut->GetPatternLoop())
        return;
    IPatternLoopPtr const loop = startCut->GetPatternLoop();
    switch (loop->GetLoopType()) {
    case LOOP_STD:
        if (loop->GetLoopNodes()->empty())
            return;
        if (Placer const placer = PlacerOf(loop->GetPatByNodeIdx(0)->GetPatternType()))
            placer(startCut, rule);
        return;
    case LOOP_ARRAY:
        SetGridStartPt(startCut, rule);
        return;
    default:
        SetPolygonStartPt(startCut, rule, placement);
        return;
    }
}

void PatternLoopStartCutPtProcessor::SetGridStartPt(const PatternLoopStartCutPtr& startCut,
                                                    const PierceConfigItem* rule)
{
    if (!startCut || !startCut->GetPatternLoop() || startCut->GetPatternLoop()->GetLoopNodes()->empty())
        return;
    auto const array = boost::dynamic_pointer_cast<IArrayPattern>(startCut->GetPatternLoop()->GetPatByNodeIdx(0));
    IPatternPtr const control = array ? array->GetControlPat() : IPatternPtr();
    if (!control)
        return;
    // The control pattern only selects the placer. The placer itself starts from the loop again,
    // and Prepare hands it the first instance of the array. The rule is not tested here because
    // Prepare rejects a null one.
    if (Placer const placer = PlacerOf(control->GetPatternType()))
        placer(startCut, rule);
}

void PatternLoopStartCutPtProcessor::SetRoundHoleStartPt(const PatternLoopStartCutPtr& startCut,
                                                         const PierceConfigItem* rule)
{
    ShapeStart start;
    if (!Prepare(startCut, rule, PIERCE_SHAPE_ROUND_HOLE, start))
        return;
    Point2D pt;
    // The angle is 0 and not the base angle, so the positions do not turn with an ellipse. On a
    // circle of radius 5 about (10, 20), position 1 is (15, 20), 5 is (10, 25), 9 is (5, 20) and
    // 13 is (10, 15).
    SideMiddle(start, start.geometry->GetBasePoint(), 0.0, pt);
    Place(startCut, start, pt, false);
}

void PatternLoopStartCutPtProcessor::SetOBroundStartPt(const PatternLoopStartCutPtr& startCut,
                                                       const PierceConfigItem* rule)
{
    ShapeStart start;
    if (!Prepare(startCut, rule, PIERCE_SHAPE_OBROUND, start))
        return;
    Point2D pt;
    // Here the positions do follow the shape: with the base vector pointing up, position 1 lies on
    // the upward ray.
    SideMiddle(start, start.geometry->GetBasePoint(), BaseAngle(*start.geometry), pt);
    Place(startCut, start, pt, false);
}

void PatternLoopStartCutPtProcessor::SetTrHoleStartPt(const PatternLoopStartCutPtr& startCut,
                                                      const PierceConfigItem* rule)
{
    ShapeStart start;
    if (!Prepare(startCut, rule, PIERCE_SHAPE_TRIANGLE, start))
        return;
    Point2DList snaps;
    start.geometry->GetSnapPoints(snaps);
    Point2D pt;
    if (snaps.size() >= 4) {
        // The middle of the base, its two ends and the apex.
        Point2D const &s0 = snaps[0], &s1 = snaps[1], &s2 = snaps[2], &s3 = snaps[3];
        // The points come straight from the snap points, without rays. With base ends (0, 0) and
        // (6, 0) and the apex at (3, 4), position 1 is (4.5, 2), 9 is (1.5, 2) and 13 is (3, 0).
        // Positions 5, 11 and 15 are the triangle's corners, which is why Place is asked for the
        // joint test below.
        switch (start.position) {
        case 1: pt = Middle(s3, s2); break;
        case 5: pt = s3; break;
        case 9: pt = Middle(s1, s3); break;
        case 11: pt = s1; break;
        case 13: pt = s0; break;
        case 15: pt = s2; break;
        }
    }
    Place(startCut, start, pt, true);
}

void PatternLoopStartCutPtProcessor::SetRectHoleStartPt(const PatternLoopStartCutPtr& startCut,
                                                        const PierceConfigItem* rule)
{
    ShapeStart start;
    if (!Prepare(startCut, rule, PIERCE_SHAPE_RECT_HOLE, start))
        return;
    Point2DList snaps;
    start.geometry->GetSnapPoints(snaps);
    // The fifth snap point serves as the centre, and the base point replaces it when there are
    // fewer than five.
    Point2D const centre = snaps.size() > 4 ? snaps[4] : start.geometry->GetBasePoint();
    double const a = BaseAngle(*start.geometry);
    // Half the side along the base direction, which is the step OffMiddle takes from a side's
    // middle to a corner.
    double const halfLength = start.geometry->GetBaseVector().Length() / 2;
    Point2D pt;
    if (!SideMiddle(start, centre, a, pt))
        OffMiddle(start, centre, a, halfLength, pt);
    Place(startCut, start, pt, true);
}

void PatternLoopStartCutPtProcessor::SetRcHoleStartPt(const PatternLoopStartCutPtr& startCut,
                                                      const PierceConfigItem* rule)
{
    ShapeStart start;
    if (!Prepare(startCut, rule, PIERCE_SHAPE_RAD_RECT, start))
        return;
    auto const shape = boost::dynamic_pointer_cast<RoundCornerPattern>(start.geometry);
    if (!shape)
        return;
    Point2D const c = shape->GetBasePoint();
    double const a = BaseAngle(*shape);
    double const r = shape->GetArcRadius();
    // The offsets from the centre to the centre of a corner arc, along and across the base. A 20
    // by 12 shape with radius 2 has dx = 8 and dy = 4, so d is about 8.944 and phi about 0.464.
    double const dx = shape->GetLength() / 2 - r, dy = shape->GetWidth() / 2 - r;
    double const phi = std::atan2(dy, dx), d = std::sqrt(dx * dx + dy * dy);
    // The middle of a corner arc: its centre at distance d from C, then r outward.
    auto arcMiddle = [&](double toCentre, double outward) { return Along(Along(c, toCentre, d), outward, r); };
    Point2D pt;
    if (!SideMiddle(start, c, a, pt)) {
        // phi leads to the arc's centre, while the step outward is always on the 45 degree
        // diagonal of that quadrant. With the 20 by 12 shape at the origin and a = 0, position 3
        // goes to (8, 4) and then 2 outward, to about (9.414, 5.414).
        switch (start.position) {
        case 3: pt = arcMiddle(a + phi, a + kPi / 4); break;
        case 7: pt = arcMiddle(a + kPi - phi, a + 3 * kPi / 4); break;
        case 11: pt = arcMiddle(a + kPi + phi, a + 5 * kPi / 4); break;
        case 15: pt = arcMiddle(a - phi, a + 7 * kPi / 4); break;
        }
    }
    // No joint test, since these positions aim at the middles of sides and arcs and not at the
    // joints between them.
    Place(startCut, start, pt, false);
}

void PatternLoopStartCutPtProcessor::SetDoubleDStartPt(const PatternLoopStartCutPtr& startCut,
                                                       const PierceConfigItem* rule)
{
    ShapeStart start;
    if (!Prepare(startCut, rule, PIERCE_SHAPE_DOUBLE_D, start))
        return;
    auto const shape = boost::dynamic_pointer_cast<DoubleDPattern>(start.geometry);
    if (!shape)
        return;
    double const radius = shape->GetRadius(), width = shape->GetWidth();
    // Half the length of a flat, as a chord at width / 2 from the centre. Radius 5 and width 6
    // give h = 4, so with a = 0 and the centre at the origin position 3 is (4, 3), which lies on
    // the circle as it should.
    double const h = RootOf(radius * radius - width * width / 4);
    Point2D const c = shape->GetBasePoint();
    double const a = BaseAngle(*shape);
    Point2D pt;
    if (!SideMiddle(start, c, a, pt))
        OffMiddle(start, c, a, h, pt);
    Place(startCut, start, pt, true);
}

void PatternLoopStartCutPtProcessor::SetSingleDStartPt(const PatternLoopStartCutPtr& startCut,
                                                       const PierceConfigItem* rule)
{
    ShapeStart start;
    if (!Prepare(startCut, rule, PIERCE_SHAPE_SINGLE_D, start))
        return;
    auto const shape = boost::dynamic_pointer_cast<SingleDPattern>(start.geometry);
    if (!shape)
        return;
    // The width runs from the arc across the centre to the flat, so taking off the radius leaves
    // the distance from the centre to the flat. Radius 5 and width 8 give toFlat = 3 and h = 4,
    // and position 15 is then (4, -3) for a = 0 about the origin.
    double const radius = shape->GetBaseVector().Length(), toFlat = shape->GetWidth() - radius;
    double const h = RootOf(radius * radius - toFlat * toFlat);
    Point2D const c = shape->GetBasePoint();
    double const a = BaseAngle(*shape);
    Point2D pt;
    // Only the ends of the flat, which lies on the side a + 3pi/2, are corners.
    if (!SideMiddle(start, c, a, pt) && (start.position == 11 || start.position == 15))
        OffMiddle(start, c, a, h, pt);
    Place(startCut, start, pt, true);
}

void PatternLoopStartCutPtProcessor::SetRadSlotStartPt(const PatternLoopStartCutPtr& startCut,
                                                       const PierceConfigItem* rule)
{
    ShapeStart start;
    if (!Prepare(startCut, rule, PIERCE_SHAPE_RADIUS_SLOT, start))
        return;
    auto const slot = boost::dynamic_pointer_cast<RadSlotPattern>(start.geometry);
    if (!slot)
        return;
    Point2D const c = slot->GetBasePoint();
    double const radius = slot->GetBaseVector().Length(), hw = slot->GetWidth() / 2;
    double const a0 = BaseAngle(*slot), m = slot->GetMoveAngle();
    // The move angle is signed, so a1 can lie on either side of a0, and mid is halfway along the
    // sweep in both cases.
    double const mid = a0 + m / 2, a1 = a0 + m;
    // The outermost points of the two round ends.
    double const s = m > 0 ? a0 - kPi / 2 : a0 + kPi / 2;
    // Each end point is pushed out along the tangent, away from the slot, so the quarter turn
    // changes sign with the sweep.
    double const e = m > 0 ? a1 + kPi / 2 : a1 + 3 * kPi / 2;
    Point2D pt;
    // With the centre at the origin, radius 10, half width 2, a0 = 0 and a sweep of pi/2, position
    // 1 is (-2, 10) and 9 is (10, -2). Positions 5 and 13 lie on the 45 degree ray at distances 12
    // and 8, on the outer and inner arc.
    switch (start.position) {
    case 1: pt = Along(Along(c, a1, radius), e, hw); break;
    case 5: pt = Along(c, mid, radius + hw); break;
    case 9: pt = Along(Along(c, a0, radius), s, hw); break;
    case 13: pt = Along(c, mid, radius - hw); break;
    }
    Place(startCut, start, pt, false);
}

// Shoots a ray at the loop from outside its box, then decides between a corner start at the point
// hit, a corner start at an end of the element hit, and a plain geometry start, in that order.
void PatternLoopStartCutPtProcessor::SetPolygonStartPt(const PatternLoopStartCutPtr& startCut,
                                                       const PierceConfigItem* rule, const Matrix2D& placement)
{
    if (!startCut || !rule || !startCut->GetPatternLoop())
        return;
    IPatternLoopPtr const loop = startCut->GetPatternLoop();
    PatternLoopCachePtr const cache = loop->GetCacheData();
    if (loop->GetLoopNodes()->empty() || !cache)
        return;
    // The rule's entry is chosen by IsBoundaryLoop, whereas the follow flag and the kind of corner
    // below depend on IsMaterialInside. Keep the two questions apart.
    tagPIERCE_SHAPETYPE const shape = loop->IsBoundaryLoop() ? PIERCE_SHAPE_OUTSIDE_PERIMETER : PIERCE_SHAPE_INSIDE_CUTOUT;
    PierceLocationInfoPtr const location = rule->GetPierceLocInfo(shape);
    int const position = location ? static_cast<int>(location->GetPiercePos()) : 0;
    // Computed once: the follow flag and every corner angle below need it.
    tagDirection const direction = loop->GetDirection();
    int const follow = FollowOf(*loop, *rule, direction);

    // With the based-on-sheet flag the sides are those of the part as placed on the sheet.
    bool const onSheet = rule->GetIs_SetPiercePosBasedOnSheet() != 0;
    Matrix2D const transform = onSheet ? placement : Matrix2D();
    Rect2D box = cache->GetLoopRect();
    if (onSheet && cache->GetLoopLineArc2Ds()) {
        // The box is taken again from the placed geometry, because a turned box would not fit a
        // turned loop. The transform works on a clone so that the cached lines and arcs keep their
        // coordinates.
        boost::shared_ptr<LineArc2DList> const placed = cache->GetLoopLineArc2Ds()->Clone();
        placed->Transform(placement);
        box = placed->GetRectBox();
    }

    // The reference square around the box, and the ray from its side or corner.
    double const cx = (box.GetXMin() + box.GetXMax()) / 2, cy = (box.GetYMin() + box.GetYMax()) / 2;
    // Half the side of the square is the mean of width and height, which is never less than half
    // of either, so the ray cannot start inside the box. A box from (0, 0) to (10, 4) has its
    // centre at (5, 2) and v = 7.
    double const v = (box.GetWidth() + box.GetHeight()) / 2;
    Point2D from;
    double angle = 0.0;
    // Each ray runs through the centre of the box. For the 10 by 4 box, position 3 starts at (12,
    // 9) and first meets the box at (7, 4), on the top side and not at the corner. The numbers on
    // either side of a corner position share its ray.
    switch (position) {
    case 1: from = Point2D(cx + v, cy); angle = kPi; break;
    case 2: case 3: case 4: from = Point2D(cx + v, cy + v); angle = 5 * kPi / 4; break;
    case 5: from = Point2D(cx, cy + v); angle = 3 * kPi / 2; break;
    case 6: case 7: case 8: from = Point2D(cx - v, cy + v); angle = 7 * kPi / 4; break;
    case 9: from = Point2D(cx - v, cy); angle = 0.0; break;
    case 10: case 11: case 12: from = Point2D(cx - v, cy - v); angle = kPi / 4; break;
    case 13: from = Point2D(cx, cy - v); angle = kPi / 2; break;
    case 14: case 15: case 16: from = Point2D(cx + v, cy - v); angle = 3 * kPi / 4; break;
    default: break;
    }

    Point2D pt;
    int node = -1;
    loop->GetClosestCrossPt(from, angle, transform, pt, node);
    // A ray can miss the loop altogether, and then the point of the loop nearest to the ray's
    // start is used.
    if (node < 0)
        loop->GetClosestPt(from, pt, node, transform);
    if (node < 0 || static_cast<size_t>(node) >= loop->GetLoopNodes()->size())
        return;
    if (onSheet) {
        // The search ran on the placed loop, but pattern positions are measured in the loop's own
        // coordinates, so the point must be taken back before any pattern is asked about it. The
        // inverse is made on a copy because the placement is the caller's.
        Matrix2D inverse = placement;
        inverse.Inverse();
        pt *= inverse;
    }

    IPatternPtr const pattern = loop->GetPatByNodeIdx(node);
    if (!pattern)
        return;
    int64_t const startID = pattern->GetID();
    PatternPosition second;
    PatternPosition const found = pattern->GetPatternPositionByPoint(pt, second);

    // A point found at a corner of the loop starts there.
    Point2D corner = pt;
    double const fraction = found.GetPercent();
    // All three tests must hold: the point is a loop corner, it is at an end of its element, and
    // the angle there differs from pi. A smooth joint has the angle pi and is treated like any
    // other point of the loop.
    if (PatternLoopProcessor::PtAtLoopCorner(loop, corner) &&
        (std::fabs(fraction) < kPatternLoopStartCutPtProcessorTol || std::fabs(fraction - 1.0) < kPatternLoopStartCutPtProcessorTol) &&
        std::fabs(PatternLoopProcessor::GetAngAtLoopCorner(loop, corner, direction) - kPi) > kPatternLoopStartCutPtProcessorTol) {
        PlaceCorner(startCut, loop, startID, found, corner, follow);
        return;
    }

    // A corner the rule asks for: an end of the start pattern that is a corner of the kind
    // the loop allows (convex seen from outside an outline or an island, from inside a hole).
    if (location && location->IsAtCorner()) {
        bool const boundary = loop->IsMaterialInside();
        auto qualifies = [&](const Point2D& end) {
            double const a = PatternLoopProcessor::GetAngAtLoopCorner(loop, end, direction);
            // The tolerance keeps straight joints out on both sides. A square corner with an angle
            // of pi/2 qualifies when the material is inside, and one of 3pi/2 when it is not.
            return boundary ? a + kPatternLoopStartCutPtProcessorTol <= kPi : a - kPatternLoopStartCutPtProcessorTol >= kPi;
        };
        Point2D const head = pattern->GetStartPoint(), tail = pattern->GetEndPoint();
        bool const headOk = qualifies(head), tailOk = qualifies(tail);
        if (headOk || tailOk) {
            // Both: the nearer one, the end point on a tie.
            bool const takeHead = headOk && (!tailOk || head.DistanceTo(pt) < tail.DistanceTo(pt) - 1e-9);
            Point2D chosen = takeHead ? head : tail;
            PatternLoopProcessor::PtAtLoopCorner(loop, chosen);
            PatternPosition ignored;
            // The position is looked up again for the chosen end, because found belongs to the
            // point the ray hit.
            PlaceCorner(startCut, loop, startID, pattern->GetPatternPositionByPoint(chosen, ignored), chosen, follow);
            return;
        }
    }

    // Reached when the hit is no true corner and either the rule asks for none or neither end
    // qualifies. The start then stays exactly where the search found it.
    startCut->SetLoopStartCutPt(boost::make_shared<GeometryStartCutPt>(startID, found, 0.0, follow));
}

void PatternLoopStartCutPtProcessor::SetOpenLoopStartPt(const PatternLoopStartCutPtr& startCut)
{
    if (!startCut || !startCut->GetPatternLoop() || startCut->GetPatternLoop()->GetLoopNodes()->empty())
        return;
    int follow = 1;
    // The call also reports through follow whether the loop runs along this first pattern or
    // against it.
    IPatternPtr const pattern = startCut->GetPatternLoop()->GetPatByNodeIdx(0, follow);
    if (!pattern)
        return;
    // The cut begins at the free end of the first node: fraction 0 when the pattern is followed,
    // and 1 when it is run backwards, because the loop then enters it at its end point.
    startCut->SetLoopStartCutPt(
        boost::make_shared<OpenLoopStartCutPt>(pattern->GetID(), PatternPosition(0, follow ? 0.0 : 1.0)));
}

} // namespace Quorvant
