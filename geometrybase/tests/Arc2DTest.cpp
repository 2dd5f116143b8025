/*
 * Checks Arc2D in two ways: small arcs against values worked out by hand, and seeded arcs against
 * a second computation of the same result. Most hand-worked cases use a quarter of radius 10 about
 * the origin, so percents, lengths and points can be followed in the head. The box tests rebuild
 * the bounds with separate range tests, and the kept-angle tests rebuild start and sweep from the
 * arc's vectors and circle flags; both compare bit patterns, so a change in rounding fails as
 * surely as a wrong formula. Random engines have fixed seeds, and the step and arc numbers in some
 * messages lead back to a failing case.
 */
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Point2DList.h"
#include "geometrybase/tests/GeomFixtures.h"
#include "geometrybase/tests/SeededArcSteps.h"

#include "utility/MathEx.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

using namespace Quorvant;
using Quorvant::Testing::Pi;
using Quorvant::Testing::CentredArc;
using Quorvant::Testing::ExpectPt;

TEST(Arc2D, QuarterArc)
{
    auto a = CentredArc(10, 0, Pi / 2);
    ExpectPt(a->GetStartPoint(), 10, 0, "start");
    ExpectPt(a->GetEndPoint(), 0, 10, "end");
    EXPECT_DOUBLE_EQ(a->GetSweepAngle(), Pi / 2);
    EXPECT_DOUBLE_EQ(a->GetArcLen(), 5 * Pi);
    EXPECT_DOUBLE_EQ(a->GetChordLen(), 10 * std::sqrt(2.0));
    ExpectPt(a->GetMiddlePoint(), 5 * std::sqrt(2.0), 5 * std::sqrt(2.0), "middle");
    // The point lies on the circle but a quarter turn before the start, so being at the right
    // radius is not enough: -1 means no percent, and callers must test for it before using the
    // value.
    EXPECT_EQ(a->GetPercentByPoint(Point2D(0, -10)), -1);
    EXPECT_EQ(a->IsCircle(), 0);
    EXPECT_DOUBLE_EQ(a->GetArcAngle(), -Pi / 8);
    EXPECT_EQ(a->LikeLine(), 0);
    EXPECT_EQ(CentredArc(10, 0, 3e-9)->LikeLine(), 1);
    // The area is that between arc and chord: r*r/2 * (sweep - sin(sweep)) = 50 * (Pi/2 - 1),
    // about 28.54. The next check runs the same stretch clockwise and gets the negative, so sums
    // over an outline can add arcs of both directions.
    EXPECT_DOUBLE_EQ(a->GetArcArea(), (Pi / 4 - 0.5) * 100);
    EXPECT_DOUBLE_EQ(CentredArc(10, Pi / 2, -Pi / 2)->GetArcArea(), -(Pi / 4 - 0.5) * 100);
    // 5e-5 off the circle inside the range has a percent; 2e-4 off it has none
    EXPECT_NEAR(a->GetPercentByPoint(Point2D(10.00005 * std::cos(0.5), 10.00005 * std::sin(0.5))), 1 / Pi, 1e-12);
    EXPECT_EQ(a->GetPercentByPoint(Point2D(10.0002 * std::cos(0.5), 10.0002 * std::sin(0.5))), -1);
    EXPECT_DOUBLE_EQ(a->Distance(Point2D(0, 0)), 10);
    EXPECT_DOUBLE_EQ(a->Distance(Point2D(20, 20) * (1 / std::sqrt(2.0))), 10);
    // This point is at angle -16.7 degrees, outside the sweep, so the distance is measured to the
    // nearer end (10, 0) and is 3. Measured to the full circle it would be about 0.44.
    EXPECT_DOUBLE_EQ(a->Distance(Point2D(10, -3)), 3);
    ExpectPt(a->GetClosestPt(Point2D(0, 0)), 10, 0, "closest of the centre is the start");
    // Both ends are sqrt(122) away from (-1, -1). Code that needs the other end on a tie has to
    // choose it itself.
    ExpectPt(a->GetClosestPt(Point2D(-1, -1)), 10, 0, "closest outside the range, a tie goes to the start");
    ExpectPt(a->GetClosestPt(Point2D(3, 4)), 6, 8, "closest inside the range");
}

TEST(Arc2D, SweepsAndCircles)
{
    struct Case {
        const char* what;
        double sweep;
        int circle;
        int direction;
        double reported;
    };
    // A sweep within a tiny distance of a whole turn becomes exactly a whole turn: 2pi - 5e-10
    // must read back as 2pi to 1e-12, which the unrounded value would miss. Larger sweeps lose
    // whole turns instead, so 3pi reads as pi and 4pi as 0, and neither counts as a circle.
    const Case cases[] = {
        {"2pi", 2 * Pi, 1, 1, 2 * Pi},
        {"-2pi", -2 * Pi, 1, 0, -2 * Pi},
        {"2pi - 5e-10", 2 * Pi - 5e-10, 1, 1, 2 * Pi},
        {"3pi is a half circle", 3 * Pi, 0, 1, Pi},
        {"4pi is nothing", 4 * Pi, 0, 1, 0},
        {"-pi/2", -Pi / 2, 0, 0, -Pi / 2},
    };
    for (const Case& c : cases) {
        auto a = CentredArc(3, 0.5, c.sweep);
        EXPECT_EQ(a->IsCircle(), c.circle) << c.what;
        EXPECT_EQ(a->GetCircleDirection(), c.direction) << c.what;
        EXPECT_NEAR(a->GetSweepAngle(), c.reported, 1e-12) << c.what;
    }
    auto circle = CentredArc(3, 0.5, 2 * Pi);
    ExpectPt(circle->GetEndPoint(), circle->GetStartPoint().X(), circle->GetStartPoint().Y(), "ends coincide", 1e-12);
    // Start and end are one point here, so both 0 and 1 would fit; the start's percent wins.
    EXPECT_EQ(circle->GetPercentByPoint(circle->GetStartPoint()), 0);
    auto cw = CentredArc(3, 0.5, -2 * Pi);
    cw->Reverse();
    // Reversing a whole circle changes its direction and lands on exactly 2pi, hence the
    // comparison without a tolerance.
    EXPECT_EQ(cw->GetSweepAngle(), 2 * Pi);
    // A new radius has to keep the whole-circle state as well as scale the vectors, or the arc
    // would come back with a sweep other than a full turn.
    circle->SetRadius(5);
    EXPECT_EQ(circle->IsCircle(), 1);
    EXPECT_DOUBLE_EQ(circle->GetRadius(), 5);
    EXPECT_NEAR(circle->GetStartPoint().DistanceTo(Point2D(0, 0)), 5, 1e-12);
}

TEST(Arc2D, ReverseAndTransform)
{
    auto a = CentredArc(10, 0, Pi / 2);
    a->Reverse();
    ExpectPt(a->GetStartPoint(), 0, 10, "reversed start");
    ExpectPt(a->GetEndPoint(), 10, 0, "reversed end");
    EXPECT_NEAR(a->GetSweepAngle(), -Pi / 2, 1e-12);

    // This matrix negates y. A mirror turns a counter-clockwise quarter into a clockwise one, so
    // the sweep changes sign and the end (0, 10) goes to (0, -10).
    Matrix2D mirror(1, 0, 0, 0, -1, 0, 0, 0, 1);
    auto b = CentredArc(10, 0, Pi / 2);
    b->Transform(mirror);
    EXPECT_NEAR(b->GetSweepAngle(), -Pi / 2, 1e-12);
    ExpectPt(b->GetEndPoint(), 0, -10, "mirrored end");
    auto circle = CentredArc(10, 0, 2 * Pi);
    circle->Transform(mirror);
    // Unlike the quarter above, a whole circle keeps its direction through a mirror. Code that
    // relies on a mirror flipping the sign of the sweep must treat circles apart.
    EXPECT_EQ(circle->GetSweepAngle(), 2 * Pi);

    auto c = CentredArc(2, 0, Pi);
    Matrix2D move;
    move.SetRotate(Pi / 2);
    // The move is added after the rotation: the start (2, 0) first turns to (0, 2), then shifts to
    // (5, 7). In the other order the centre would itself be turned about the origin and end at
    // (-5, 5).
    move.Transfer(Vector2D(5, 5));
    c->Transform(move);
    ExpectPt(c->GetCenterPoint(), 5, 5, "moved centre");
    ExpectPt(c->GetStartPoint(), 5, 7, "moved start");
    EXPECT_NEAR(c->GetSweepAngle(), Pi, 1e-12);
}

TEST(Arc2D, Measures)
{
    EXPECT_NEAR(CentredArc(4, 0, Pi)->GetBowHeight(), 4, 1e-12);
    // The height is r * (1 - cos(sweep / 2)). For 1.5 Pi the cosine is -1/sqrt(2), so the bow is
    // taller than the radius, about 6.83. The sign of the sweep makes no difference, as the next
    // line shows.
    EXPECT_NEAR(CentredArc(4, 0, 1.5 * Pi)->GetBowHeight(), 4 + 4 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(CentredArc(4, 0, -1.5 * Pi)->GetBowHeight(), 4 + 4 / std::sqrt(2.0), 1e-12);
    // A chord over the angle t strays from the arc by about r*t*t/8, so a tolerance of 0.1 on
    // radius 10 allows t = sqrt(0.08), about 0.283. The quarter holds 5.55 such steps, which gives
    // 5 + 1 = 6 lines.
    EXPECT_EQ(CentredArc(10, 0, Pi / 2)->ExplodeLineNum(0.1), static_cast<int>(std::floor((Pi / 2) / std::sqrt(0.08))) + 1);

    // the box takes in the axis extremes the arc passes
    Rect2D box = CentredArc(10, -Pi / 4, Pi / 2 + Pi / 4)->GetRectBox();
    // The arc runs from -45 to 90 degrees. It passes angle 0, so the right side is the full radius
    // although neither end is there, while the bottom comes from the start, at about -7.07.
    EXPECT_NEAR(box.GetXMin(), 0, 1e-9);
    EXPECT_NEAR(box.GetXMax(), 10, 1e-9);
    EXPECT_NEAR(box.GetYMin(), -10 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(box.GetYMax(), 10, 1e-9);
    // From 22.5 to 67.5 degrees no axis is passed, so the two ends alone set the box: the start
    // gives the right and bottom sides, the end gives the left and top.
    Rect2D none = CentredArc(10, Pi / 8, Pi / 4)->GetRectBox();
    EXPECT_NEAR(none.GetXMin(), 10 * std::cos(3 * Pi / 8), 1e-9);
    EXPECT_NEAR(none.GetXMax(), 10 * std::cos(Pi / 8), 1e-9);
    EXPECT_NEAR(none.GetYMin(), 10 * std::sin(Pi / 8), 1e-9);
    EXPECT_NEAR(none.GetYMax(), 10 * std::sin(3 * Pi / 8), 1e-9);
}

namespace {

// The box as Arc2D::GetRectBox computed it before the angles and the sweep's range test were
// found once: kept here as the reference the shared sums must match bit for bit.
Rect2D ArcBoxBefore(Arc2D const& arc)
{
    double alpha = arc.GetStartAngle(), s = arc.GetSweepAngle(), r = arc.GetRadius();
    Point2D const& c = arc.GetCenterPoint();
    double xS = c.X() + r * std::cos(alpha), xE = c.X() + r * std::cos(alpha + s);
    double yS = c.Y() + r * std::sin(alpha), yE = c.Y() + r * std::sin(alpha + s);
    // The range test is widened by 1e-4, so an end that stops just short of an axis still takes
    // the full radius there. A quarter from 0 with sweep Pi/2 - 5e-5 gets c.Y() + r as its top,
    // not the slightly lower y of its end.
    auto passes = [&](double a) { return MathEx::CheckAngleRange(a, alpha, s, 1e-4) != 0; };
    double yMax = passes(MathEx::PI / 2) ? c.Y() + r : std::max(yS, yE);
    double xMin = passes(MathEx::PI) ? c.X() - r : std::min(xS, xE);
    double yMin = passes(-MathEx::PI / 2) ? c.Y() - r : std::min(yS, yE);
    double xMax = passes(0) ? c.X() + r : std::max(xS, xE);
    // The constructor takes both x bounds before both y bounds; passing them as two corners would
    // mix the axes without a compile error.
    return Rect2D(xMin, xMax, yMin, yMax);
}

bool ArcBoxSameBits(double a, double b)
{
    // Comparing the bits tells 0.0 from -0.0, which == would accept, and lets a NaN equal an
    // identical NaN, which == would refuse.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

::testing::AssertionResult ArcBoxAsBefore(Arc2D const& arc)
{
    Rect2D const now = arc.GetRectBox(), before = ArcBoxBefore(arc);
    if (ArcBoxSameBits(now.GetXMin(), before.GetXMin()) && ArcBoxSameBits(now.GetXMax(), before.GetXMax()) &&
        ArcBoxSameBits(now.GetYMin(), before.GetYMin()) && ArcBoxSameBits(now.GetYMax(), before.GetYMax()))
        return ::testing::AssertionSuccess();
    char text[400];
    // The %a format writes doubles in hexadecimal without losing a bit, so two bounds that differ
    // in the last place also look different in the message. The ten values take at most about 24
    // characters each, which leaves room in the buffer for the words.
    std::snprintf(text, sizeof text, "start %a sweep %a: box %a %a %a %a, before %a %a %a %a", arc.GetStartAngle(),
                  arc.GetSweepAngle(), now.GetXMin(), now.GetXMax(), now.GetYMin(), now.GetYMax(), before.GetXMin(),
                  before.GetXMax(), before.GetYMin(), before.GetYMax());
    return ::testing::AssertionFailure() << text;
}

} // namespace

// The box reads each axis extreme the arc passes at 1e-4 as four CheckAngleRange calls did;
// the ends and the angles are now found once. Starts and ends on the axes, within and just
// beyond the tolerance of them, sweeps near 0 and near whole turns of either sign, whole
// circles, arcs built from their vectors, and seeded arcs anywhere.
TEST(Arc2D, BoxIsTheOneOfFourAngleRangeTests)
{
    // The offsets crowd around the tolerance of 1e-4: 9.99e-5 is just inside, 1.0001e-4 just
    // outside, and the smallest ones test rounding at the axis itself.
    std::vector<double> const nearAxis = {0, 1e-12, 5e-5, 9.99e-5, 1e-4, 1.0001e-4, 2e-4, 1e-3};
    std::vector<double> starts, sweeps;
    // Nine multiples of a quarter turn, eight offsets and two signs make 144 starts, from -2pi to
    // 2pi. The zero offset appears twice, which costs time but changes nothing.
    for (int k = -4; k <= 4; ++k)
        for (double e : nearAxis) {
            starts.push_back(k * Pi / 2 + e);
            starts.push_back(k * Pi / 2 - e);
        }
    for (int k = -4; k <= 4; ++k)
        for (double e : nearAxis) {
            sweeps.push_back(k * Pi / 2 + e);
            sweeps.push_back(k * Pi / 2 - e);
        }
    // Sweeps 5e-5 short of a whole turn leave a gap narrower than the tolerance, so an axis inside
    // the gap can be reached from both ends at once.
    sweeps.insert(sweeps.end(), {1e-9, -1e-9, 0.3, -0.3, 2 * Pi - 1e-9, -2 * Pi + 1e-9, 2 * Pi - 5e-5, -2 * Pi + 5e-5});
    // With 144 starts, 152 sweeps and two centres this runs 43776 arcs. The centre away from the
    // origin matters because adding it rounds each bound, so a changed order of sums shows there
    // even when it agrees about the origin.
    for (double start : starts)
        for (double sweep : sweeps)
            for (Point2D const c : {Point2D(0, 0), Point2D(-1234.5, 678.25)})
                EXPECT_TRUE(ArcBoxAsBefore(Arc2D(c, 7.5, start, sweep)));

    // Mid vectors set directly: the sweep comes from them as a drawing's arcs give it.
    for (double start : starts)
        for (double half : {1e-5, 0.25, Pi / 4, Pi / 2 - 3e-5, Pi / 2 + 3e-5, 3.0, -1e-5, -Pi / 4, -3.0}) {
            Arc2D arc(Point2D(10, -20), 3, start, 0.5);
            // The middle vector points to half the sweep, so half = Pi/4 stands for a quarter
            // turn, and Pi/2 - 3e-5 and Pi/2 + 3e-5 stand for sweeps 6e-5 to either side of a half
            // turn. The 0.5 given to the constructor is replaced.
            Vector2D mid(std::cos(start + half), std::sin(start + half));
            arc.SetMidVector(mid);
            arc.UpdateCache();
            EXPECT_TRUE(ArcBoxAsBefore(arc));
        }

    std::mt19937_64 rng(164);
    std::uniform_real_distribution<double> angle(-4 * Pi, 4 * Pi), sweep(-2 * Pi, 2 * Pi), place(-1e4, 1e4),
        radius(1e-3, 1e3), tiny(-2e-4, 2e-4);
    std::uniform_int_distribution<int> quarter(-8, 8);
    for (int i = 0; i < 100000; ++i) {
        Point2D const c(place(rng), place(rng));
        // Every other arc starts or ends within 2e-4 of an axis.
        double const start = i % 2 ? angle(rng) : quarter(rng) * Pi / 2 + tiny(rng);
        // Subtracting the start makes the end, not the sweep, fall near an axis: with start 0.5,
        // one quarter and an offset of 1e-4 the sweep is about 1.0709 and the end is Pi/2 + 1e-4.
        // Even i put the start near an axis instead, and i % 4 == 3 leaves both free.
        double const s = i % 4 == 1 ? quarter(rng) * Pi / 2 + tiny(rng) - start : sweep(rng);
        Arc2D const arc(c, radius(rng), start, s);
        EXPECT_TRUE(ArcBoxAsBefore(arc));
    }
}

TEST(Arc2D, MoveForward)
{
    auto a = CentredArc(10, 0, Pi / 2);
    Point2D mid = a->GetPointByPercent(0.5);
    // Distances are lengths along the arc. From the middle only 10 * Pi/4, about 7.85, is left on
    // either side, so a move of 100 stops at the end instead of running on round the circle.
    ExpectPt(a->MoveForward(mid, 100), 0, 10, "past the end");
    ExpectPt(a->MoveForward(mid, -100), 10, 0, "past the start");
    Point2D step = a->MoveForward(a->GetStartPoint(), 10 * Pi / 4);
    ExpectPt(step, mid.X(), mid.Y(), "an eighth forward");
    auto cw = CentredArc(10, Pi / 2, -Pi / 2);
    // Forward follows the arc's own direction: this arc starts at the top and runs clockwise, so
    // the same positive length leads down to the same middle point.
    ExpectPt(cw->MoveForward(cw->GetStartPoint(), 10 * Pi / 4), mid.X(), mid.Y(), "clockwise forward");

    auto circle = CentredArc(10, 0, 2 * Pi);
    Point2D p = circle->GetPointByPercent(0.25);
    // The move is one unit longer than the circumference, yet the point returned is p itself and
    // not the point one unit on. Callers that want wrapping must reduce the length first.
    ExpectPt(circle->MoveForward(p, 2 * Pi * 10 + 1), p.X(), p.Y(), "a full turn or more returns p");
    ExpectPt(circle->MoveForward(p, 10 * Pi / 2), -10, 0, "a quarter turn", 1e-9);
    // The angle is measured in the circle's direction from the first point to the second. From the
    // top on to the start that is three quarters of a turn, not the shorter quarter back.
    EXPECT_DOUBLE_EQ(circle->GetMoveAngleByPt(p, circle->GetStartPoint()), 2 * Pi - Pi / 2);
}

// Cuts are given as fractions of the arc's length, here 5 * Pi or about 15.7. A cut at 5e-6 would
// therefore leave a first piece of about 7.85e-5, which falls under the 1e-4 limit, so two pieces
// remain from two cuts.
TEST(Arc2D, SubArcs)
{
    auto a = CentredArc(10, 0, Pi / 2);
    boost::shared_ptr<Arc2DList> halves = a->CutArcWithPercent({0.5});
    ASSERT_EQ(halves->size(), 2u);
    for (auto const& h : *halves)
        EXPECT_NEAR(h->GetSweepAngle(), Pi / 4, 1e-12);
    ExpectPt((*halves)[1]->GetEndPoint(), 0, 10, "second piece ends at the end");
    boost::shared_ptr<Arc2DList> same = a->CutArcWithPercent({});
    ASSERT_EQ(same->size(), 1u);
    // With no cuts the list holds the arc itself and not a copy, so changing that piece changes
    // the source arc too.
    EXPECT_EQ(same->front().get(), a.get());
    // pieces of length 1e-4 or less are dropped
    EXPECT_EQ(a->CutArcWithPercent({5e-6, 0.5})->size(), 2u);

    EXPECT_NEAR(a->GetStartSegment(0.25)->GetSweepAngle(), Pi / 8, 1e-12);
    // The argument is where the end segment begins, not how much it covers: 0.25 leaves the last
    // three quarters of Pi/2, which is 3*Pi/8.
    auto end = a->GetEndSegment(0.25);
    EXPECT_NEAR(end->GetSweepAngle(), 3 * Pi / 8, 1e-12);
    ExpectPt(end->GetEndPoint(), 0, 10, "end segment");
    EXPECT_NEAR(a->GetPercentSegment(0.25, 0.75)->GetSweepAngle(), Pi / 4, 1e-12);
}

// Seeded: ends on the radius, percent round trips, Reverse twice and rigid motions undone.
TEST(Arc2D, RandomArcProperties)
{
    std::mt19937_64 gen(7331);
    std::uniform_real_distribution<double> coord(-100, 100), radius(0.01, 50), angle(-Pi, Pi), sweep(-1.99 * Pi, 1.99 * Pi),
        t(1e-3, 1 - 1e-3);
    for (int i = 0; i < 300; ++i) {
        double s = sweep(gen);
        // Very small sweeps are left out before the other values are drawn, so somewhat fewer than
        // 300 arcs may be checked.
        if (std::fabs(s) < 0.01)
            continue;
        Arc2D a(Point2D(coord(gen), coord(gen)), radius(gen), angle(gen), s);
        double r = a.GetRadius();
        EXPECT_NEAR(a.GetStartPoint().DistanceTo(a.GetCenterPoint()), r, 1e-12 * std::max(1.0, r + 100));
        EXPECT_NEAR(a.GetEndPoint().DistanceTo(a.GetCenterPoint()), r, 1e-12 * std::max(1.0, r + 100));
        double tt = t(gen);
        // The round trip is checked only if the point is more than 2e-4 of arc length from both
        // ends. An arc 0.01 long with tt = 0.01 puts its point 1e-4 from the start, and is passed
        // over.
        if (a.GetArcLen() * std::min(tt, 1 - tt) > 2e-4) {
            EXPECT_NEAR(a.GetPercentByPoint(a.GetPointByPercent(tt)), tt, 1e-9);
        }

        Arc2D b(a);
        b.Reverse();
        b.Reverse();
        ExpectPt(b.GetStartPoint(), a.GetStartPoint().X(), a.GetStartPoint().Y(), "reverse twice", 1e-9);
        ExpectPt(b.GetEndPoint(), a.GetEndPoint().X(), a.GetEndPoint().Y(), "reverse twice", 1e-9);
        EXPECT_NEAR(b.GetSweepAngle(), a.GetSweepAngle(), 1e-9);

        Matrix2D m;
        m.SetRotateBy(Point2D(coord(gen), coord(gen)), angle(gen));
        m.Transfer(Vector2D(coord(gen), coord(gen)));
        Matrix2D inv(m);
        // The inverse is taken from a copy because m is still needed, and it must be applied after
        // m to bring the shapes back.
        inv.Inverse();
        Arc2D c(a);
        c.Transform(m);
        EXPECT_NEAR(c.GetEndPoint().DistanceTo(c.GetCenterPoint()), r, 1e-9 * std::max(1.0, r));
        c.Transform(inv);
        ExpectPt(c.GetStartPoint(), a.GetStartPoint().X(), a.GetStartPoint().Y(), "rigid motion undone", 1e-8);
        ExpectPt(c.GetEndPoint(), a.GetEndPoint().X(), a.GetEndPoint().Y(), "rigid motion undone", 1e-8);
        // A line goes through the same two matrices, so an error in the matrices themselves shows
        // here too and can be told from one in the arc's own transform.
        Line2D l(a.GetStartPoint(), a.GetEndPoint());
        l.Transform(m);
        l.Transform(inv);
        ExpectPt(l.GetEndPoint(), a.GetEndPoint().X(), a.GetEndPoint().Y(), "line motion undone", 1e-8);
    }
}

// A transform that is not a similarity gives the circular arc of the transformed start and
// middle vectors: the radius is the image of the start vector's length, and both ends stay
// on it.
TEST(Arc2D, TransformThatIsNoSimilarity)
{
    auto a = CentredArc(10, 0, Pi / 2);
    a->Transform(Matrix2D(2, 0, 0, 0, 1, 0, 1, 1, 1)); // x doubled, then moved by (1, 1)
    ExpectPt(a->GetCenterPoint(), 1, 1, "centre");
    // The start vector (10, 0) becomes (20, 0) and sets the radius. The middle vector's image is
    // only about 15.8 long, so just its direction counts.
    EXPECT_NEAR(a->GetRadius(), 20, 1e-12);
    ExpectPt(a->GetStartPoint(), 21, 1, "start");
    // the middle vector (10 sqrt2, 5 sqrt2) halves the sweep; the end mirrors the start in it
    EXPECT_NEAR(a->GetSweepAngle(), 2 * std::atan(0.5), 1e-12);
    // Twice atan(0.5) has cosine 0.6 and sine 0.8, so the end is (12, 16) from the centre. It is
    // not the image of the old end, which would be (1, 11): joined shapes can come apart under
    // such a transform.
    ExpectPt(a->GetEndPoint(), 13, 17, "end");
    EXPECT_NEAR(a->GetEndPoint().DistanceTo(a->GetCenterPoint()), 20, 1e-12);
}

namespace {

// The start angle and the sweep worked out from the arc's vectors and flags, the way every
// read computed them before the arc kept them.
void ArcAnglesOfTheVectors(Arc2D const& arc, double& base, double& sweep)
{
    base = std::atan2(arc.GetBaseVector().Y(), arc.GetBaseVector().X());
    // For a whole circle the sign of the sweep comes from the direction flag and not from the
    // vectors. Flag 1 gives 2pi, 0 gives -2pi, and other values give 0.
    if (arc.IsCircle()) {
        int const dir = arc.GetCircleDirection();
        sweep = dir == 1 ? MathEx::TWO_PI : (dir == 0 ? -MathEx::TWO_PI : 0.0);
        return;
    }
    sweep = Quorvant::Testing::SeededArcSteps::SweepOfVectors(base, arc.GetMidVector());
}

bool ArcAngleSame(double a, double b)
{
    // NaNs with different bits still count as the same, since an arc without usable numbers should
    // not fail for the particular NaN it holds.
    return ArcBoxSameBits(a, b) || (std::isnan(a) && std::isnan(b));
}

::testing::AssertionResult ArcAnglesAsTheVectorsGive(Arc2D const& arc, char const* after)
{
    double base = 0, sweep = 0, bothBase = 0, bothSweep = 0;
    ArcAnglesOfTheVectors(arc, base, sweep);
    // Start and sweep can be read one by one or together, and the start under two names. All these
    // readings must agree, so a path that misses an update is caught.
    arc.GetBaseAndSweepAngle(bothBase, bothSweep);
    if (ArcAngleSame(arc.GetBaseAngle(), base) && ArcAngleSame(arc.GetStartAngle(), base) &&
        ArcAngleSame(arc.GetSweepAngle(), sweep) && ArcAngleSame(bothBase, base) && ArcAngleSame(bothSweep, sweep))
        return ::testing::AssertionSuccess();
    char text[300];
    std::snprintf(text, sizeof text, "after %s: start %a sweep %a, the vectors give %a %a", after, arc.GetBaseAngle(),
                  arc.GetSweepAngle(), base, sweep);
    return ::testing::AssertionFailure() << text;
}

} // namespace

// The arc keeps its start angle and sweep: after every way of changing it they are the very
// values its vectors and flags give, bit for bit. Seeded arcs (full circles and near-whole
// turns among them) through random runs of every mutator, copies and derived pieces.
TEST(Arc2D, KeptAnglesAreTheOnesItsVectorsGive)
{
    Arc2D plain;
    EXPECT_TRUE(ArcAnglesAsTheVectorsGive(plain, "default"));

    Quorvant::Testing::SeededArcSteps d(1640);
    std::uniform_int_distribution<int> step(0, 15);
    // The names are indexed by the value drawn for the switch below, so their order must follow
    // the case labels and the range of step must match their count.
    char const* const names[] = {"a rigid motion",  "a mirror",          "a stretch",        "Reverse",
                                 "SetStartPoint",   "SetEndPoint",       "SetBaseAngle",     "SetSweepAngle",
                                 "SetRadius",       "SetBasePoint",      "SetBaseVector",    "SetMidVector",
                                 "a copy",          "an assignment",     "Clone",            "MergeWith or a piece"};
    for (int i = 0; i < 2000; ++i) {
        // Every eighth arc takes a special sweep, moving through the table one entry at a time: i
        // = 0 uses the first, i = 8 the second, and i = 64 the first again.
        double const s = i % 8 == 0 ? d.specialSweeps[(i / 8) % 8] : d.sweep(d.rng);
        Arc2D arc(Point2D(d.place(d.rng), d.place(d.rng)), d.radius(d.rng), d.angle(d.rng), s);
        ASSERT_TRUE(ArcAnglesAsTheVectorsGive(arc, "construction"));
        // Steps build on each other: each starts from what the last one left, so an angle left
        // stale by one change can also show in the next.
        for (int k = 0; k < 12; ++k) {
            int const what = step(d.rng);
            switch (what) {
            case 0:
            case 1:
            case 2:
                arc.Transform(d.Motion(what));
                break;
            case 3:
                arc.Reverse();
                break;
            case 4:
                arc.SetStartPoint(arc.GetStartPoint() + Vector2D(d.nudge(d.rng), d.nudge(d.rng)));
                break;
            case 5:
                arc.SetEndPoint(arc.GetEndPoint() + Vector2D(d.nudge(d.rng), d.nudge(d.rng)));
                break;
            case 6:
                arc.SetBaseAngle(d.angle(d.rng));
                break;
            case 7:
                arc.SetSweepAngle(d.unit(d.rng) < 0.25 ? d.specialSweeps[k % 8] : d.sweep(d.rng));
                break;
            case 8:
                arc.SetRadius(d.radius(d.rng));
                break;
            case 9:
                arc.SetBasePoint(Point2D(d.place(d.rng), d.place(d.rng)));
                break;
            case 10:
                arc.SetBaseVector(Vector2D(d.place(d.rng), d.place(d.rng)));
                break;
            case 11: {
                double const a = d.angle(d.rng);
                arc.SetMidVector(Vector2D(std::cos(a), std::sin(a)) * arc.GetRadius());
                break;
            }
            case 12:
                arc = Arc2D(arc);
                break;
            case 13: {
                // The target first holds a different arc, so an assignment that copied the vectors
                // but kept the old angles would be found out.
                Arc2D other(Point2D(1, 2), 3, 0.5, 1);
                other = arc;
                arc = other;
                break;
            }
            case 14:
                arc = *boost::static_pointer_cast<Arc2D>(arc.Clone());
                break;
            default: {
                // Keeping t1 below 0.5 and t2 at 0.5 or above ensures that the piece runs forward.
                double const t1 = d.unit(d.rng) * 0.5, t2 = 0.5 + d.unit(d.rng) * 0.5;
                if (k % 2) {
                    auto merged = boost::make_shared<Arc2D>(arc);
                    // The second arc starts at a point of the first, on the same centre and
                    // radius, so the two meet. From start 0 and sweep 1 with t2 = 0.75 it covers
                    // 0.75 to 1.45, and the union is 0 to 1.45.
                    auto next = boost::make_shared<Arc2D>(arc.GetCenterPoint(), arc.GetRadius(),
                                                          arc.GetStartAngle() + arc.GetSweepAngle() * t2, 0.7);
                    merged->MergeWith(next);
                    arc = *merged;
                } else {
                    arc = *arc.GetPercentSegment(t1, t2);
                }
                break;
            }
            }
            // The angles are checked before the radius guard, so an arc thrown far out is still
            // tested once before its run ends. The guard is a negated range test, which a NaN
            // radius also fails.
            ASSERT_TRUE(ArcAnglesAsTheVectorsGive(arc, names[what])) << "arc " << i << ", step " << k;
            // An end moved on an arc of next to no sweep can throw the centre out of reach.
            if (!(arc.GetRadius() > 1e-9 && arc.GetRadius() < 1e9))
                break;
        }
    }
}
