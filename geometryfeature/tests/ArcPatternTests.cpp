/*
 * Pins down how ArcPattern behaves: its geometry, the reduction of its sweep, its setters,
 * distances, duplicates, transforms, merging, property rows and cached elements. The table-driven
 * tests build a fresh arc for a row or share one that they only read, so rows do not depend on
 * each other. The last test is a seeded random run: it changes an arc step by step and after each
 * step compares the angles the arc reports with a reference worked out from its vectors and flags.
 * That reference and its bitwise comparison sit in the second unnamed namespace. Angles are
 * radians everywhere except in the property rows, which use degrees.
 */
#include "support/ShapeChecks.h"
#include "utility/MathEx.h"

#include "basedata/testing/FakeTranslator.h"
#include "geometrybase/Matrix2D.h"
#include "geometrybase/tests/SeededArcSteps.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Runs counterclockwise from (10, 0) to (0, 10) about the origin. Each call makes a new arc, so a
// test may change its own without affecting another.
ArcPatternPtr QuarterArc()
{
    return boost::make_shared<ArcPattern>(Point2D(0, 0), 10, 0, MathEx::PI / 2);
}

} // namespace

TEST(ArcPattern, Geometry)
{
    struct Case {
        const char* name;
        // A row carries its own check because the rows build different arcs and call different
        // setters; the name goes into the trace, so a failure tells which row it came from.
        std::function<void()> check;
    };
    const Case cases[] = {
        {"(0,0)/10/0/pi/2: points, snaps, one arc", [] {
             ArcPatternPtr a = QuarterArc();
             EXPECT_EQ(a->GetPatternType(), PATTERN_ARC);
             EXPECT_EQ(a->IsStdPat(), 0);
             EXPECT_EQ(a->IsSmooth(), 1);
             ExpectPoint(a->GetStartPoint(), Point2D(10, 0));
             ExpectPoint(a->GetEndPoint(), Point2D(0, 10));
             // At 45 degrees both coordinates are 10 * 0.70710678 = 7.0710678. The expected figure
             // is rounded and about 0.00003 off, so the default tolerance of ExpectPoint must not
             // be made tighter than that.
             ExpectPoint(a->GetMiddlePoint(), Point2D(7.0711, 7.0711));
             EXPECT_NEAR(a->GetEndAngle(), MathEx::PI / 2, 1e-12);
             // The centre counts as a snap point besides the start, the middle and the end.
             ExpectSnaps(*a, {Point2D(0, 0), Point2D(10, 0), Point2D(7.0711, 7.0711), Point2D(0, 10)});
             ExpectElements(*a->Calculate2DLineArcs(),
                            {ArcOf(Point2D(10, 0), Point2D(0, 10), Point2D(0, 0), MathEx::PI / 2)});
         }},
        {"the default arc: radius 1, sweep 0", [] {
             ArcPattern a;
             EXPECT_EQ(a.GetRadius(), 1);
             EXPECT_EQ(a.GetMoveAngle(), 0);
             EXPECT_EQ(a.GetFullCircle(), 0);
             EXPECT_EQ(a.GetFullCircleDirection(), DIRECTION_CCW);
         }},
        {"the loader's constructor keeps the id", [] {
             ArcPattern a(4711, Point2D(1, 1), 2, 0, MathEx::PI);
             EXPECT_EQ(a.GetID(), 4711);
             ExpectPoint(a.GetEndPoint(), Point2D(-1, 1));
         }},
        {"SetStartAngle(pi) turns the arc: (-10,0) to (0,-10)", [] {
             ArcPatternPtr a = QuarterArc();
             a->SetStartAngle(MathEx::PI);
             ExpectPoint(a->GetStartPoint(), Point2D(-10, 0));
             ExpectPoint(a->GetEndPoint(), Point2D(0, -10));
             EXPECT_NEAR(a->GetMoveAngle(), MathEx::PI / 2, 1e-12);
         }},
        {"GetEndAngle is not reduced", [] {
             // Start 3 plus sweep 2 gives 5, which is past pi. It is not brought back to 5 - 2pi =
             // -1.2832, so callers that compare end angles must reduce them themselves.
             ArcPattern a(Point2D(0, 0), 1, 3, 2);
             EXPECT_NEAR(a.GetEndAngle(), 5, 1e-12);
         }},
        {"SetEndPoint((-10,0)) keeps start and sweep: centre (0,-10), r 14.1421", [] {
             // With the sweep fixed, the new chord decides radius and centre. The chord from (10,
             // 0) to (-10, 0) is 20 long, so r = 20 / (2 sin 45 degrees) = 14.1421, and the centre
             // lies 10 from the chord's middle, on its left for a counterclockwise arc: (0, -10).
             ArcPatternPtr a = QuarterArc();
             a->SetEndPoint(Point2D(-10, 0));
             ExpectPoint(a->GetBasePoint(), Point2D(0, -10));
             EXPECT_NEAR(a->GetRadius(), 14.1421, 1e-4);
             ExpectPoint(a->GetStartPoint(), Point2D(10, 0));
             ExpectPoint(a->GetEndPoint(), Point2D(-10, 0));
             EXPECT_NEAR(a->GetMoveAngle(), MathEx::PI / 2, 1e-9);
         }},
        {"SetStartPoint((0,-10)) keeps end and sweep: centre (-10,0)", [] {
             ArcPatternPtr a = QuarterArc();
             // The same construction from the other end: the chord runs from (0, -10) up to (0,
             // 10), its left side is towards negative x, and the centre lands 10 from its middle
             // at (-10, 0).
             a->SetStartPoint(Point2D(0, -10));
             ExpectPoint(a->GetBasePoint(), Point2D(-10, 0));
             ExpectPoint(a->GetStartPoint(), Point2D(0, -10));
             ExpectPoint(a->GetEndPoint(), Point2D(0, 10));
             EXPECT_NEAR(a->GetMoveAngle(), MathEx::PI / 2, 1e-9);
         }},
        {"SetRadius keeps centre, start angle and sweep", [] {
             ArcPatternPtr a = QuarterArc();
             a->SetRadius(4);
             ExpectPoint(a->GetStartPoint(), Point2D(4, 0));
             ExpectPoint(a->GetEndPoint(), Point2D(0, 4));
         }},
        {"a zero radius takes the direction (1,0) again", [] {
             // With radius 0 there is no direction left to scale, so growing the radius needs a
             // fallback: (1, 1) plus 3 along (1, 0) gives (4, 1).
             ArcPattern a(Point2D(1, 1), 0, 0, MathEx::PI);
             a.SetRadius(3);
             ExpectPoint(a.GetStartPoint(), Point2D(4, 1));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

// A sweep is reduced by whole turns and keeps its sign, while one within 1e-9 of a whole turn is
// stored as exactly that turn with the flag set. So 3pi becomes pi, but 2pi - 5e-10 does not stay
// a partial arc.
TEST(ArcPattern, Sweeps)
{
    struct Case {
        const char* name;
        double sweep;
        double expected;
        int flag;
        // This tells only which way a whole turn goes. Partial sweeps expect the default
        // DIRECTION_CCW even when they are negative, because their sign already gives the way
        // round.
        tagDirection direction;
        // A tolerance of 0 makes EXPECT_NEAR ask for the very same value, which the rows for whole
        // turns and for the sweep that reads back as 0 rely on.
        double tol;
    };
    const Case cases[] = {
        {"2pi: a whole turn, exactly 6.283185307179586", 2 * MathEx::PI, 6.283185307179586, 1, DIRECTION_CCW, 0},
        {"-2pi: a whole clockwise turn", -2 * MathEx::PI, -6.283185307179586, 1, DIRECTION_CW, 0},
        {"within 1e-9 of 2pi is a whole turn", 2 * MathEx::PI - 5e-10, 6.283185307179586, 1, DIRECTION_CCW, 0},
        {"3pi gives pi", 3 * MathEx::PI, MathEx::PI, 0, DIRECTION_CCW, 1e-9},
        {"-5pi/2 gives -pi/2", -5 * MathEx::PI / 2, -MathEx::PI / 2, 0, DIRECTION_CCW, 1e-9},
        {"1e-10 reads back as 0", 1e-10, 0, 0, DIRECTION_CCW, 0},
        {"-pi/3", -MathEx::PI / 3, -MathEx::PI / 3, 0, DIRECTION_CCW, 1e-12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArcPattern a(Point2D(0, 0), 10, 0.5, c.sweep);
        EXPECT_NEAR(a.GetMoveAngle(), c.expected, c.tol);
        EXPECT_EQ(a.GetFullCircle(), c.flag);
        EXPECT_EQ(a.GetFullCircleDirection(), c.direction);
    }
    // A partial sweep keeps the direction of the last whole turn.
    ArcPattern a(Point2D(0, 0), 10, 0, -2 * MathEx::PI);
    // The stored direction is still clockwise although this sweep is positive, so code must look
    // at GetFullCircle before it gives GetFullCircleDirection any meaning.
    a.SetMoveAngle(1);
    EXPECT_EQ(a.GetFullCircle(), 0);
    EXPECT_EQ(a.GetFullCircleDirection(), DIRECTION_CW);
    EXPECT_NEAR(a.GetMoveAngle(), 1, 1e-12);
    // A whole turn expands to a full circle of that direction.
    a.SetMoveAngle(-2 * MathEx::PI);
    // Start and end coincide at (10, 0), so the points alone cannot tell a whole turn from an
    // empty arc; the signed sweep of the element has to carry that.
    ExpectElements(*a.Calculate2DLineArcs(), {ArcOf(Point2D(10, 0), Point2D(10, 0), Point2D(0, 0), -2 * MathEx::PI)});
}

// The radius follows from chord / (2 sin(sweep / 2)). For sweeps of 0 and of plus or minus 2pi
// that sine vanishes, no centre can be found, and the setters have to leave the arc alone.
TEST(ArcPattern, EndPointSettersNeedASweepThatFixesACentre)
{
    for (double sweep : {0.0, 2 * MathEx::PI, -2 * MathEx::PI}) {
        SCOPED_TRACE(sweep);
        ArcPattern a(Point2D(1, 2), 10, 0.3, sweep);
        // Taken before the setters run. The comparisons below are exact, so even a rounding change
        // from recomputing the same arc would fail.
        ArcPattern const before(a);
        a.SetStartPoint(Point2D(50, 50));
        a.SetEndPoint(Point2D(-50, 50));
        EXPECT_EQ(a.GetBasePoint().X(), before.GetBasePoint().X());
        EXPECT_EQ(a.GetBasePoint().Y(), before.GetBasePoint().Y());
        EXPECT_EQ(a.GetBaseVector().X(), before.GetBaseVector().X());
        EXPECT_EQ(a.GetBaseVector().Y(), before.GetBaseVector().Y());
        EXPECT_EQ(a.GetMoveAngle(), before.GetMoveAngle());
    }
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // A quarter arc would normally accept new ends, so here it is the input that gets refused. One
    // coordinate that is not finite is enough, be it NaN or infinity.
    ArcPatternPtr a = QuarterArc();
    a->SetEndPoint(Point2D(nan, 0));
    a->SetStartPoint(Point2D(0, std::numeric_limits<double>::infinity()));
    ExpectPoint(a->GetStartPoint(), Point2D(10, 0), 1e-12);
    ExpectPoint(a->GetEndPoint(), Point2D(0, 10), 1e-12);
}

TEST(ArcPattern, Distances)
{
    struct Case {
        Point2D probe;
        double expected;
    };
    // The quarter arc covers 0 to 90 degrees. The probe (-20, 0) is sqrt(400 + 100) = 22.3607 from
    // the end (0, 10) and 30 from the start. The probe (10, -10) lies at -45 degrees; measuring it
    // against the full circle would wrongly give 14.1421 - 10 = 4.1421.
    const Case cases[] = {
        {Point2D(0, 0), 10},           // the centre gives the radius
        {Point2D(20, 0), 10},          // within the sweep: |d - r|
        {Point2D(3, 4), 5},            // inside the circle, within the sweep
        {Point2D(-20, 0), 22.3607},    // outside the sweep: the nearer end (0, 10)
        {Point2D(10, -10), 10},        // outside the sweep: the start (10, 0)
    };
    ArcPatternPtr a = QuarterArc();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.probe.X() << ", " << c.probe.Y());
        EXPECT_NEAR(a->DistanceTo(c.probe), c.expected, 1e-4);
    }
    // On a whole turn no direction is outside the sweep, so the probe that was 22.3607 from the
    // quarter arc is now 20 - 10 = 10 away.
    ArcPattern circle(Point2D(0, 0), 10, 0, 2 * MathEx::PI);
    EXPECT_NEAR(circle.DistanceTo(Point2D(-20, 0)), 10, 1e-12);
}

TEST(ArcPattern, Duplicates)
{
    ArcPatternPtr a = QuarterArc();
    struct Case {
        const char* name;
        IPatternPtr other;
        int expected;
    };
    // Two rows bracket the tolerance on the centre: a shift of length 0.000064 still counts as a
    // duplicate, one of 0.000078 does not. The radius is held far more strictly, since 1e-12 is
    // already too much. The direction of travel does not matter: the reversed arc starts at (0,
    // 10) and passes (1, 1) on its way to (10, 0). Another pattern type or a null pointer gives 0.
    const Case cases[] = {
        {"a copy", boost::make_shared<ArcPattern>(*a), 1},
        {"the centre moved by (0.00004, 0.00005)",
         boost::make_shared<ArcPattern>(Point2D(0.00004, 0.00005), 10, 0, MathEx::PI / 2), 1},
        {"the centre moved by (0.00006, 0.00005)",
         boost::make_shared<ArcPattern>(Point2D(0.00006, 0.00005), 10, 0, MathEx::PI / 2), 0},
        {"the radius 1e-12 larger", boost::make_shared<ArcPattern>(Point2D(0, 0), 10 + 1e-12, 0, MathEx::PI / 2), 0},
        {"the same arc reversed",
         boost::make_shared<ArcPattern>(Point2D(0, 0), Vector2D(0, 10), Vector2D(1, 1), 0, DIRECTION_CCW), 1},
        {"another sweep", boost::make_shared<ArcPattern>(Point2D(0, 0), 10, 0, MathEx::PI / 3), 0},
        {"a circle of the same centre", boost::make_shared<CirclePattern>(Point2D(0, 0), 10), 0},
        {"nothing", IPatternPtr(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(a->IsDuplicate(c.other), c.expected);
    }
    // IsSameShape answers 0 even for an exact copy, so it cannot stand in for IsDuplicate.
    EXPECT_EQ(a->IsSameShape(boost::make_shared<ArcPattern>(*a)), 0);
}

TEST(ArcPattern, Transform)
{
    // Keeps x and negates y. The end (0, 10) goes to (0, -10) while the start stays, so the sweep
    // has to change its sign or the arc would run the long way round or end elsewhere.
    Matrix2D mirrorX(1, 0, 0, 0, -1, 0, 0, 0, 1);
    ArcPatternPtr a = QuarterArc();
    a->Transform(mirrorX);
    ExpectPoint(a->GetStartPoint(), Point2D(10, 0));
    ExpectPoint(a->GetEndPoint(), Point2D(0, -10));
    EXPECT_NEAR(a->GetMoveAngle(), -MathEx::PI / 2, 1e-12);

    // Unlike a partial arc, a whole turn keeps its positive sweep when mirrored; only the centre
    // moves, from (1, 1) to (1, -1).
    ArcPattern full(Point2D(1, 1), 5, 0, 2 * MathEx::PI);
    full.Transform(mirrorX);
    EXPECT_EQ(full.GetFullCircle(), 1);
    EXPECT_EQ(full.GetMoveAngle(), 6.283185307179586);
    ExpectPoint(full.GetBasePoint(), Point2D(1, -1), 1e-12);

    // A plain move shifts the end from (0, 10) to (3, 14) and must not touch the sweep's sign.
    Matrix2D move;
    move.SetTransfer(Vector2D(3, 4));
    ArcPatternPtr b = QuarterArc();
    b->Transform(move);
    ExpectPoint(b->GetEndPoint(), Point2D(3, 14));
    EXPECT_NEAR(b->GetMoveAngle(), MathEx::PI / 2, 1e-12);
}

TEST(ArcPattern, MergeWith)
{
    ArcPatternPtr a = QuarterArc();
    // The second arc starts at (0, 10), exactly where the first one ends, so the two quarters join
    // into a half circle from 0 to pi.
    EXPECT_EQ(a->MergeWith(boost::make_shared<ArcPattern>(Point2D(0, 0), 10, MathEx::PI / 2, MathEx::PI / 2)), 1);
    ExpectPoint(a->GetStartPoint(), Point2D(10, 0));
    ExpectPoint(a->GetEndPoint(), Point2D(-10, 0));
    EXPECT_NEAR(a->GetMoveAngle(), MathEx::PI, 1e-9);
    // The merge leaves the cached element list empty, so it has to be filled again with
    // UpdateCache before elements of the longer arc can be read from it.
    EXPECT_TRUE(a->GetCacheData()->GetLineArc2DList()->empty());

    ArcPatternPtr b = QuarterArc();
    // Three refusals: a gap between pi/2 and pi, a centre 1 off, and another pattern type. Each
    // returns 0, and the arc's end must be where it was.
    EXPECT_EQ(b->MergeWith(boost::make_shared<ArcPattern>(Point2D(0, 0), 10, MathEx::PI, MathEx::PI / 2)), 0);
    EXPECT_EQ(b->MergeWith(boost::make_shared<ArcPattern>(Point2D(0, 1), 10, MathEx::PI / 2, MathEx::PI / 2)), 0);
    EXPECT_EQ(b->MergeWith(boost::make_shared<CirclePattern>(Point2D(0, 0), 10)), 0);
    ExpectPoint(b->GetEndPoint(), Point2D(0, 10), 1e-12);
}

TEST(ArcPattern, UpdateFromRestoresTheExactSweep)
{
    for (double sweep : {2 * MathEx::PI, -2 * MathEx::PI, MathEx::PI / 2}) {
        SCOPED_TRACE(sweep);
        ArcPatternPtr a = boost::make_shared<ArcPattern>(Point2D(1, 2), 5, 0.25, sweep);
        a->SetLayerName("cut");
        auto saved = boost::dynamic_pointer_cast<ArcPattern>(a->Clone());
        int64_t const id = a->GetID();
        // Switches to the other kind of sweep, whole to partial or partial to whole, so that
        // UpdateFrom has to restore the whole-turn flag as well as the angle.
        a->SetMoveAngle(sweep == MathEx::PI / 2 ? 2 * MathEx::PI : MathEx::PI / 2);
        a->SetBasePoint(Point2D(9, 9));
        a->UpdateFrom(saved);
        EXPECT_EQ(a->GetMoveAngle(), saved->GetMoveAngle());
        EXPECT_EQ(a->GetFullCircle(), saved->GetFullCircle());
        ExpectPoint(a->GetBasePoint(), Point2D(1, 2), 0);
        EXPECT_EQ(a->GetID(), id);
        EXPECT_EQ(a->GetLayerName(), "cut");
    }
}

TEST(ArcPattern, PropertyRows)
{
    // Supplies the translated text expected in row 0. It is a named local so that it lives as long
    // as the rows are being read.
    FakeTranslator translator({{GeometryText::Arc, "Bogen"}});
    ArcPattern a(Point2D(1, 2), 10, MathEx::PI / 2, -MathEx::PI / 4);
    DataProperty const rows = a.GetProperty();
    ASSERT_EQ(rows.Count(), 6);
    EXPECT_EQ(rows.GetItem(0).GetValue().ToText(), "Bogen");
    EXPECT_EQ(rows.GetItem(0).IsReadOnly(), 1);
    EXPECT_EQ(RowNames(a), (std::vector<int>{12109, 12110, 12106, 12107, 12108}));
    // In the order of rows 1 to 5, with angles in degrees: the constructor's pi/2 shows as 90 and
    // -pi/4 as -45. Row 0 is the read-only title, hence the i + 1 below.
    const double values[] = {1, 2, 10, 90, -45};
    for (int i = 0; i < 5; ++i) {
        DataPropItem const row = rows.GetItem(i + 1);
        EXPECT_EQ(row.GetCategoryName(), 12099);
        EXPECT_EQ(row.GetValue().vt(), VT_R8);
        EXPECT_EQ(row.GetFormat(), "%.4f");
        EXPECT_NEAR(row.GetValue().ToDouble(), values[i], 1e-9);
    }

    // The rows are applied one after another to the same arc. Centre (-3, 4), radius 2, start 0
    // and sweep 90 degrees give the start (-1, 4) and the end (-3, 6).
    SetRow(a, GeometryText::CenterX, -3);
    SetRow(a, GeometryText::CenterY, 4);
    SetRow(a, GeometryText::Radius, 2);
    SetRow(a, GeometryText::StartAngle, 0);
    SetRow(a, GeometryText::SweepAngle, 90);
    ExpectPoint(a.GetStartPoint(), Point2D(-1, 4));
    ExpectPoint(a.GetEndPoint(), Point2D(-3, 6));
    // 360 degrees turns into a flagged whole turn that reads back as the exact constant, and -360
    // keeps its sign.
    SetRow(a, GeometryText::SweepAngle, 360);
    EXPECT_EQ(a.GetFullCircle(), 1);
    EXPECT_EQ(a.GetMoveAngle(), 6.283185307179586);
    SetRow(a, GeometryText::SweepAngle, -360);
    EXPECT_EQ(a.GetMoveAngle(), -6.283185307179586);

    // Values are not validated, but nothing non-finite gets in.
    SetRow(a, GeometryText::Radius, -4);
    // A negative radius is accepted and reads back as its magnitude.
    EXPECT_NEAR(a.GetRadius(), 4, 1e-12);
    for (int name : {12109, 12110, 12106, 12107, 12108}) {
        SetRow(a, name, std::numeric_limits<double>::quiet_NaN());
        SetRow(a, name, std::numeric_limits<double>::infinity());
    }
    EXPECT_TRUE(ShapeRules::Finite(a.GetBasePoint()));
    EXPECT_TRUE(ShapeRules::Finite(a.GetBaseVector()));
    EXPECT_TRUE(ShapeRules::Finite(a.GetMidVector()));
    // Still the sweep from the -360 entry: neither NaN nor infinity replaced it.
    EXPECT_EQ(a.GetMoveAngle(), -6.283185307179586);
}

TEST(ArcPattern, ZeroRadiusExpandsToAFinitePoint)
{
    ArcPattern a(Point2D(2, 3), 0, 1, MathEx::PI);
    // Has to come first, because the list read next is the cached one.
    a.UpdateCache();
    LineArc2DList const& elems = *a.GetCacheData()->GetLineArc2DList();
    // The arc still yields one element although its start and end both fall on the centre, so
    // callers need not handle an empty list for radius 0.
    ASSERT_EQ(elems.size(), 1u);
    ExpectPoint(elems[0]->GetStartPoint(), Point2D(2, 3), 0);
    ExpectPoint(elems[0]->GetEndPoint(), Point2D(2, 3), 0);
    EXPECT_EQ(a.DistanceTo(Point2D(2, 3)), 0);
}

TEST(ArcPattern, EndsAndMiddleAtOnceAreThoseOfTheirGetters)
{
    // Bit for bit, on arcs either way round, whole turns, sweeps near zero and past a half
    // turn, far from the origin and after the ends were set.
    ArcPatternPtr const moved = boost::make_shared<ArcPattern>(Point2D(3, 4), 5, 0.3, 2.0);
    // Moving the start makes the arc recompute its centre and vectors, so its ends no longer
    // follow directly from the figures given to the constructor.
    moved->SetStartPoint(Point2D(8.0001, 4.0002));
    ArcPatternPtr const arcs[] = {
        QuarterArc(),
        boost::make_shared<ArcPattern>(Point2D(-7.5, 2.25), 3, 1.1, -MathEx::PI / 3),
        boost::make_shared<ArcPattern>(Point2D(1, 1), 2, 0.5, 2 * MathEx::PI),
        boost::make_shared<ArcPattern>(Point2D(1, 1), 2, 0.5, -2 * MathEx::PI),
        boost::make_shared<ArcPattern>(Point2D(0, 0), 1, -3.0, 1e-7),
        boost::make_shared<ArcPattern>(Point2D(0, 0), 4, 2.5, 4.5),
        boost::make_shared<ArcPattern>(Point2D(1.0e6, -3.0e5), 12.5, -0.7, -5.9),
        moved,
    };
    auto same = [](Point2D const& a, Point2D const& b) {
        // Compares the raw bytes, so 0.0 and -0.0 count as different. This relies on Point2D
        // holding nothing but its coordinates, without padding.
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    for (ArcPatternPtr const& arc : arcs) {
        Point2D s, e, m;
        arc->GetEndsAndMiddle(s, e, m);
        EXPECT_TRUE(same(s, arc->GetStartPoint()));
        EXPECT_TRUE(same(e, arc->GetEndPoint()));
        EXPECT_TRUE(same(m, arc->GetMiddlePoint()));
    }
}

namespace {

// The start angle and the sweep worked out from the arc's vectors and flags, the way every
// read computed them before the arc kept them.
void ArcPatternAnglesOfTheVectors(ArcPattern const& arc, double& start, double& sweep)
{
    Vector2D const b = arc.GetBaseVector(), m = arc.GetMidVector();
    start = std::atan2(b.Y(), b.X());
    // The flag is asked before the mid vector. A whole turn yields a literal constant, not a
    // computed angle, which is what lets the bits agree.
    if (arc.GetFullCircle())
        sweep = arc.GetFullCircleDirection() == DIRECTION_CCW ? 6.283185307179586 : -6.283185307179586;
    else
        sweep = SeededArcSteps::SweepOfVectors(start, m);
}

bool ArcPatternSameBits(double a, double b)
{
    // Stricter than ==, as the two zeros differ, but any two NaNs match whatever their bits.
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

::testing::AssertionResult ArcPatternAnglesAsTheVectorsGive(ArcPattern const& arc, char const* after)
{
    double start = 0, sweep = 0;
    ArcPatternAnglesOfTheVectors(arc, start, sweep);
    // The end angle is checked against the plain sum of the two, without reduction to a single
    // turn.
    if (ArcPatternSameBits(arc.GetStartAngle(), start) && ArcPatternSameBits(arc.GetMoveAngle(), sweep) &&
        ArcPatternSameBits(arc.GetEndAngle(), start + sweep))
        return ::testing::AssertionSuccess();
    char text[300];
    // %a prints hexadecimal floating point, which shows a difference in the last bit that decimal
    // output could round away.
    std::snprintf(text, sizeof text, "after %s: start %a sweep %a, the vectors give %a %a", after,
                  arc.GetStartAngle(), arc.GetMoveAngle(), start, sweep);
    return ::testing::AssertionFailure() << text;
}

} // namespace

// The arc keeps its start angle and sweep: after every way of changing it they are the very
// values its vectors and flags give, bit for bit. Seeded arcs (whole turns, 3pi, 4pi and
// near-whole turns among them) through random runs of every mutator, copies, clones and
// refused (non-finite) input.
TEST(ArcPattern, KeptAnglesAreTheOnesItsVectorsGive)
{
    double const Pi = MathEx::PI, nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(ArcPatternAnglesAsTheVectorsGive(ArcPattern(), "default"));
    EXPECT_TRUE(ArcPatternAnglesAsTheVectorsGive(ArcPattern(7, Point2D(1, 2), 3, 0.5, -2 * Pi), "the loader's"));
    EXPECT_TRUE(ArcPatternAnglesAsTheVectorsGive(
        ArcPattern(Point2D(1, 2), Vector2D(0, -3), Vector2D(nan, 1), 0, DIRECTION_CW), "vectors, a mid refused"));
    EXPECT_TRUE(ArcPatternAnglesAsTheVectorsGive(ArcPattern(Point2D(1, 2), nan, 0.5, nan), "refused figures"));

    // A fixed seed, so a failing arc and step come up again when the same build is rerun. Adding
    // or removing a draw shifts all the draws after it.
    SeededArcSteps d(1641);
    std::uniform_int_distribution<int> step(0, 18);
    // Indexed by the step number, so the order must match the cases of the switch; the last name
    // belongs to the default case, step 18.
    char const* const names[] = {"a rigid motion", "a mirror",       "a stretch",       "SetStartPoint",
                                 "SetEndPoint",    "SetStartAngle",  "SetMoveAngle",    "SetRadius",
                                 "SetBasePoint",   "SetBaseVector",  "Reset",           "UpdateFrom",
                                 "a copy",         "an assignment",  "Clone",           "MergeWith",
                                 "a property row", "refused figures", "the vectors' constructor"};
    for (int i = 0; i < 2000; ++i) {
        // Each eighth arc takes a special sweep: i = 0 uses entry 0, i = 8 entry 1, i = 56 entry
        // 7, and i = 64 starts again at 0.
        double const s = i % 8 == 0 ? d.specialSweeps[(i / 8) % 8] : d.sweep(d.rng);
        ArcPattern arc(Point2D(d.place(d.rng), d.place(d.rng)), d.radius(d.rng), d.angle(d.rng), s);
        ASSERT_TRUE(ArcPatternAnglesAsTheVectorsGive(arc, "construction"));
        // The steps act on the same arc, so a stale angle left by one can surface in a later one.
        // A radius outside the range tested at the end of the loop, 0 included, ends this arc's
        // run after its check.
        for (int k = 0; k < 12; ++k) {
            int const what = step(d.rng);
            double const someSweep = d.unit(d.rng) < 0.25 ? d.specialSweeps[k % 8] : d.sweep(d.rng);
            switch (what) {
            case 0:
            case 1:
            case 2:
                arc.Transform(d.Motion(what));
                break;
            case 3:
                arc.SetStartPoint(arc.GetStartPoint() + Vector2D(d.nudge(d.rng), d.nudge(d.rng)));
                break;
            case 4:
                arc.SetEndPoint(arc.GetEndPoint() + Vector2D(d.nudge(d.rng), d.nudge(d.rng)));
                break;
            case 5:
                arc.SetStartAngle(d.angle(d.rng));
                break;
            case 6:
                arc.SetMoveAngle(someSweep);
                break;
            case 7:
                // About one draw in ten sets radius 0, where the base vector has no direction of
                // its own.
                arc.SetRadius(d.unit(d.rng) < 0.1 ? 0.0 : d.radius(d.rng));
                break;
            case 8:
                arc.SetBasePoint(Point2D(d.place(d.rng), d.place(d.rng)));
                break;
            case 9:
                arc.SetBaseVector(Vector2D(d.place(d.rng), d.place(d.rng)));
                break;
            case 10:
                arc.Reset(Point2D(d.place(d.rng), d.place(d.rng)), d.radius(d.rng), d.angle(d.rng), someSweep);
                break;
            case 11:
                arc.UpdateFrom(boost::make_shared<ArcPattern>(Point2D(d.place(d.rng), d.place(d.rng)), d.radius(d.rng),
                                                              d.angle(d.rng), someSweep));
                break;
            case 12:
                arc = ArcPattern(arc);
                break;
            case 13: {
                // Starts as a different arc, so the assignment has to overwrite its kept angles as
                // well as its vectors.
                ArcPattern other(Point2D(1, 2), 3, 0.5, 1);
                other = arc;
                arc = other;
                break;
            }
            case 14:
                arc = *boost::dynamic_pointer_cast<ArcPattern>(arc.Clone());
                break;
            case 15: {
                double const t = d.unit(d.rng);
                // Same centre and radius, starting at a fraction t of this arc's sweep: from start
                // 0 and sweep 1, t = 0.5 starts at 0.5. The result is ignored, because the angles
                // must agree whether or not the merge happens.
                arc.MergeWith(boost::make_shared<ArcPattern>(arc.GetBasePoint(), arc.GetRadius(),
                                                             arc.GetStartAngle() + arc.GetMoveAngle() * t, 0.7));
                break;
            }
            case 16: {
                int const rows[] = {GeometryText::Radius, GeometryText::StartAngle, GeometryText::SweepAngle};
                // The rows take degrees, so the sweep is converted from radians; the other two
                // rows get a scaled random figure.
                SetRow(arc, rows[k % 3], k % 3 == 2 ? someSweep * 180 / Pi : d.angle(d.rng) * 20);
                break;
            }
            case 17:
                if (k % 3 == 0)
                    arc.Reset(arc.GetBasePoint(), d.radius(d.rng), d.angle(d.rng), nan);
                else if (k % 3 == 1)
                    arc.Reset(arc.GetBasePoint(), nan, d.angle(d.rng), someSweep);
                else
                    arc.Reset(arc.GetBasePoint(), d.radius(d.rng), nan, someSweep);
                // Checked here as well as after the switch, since the setters that follow could
                // hide a mismatch left by Reset.
                ASSERT_TRUE(ArcPatternAnglesAsTheVectorsGive(arc, "Reset of refused figures"));
                arc.SetMoveAngle(nan);
                arc.SetStartAngle(nan);
                arc.SetBaseVector(Vector2D(nan, 1));
                break;
            default: {
                double const a = d.angle(d.rng);
                // The mid vector gets a random length, unrelated to the radius. The arc is a whole
                // turn when k is a multiple of 3 and gets DIRECTION_CW when k is odd, so k = 3
                // gives a clockwise whole turn and k = 1 a partial arc with that direction stored.
                arc = ArcPattern(arc.GetBasePoint(), arc.GetBaseVector(),
                                 Vector2D(std::cos(a), std::sin(a)) * (d.unit(d.rng) + 0.1), k % 3 == 0,
                                 k % 2 ? DIRECTION_CW : DIRECTION_CCW);
                break;
            }
            }
            ASSERT_TRUE(ArcPatternAnglesAsTheVectorsGive(arc, names[what])) << "arc " << i << ", step " << k;
            // An end moved on an arc of next to no sweep can throw the centre out of reach.
            if (!(arc.GetRadius() > 1e-9 && arc.GetRadius() < 1e9))
                break;
        }
    }
}
