// Start-cut point placement on standard holes, grids, polygon and open loops, and the cutting
// directions, start information and marker that follow from a placed point.
#include "support/CutLoopFactory.h"
#include "utility/MathEx.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/OpenLoopStartCutPt.h"
#include "cutfeature/PatternLoopStartCutPtProcessor.h"
#include "geometryfeature/DoubleDPattern.h"
#include "geometryfeature/OBroundPattern.h"
#include "geometryfeature/RadSlotPattern.h"
#include "geometryfeature/SingleDPattern.h"
#include "geometryfeature/TrianglePattern.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Thirty degrees in radians. The turned shapes below are built with it as their base angle, so
// their expected points add it: the obround's position 5 lies at 30 + 90 = 120 degrees.
constexpr double k30 = MathEx::PI / 6;

using Processor = PatternLoopStartCutPtProcessor;

// The position is a plain int cast to the enum, so a test can also ask for a number that a shape
// has no entry for, such as 2 on a double-D. By default holes are cut clockwise and outlines
// counter-clockwise; tests of the follow flag pass the directions explicitly.
PierceConfigItem RuleAt(tagPIERCE_SHAPETYPE shape, int position, tagDirection inside = DIRECTION_CW,
                        tagDirection outside = DIRECTION_CCW)
{
    PierceConfigItem rule;
    rule.GetPierceLocInfoList()->push_back(
        boost::make_shared<PierceLocationInfo>(shape, static_cast<tagPIERCE_POSITION>(position)));
    rule.SetInsideDir(inside);
    rule.SetOutSideDir(outside);
    return rule;
}

// The loop holds the given pattern itself in its single node, so a test can compare the start
// point's pattern ID with the ID of the pattern it passed in. The cache is filled here because the
// loop is handed straight to the placement.
StdPatternLoopPtr StdLoop(IPatternPtr const& pattern)
{
    auto loop = boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(pattern, 1));
    PatternLoopProcessor::UpdateCacheEx(IPatternLoopPtr(loop));
    return loop;
}

// Places the start of the loop and fills the cache's start point as the cache update does.
PatternLoopStartCutPtr Placed(IPatternLoopPtr const& loop, PierceConfigItem const& rule,
                              Matrix2D const& placement = Matrix2D())
{
    auto cut = boost::make_shared<PatternLoopStartCut>(loop);
    Processor::SetLoopStartPt(cut, &rule, placement);
    // When the placement sets no point there is nothing to compute, and the cached start point is
    // not written. Callers therefore check GetLoopStartCutPt() before they trust the cached point.
    if (cut->GetLoopStartCutPt())
        cut->GetCacheData()->SetStartCutPt(Processor::CalcStartCutPt(cut.get()));
    return cut;
}

// Compares components rather than angles, so the length counts too: a unit vector is expected, or
// (0, 0) where there is no direction. A NaN component fails as well, since no comparison with it
// holds.
void ExpectDir(Vector2D const& actual, double x, double y)
{
    EXPECT_NEAR(actual.X(), x, 1e-9);
    EXPECT_NEAR(actual.Y(), y, 1e-9);
}

// The point at distance r from c, with the angle in radians counter-clockwise from +x. For c =
// (50, 50), 120 degrees and r = 4 it gives about (48, 53.46), the expected start of the obround's
// position 5.
Point2D Polar(Point2D const& c, double angle, double r)
{
    return Point2D(c.X() + r * std::cos(angle), c.Y() + r * std::sin(angle));
}

// One row of the table of standard shapes. Rows may share a pattern, since each row wraps it in a
// loop of its own; shape must be the pierce shape that belongs to the pattern.
struct ShapeCase {
    const char* name;
    IPatternPtr pattern;
    tagPIERCE_SHAPETYPE shape;
    int position;
    Point2D expected;
    StartCutPtType kind;
};

// Each row places a start from a rule with one position and then checks the kind of start, the
// pattern it lies on and the point computed from it. The point is compared by coordinates, so the
// rows do not depend on how a shape numbers its outline elements.
TEST(StartCutPlacement, StandardShapesByPosition)
{
    Point2D const c(50, 50);
    IPatternPtr const circle = boost::make_shared<CirclePattern>(c, 5.0);
    // The base vector is turned by 30 degrees, yet the rows expect (55, 50) and (50, 55): on a
    // round hole the positions count from the x axis and not from the base vector.
    circle->SetBaseVector(Vector2D(5 * std::cos(k30), 5 * std::sin(k30)));
    IPatternPtr const obround = boost::make_shared<OBroundPattern>(c, k30, 20.0, 8.0);
    // The second side is the base vector's length times the ratio, 20 * 0.5 = 10, so the corners
    // are (0, 0), (20, 0), (20, 10) and (0, 10).
    IPatternPtr const rect = boost::make_shared<RectPattern>(Point2D(0, 0), Vector2D(20, 0), 0.5);
    IPatternPtr const triangle = boost::make_shared<TrianglePattern>(c, k30, 20.0, 12.0);
    IPatternPtr const doubleD = boost::make_shared<DoubleDPattern>(c, 10.0, 6.0, k30);
    IPatternPtr const singleD = boost::make_shared<SingleDPattern>(c, 10.0, 5.0, k30);
    IPatternPtr const rounded = boost::make_shared<RoundCornerPattern>(c, 30.0, 20.0, 3.0, k30);

    Point2DList tri;
    // The rows index entries 0 to 3 of this list, so they rely on its order: 1, 2 and 3 are the
    // corners and 3 is the apex, while 0 is a point on a side, expected as a geometry start at
    // position 13.
    triangle->GetSnapPoints(tri);
    auto mid = [](Point2D const& a, Point2D const& b) { return Point2D((a.X() + b.X()) / 2, (a.Y() + b.Y()) / 2); };
    // Half a flat: sqrt(R^2 - (w/2)^2) with w = 12 across the flats, resp. flat 5 from the centre.
    double const hDouble = 8.0, hSingle = std::sqrt(100.0 - 25.0);
    // The middle of each flat, found by going straight out from the centre: 6 at 120 degrees gives
    // about (47, 55.2), 5 at -60 degrees about (52.5, 45.67). The ends of a flat follow by moving
    // along it by the half length, e.g. single-D 11 at about (45, 41.34), which is again 10 from
    // the centre.
    Point2D const flatDouble = Polar(c, k30 + MathEx::PI / 2, 6.0), flatSingle = Polar(c, k30 - MathEx::PI / 2, 5.0);
    // The rounded rectangle's arc at position 3: centre at (dx, dy) = (12, 7) turned by 30 deg.
    Point2D const arcCentre = Polar(c, k30 + std::atan2(7.0, 12.0), std::hypot(12.0, 7.0));

    // In these rows the positions run counter-clockwise in steps of 22.5 degrees from the shape's
    // own +x: 1 right, 5 top, 9 left, 13 bottom, with 3, 11 and 15 on the diagonals. For the
    // rounded rectangle the arc centre is half the size less the radius, 15 - 3 = 12 and 10 - 3 =
    // 7, and the arc's middle is 3 further out at 45 degrees.
    std::vector<ShapeCase> const cases{
        {"round hole 5 starts at the top", circle, PIERCE_SHAPE_ROUND_HOLE, 5, Point2D(50, 55), START_CUT_PT_GEOMETRY},
        {"round hole 1", circle, PIERCE_SHAPE_ROUND_HOLE, 1, Point2D(55, 50), START_CUT_PT_GEOMETRY},
        {"obround 5 a quarter turn from its base", obround, PIERCE_SHAPE_OBROUND, 5, Polar(c, k30 + MathEx::PI / 2, 4.0),
         START_CUT_PT_GEOMETRY},
        {"rectangle 3 corner", rect, PIERCE_SHAPE_RECT_HOLE, 3, Point2D(20, 10), START_CUT_PT_CORNER},
        {"rectangle 13 side middle", rect, PIERCE_SHAPE_RECT_HOLE, 13, Point2D(10, 0), START_CUT_PT_GEOMETRY},
        {"triangle 5 apex", triangle, PIERCE_SHAPE_TRIANGLE, 5, tri[3], START_CUT_PT_CORNER},
        {"triangle 11", triangle, PIERCE_SHAPE_TRIANGLE, 11, tri[1], START_CUT_PT_CORNER},
        {"triangle 15", triangle, PIERCE_SHAPE_TRIANGLE, 15, tri[2], START_CUT_PT_CORNER},
        {"triangle 1", triangle, PIERCE_SHAPE_TRIANGLE, 1, mid(tri[3], tri[2]), START_CUT_PT_GEOMETRY},
        {"triangle 9", triangle, PIERCE_SHAPE_TRIANGLE, 9, mid(tri[1], tri[3]), START_CUT_PT_GEOMETRY},
        {"triangle 13", triangle, PIERCE_SHAPE_TRIANGLE, 13, tri[0], START_CUT_PT_GEOMETRY},
        {"double-D 3 end of a flat", doubleD, PIERCE_SHAPE_DOUBLE_D, 3, Polar(flatDouble, k30, hDouble),
         START_CUT_PT_CORNER},
        {"double-D 5 middle of a flat", doubleD, PIERCE_SHAPE_DOUBLE_D, 5, flatDouble, START_CUT_PT_GEOMETRY},
        {"single-D 11", singleD, PIERCE_SHAPE_SINGLE_D, 11, Polar(flatSingle, k30 + MathEx::PI, hSingle), START_CUT_PT_CORNER},
        {"single-D 15", singleD, PIERCE_SHAPE_SINGLE_D, 15, Polar(flatSingle, k30, hSingle), START_CUT_PT_CORNER},
        {"rounded rectangle 3 arc middle", rounded, PIERCE_SHAPE_RAD_RECT, 3, Polar(arcCentre, k30 + MathEx::PI / 4, 3.0),
         START_CUT_PT_GEOMETRY},
    };
    for (ShapeCase const& row : cases) {
        SCOPED_TRACE(row.name);
        StdPatternLoopPtr const loop = StdLoop(row.pattern);
        PatternLoopStartCutPtr const cut = Placed(loop, RuleAt(row.shape, row.position));
        ASSERT_TRUE(cut->GetLoopStartCutPt());
        EXPECT_EQ(cut->GetLoopStartCutPt()->GetStartCutPtType(), row.kind);
        EXPECT_EQ(cut->GetLoopStartCutPt()->GetStartPatternID(), row.pattern->GetID());
        ExpectAt(cut->GetCacheData()->GetStartCutPt(), row.expected, 1e-6);
        // A corner start names two positions, the ends of the sides that meet there. On a standard
        // shape both belong to the same pattern, so the second ID repeats the first, and the
        // second position must give the same point. Geometry starts skip this block.
        if (auto corner = boost::dynamic_pointer_cast<CornerStartCutPt>(cut->GetLoopStartCutPt())) {
            EXPECT_EQ(corner->GetSecondPatID(), row.pattern->GetID());
            ExpectAt(row.pattern->GetPointByPatPos(corner->GetSecondPatPos()), row.expected, 1e-6);
            EXPECT_DOUBLE_EQ(corner->GetOverCut(), 0.0);
        }
    }
}

TEST(StartCutPlacement, RectangleCornerJoinsTwoSides)
{
    CutLoopFactory factory;
    StdPatternLoopPtr const loop = factory.RectStd();
    // The cut returned by Placed is a temporary; the cast yields a shared pointer that keeps the
    // point alive after the cut is gone.
    auto const corner =
        boost::dynamic_pointer_cast<CornerStartCutPt>(Placed(loop, RuleAt(PIERCE_SHAPE_RECT_HOLE, 3))->GetLoopStartCutPt());
    ASSERT_TRUE(corner);
    // Which side comes first is left open, so the checks sort the two by index: the lower one must
    // be at its end (1.0), the higher one at its start (0.0). This suits a corner between
    // neighbouring indices; where the last side meets the first, the indices differ by more than
    // 1.
    PatternPosition const a = corner->GetPatternPosition(), b = corner->GetSecondPatPos();
    // The end of one side and the start of the next.
    EXPECT_EQ(std::abs(a.GetIndex() - b.GetIndex()), 1);
    EXPECT_DOUBLE_EQ((a.GetIndex() < b.GetIndex() ? a : b).GetPercent(), 1.0);
    EXPECT_DOUBLE_EQ((a.GetIndex() < b.GetIndex() ? b : a).GetPercent(), 0.0);
}

// Position 2 has no entry for these shapes. The start must then be whatever
// GetPatternPositionByPoint returns for a default point, whether that point lies on the outline or
// not.
TEST(StartCutPlacement, UnlistedPositionsStartAtTheOriginsPosition)
{
    IPatternPtr const doubleD = boost::make_shared<DoubleDPattern>(Point2D(50, 50), 10.0, 6.0, k30);
    // Centre (5, 0) and radius 5 put the origin on this circle, whereas the double-D around (50,
    // 50) is about 70 away from it. The two patterns cover a lookup that hits the outline and one
    // that misses it.
    IPatternPtr const onOrigin = boost::make_shared<CirclePattern>(Point2D(5, 0), 5.0);
    for (IPatternPtr const& pattern : {doubleD, onOrigin}) {
        tagPIERCE_SHAPETYPE const shape =
            pattern == doubleD ? PIERCE_SHAPE_DOUBLE_D : PIERCE_SHAPE_ROUND_HOLE;
        PatternLoopStartCutPtr const cut = Placed(StdLoop(pattern), RuleAt(shape, 2));
        ASSERT_TRUE(cut->GetLoopStartCutPt());
        // Needed as an output argument of the lookup; its value is not checked.
        PatternPosition second;
        PatternPosition const origin = pattern->GetPatternPositionByPoint(Point2D(), second);
        EXPECT_EQ(cut->GetLoopStartCutPt()->GetPatternPosition().GetIndex(), origin.GetIndex());
        EXPECT_DOUBLE_EQ(cut->GetLoopStartCutPt()->GetPatternPosition().GetPercent(), origin.GetPercent());
    }
    // A start off the shape has no point and no direction, never a non-finite one.
    PatternLoopStartCutPtr const off = Placed(StdLoop(doubleD), RuleAt(PIERCE_SHAPE_DOUBLE_D, 2));
    ExpectDir(Processor::CalcStartCutVect(off.get()), 0, 0);
}

// Position 1 is the tip at the end of the sweep and 9 the tip at its start, so the two follow the
// sign of the sweep. Positions 5 and 13 lie halfway along it on the outer and inner arc, at radius
// 20 + 2 and 20 - 2 for a width of 4.
TEST(StartCutPlacement, RadiusSlotTipsFollowTheSweep)
{
    Point2D const c(0, 0);
    for (double const sweep : {MathEx::PI / 2, -MathEx::PI / 2}) {
        SCOPED_TRACE(sweep);
        IPatternPtr const slot = boost::make_shared<RadSlotPattern>(c, 20.0, k30, sweep, 4.0);
        double const a1 = k30 + sweep;
        // Directions in which the round ends point, away from the slot: s at the start angle, e at
        // the end angle. With a sweep of +90 degrees the end is at 120 and e = 210; with -90 the
        // end is at -60 and e = -60 + 270 = 210 again. Swapping the signs would put the expected
        // tip inside the slot.
        double const s = sweep > 0 ? k30 - MathEx::PI / 2 : k30 + MathEx::PI / 2, e = sweep > 0 ? a1 + MathEx::PI / 2 : a1 + 3 * MathEx::PI / 2;
        // The first pair spells out its type because the element type of the braced list is
        // deduced from it; the pairs after it can then be written with bare braces.
        for (auto const& [position, expected] :
             {std::pair<int, Point2D>{1, Polar(Polar(c, a1, 20), e, 2)}, {9, Polar(Polar(c, k30, 20), s, 2)},
              {5, Polar(c, k30 + sweep / 2, 22)}, {13, Polar(c, k30 + sweep / 2, 18)}}) {
            PatternLoopStartCutPtr const cut = Placed(StdLoop(slot), RuleAt(PIERCE_SHAPE_RADIUS_SLOT, position));
            ASSERT_TRUE(cut->GetLoopStartCutPt());
            EXPECT_EQ(cut->GetLoopStartCutPt()->GetStartCutPtType(), START_CUT_PT_GEOMETRY);
            // The tip lies on the slot's outline.
            EXPECT_GE(cut->GetLoopStartCutPt()->GetPatternPosition().GetIndex(), 0) << position;
            ExpectAt(cut->GetCacheData()->GetStartCutPt(), expected, 1e-6);
        }
    }
}

// A plain line is none of the hole shapes that the rule covers, so the placement must leave a
// start point that was set before the call.
TEST(StartCutPlacement, UnknownShapeKeepsItsPoint)
{
    IPatternPtr const line = boost::make_shared<LinePattern>(Point2D(0, 0), Point2D(10, 0));
    auto const loop = StdLoop(line);
    auto cut = boost::make_shared<PatternLoopStartCut>(loop);
    auto const kept = boost::make_shared<GeometryStartCutPt>(line->GetID(), PatternPosition(0, 0.5), 1);
    cut->SetLoopStartCutPt(kept);
    PierceConfigItem const rule = RuleAt(PIERCE_SHAPE_ROUND_HOLE, 1);
    Processor::SetLoopStartPt(cut, &rule, Matrix2D());
    // Compares the pointers, so a new point with equal values would fail as well.
    EXPECT_EQ(cut->GetLoopStartCutPt(), kept);
}

// The flag is 1 when the direction asked for by the rule matches the loop's own direction and 0
// when the cut has to run against it.
TEST(StartCutPlacement, FollowFlagComparesTheRulesDirection)
{
    CutLoopFactory factory;
    // The counter-clockwise hole with holes cut clockwise, then counter-clockwise.
    for (auto const& [inside, follow] : {std::pair{DIRECTION_CW, 0}, {DIRECTION_CCW, 1}}) {
        auto const point = boost::dynamic_pointer_cast<CornerStartCutPt>(
            Placed(factory.RectStd(), RuleAt(PIERCE_SHAPE_RECT_HOLE, 3, inside))->GetLoopStartCutPt());
        ASSERT_TRUE(point);
        EXPECT_EQ(point->GetIsFollowPatternLoopDirection(), follow);
    }
    // The boundary is compared with the outside direction.
    auto const boundary = boost::dynamic_pointer_cast<GeometryStartCutPt>(
        Placed(factory.LBoundary(), RuleAt(PIERCE_SHAPE_OUTSIDE_PERIMETER, 1, DIRECTION_CW, DIRECTION_CCW))
            ->GetLoopStartCutPt());
    ASSERT_TRUE(boundary);
    // The inside direction is clockwise here, so comparing the boundary with it instead of the
    // outside direction would give 0.
    EXPECT_EQ(boundary->GetIsFollowPatternLoopDirection(), 1);
}

// Changes the loop it is given and returns the same one. The boundary flag is set before the
// update, so the cache is filled from a loop already marked as boundary or hole.
PolygonPatternLoopPtr Cached(PolygonPatternLoopPtr loop, bool boundary)
{
    loop->IsBoundaryLoop(boundary ? 1 : 0);
    PatternLoopProcessor::UpdateCacheEx(IPatternLoopPtr(loop));
    return loop;
}

// One row of the polygon table. The pierce shape is not stored, because the test derives it from
// the loop's boundary flag.
struct PolygonCase {
    const char* name;
    PolygonPatternLoopPtr loop;
    int position;
    Point2D expected;
    StartCutPtType kind;
};

// The start is where a ray for the position meets the loop. Even positions from 2 up also ask for
// a corner and move the hit to the nearer end of its side if that end is convex. In the notched
// loop the ray from the upper right runs along x - y = 10, passes through the notch's opening and
// hits the floor at (42, 32); both ends of the floor are reflex, so the hit stays there.
TEST(StartCutPlacement, PolygonLoops)
{
    CutLoopFactory factory;
    // A boundary with a notch whose floor has reflex corners at both ends.
    PolygonPatternLoopPtr const notched = Cached(
        PointLoop({Point2D(0, 0), Point2D(60, 0), Point2D(60, 40), Point2D(55, 40), Point2D(55, 32), Point2D(40, 32),
                   Point2D(40, 40), Point2D(0, 40)}),
        true);
    // A boundary whose bottom side from (20, 0) has convex corners at both ends, 10 from the ray.
    PolygonPatternLoopPtr const bevelled =
        Cached(PointLoop({Point2D(20, 0), Point2D(40, 0), Point2D(40, 20), Point2D(0, 20), Point2D(0, 8)}), true);
    // A hole whose right side is split at a straight joint.
    PolygonPatternLoopPtr const split = Cached(
        PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(10, 5), Point2D(10, 10), Point2D(0, 10)}), false);
    // Holes beside and across the positive x axis.
    PolygonPatternLoopPtr const aside = Cached(
        PointLoop({Point2D(10, 10), Point2D(30, 10), Point2D(30, 20), Point2D(10, 20)}), false);
    // The ray of position 0 runs from the origin along +x. It enters this hole at (10, 0), but
    // passes below the hole from y = 10 to 20, which therefore falls back to its point nearest the
    // origin, (10, 10).
    PolygonPatternLoopPtr const across =
        Cached(PointLoop({Point2D(10, -5), Point2D(30, -5), Point2D(30, 5), Point2D(10, 5)}), false);

    // A boundary 40 x 20: its reference square, 60 wide about (20, 10), reaches past the
    // short sides, so the rays from the square's corners meet the long sides 10 from a corner.
    PolygonPatternLoopPtr const wide =
        Cached(PointLoop({Point2D(0, 0), Point2D(40, 0), Point2D(40, 20), Point2D(0, 20)}), true);

    // The wide loop's square spans (-10, -20) to (50, 40). From its upper left corner (-10, 40)
    // the ray to (20, 10) meets y = 20 at x = 10: position 7 keeps (10, 20), while 6 and 8 move to
    // (0, 20), 10 away against 30 to the other end. In the bevelled loop the ray from (50, -20)
    // meets the bottom at (30, 0), 10 from both ends, so position 14 needs the tie rule.
    std::vector<PolygonCase> const cases{
        {"boundary 1: rightmost crossing through the centre", factory.LBoundary(), 1, Point2D(40, 50),
         START_CUT_PT_GEOMETRY},
        {"5 from the top, downwards", wide, 5, Point2D(20, 20), START_CUT_PT_GEOMETRY},
        {"6 from the upper left, the corner asked for", wide, 6, Point2D(0, 20), START_CUT_PT_CORNER},
        {"7 from the upper left", wide, 7, Point2D(10, 20), START_CUT_PT_GEOMETRY},
        {"8 from the upper left, the corner asked for", wide, 8, Point2D(0, 20), START_CUT_PT_CORNER},
        {"9 from the left, rightwards", wide, 9, Point2D(0, 10), START_CUT_PT_GEOMETRY},
        {"10 from the lower left, the corner asked for", wide, 10, Point2D(0, 0), START_CUT_PT_CORNER},
        {"11 from the lower left", wide, 11, Point2D(10, 0), START_CUT_PT_GEOMETRY},
        {"12 from the lower left, the corner asked for", wide, 12, Point2D(0, 0), START_CUT_PT_CORNER},
        {"13 from the bottom, upwards", wide, 13, Point2D(20, 0), START_CUT_PT_GEOMETRY},
        {"boundary 2 from the upper right", factory.LBoundary(), 2, Point2D(40, 40), START_CUT_PT_CORNER},
        {"boundary 3 from the upper right", factory.LBoundary(), 3, Point2D(40, 40), START_CUT_PT_CORNER},
        {"boundary 4 from the upper right", factory.LBoundary(), 4, Point2D(40, 40), START_CUT_PT_CORNER},
        {"corner request with reflex ends stays on the ray", notched, 4, Point2D(42, 32), START_CUT_PT_GEOMETRY},
        {"corner request tie goes to the end point", bevelled, 14, Point2D(40, 0), START_CUT_PT_CORNER},
        {"no corner request at an odd position", bevelled, 15, Point2D(30, 0), START_CUT_PT_GEOMETRY},
        {"straight joint is no corner", split, 1, Point2D(10, 5), START_CUT_PT_GEOMETRY},
        {"position 0: origin towards 0", across, 0, Point2D(10, 0), START_CUT_PT_GEOMETRY},
        {"a missing ray takes the nearest point", aside, 0, Point2D(10, 10), START_CUT_PT_CORNER},
    };
    for (PolygonCase const& row : cases) {
        SCOPED_TRACE(row.name);
        tagPIERCE_SHAPETYPE const shape =
            row.loop->IsBoundaryLoop() ? PIERCE_SHAPE_OUTSIDE_PERIMETER : PIERCE_SHAPE_INSIDE_CUTOUT;
        PatternLoopStartCutPtr const cut = Placed(row.loop, RuleAt(shape, row.position));
        ASSERT_TRUE(cut->GetLoopStartCutPt());
        EXPECT_EQ(cut->GetLoopStartCutPt()->GetStartCutPtType(), row.kind);
        ExpectAt(cut->GetCacheData()->GetStartCutPt(), row.expected, 1e-6);
        if (auto corner = boost::dynamic_pointer_cast<CornerStartCutPt>(cut->GetLoopStartCutPt())) {
            // The two sides of the corner, each at an end of its pattern.
            EXPECT_NE(corner->GetSecondPatID(), corner->GetStartPatternID());
            IPatternPtr const other = row.loop->GetPatByPatID(corner->GetSecondPatID());
            ASSERT_TRUE(other);
            ExpectAt(other->GetPointByPatPos(corner->GetSecondPatPos()), row.expected, 1e-6);
            // Compared exactly, without a tolerance: a start moved to a corner must hold the end
            // of its pattern itself, not a value computed close to it. Either end is accepted, as
            // the first pattern may arrive at the corner or leave it.
            double const f = corner->GetPatternPosition().GetPercent();
            EXPECT_TRUE(f == 0.0 || f == 1.0);
        }
    }
}

// With the flag set, the position is chosen on the loop as the placement turns it, but the start
// point is still given in the drawing's coordinates.
TEST(StartCutPlacement, BasedOnSheetUsesThePlacedSides)
{
    CutLoopFactory factory;
    Matrix2D quarter;
    quarter.SetRotate(MathEx::PI / 2);
    PierceConfigItem rule = RuleAt(PIERCE_SHAPE_INSIDE_CUTOUT, 1);
    // The drawing's right side without the flag.
    ExpectAt(Placed(factory.RectPolygon(), rule, quarter)->GetCacheData()->GetStartCutPt(), Point2D(20, 5));
    // Turned a quarter counter-clockwise, the drawing's bottom side lies on the right.
    rule.SetIs_SetPiercePosBasedOnSheet(1);
    // The quarter turn takes (x, y) to (-y, x), so the 20 x 10 rectangle covers x from -10 to 0
    // and its right side is the drawing's bottom. The middle of that side on the sheet, (0, 10),
    // goes back to (10, 0) in the drawing.
    ExpectAt(Placed(factory.RectPolygon(), rule, quarter)->GetCacheData()->GetStartCutPt(), Point2D(10, 0), 1e-6);
}

// For a grid the start must belong to the pattern of node 0. Both its ID and the point are
// checked, position 1 of that circle being (5, 0).
TEST(StartCutPlacement, GridStartsOnItsFirstInstance)
{
    CutLoopFactory factory;
    boost::shared_ptr<ArrayPatternLoop> const grid = factory.CircleGrid();
    PatternLoopStartCutPtr const cut = Placed(grid, RuleAt(PIERCE_SHAPE_ROUND_HOLE, 1));
    ASSERT_TRUE(cut->GetLoopStartCutPt());
    EXPECT_EQ(cut->GetLoopStartCutPt()->GetStartPatternID(), grid->GetPatByNodeIdx(0)->GetID());
    ExpectAt(cut->GetCacheData()->GetStartCutPt(), Point2D(5, 0));
}

// An open loop takes its start from its own order, without a rule: the first pattern, at the end
// where the path enters it.
TEST(StartCutPlacement, OpenLoopStartsWhereItsFirstPatternIsEntered)
{
    CutLoopFactory factory;
    for (bool const reversed : {false, true}) {
        PolygonPatternLoopPtr const loop = factory.OpenPolyline();
        // After the reversal node 0 is the pattern that ends at (20, 10), and it is run backwards.
        // Its own geometry keeps its sense, so the entry is at 1.0 instead of 0.0.
        if (reversed)
            loop->ReverseDirection();
        auto cut = boost::make_shared<PatternLoopStartCut>(loop);
        Processor::SetOpenLoopStartPt(cut);
        auto const point = boost::dynamic_pointer_cast<OpenLoopStartCutPt>(cut->GetLoopStartCutPt());
        ASSERT_TRUE(point);
        EXPECT_EQ(point->GetStartPatternID(), CutLoopFactory::PatternIdOf(loop, 0));
        EXPECT_EQ(point->GetPatternPosition().GetIndex(), 0);
        EXPECT_DOUBLE_EQ(point->GetPatternPosition().GetPercent(), reversed ? 1.0 : 0.0);
        // Computed directly, because this test does not go through Placed and so has not filled
        // the cached start point.
        ExpectAt(Processor::CalcStartCutPt(cut.get()), reversed ? Point2D(20, 10) : Point2D(0, 0));
    }
}

// At a corner the start direction belongs to the side the cut leaves on and the end direction to
// the side it returns on. Running against the loop swaps the two sides and reverses both
// directions.
TEST(StartCutDirections, CornerStartEntersTheLeavingPattern)
{
    CutLoopFactory factory;
    for (int const follow : {1, 0}) {
        SCOPED_TRACE(follow);
        PolygonPatternLoopPtr const loop = factory.RectPolygon();
        // (20, 0) between the bottom (node 0) and the right side (node 1).
        int64_t const bottom = CutLoopFactory::PatternIdOf(loop, 0), right = CutLoopFactory::PatternIdOf(loop, 1);
        // The same corner is given from both sides: the end of the bottom (1.0) and the start of
        // the right side (0.0). The order of the two stays the same in both passes, so the follow
        // flag alone decides which one the cut starts on.
        auto const point = boost::make_shared<CornerStartCutPt>(bottom, PatternPosition(0, 1.0), right,
                                                                PatternPosition(0, 0.0), follow);
        PatternLoopStartCutPtr const cut = CutLoopFactory::WithStart(loop, point);

        Vector2D const start = Processor::CalcStartCutVect(cut.get());
        Vector2D const end = Processor::CalcEndCutVect(cut.get());
        int64_t id = -1;
        PatternPosition position;
        Processor::GetStartPtInfo(cut.get(), id, position);
        if (follow) {
            ExpectDir(start, 0, 1);
            ExpectDir(end, 1, 0);
            EXPECT_EQ(id, right);
        } else {
            // Against the loop the cut leaves along the bottom towards -x and comes back down the
            // right side, so the start information names the bottom, the first of the two
            // positions.
            ExpectDir(start, -1, 0);
            ExpectDir(end, 0, -1);
            EXPECT_EQ(id, bottom);
        }

        // A stale cache: the directions come from the point itself.
        cut->GetCacheData()->SetStartCutPt(Point2D(7, 7));
        Vector2D const stale = Processor::CalcStartCutVect(cut.get());
        EXPECT_TRUE(std::isfinite(stale.X()) && std::isfinite(stale.Y()));
        ExpectDir(stale, start.X(), start.Y());
    }
}

TEST(StartCutDirections, StaleCacheGivesTheDirectionsOfThePointItself)
{
    // The corner (20, 0) of the counter-clockwise 20 x 10 rectangle, as a polygon loop (bottom
    // side arriving, right side leaving) and as the standard shape (its elements 0 and 1).
    CutLoopFactory factory;
    PolygonPatternLoopPtr const polygon = factory.RectPolygon();
    StdPatternLoopPtr const shape = factory.RectStd();
    int64_t const bottom = CutLoopFactory::PatternIdOf(polygon, 0), right = CutLoopFactory::PatternIdOf(polygon, 1);
    // The standard shape is a single pattern, so both sides of its corner share this ID and differ
    // just in the element index, 0 and 1. That is why the index is checked below as well as the
    // ID.
    int64_t const rect = CutLoopFactory::PatternIdOf(shape, 0);
    // The expected start and end are the directions at the beginning and the end of the cut.
    // startsOnSecond tells which of the two given positions the start information must return.
    struct Case {
        const char* name;
        IPatternLoopPtr loop;
        int64_t first, second;
        PatternPosition firstPos, secondPos;
        int follow;
        Vector2D start, end;
        bool startsOnSecond;
    };
    // The rows for one corner mirror each other: the start direction against the loop is the
    // negated end direction of the followed row, and the other way round. The polygon and the
    // shape must agree, though one stores two patterns and the other two elements of one pattern.
    std::vector<Case> const cases{
        {"polygon, followed", polygon, bottom, right, PatternPosition(0, 1), PatternPosition(0, 0), 1, Vector2D(0, 1),
         Vector2D(1, 0), true},
        {"polygon, against", polygon, bottom, right, PatternPosition(0, 1), PatternPosition(0, 0), 0, Vector2D(-1, 0),
         Vector2D(0, -1), false},
        {"shape, followed", shape, rect, rect, PatternPosition(0, 1), PatternPosition(1, 0), 1, Vector2D(0, 1),
         Vector2D(1, 0), true},
        {"shape, against", shape, rect, rect, PatternPosition(0, 1), PatternPosition(1, 0), 0, Vector2D(-1, 0),
         Vector2D(0, -1), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // One cut serves both cached points, so the results must not depend on what the cache held
        // in the pass before.
        PatternLoopStartCutPtr const cut = CutLoopFactory::WithStart(
            c.loop, boost::make_shared<CornerStartCutPt>(c.first, c.firstPos, c.second, c.secondPos, c.follow));
        // A point that is no corner of the loop, and the untouched (0, 0), which is one.
        for (Point2D const& cached : {Point2D(7, 7), Point2D(20, 0)}) {
            SCOPED_TRACE(cached.X());
            cut->GetCacheData()->SetStartCutPt(cached);
            ExpectDir(Processor::CalcStartCutVect(cut.get()), c.start.X(), c.start.Y());
            ExpectDir(Processor::CalcEndCutVect(cut.get()), c.end.X(), c.end.Y());
            int64_t id = -1;
            PatternPosition position;
            Processor::GetStartPtInfo(cut.get(), id, position);
            EXPECT_EQ(id, c.startsOnSecond ? c.second : c.first);
            EXPECT_EQ(position.GetIndex(), (c.startsOnSecond ? c.secondPos : c.firstPos).GetIndex());
            // An exact comparison: the stored position has to be handed back unchanged, not found
            // again from the cached point.
            EXPECT_EQ(position.GetPercent(), (c.startsOnSecond ? c.secondPos : c.firstPos).GetPercent());
        }
    }
}

// The side the marker points to follows the cutting direction, so it depends on the follow flag as
// well as on the pattern.
TEST(StartCutDirections, MarkerPointsRightOfTheCut)
{
    CutLoopFactory factory;
    PolygonPatternLoopPtr const loop = factory.RectPolygon();
    // Halfway along the 20 long bottom side is (10, 0), and following the counter-clockwise loop
    // there means cutting towards +x, which puts the right-hand side at negative y.
    auto const point =
        boost::make_shared<GeometryStartCutPt>(CutLoopFactory::PatternIdOf(loop, 0), PatternPosition(0, 0.5), 1);
    PatternLoopStartCutPtr const cut = CutLoopFactory::WithStart(loop, point);
    boost::shared_ptr<Triangle2D> const marker = Processor::CalcStartPtGeom(cut.get());
    ASSERT_TRUE(marker);
    Point2D a, b, apex;
    // The apex comes out as the third vertex. The order of the two base vertices is left open, as
    // just the distance between them is checked.
    marker->GetVertexes(a, b, apex);
    // Cutting along +x at (10, 0): the apex 1.5 below, the base 1.5 wide through the point.
    ExpectAt(apex, Point2D(10, -1.5));
    EXPECT_NEAR(a.DistanceTo(b), 1.5, 1e-9);
    ExpectAt(marker->GetBasePoint(), Point2D(10, 0));
}

} // namespace
