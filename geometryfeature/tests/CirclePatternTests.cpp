/*
 * Checks a circle pattern that keeps its centre as the base point and its radius as the length of
 * the base vector. The outline, snap points, distances and property rows are all expected to
 * follow from these two values. Setters, offsets and transforms change them in place, and the
 * tests then read the geometry back. Distances and the bounding box are read after UpdateCache.
 */
#include "support/ShapeChecks.h"

#include "geometrybase/Matrix2D.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

TEST(CirclePattern, Geometry)
{
    CirclePattern c(Point2D(1, 2), 5);
    EXPECT_EQ(c.GetPatternType(), PATTERN_CIRCLE);
    EXPECT_EQ(c.IsStdPat(), 1);
    EXPECT_EQ(c.IsSmooth(), 1);
    EXPECT_EQ(c.GetBaseVector().X(), 5);
    EXPECT_EQ(c.GetBaseVector().Y(), 0);
    ExpectPoint(c.GetSymmetryPt(), Point2D(1, 2), 0);
    ExpectSnaps(c, {Point2D(1, 2), Point2D(1, 7), Point2D(-4, 2), Point2D(1, -3), Point2D(6, 2)}, 0);
    // Start and end are both (6, 2), so only the sweep of a full turn tells this arc from an empty
    // one.
    ExpectElements(*c.Calculate2DLineArcs(), {ArcOf(Point2D(6, 2), Point2D(6, 2), Point2D(1, 2), kTwoPi)}, 1e-12);

    // The start and end points are PatternBase's.
    ExpectPoint(c.GetStartPoint(), Point2D(0, 0), 0);

    CirclePattern d;
    EXPECT_EQ(d.GetRadius(), 1);
    CirclePattern e(99, Point2D(1, 1), 2);
    EXPECT_EQ(e.GetID(), 99);
    EXPECT_EQ(e.GetRadius(), 2);
}

TEST(CirclePattern, TurnedBaseVectorStillExpandsFromAngleZero)
{
    CirclePattern c(Point2D(0, 0), 5);
    Matrix2D turn;
    turn.SetRotate(1.0);
    c.Transform(turn);
    // The turn about the origin leaves the centre in place and changes only the base vector's
    // angle. The outline must ignore that angle and still start at (5, 0).
    EXPECT_NEAR(c.GetBaseVector().Angle(), 1.0, 1e-12);
    ExpectElements(*c.Calculate2DLineArcs(), {ArcOf(Point2D(5, 0), Point2D(5, 0), Point2D(0, 0), kTwoPi)}, 1e-12);
    c.SetRadius(8);
    EXPECT_NEAR(c.GetRadius(), 8, 1e-12);
    ExpectPoint(c.GetBasePoint(), Point2D(0, 0), 0);
}

TEST(CirclePattern, DuplicatesAndShapes)
{
    auto a = boost::make_shared<CirclePattern>(Point2D(0, 0), 5);
    // Both differences stay under 0.0001: the centres are about 0.000064 apart and the radii
    // 0.00009.
    auto near = boost::make_shared<CirclePattern>(Point2D(0.00004, 0.00005), 5.00009);
    // A shift of 0.0001 is already too much for a duplicate, but the shape compares without
    // position and still matches.
    auto moved = boost::make_shared<CirclePattern>(Point2D(0.0001, 0), 5.00009);
    auto bigger = boost::make_shared<CirclePattern>(Point2D(0, 0), 5.0002);
    EXPECT_EQ(a->IsDuplicate(near), 1);
    EXPECT_EQ(a->IsDuplicate(moved), 0);
    EXPECT_EQ(a->IsSameShape(moved), 1);
    EXPECT_EQ(a->IsDuplicate(bigger), 0);
    EXPECT_EQ(a->IsSameShape(bigger), 0);
    // The same outline as a full-turn arc: the pattern type has to match as well.
    auto arc = boost::make_shared<ArcPattern>(Point2D(0, 0), 5, 0, kTwoPi);
    EXPECT_EQ(a->IsDuplicate(arc), 0);
    EXPECT_EQ(a->IsSameShape(arc), 0);
}

TEST(CirclePattern, Offsets)
{
    // A non-zero shrink takes d off the radius, and zero adds it. A refused offset returns 0 and
    // must leave the radius at 5.
    struct Case {
        int shrink;
        double d;
        int result;
        double radius;
    };
    const Case cases[] = {
        {1, 5, 0, 5},     // reaching the radius is refused
        {1, 6, 0, 5},
        {1, 4.9, 1, 0.1},
        {0, 2, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shrink << " " << c.d);
        CirclePattern circle(Point2D(1, 1), 5);
        EXPECT_EQ(circle.OffsetStdPat(c.shrink, c.d), c.result);
        EXPECT_NEAR(circle.GetRadius(), c.radius, 1e-12);
        ExpectPoint(circle.GetBasePoint(), Point2D(1, 1), 0);
    }
    // A zero base vector has no direction and cannot be scaled up, yet growing by 2 must still
    // give radius 2.
    CirclePattern zero(Point2D(0, 0), 0);
    EXPECT_EQ(zero.OffsetStdPat(0, 2), 1);
    EXPECT_EQ(zero.GetRadius(), 2);
}

TEST(CirclePattern, DistanceAfterUpdateCache)
{
    CirclePattern c(Point2D(1, 2), 5);
    c.UpdateCache();
    // The centre counts as part of the pattern, so the distance there is 0 and not 5.
    EXPECT_EQ(c.DistanceTo(Point2D(1, 2)), 0);
    EXPECT_NEAR(c.DistanceTo(Point2D(1, 6)), 1, 1e-12);   // the outline is nearer than the centre
    // (1, 10) lies 8 from the centre, 3 outside the outline.
    EXPECT_NEAR(c.DistanceTo(Point2D(1, 10)), 3, 1e-12);
    Rect2D const box = c.GetCacheData()->GetRect();
    EXPECT_NEAR(box.GetXMin(), -4, 1e-12);
    EXPECT_NEAR(box.GetYMax(), 7, 1e-12);
}

TEST(CirclePattern, Rows)
{
    CirclePattern c(Point2D(1, 2), 5);
    DataProperty const rows = c.GetProperty();
    ASSERT_EQ(rows.Count(), 4);
    EXPECT_EQ(rows.GetItem(0).GetValue().ToText(), "Round Hole");
    EXPECT_EQ(RowNames(c), (std::vector<int>{12109, 12110, 12106}));
    EXPECT_EQ(RowValue(c, GeometryText::Radius), 5);
    SetRow(c, GeometryText::Radius, 8);
    SetRow(c, GeometryText::CenterX, 3);
    SetRow(c, GeometryText::Width, 100); // not a row of the circle
    // The Width call has changed nothing, and setting CenterX alone has kept Y at 2.
    EXPECT_NEAR(c.GetRadius(), 8, 1e-12);
    ExpectPoint(c.GetBasePoint(), Point2D(3, 2), 0);
}
