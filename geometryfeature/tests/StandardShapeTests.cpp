// The rectangle, rounded rectangle, radius slot, single-D and triangle: their outlines (whose
// element order stored positions depend on), snap points, offsets, property rows and
// same-shape tests. The contract they share with the other shapes is in ShapeConventionsTests.
#include "support/ShapeChecks.h"
#include "utility/MathEx.h"

#include "geometrybase/Matrix2D.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Angles in this file are in radians unless a name or a property row says degrees, so quarter
// turns are written through this constant.
double const kHalfPi = MathEx::PI / 2;
double const kRoot2 = std::sqrt(2.0);

// Takes degrees while the shape constructors take radians. The result is measured from the origin,
// so for a shape based elsewhere it has to be added to the base, as SlotSweepAndTransform does
// with Point2D(5, 0).
Point2D Polar(double r, double degrees)
{
    return Point2D(r * std::cos(degrees * MathEx::PI / 180), r * std::sin(degrees * MathEx::PI / 180));
}

// A shape with its expected outline and snap points. The elements are directed, with each one
// starting where the one before it ended and the last closing the ring. Snap points are written in
// the order the shape delivers them.
struct OutlineCase {
    const char* name;
    IPatternPtr shape;
    std::vector<Element> elements;
    std::vector<Point2D> snaps;
};

} // namespace

TEST(StandardShapes, OutlinesAndSnapPoints)
{
    // A chord 6 from the centre of a circle of radius 10 spans 2 * acos(6 / 10), about 106.26
    // degrees. The arc that is left sweeps 360 - 106.26 = 253.74. Half the chord is sqrt(100 - 36)
    // = 8, which gives the ends (8, -6) and (-8, -6) below.
    double const singleDSweep = 2 * MathEx::PI - 2 * std::acos(0.6);
    // The expected outlines all run counterclockwise, whatever the sign of the ratio, sweep or
    // height: the triangle of height -5 swaps its base ends to keep that direction, and the slot's
    // inner arc has sweep -90 degrees for either sign of the slot's sweep. With corner radius 5 on
    // width 10 the short sides measure 10 - 2 * 5 = 0 and are left out, so six elements remain
    // instead of eight and later positions shift.
    const OutlineCase cases[] = {
        {"rectangle from two corners, r -0.5",
         boost::make_shared<RectPattern>(Point2D(0, 0), Point2D(10, 5), 0),
         {LineOf({0, 5}, {0, 0}), LineOf({0, 0}, {10, 0}), LineOf({10, 0}, {10, 5}), LineOf({10, 5}, {0, 5})},
         {{0, 5}, {10, 5}, {0, 0}, {10, 0}, {5, 2.5}}},
        {"rectangle r 0.5",
         boost::make_shared<RectPattern>(Point2D(0, 0), Vector2D(10, 0), 0.5),
         {LineOf({0, 0}, {10, 0}), LineOf({10, 0}, {10, 5}), LineOf({10, 5}, {0, 5}), LineOf({0, 5}, {0, 0})},
         {{0, 5}, {10, 5}, {0, 0}, {10, 0}, {5, 2.5}}},
        {"rounded rectangle 20 x 10, rc 2",
         boost::make_shared<RoundCornerPattern>(Point2D(0, 0), 20, 10, 2, 0),
         {ArcOf({10, 3}, {8, 5}, {8, 3}, kHalfPi), LineOf({8, 5}, {-8, 5}),
          ArcOf({-8, 5}, {-10, 3}, {-8, 3}, kHalfPi), LineOf({-10, 3}, {-10, -3}),
          ArcOf({-10, -3}, {-8, -5}, {-8, -3}, kHalfPi), LineOf({-8, -5}, {8, -5}),
          ArcOf({8, -5}, {10, -3}, {8, -3}, kHalfPi), LineOf({10, -3}, {10, 3})},
         {{0, 0}, {-10, 0}, {0, -5}, {10, 0}, {0, 5}, {-8, 3}}},
        {"rounded rectangle 20 x 10, rc 5: the short sides vanish",
         boost::make_shared<RoundCornerPattern>(Point2D(0, 0), 20, 10, 5, 0),
         {ArcOf({10, 0}, {5, 5}, {5, 0}, kHalfPi), LineOf({5, 5}, {-5, 5}), ArcOf({-5, 5}, {-10, 0}, {-5, 0}, kHalfPi),
          ArcOf({-10, 0}, {-5, -5}, {-5, 0}, kHalfPi), LineOf({-5, -5}, {5, -5}),
          ArcOf({5, -5}, {10, 0}, {5, 0}, kHalfPi)},
         {{0, 0}, {-10, 0}, {0, -5}, {10, 0}, {0, 5}, {-5, 0}}},
        {"slot sweep +90",
         boost::make_shared<RadSlotPattern>(Point2D(0, 0), 50, 0, kHalfPi, 10),
         {ArcOf({0, 45}, {45, 0}, {0, 0}, -kHalfPi), ArcOf({45, 0}, {55, 0}, {50, 0}, MathEx::PI),
          ArcOf({55, 0}, {0, 55}, {0, 0}, kHalfPi), ArcOf({0, 55}, {0, 45}, {0, 50}, MathEx::PI)},
         {{0, 0}, {50, 0}, {0, 50}, Polar(45, 45), Polar(50, 45)}},
        {"slot sweep -90",
         boost::make_shared<RadSlotPattern>(Point2D(0, 0), 50, 0, -kHalfPi, 10),
         {ArcOf({45, 0}, {0, -45}, {0, 0}, -kHalfPi), ArcOf({0, -45}, {0, -55}, {0, -50}, MathEx::PI),
          ArcOf({0, -55}, {55, 0}, {0, 0}, kHalfPi), ArcOf({55, 0}, {45, 0}, {50, 0}, MathEx::PI)},
         {{0, 0}, {50, 0}, {0, -50}, Polar(45, -45), Polar(50, -45)}},
        {"single-D r 10, to-chord 6",
         boost::make_shared<SingleDPattern>(Point2D(0, 0), 10, 6, 0),
         {ArcOf({8, -6}, {-8, -6}, {0, 0}, singleDSweep), LineOf({-8, -6}, {8, -6})},
         {{0, 0}, {0, -6}, {-10, 0}, {10, 0}, {0, 10}}},
        {"triangle height 5",
         boost::make_shared<TrianglePattern>(Point2D(0, 0), 0, 10, 5),
         {LineOf({0, 5}, {-5, 0}), LineOf({-5, 0}, {5, 0}), LineOf({5, 0}, {0, 5})},
         {{0, 0}, {5, 0}, {-5, 0}, {0, 5}}},
        {"triangle height -5",
         boost::make_shared<TrianglePattern>(Point2D(0, 0), 0, 10, -5),
         {LineOf({0, -5}, {5, 0}), LineOf({5, 0}, {-5, 0}), LineOf({-5, 0}, {0, -5})},
         {{0, 0}, {5, 0}, {-5, 0}, {0, -5}}},
    };
    for (OutlineCase const& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectElements(*c.shape->Calculate2DLineArcs(), c.elements, 1e-9);
        ExpectSnaps(*c.shape, c.snaps, 1e-9);
    }
    // Holds the formula above against a plain number, so that a slip in the expected sweep can't
    // hide behind the same slip in the shape.
    EXPECT_NEAR(singleDSweep * 180 / MathEx::PI, 253.74, 1e-2);
}

// The two-corner constructor stores a base point, a base vector and a signed ratio of width to
// length. For (0, 0) and (10, 5) at angle 0 the base is (0, 5), the vector (10, 0) and the ratio
// -0.5. The start corner is then base plus width vector, (0, 5) + (0, -5), and the end corner is
// base plus base vector, (0, 5) + (10, 0).
TEST(StandardShapes, RectangleCornersAndEnds)
{
    RectPattern rect(Point2D(0, 0), Point2D(10, 5), 0);
    ExpectPoint(rect.GetBasePoint(), Point2D(0, 5), 1e-12);
    ExpectPoint(rect.GetBaseVector(), Vector2D(10, 0), 1e-12);
    EXPECT_DOUBLE_EQ(rect.GetOrthoRadio(), -0.5);
    EXPECT_DOUBLE_EQ(rect.GetWidth(), -5);
    ExpectPoint(rect.GetWidthVector(), Vector2D(0, -5), 1e-12);
    ExpectPoint(rect.GetStartPoint(), Point2D(0, 0), 1e-12);
    ExpectPoint(rect.GetEndPoint(), Point2D(10, 5), 1e-12);
    ExpectPoint(rect.GetSymmetryPt(), Point2D(5, 2.5), 1e-12);

    // At an angle the two corners are still the start and the end point.
    RectPattern turned(Point2D(1, 2), Point2D(-4, 9), 0.6);
    ExpectPoint(turned.GetStartPoint(), Point2D(1, 2), 1e-9);
    ExpectPoint(turned.GetEndPoint(), Point2D(-4, 9), 1e-9);
    // The sine also accepts an angle that is off by pi, and here it has to: the diagonal (-5, 7)
    // projected on the direction 0.6 is about -0.17, so the base vector points backwards along
    // that direction.
    EXPECT_NEAR(std::sin(turned.GetAngle() - 0.6), 0, 1e-12);

    // Corners on one line across the angle leave no width to divide by: r is 0.
    RectPattern flat(Point2D(0, 0), Point2D(0, 5), 0);
    EXPECT_EQ(flat.GetOrthoRadio(), 0.0);
    LineArc2DListPtr const flatOutline = flat.Calculate2DLineArcs();
    // A division by the zero length would surface here as infinite or undefined coordinates, so
    // both ends of the elements are checked and not just the ratio.
    for (auto const& e : *flatOutline)
        EXPECT_TRUE(ShapeRules::Finite(e->GetStartPoint()) && ShapeRules::Finite(e->GetEndPoint()));

    // The snap points of a turned rectangle put its two highest corners first.
    RectPattern diamond(Point2D(0, 0), Vector2D(3, 4), 1);
    ExpectSnaps(diamond, {{-1, 7}, {3, 4}, {-4, 3}, {0, 0}, {-0.5, 3.5}}, 1e-12);
}

TEST(StandardShapes, SlotSweepAndTransform)
{
    // A sweep of a full turn gives a slot of no length: two caps forming one circle.
    RadSlotPattern ring(Point2D(0, 0), 50, 0, 2 * MathEx::PI, 10);
    EXPECT_EQ(ring.GetMoveAngle(), 0.0);
    // The two arcs of sweep 0 stay in the list, unlike the vanished sides of the rounded
    // rectangle, so a slot without length still has four elements and its caps keep their
    // positions.
    ExpectElements(*ring.Calculate2DLineArcs(),
                   {ArcOf({45, 0}, {45, 0}, {0, 0}, 0), ArcOf({45, 0}, {55, 0}, {50, 0}, MathEx::PI),
                    ArcOf({55, 0}, {55, 0}, {0, 0}, 0), ArcOf({55, 0}, {45, 0}, {50, 0}, MathEx::PI)},
                   1e-9);

    // Turning the start leaves the mid vector where it was.
    RadSlotPattern slot(Point2D(0, 0), 50, 0, kHalfPi, 10);
    // With the middle fixed at 45 degrees, moving the start from 0 to 30 leaves 15 degrees on
    // either side of it. The sweep therefore drops from 90 to 30 and the far end moves from 90 to
    // 60.
    slot.SetStartAngle(30 * MathEx::PI / 180);
    EXPECT_NEAR(slot.GetMoveAngle(), 30 * MathEx::PI / 180, 1e-12);
    ExpectPoint(slot.GetMidVector(), Polar(50, 45), 1e-12);
    // Setting the sweep works the other way round: the start stays at 30 degrees and the middle
    // moves to 30 - 90 / 2 = -15.
    slot.SetMoveAngle(-kHalfPi);
    ExpectPoint(slot.GetMidVector(), Polar(50, -15), 1e-12);

    // Its own Transform carries the mid vector with the rest.
    RadSlotPattern moved(Point2D(0, 0), 50, 0, kHalfPi, 10);
    Matrix2D turn;
    // The rotation comes first and the shift second. In this order the base ends at (5, 0) and the
    // start (50, 0) goes through (0, 50) to (5, 50). The other order would turn the shift too and
    // put the base at (0, 5).
    turn.SetRotateBy(Point2D(0, 0), kHalfPi);
    turn.Transfer(Vector2D(5, 0));
    moved.Transform(turn);
    ExpectPoint(moved.GetBasePoint(), Point2D(5, 0), 1e-12);
    EXPECT_NEAR(moved.GetStartAngle(), kHalfPi, 1e-12);
    EXPECT_NEAR(moved.GetMoveAngle(), kHalfPi, 1e-12);
    // The last two points come from the middle of the sweep, which turns from 45 to 135 degrees. A
    // mid vector left behind by Transform would show up in them even when base, start and sweep
    // are right.
    ExpectSnaps(moved, {{5, 0}, {5, 50}, {-45, 0}, Point2D(5, 0) + Polar(45, 135), Point2D(5, 0) + Polar(50, 135)},
                1e-9);
}

TEST(StandardShapes, TriangleSymmetryPointIsTheIncentre)
{
    // The radius of the inscribed circle is area over half the perimeter: the area is 10 * 5 / 2 =
    // 25, and the sides 10, sqrt(50) and sqrt(50) give 5 + sqrt(50). The incentre lies that far
    // from the base, on the axis through the apex.
    double const rho = 25 / (5 + std::sqrt(50.0));
    ExpectPoint(TrianglePattern(Point2D(0, 0), 0, 10, 5).GetSymmetryPt(), Point2D(0, rho), 1e-12);
    ExpectPoint(TrianglePattern(Point2D(0, 0), 0, 10, 5).GetSymmetryPt(), Point2D(0, 2.0711), 1e-4);
    // With the apex on the right of the base vector the incentre is still inside, towards it.
    ExpectPoint(TrianglePattern(Point2D(0, 0), 0, 10, -5).GetSymmetryPt(), Point2D(0, -rho), 1e-12);
    // A triangle without height keeps its base point.
    ExpectPoint(TrianglePattern(Point2D(1, 2), 0, 10, 0).GetSymmetryPt(), Point2D(1, 2), 0);
}

namespace {

// One call of OffsetStdPat with its expected outcome. The shape is changed in place, so a row
// needs an instance of its own.
struct OffsetCase {
    const char* name;
    IStdPatternPtr shape;
    // 1 shrinks the shape and 0 grows it; d itself stays positive in both cases.
    int shrink;
    double d;
    // The expected return value: 1 when the shape was changed, 0 when the offset was refused.
    int result;
    // Checks the changed shape; empty for a refusal (every field stays bit-identical).
    std::function<void(IStdPattern&)> check;
};

// Wraps a check on a concrete shape so that it fits OffsetCase::check. Shape has to be named by
// the caller, as it can't be deduced from a lambda. A row with a shape of another type fails with
// std::bad_cast from the reference cast. Rows for a refusal pass {} directly, because a wrapper
// around an empty function would itself count as non-empty and throw when called.
template <class Shape>
std::function<void(IStdPattern&)> As(std::function<void(Shape&)> check)
{
    return [check](IStdPattern& p) { check(dynamic_cast<Shape&>(p)); };
}

} // namespace

TEST(StandardShapes, OffsetsAtTheirBoundaries)
{
    auto rect = [] { return boost::make_shared<RectPattern>(Point2D(0, 0), Vector2D(10, 0), 0.5); };
    // Covers the same area as rect, from (0, 0) to (10, 5), but is based on the upper edge with a
    // negative width. Both can therefore share the centre expected in rectSizes.
    auto flipped = [] { return boost::make_shared<RectPattern>(Point2D(0, 5), Vector2D(10, 0), -0.5); };
    auto rounded = [](double rc) { return boost::make_shared<RoundCornerPattern>(Point2D(0, 0), 20, 10, rc, 0); };
    auto slot = [] { return boost::make_shared<RadSlotPattern>(Point2D(0, 0), 50, 0, kHalfPi, 10); };
    auto singleD = [] { return boost::make_shared<SingleDPattern>(Point2D(0, 0), 10, 6, 0); };
    auto triangle = [] { return boost::make_shared<TrianglePattern>(Point2D(0, 0), 0, 10, 5); };
    // Length and width change by 2d in size while the width keeps its sign: -5 becomes -3 on
    // shrinking by 1 and -7 on growing. The centre must hold still, which means the base point has
    // to move.
    auto rectSizes = [](double length, double width) {
        return As<RectPattern>([=](RectPattern& r) {
            EXPECT_NEAR(r.GetLength(), length, 1e-12);
            EXPECT_NEAR(r.GetWidth(), width, 1e-12);
            ExpectPoint(r.GetSymmetryPt(), Point2D(5, 2.5), 1e-12);
        });
    };
    // The slot widens by d on both sides, 10 + 2 * 2 = 14, while the centre arc with its radius
    // and angles stays as it was.
    auto slotWidth = As<RadSlotPattern>([](RadSlotPattern& s) {
        EXPECT_NEAR(s.GetWidth(), 14, 1e-12);
        EXPECT_DOUBLE_EQ(s.GetRadius(), 50);
        EXPECT_DOUBLE_EQ(s.GetStartAngle(), 0);
        EXPECT_NEAR(s.GetMoveAngle(), kHalfPi, 1e-15);
        ExpectPoint(s.GetBasePoint(), Point2D(0, 0), 0);
    });
    // Radius and chord distance change by the same d around a fixed centre, so the ratio between
    // them changes: 6 / 10 becomes 5 / 9 when shrinking by 1.
    auto singleDSizes = [](double r, double h) {
        return As<SingleDPattern>([=](SingleDPattern& s) {
            EXPECT_NEAR(s.GetRadius(), r, 1e-12);
            EXPECT_NEAR(s.GetToChord(), h, 1e-12);
            ExpectPoint(s.GetBasePoint(), Point2D(0, 0), 0);
        });
    };
    // Moving the three sides by the same distance gives a similar triangle, hence the fixed ratio.
    // The base point moves by d across the base, so the apex is the new base point plus half the
    // new base length.
    auto triangleSizes = [](double base, Point2D p, Point2D apex) {
        return As<TrianglePattern>([=](TrianglePattern& t) {
            EXPECT_NEAR(t.GetLength(), base, 1e-9);
            EXPECT_DOUBLE_EQ(t.GetOrthoRatio(), 0.5);
            ExpectPoint(t.GetBasePoint(), p, 1e-9);
            ExpectPoint(t.GetApex(), apex, 1e-9);
        });
    };
    // The corner radius follows the length in proportion instead of changing by d: 2 * 18 / 20 =
    // 1.8 and 2 * 22 / 20 = 2.2. From radius 5 the proportion gives 4.5, more than half the new
    // width of 8, so it is capped at 4.
    auto roundedSizes = [](double length, double width, double rc) {
        return As<RoundCornerPattern>([=](RoundCornerPattern& r) {
            EXPECT_NEAR(r.GetLength(), length, 1e-12);
            EXPECT_NEAR(r.GetWidth(), width, 1e-12);
            EXPECT_NEAR(r.GetArcRadius(), rc, 1e-12);
            ExpectPoint(r.GetBasePoint(), Point2D(0, 0), 0);
        });
    };
    // How far a base corner travels along the base per unit of offset. The base angles are 45
    // degrees and the corner moves along their bisector, so this is cot(22.5 degrees) = 2.4142.
    // Both corners move, so the base changes by 2 * e.
    double const e = kRoot2 + 1;
    // Refusals start at equality: a rectangle of width 5 shrunk by 2.5 would have no width, and a
    // slot grown by 45 would bring its inner radius, 50 - 5, to 0. The steep triangle needs more
    // than a comparison of 2d with the base, as 9.6 is still below 10: its base corners move about
    // 1.105 per unit, so 4.8 takes 5.3 from either half of 5.
    const OffsetCase cases[] = {
        {"rectangle shrink 2.5 (2d = width)", rect(), 1, 2.5, 0, {}},
        {"rectangle shrink 1", rect(), 1, 1, 1, rectSizes(8, 3)},
        {"rectangle grow 1", rect(), 0, 1, 1, rectSizes(12, 7)},
        {"rectangle of negative width shrink 1", flipped(), 1, 1, 1, rectSizes(8, -3)},
        {"rectangle of negative width grow 1", flipped(), 0, 1, 1, rectSizes(12, -7)},
        {"rounded rectangle shrink 5 (2d = width)", rounded(2), 1, 5, 0, {}},
        {"rounded rectangle shrink 1", rounded(2), 1, 1, 1, roundedSizes(18, 8, 1.8)},
        {"rounded rectangle grow 1", rounded(2), 0, 1, 1, roundedSizes(22, 12, 2.2)},
        {"rounded rectangle rc 5 shrink 1: rc capped at half the width", rounded(5), 1, 1, 1,
         roundedSizes(18, 8, 4)},
        {"slot shrink 5 (w = 2d)", slot(), 1, 5, 0, {}},
        {"slot grow 45 (d = R - w/2)", slot(), 0, 45, 0, {}},
        {"slot grow 2", slot(), 0, 2, 1, slotWidth},
        {"single-D shrink 6 (d = h)", singleD(), 1, 6, 0, {}},
        {"single-D shrink 1", singleD(), 1, 1, 1, singleDSizes(9, 5)},
        {"single-D grow 1", singleD(), 0, 1, 1, singleDSizes(11, 7)},
        {"triangle shrink 6 (2d > base)", triangle(), 1, 6, 0, {}},
        {"triangle shrink 1", triangle(), 1, 1, 1, triangleSizes(10 - 2 * e, {0, 1}, {0, 1 + (5 - e)})},
        {"triangle grow 1", triangle(), 0, 1, 1, triangleSizes(10 + 2 * e, {0, -1}, {0, -1 + (5 + e)})},
        {"triangle of base 10, height 50, shrink 4.8: the base would vanish",
         boost::make_shared<TrianglePattern>(Point2D(0, 0), 0, 10, 50), 1, 4.8, 0, {}},
        {"triangle without height", boost::make_shared<TrianglePattern>(Point2D(0, 0), 0, 10, 0), 0, 1, 0, {}},
    };
    for (OffsetCase const& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the call, since a refusal is proved by comparing the stored fields bit for
        // bit and not within a tolerance.
        std::vector<unsigned char> const before = StoredFields(*c.shape);
        // A wrong return value ends the test here, as the size checks below would then be applied
        // to a shape in the wrong state.
        ASSERT_EQ(c.shape->OffsetStdPat(c.shrink, c.d), c.result);
        if (c.check)
            c.check(*c.shape);
        else
            EXPECT_EQ(StoredFields(*c.shape), before);
    }
    // The numbers the shrunk and grown triangles give, as a user reads them.
    TrianglePattern t(Point2D(0, 0), 0, 10, 5);
    // The base becomes 10 - 4.8284 = 5.1716 and the height half of that, 2.5858. The base line has
    // moved up by 1, so the apex is at 3.5858.
    t.OffsetStdPat(1, 1);
    EXPECT_NEAR(t.GetLength(), 5.1716, 1e-4);
    ExpectPoint(t.GetApex(), Point2D(0, 3.5858), 1e-4);
    TrianglePattern g(Point2D(0, 0), 0, 10, 5);
    g.OffsetStdPat(0, 1);
    EXPECT_NEAR(g.GetLength(), 14.8284, 1e-4);
    ExpectPoint(g.GetApex(), Point2D(0, 6.4142), 1e-4);
}

// OffsetStdPat changes the fields alone. It neither marks the shape as modified nor rebuilds the
// cached outline, so the cache goes on describing the shape from before the offset until something
// refreshes it.
TEST(StandardShapes, OffsetMarksNothingAndKeepsTheCache)
{
    RectPattern rect(Point2D(0, 0), Vector2D(10, 0), 0.5);
    rect.UpdateCache();
    // Cleared after the cache is filled, so that a mark found later can only come from the offset.
    rect.SetModified(0);
    LineArc2DListPtr const cached = rect.GetCacheData()->GetLineArc2DList();
    ASSERT_EQ(rect.OffsetStdPat(1, 1), 1);
    EXPECT_EQ(rect.IsModified(), 0);
    // Compares the list pointers, so a rebuilt list with equal contents would fail as well.
    EXPECT_EQ(rect.GetCacheData()->GetLineArc2DList(), cached);
    // The cached outline still starts at the old corner (0, 0), although the shrunk rectangle now
    // has its base inside it.
    ExpectPoint(cached->at(0)->GetStartPoint(), Point2D(0, 0), 0);
}

TEST(StandardShapes, PropertyRowsRoundTripThroughDegrees)
{
    std::vector<IPatternPtr> const shapes{
        boost::make_shared<RectPattern>(Point2D(1, 2), Vector2D(6, 8), -0.5),
        boost::make_shared<RoundCornerPattern>(Point2D(1, 2), 20, 10, 2, 0.7),
        boost::make_shared<RadSlotPattern>(Point2D(1, 2), 50, 0.5, 2.0, 10),
        boost::make_shared<SingleDPattern>(Point2D(1, 2), 10, 6, 0.7),
        boost::make_shared<TrianglePattern>(Point2D(1, 2), 0.7, 10, -5)};
    // Matched to shapes by index, so a shape added above needs its list at the same place here.
    // The order within a list is checked too.
    std::vector<std::vector<int>> const names{
        {12101, 12102, 12105, 12118, 12117},        {12109, 12110, 12105, 12118, 12131, 12117},
        {12109, 12110, 12106, 12118, 12107, 12108}, {12109, 12110, 12106, 12118, 12117},
        {12109, 12110, 12123, 12118, 12117}};
    for (size_t i = 0; i < shapes.size(); ++i) {
        IPatternPtr const& p = shapes[i];
        SCOPED_TRACE(p->GetPatternType());
        EXPECT_EQ(RowNames(*p), names[i]);
        // Read once, before any edit, so the loop further down writes back the original values and
        // not ones altered by an earlier row.
        DataProperty const rows = p->GetProperty();
        // Row 0 is the Type row and has its own check below.
        for (int r = 1; r < rows.Count(); ++r) {
            DataPropItem const item = rows.GetItem(r);
            // The shape type belongs in the condition: the single-D also has a row 12106, but
            // there it is expected with the four-decimal format.
            bool const plain = p->GetPatternType() == PATTERN_RADSLOT &&
                               (item.GetItemName() == 12106 || item.GetItemName() == 12107 ||
                                item.GetItemName() == 12108);
            EXPECT_EQ(item.GetFormat(), plain ? "" : "%.4f") << "row " << item.GetItemName();
            EXPECT_EQ(item.GetCategoryName(), 12099);
        }
        Point2DList before;
        p->GetSnapPoints(before);
        // Writing a row's own value back must leave the shape where it is, even where one value
        // drives another, as the slot's start angle does its sweep.
        for (int r = 1; r < rows.Count(); ++r) {
            DataPropItem item = rows.GetItem(r);
            p->UpdateProperty(item);
        }
        // Compared within a tolerance, because an angle that goes to degrees and back may lose its
        // last bits.
        ExpectSnaps(*p, std::vector<Point2D>(before.begin(), before.end()), 1e-9);
        // The Type row and rows the shape does not know change nothing.
        std::vector<unsigned char> const fields = StoredFields(*p);
        DataPropItem type = rows.GetItem(0);
        p->UpdateProperty(type);
        SetRow(*p, 12132, 99);
        SetRow(*p, 4711, 99);
        EXPECT_EQ(StoredFields(*p), fields);
    }
    // Angles are shown in degrees.
    EXPECT_NEAR(RowValue(*shapes[1], 12117), 0.7 * 57.29577951308, 1e-9);
    EXPECT_NEAR(RowValue(*shapes[2], 12108), 2.0 * 57.29577951308, 1e-9);
}

// Shows which values an edit keeps and which it carries along. The rectangle keeps its width when
// the length changes, while the other shapes mostly keep their ratios and scale.
TEST(StandardShapes, PropertyRowEdits)
{
    RectPattern rect(Point2D(0, 0), Vector2D(10, 0), 0.5);
    // The width stays 5, so the stored ratio has to be worked out anew as 5 / 20 = 0.25.
    SetRow(rect, GeometryText::Length, 20);
    EXPECT_DOUBLE_EQ(rect.GetWidth(), 5);
    EXPECT_DOUBLE_EQ(rect.GetOrthoRadio(), 0.25);
    // The turn is about the base point, so the end of the base vector goes from (20, 0) to (0,
    // 20).
    SetRow(rect, GeometryText::Angle, 90);
    EXPECT_NEAR(rect.GetLength(), 20, 1e-12);
    EXPECT_NEAR(rect.GetWidth(), 5, 1e-12);
    ExpectPoint(rect.GetBasePoint(), Point2D(0, 0), 0);
    ExpectPoint(rect.GetEndPoint(), Point2D(0, 20), 1e-9);

    RoundCornerPattern rounded(Point2D(0, 0), 20, 10, 2, 0);
    // Unlike the rectangle, the rounded rectangle scales as a whole: doubling the length doubles
    // the width and the corner radius.
    SetRow(rounded, GeometryText::Length, 40);
    EXPECT_DOUBLE_EQ(rounded.GetWidth(), 20);
    EXPECT_DOUBLE_EQ(rounded.GetArcRadius(), 4);

    RadSlotPattern slot(Point2D(0, 0), 50, 0, kHalfPi, 10);
    SetRow(slot, GeometryText::StartAngle, 30);
    EXPECT_NEAR(slot.GetMoveAngle() * 180 / MathEx::PI, 30, 1e-9);
    // The width follows the radius in proportion, 10 * 100 / 50 = 20.
    SetRow(slot, GeometryText::Radius, 100);
    EXPECT_DOUBLE_EQ(slot.GetWidth(), 20);

    SingleDPattern singleD(Point2D(0, 0), 10, 2, 0);
    // Width is measured from the chord across the centre to the far side of the arc, so 16 on
    // radius 10 puts the chord 6 from the centre and the ratio at 0.6.
    SetRow(singleD, GeometryText::Width, 16);
    EXPECT_DOUBLE_EQ(singleD.GetOrthoRatio(), 0.6);
    SetRow(singleD, GeometryText::Radius, 20);
    EXPECT_DOUBLE_EQ(singleD.GetToChord(), 12);
    SetRow(singleD, GeometryText::Angle, 90);
    // The to-chord vector points from the chord to the centre, so it is negated to find the chord.
    // At angle 0 the chord lies below the centre; a quarter turn brings it to (12, 0).
    ExpectPoint(Point2D(0, 0) + (-singleD.GetToChordVector()), Point2D(12, 0), 1e-9);

    TrianglePattern triangle(Point2D(0, 0), 0, 10, 5);
    SetRow(triangle, GeometryText::Width, 20);
    EXPECT_DOUBLE_EQ(triangle.GetHeight(), 10);
    // Height is the one edit here that changes the triangle's ratio: the base stays 20 and the
    // ratio becomes 7 / 20 = 0.35.
    SetRow(triangle, GeometryText::Height, 7);
    EXPECT_DOUBLE_EQ(triangle.GetLength(), 20);
    EXPECT_DOUBLE_EQ(triangle.GetOrthoRatio(), 0.35);
}

// A refused edit reports nothing to its caller through these calls, so the proof is that the
// stored fields are bit-identical afterwards. Both ways in are tried, the property rows and the
// setters.
TEST(StandardShapes, EditsThatWouldBreakTheShapeAreRefused)
{
    struct Case {
        const char* name;
        IPatternPtr shape;
        std::function<void(IPattern&)> edit;
    };
    auto singleD = [] { return boost::make_shared<SingleDPattern>(Point2D(0, 0), 10, 6, 0); };
    auto rounded = [] { return boost::make_shared<RoundCornerPattern>(Point2D(0, 0), 20, 10, 2, 0); };
    auto slot = [] { return boost::make_shared<RadSlotPattern>(Point2D(0, 0), 50, 0, kHalfPi, 10); };
    // Captures the row and the value by copy, as the returned edit runs long after this call has
    // ended.
    auto row = [](int name, double value) { return [=](IPattern& p) { SetRow(p, name, value); }; };
    // The corner radius is bounded by both dimensions: 11 would fit a width of 30 but needs 22 of
    // a length of 20. A width of 3 with corner radius 2 needs 4 and is refused, whereas an offset
    // caps the radius. A slot width of 100 on radius 50 would leave an inner radius of 0.
    const Case cases[] = {
        {"single-D Width 25 on r 10 (k 1.5)", singleD(), row(GeometryText::Width, 25)},
        {"single-D Width -0.5 (k -1.05)", singleD(), row(GeometryText::Width, -0.5)},
        {"single-D SetWidth 21", singleD(), [](IPattern& p) { dynamic_cast<SingleDPattern&>(p).SetWidth(21); }},
        {"rounded Corner radius 6 with width 10", rounded(), row(GeometryText::CornerRadius, 6)},
        {"rounded Corner radius below 0", rounded(), row(GeometryText::CornerRadius, -1)},
        {"rounded SetArcRadius 11 on length 20",
         boost::make_shared<RoundCornerPattern>(Point2D(0, 0), 20, 30, 2, 0),
         [](IPattern& p) { dynamic_cast<RoundCornerPattern&>(p).SetArcRadius(11); }},
        {"rounded Width 3 with rc 2", rounded(), row(GeometryText::Width, 3)},
        {"slot Width 100 on R 50", slot(), row(GeometryText::Width, 100)},
        {"slot Width 0", slot(), row(GeometryText::Width, 0)},
        {"slot SetWidth -1", slot(), [](IPattern& p) { dynamic_cast<RadSlotPattern&>(p).SetWidth(-1); }},
        {"rectangle Length 0", boost::make_shared<RectPattern>(Point2D(0, 0), Vector2D(10, 0), 0.5),
         row(GeometryText::Length, 0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> const before = StoredFields(*c.shape);
        c.edit(*c.shape);
        EXPECT_EQ(StoredFields(*c.shape), before);
    }
    // The limits themselves are shapes.
    auto sd = singleD();
    // Width 20 on radius 10 is the full diameter, (20 - 10) / 10 = 1, the largest ratio accepted.
    sd->SetWidth(20);
    EXPECT_DOUBLE_EQ(sd->GetOrthoRatio(), 1);
    auto rc = rounded();
    // Half the width of 10: the short sides vanish, but the shape is still valid.
    rc->SetArcRadius(5);
    EXPECT_DOUBLE_EQ(rc->GetArcRadius(), 5);
}

TEST(StandardShapes, SameShape)
{
    // The ratio 5 / length holds the width at 5, so two of these rectangles differ just in the
    // length or angle passed in.
    auto rect = [](double length, double angle, Point2D at = Point2D(0, 0)) {
        return boost::make_shared<RectPattern>(at, ShapeRules::AtAngle(length, angle), 5 / length);
    };
    // The rectangle compares within 1e-4, wherever it lies.
    EXPECT_EQ(rect(10, 0)->IsSameShape(rect(10, 0, Point2D(40, -7))), 1);
    EXPECT_EQ(rect(10, 0)->IsSameShape(rect(10 + 5e-5, 0)), 1);
    EXPECT_EQ(rect(10, 0)->IsSameShape(rect(10 + 2e-4, 0)), 0);
    // Angles are not wrapped: just below pi and just above -pi lie 2e-5 apart but differ.
    EXPECT_EQ(rect(10, MathEx::PI - 1e-5)->IsSameShape(rect(10, -MathEx::PI + 1e-5)), 0);

    // The other four compare exactly.
    struct Pair {
        const char* name;
        IPatternPtr a, b, elsewhere;
    };
    const Pair pairs[] = {
        {"rounded rc", boost::make_shared<RoundCornerPattern>(Point2D(0, 0), 20, 10, 2, 0.3),
         boost::make_shared<RoundCornerPattern>(Point2D(0, 0), 20, 10, 2 + 1e-12, 0.3),
         boost::make_shared<RoundCornerPattern>(Point2D(5, 5), 20, 10, 2, 0.3)},
        {"slot width", boost::make_shared<RadSlotPattern>(Point2D(0, 0), 50, 0.3, 1, 10),
         boost::make_shared<RadSlotPattern>(Point2D(0, 0), 50, 0.3, 1, 10 + 1e-12),
         boost::make_shared<RadSlotPattern>(Point2D(5, 5), 50, 0.3, 1, 10)},
        {"single-D k", boost::make_shared<SingleDPattern>(Point2D(0, 0), 10, 6, 0.3),
         boost::make_shared<SingleDPattern>(Point2D(0, 0), 10, 6 + 1e-11, 0.3),
         boost::make_shared<SingleDPattern>(Point2D(5, 5), 10, 6, 0.3)},
        {"triangle height", boost::make_shared<TrianglePattern>(Point2D(0, 0), 0.3, 10, 5),
         boost::make_shared<TrianglePattern>(Point2D(0, 0), 0.3, 10, 5 + 1e-12),
         boost::make_shared<TrianglePattern>(Point2D(5, 5), 0.3, 10, 5)},
    };
    for (Pair const& p : pairs) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.a->IsSameShape(p.elsewhere), 1);
        EXPECT_EQ(p.a->IsSameShape(p.b), 0);
        // A shape of another type compares as different instead of failing.
        EXPECT_EQ(p.a->IsSameShape(rect(10, 0)), 0);
        // IsDuplicate also looks at the position, so the moved copy that passes IsSameShape is no
        // duplicate.
        EXPECT_EQ(p.a->IsDuplicate(p.elsewhere), 0);
        // A pattern doesn't count as a duplicate of itself, so comparing a list with itself won't
        // report its own entries.
        EXPECT_EQ(p.a->IsDuplicate(p.a), 0);
    }
}
