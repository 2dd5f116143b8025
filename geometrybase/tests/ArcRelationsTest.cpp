/*
 * Checks how arcs relate to lines and to other arcs: crossings, fillets, headings, coincidence,
 * splitting and merging. Fixed cases use small circles whose results can be worked out by hand.
 * Seeded tests instead check a property, such as a crossing lying on both shapes, or compare a
 * shortcut with the longer calls it replaces, and count the hits so that a run which finds nothing
 * cannot pass. Several results depend on which object is called and which is passed, above all the
 * coincidence types and the order of the output points.
 */
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Point2DList.h"
#include "geometrybase/tests/GeomFixtures.h"

#include <gtest/gtest.h>

#include <random>

using namespace Quorvant;
using Quorvant::Testing::Pi;
using Quorvant::Testing::CentredArc;
using Quorvant::Testing::Ln;
using Quorvant::Testing::ExpectPt;

TEST(ArcRelations, LineCrossings)
{
    auto quarter = CentredArc(10, 0, Pi / 2);
    boost::shared_ptr<Point2DList> one = quarter->GetLineCrossPoint(Ln(0, 5, 20, 5).get(), 1e-4);
    ASSERT_EQ(one->size(), 1u);
    // At y = 5 the circle is crossed at x = sqrt(100 - 25), about 8.66, and at the mirrored -8.66.
    // The second point is on neither the quarter nor the segment, so one remains.
    ExpectPt(one->front(), std::sqrt(75.0), 5, "secant");
    boost::shared_ptr<Point2DList> tangent = quarter->GetLineCrossPoint(Ln(0, 10, 20, 10).get(), 1e-4);
    // A tangent reports its touch twice, so a list of two does not prove two separate crossings;
    // callers must compare the points.
    ASSERT_EQ(tangent->size(), 2u);
    ExpectPt((*tangent)[0], 0, 10, "tangent");
    ExpectPt((*tangent)[1], 0, 10, "tangent twice");
    // This segment lies on the axis through the arc's start but begins ten units beyond it.
    // Crossings are limited to the segment and not taken on its extension.
    EXPECT_TRUE(quarter->GetLineCrossPoint(Ln(20, 0, 30, 0).get(), 1e-4)->empty());
    // the same through the interface of either kind
    auto line = Ln(0, 5, 20, 5);
    EXPECT_EQ(line->GetCrossPt(quarter.get(), 1e-4)->size(), 1u);
    EXPECT_EQ(quarter->GetCrossPt(line.get(), 1e-4)->size(), 1u);

    // the infinite line: both points of a line through the centre, in the line's direction first
    boost::shared_ptr<Point2DList> ex = CentredArc(10, 0, 2 * Pi)->GetLineCrossPointEx(Ln(0, 0, 1, 0), 1e-4);
    // The line given is one unit long and lies well inside the circle, so both crossings are
    // beyond its ends. This call uses the line for its direction only, unlike the segment test
    // above.
    ASSERT_EQ(ex->size(), 2u);
    ExpectPt((*ex)[0], 10, 0, "direction first");
    ExpectPt((*ex)[1], -10, 0, "then the opposite");
    // a line outside the circle within tol gives no point, even on a full circle
    EXPECT_TRUE(CentredArc(10, 0, 2 * Pi)->GetLineCrossPointEx(Ln(0, 10.00005, 1, 10.00005), 1e-4)->empty());
}

TEST(ArcRelations, ArcCrossings)
{
    auto a = CentredArc(5, 0, 2 * Pi);
    auto b = CentredArc(5, 0, 2 * Pi, Point2D(8, 0));
    boost::shared_ptr<Point2DList> pts = a->GetArcCrossPoint(b.get(), 1e-4);
    ASSERT_EQ(pts->size(), 2u);
    // With centres 8 apart and equal radii the common chord is at x = 4, and its half length is
    // sqrt(25 - 16) = 3. The point to the left of the way from this centre to the other comes
    // first.
    ExpectPt((*pts)[0], 4, 3, "first");
    ExpectPt((*pts)[1], 4, -3, "second");
    // arcs of one circle cross only through their ends, with no undefined numbers
    boost::shared_ptr<Point2DList> shared = CentredArc(5, 0, Pi / 2)->GetArcCrossPoint(CentredArc(5, Pi / 2, Pi / 2).get(), 1e-4);
    ASSERT_EQ(shared->size(), 1u);
    ExpectPt(shared->front(), 0, 5, "shared end");
    boost::shared_ptr<Point2DList> overlap = CentredArc(5, 0, Pi / 2)->GetArcCrossPoint(CentredArc(5, Pi / 4, Pi / 2).get(), 1e-4);
    for (Point2D const& p : *overlap)
        EXPECT_FALSE(std::isnan(p.X()) || std::isnan(p.Y()));
    // The first arc runs from 0 to 90 degrees and the second from 45 to 135. The two points are
    // the ends that lie inside the other arc, at 45 and 90 degrees; the shared stretch between
    // them adds none.
    EXPECT_EQ(overlap->size(), 2u);
    EXPECT_TRUE(CentredArc(5, 0, Pi)->GetArcCrossPoint(CentredArc(1, 0, Pi, Point2D(20, 0)).get(), 1e-4)->empty());
}

// For random pairs, every crossing lies on both elements.
TEST(ArcRelations, RandomCrossingsLieOnBoth)
{
    std::mt19937_64 gen(4242);
    std::uniform_real_distribution<double> coord(-10, 10), radius(0.5, 8), angle(-Pi, Pi), sweep(-1.9 * Pi, 1.9 * Pi);
    auto randomLine = [&] { return Ln(coord(gen), coord(gen), coord(gen), coord(gen)); };
    auto randomArc = [&] { return CentredArc(radius(gen), angle(gen), sweep(gen), Point2D(coord(gen), coord(gen))); };
    int found = 0;
    for (int i = 0; i < 400; ++i) {
        // The remainder of i chooses the kinds: 0 pairs two lines, 1 an arc with a line, and 2 two
        // arcs. Holding both as the common interface sends each pair through the same call.
        boost::shared_ptr<ILineArc2D> a = i % 3 == 0 ? boost::shared_ptr<ILineArc2D>(randomLine())
                                                     : boost::shared_ptr<ILineArc2D>(randomArc());
        boost::shared_ptr<ILineArc2D> b = i % 3 == 2 ? boost::shared_ptr<ILineArc2D>(randomArc())
                                                     : boost::shared_ptr<ILineArc2D>(randomLine());
        boost::shared_ptr<Point2DList> pts = a->GetCrossPt(b.get(), 1e-4);
        for (Point2D const& p : *pts) {
            ++found;
            // The search tolerance is 1e-4, but the points found have to lie a thousand times
            // closer, so the tolerance may decide whether there is a crossing but not blur where
            // it is.
            EXPECT_LT(a->Distance(p), 1e-7) << i;
            EXPECT_LT(b->Distance(p), 1e-7) << i;
        }
    }
    // Without this count the loop would also pass if every list came back empty.
    EXPECT_GT(found, 50);
}

TEST(ArcRelations, Fillets)
{
    // offset circles that never meet: nothing is written
    Point2D t1(7, 7), t2(7, 7), c(7, 7);
    // The outputs start at (7, 7) so that any write shows. Circles of radius 1 and a fillet of
    // radius 1 reach at most 2 from either centre, far less than the 50 between them, so the call
    // returns 0 and the caller's values stay.
    EXPECT_EQ(CentredArc(1, 0, Pi)->GetTangArcWith(CentredArc(1, 0, Pi, Point2D(50, 0)), 1, t1, t2, c), 0);
    EXPECT_TRUE(c == Point2D(7, 7));
    EXPECT_TRUE(t1 == Point2D(7, 7));

    // an arc meeting a line at the arc's end: the fillet touches both
    auto arc = CentredArc(10, 0, Pi / 2);
    auto line = Ln(0, 10, -10, 10);
    Point2D q, t, centre;
    // The first point written is the touch on the line passed in and the second the touch on the
    // arc that was called, as the distances below confirm. Swapping them would trim each shape at
    // the other's point.
    ASSERT_EQ(arc->GetTangArcWith(line, Point2D(0, 10), 1, q, t, centre), 1);
    EXPECT_NEAR(centre.DistanceTo(q), 1, 1e-9);
    EXPECT_NEAR(centre.DistanceTo(t), 1, 1e-9);
    EXPECT_LT(line->Distance(q), 1e-9);
    EXPECT_LT(arc->Distance(t), 1e-9);
    EXPECT_NEAR(line->GetDistance(centre), 1, 1e-9);
}

TEST(ArcRelations, Headings)
{
    auto a = CentredArc(10, 0, Pi / 2);
    auto b = CentredArc(10, Pi / 2, Pi / 2);
    double h1 = 0, h2 = 0;
    // The flag 1 asks for headings on arriving at the point, 0 for those on leaving it. The first
    // result belongs to the object called and the second to the argument.
    a->GetTwoArcAngle(b, Point2D(0, 10), 1, h1, h2);
    EXPECT_NEAR(h1, Pi, 1e-9);      // arriving at the end of a counter-clockwise quarter
    EXPECT_NEAR(h2, 0, 1e-9);       // arriving at b's start runs against b
    auto line = Ln(0, 10, -10, 10);
    line->GetLineArcAngle(a, Point2D(0, 10), 0, h1, h2);
    EXPECT_NEAR(h1, Pi, 1e-9);      // leaving along the line
    EXPECT_NEAR(h2, Pi, 1e-9);      // the arc's heading is always the arriving one
}

TEST(ArcRelations, CoincideAndType)
{
    EXPECT_EQ(CentredArc(5, 0, Pi / 2)->CoincideWith(CentredArc(5, Pi / 4, 3 * Pi / 4), 1e-4), 1);
    EXPECT_EQ(CentredArc(5, 0, Pi / 2)->CoincideWith(CentredArc(5, Pi / 2, Pi / 2), 1e-4), 0);
    // The two halves share both of their ends but no stretch between them, so touching twice still
    // does not count as coinciding.
    EXPECT_EQ(CentredArc(5, 0, Pi)->CoincideWith(CentredArc(5, Pi, Pi), 1e-4), 0);
    EXPECT_EQ(CentredArc(5, 0, Pi)->CoincideWith(CentredArc(5, 0, Pi), 1e-4), 1);
    EXPECT_EQ(CentredArc(5, 0, Pi)->CoincideWith(CentredArc(6, 0, Pi), 1e-4), 0);

    struct Case {
        double s1, w1, s2, w2;
        ARC_COINCIDE_TYPE expected;
    };
    // The type is told from the side of the arc that is called: CONTAIN means it holds the other,
    // INSIDE that it lies within the other. Direction plays no part, as the last case shows: the
    // same quarter run backwards is SAME.
    const Case cases[] = {
        {0, Pi / 2, 0, Pi / 4, ARC_COINCIDE_CONTAIN},
        {0, Pi / 4, 0, Pi / 2, ARC_COINCIDE_INSIDE},
        {0, Pi / 2, Pi / 4, Pi / 2, ARC_COINCIDE_PARTIAL},
        {0, Pi / 2, Pi / 4, 3 * Pi / 4, ARC_COINCIDE_PARTIAL}, // with the ray end test
        {0, Pi / 2, Pi / 2, -Pi / 2, ARC_COINCIDE_SAME},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentredArc(5, c.s1, c.w1)->GetCoincideType(CentredArc(5, c.s2, c.w2)), c.expected) << c.s1 << " " << c.w1 << " " << c.s2;
}


// The one-pass test of a doubled-back arc answers as the two calls it stands for: the same
// stretch either way round, complementary halves, a wrap past the other's start, touching
// ends, other circles, a full circle, ends just inside and outside the tolerance, and seeded
// pairs on one circle with ends snapped to each other's.
TEST(ArcRelations, SameStretchIsCoincideThenSameType)
{
    // The order matters: whole circles are refused first, and the type is asked only once the arcs
    // are known to coincide. The type test takes no tolerance, so radius and centre must be
    // settled before it.
    auto twoCalls = [](boost::shared_ptr<Arc2D> const& a, boost::shared_ptr<Arc2D> const& b) {
        return !a->IsCircle() && a->CoincideWith(b, 1e-4) && a->GetCoincideType(b) == ARC_COINCIDE_SAME;
    };
    struct Case {
        const char* what;
        double r1, s1, w1, r2, s2, w2;
        Point2D c2;
        bool expected;
    };
    // The values stand on both sides of the 1e-4 tolerance: a radius off by 5e-5 still matches,
    // one off by 1e-3 does not, and neither does a centre moved by 2e-4.
    const Case cases[] = {
        {"the same arc run back", 5, 0, Pi / 2, 5, Pi / 2, -Pi / 2, Point2D(0, 0), true},
        {"the same arc", 5, 0, Pi / 2, 5, 0, Pi / 2, Point2D(0, 0), true},
        {"complementary halves", 5, 0, Pi, 5, Pi, Pi, Point2D(0, 0), false},
        {"a quarter and the rest", 5, 0, Pi / 2, 5, Pi / 2, 3 * Pi / 2, Point2D(0, 0), false},
        {"wrapping past the other's start", 5, 0, Pi / 2, 5, Pi / 2, 1.9 * Pi, Point2D(0, 0), true},
        {"touching ends", 5, 0, Pi / 2, 5, Pi / 2, Pi / 2, Point2D(0, 0), false},
        {"inside", 5, 0, Pi, 5, Pi / 4, Pi / 4, Point2D(0, 0), false},
        {"another radius", 5, 0, Pi / 2, 5.001, Pi / 2, -Pi / 2, Point2D(0, 0), false},
        {"a radius within the tolerance", 5, 0, Pi / 2, 5.00005, Pi / 2, -Pi / 2, Point2D(0, 0), true},
        {"a centre just apart", 5, 0, Pi / 2, 5, Pi / 2, -Pi / 2, Point2D(2e-4, 0), false},
        {"a full circle", 5, 0, 2 * Pi, 5, 0, 2 * Pi, Point2D(0, 0), false},
    };
    for (Case const& c : cases) {
        auto const a = CentredArc(c.r1, c.s1, c.w1);
        auto const b = CentredArc(c.r2, c.s2, c.w2, c.c2);
        // The answer is held against the table as well as the two calls, since the table still
        // shows a mistake that both ways of asking might share.
        EXPECT_EQ(a->RunsOverSameStretch(b, 1e-4), c.expected) << c.what;
        EXPECT_EQ(a->RunsOverSameStretch(b, 1e-4), twoCalls(a, b)) << c.what;
    }
    std::mt19937 gen(164);
    std::uniform_real_distribution<double> angle(-Pi, Pi), sweep(-2 * Pi, 2 * Pi), jitter(-2e-4, 2e-4);
    std::uniform_int_distribution<int> kind(0, 3);
    int same = 0;
    for (int k = 0; k < 4000; ++k) {
        double const s1 = angle(gen), w1 = sweep(gen);
        double s2 = angle(gen), w2 = sweep(gen);
        switch (kind(gen)) {
        case 0: s2 = s1 + w1; w2 = -w1; break;                              // run back
        // The rest takes the sign of w1, so that both arcs run the same way and together close the
        // circle: w1 = Pi/2 gives 3*Pi/2, and w1 = -Pi/2 gives -3*Pi/2.
        case 1: s2 = s1 + w1; w2 = (w1 > 0 ? 2 * Pi : -2 * Pi) - w1; break; // the rest of the circle
        case 2: s2 = s1 + w1 + jitter(gen); w2 = -w1 + jitter(gen); break;  // run back, ends near
        default: break;
        }
        auto const a = CentredArc(5, s1, w1);
        // The radius may be off by up to 2e-4, which falls on either side of the tolerance. The
        // centre moves by at most 5e-5 and so stays within it, which leaves the radius and the
        // ends to decide.
        auto const b = CentredArc(5 + jitter(gen), s2, w2, Point2D(jitter(gen) / 4, 0));
        bool const fused = a->RunsOverSameStretch(b, 1e-4);
        same += fused;
        ASSERT_EQ(fused, twoCalls(a, b)) << k;
    }
    EXPECT_GT(same, 500); // the seeded pairs reach both answers
}
// MeetsLine answers without a list of its own (one buffer a thread, reused): it finds a point
// exactly where GetLineCrossPoint does, whatever the calls before it found.
TEST(ArcRelations, MeetsLineWhereTheCrossingsAreFound)
{
    std::mt19937 gen(1640);
    std::uniform_real_distribution<double> angle(-Pi, Pi), sweep(-2 * Pi, 2 * Pi), at(-12, 12), near(-2e-4, 2e-4);
    std::uniform_int_distribution<int> kind(0, 4);
    int met = 0, missed = 0;
    for (int k = 0; k < 4000; ++k) {
        auto const arc = CentredArc(5, angle(gen), sweep(gen));
        boost::shared_ptr<Line2D> line;
        switch (kind(gen)) {
        case 0: // a ray from the centre through one end, as the stretch tests cast them
            // The start is 5 from the centre, so the ray is five million long and goes exactly
            // through the end of the arc, where rounding decides whether the end is still hit.
            line = Ln(0, 0, 1e6 * arc->GetStartPoint().X(), 1e6 * arc->GetStartPoint().Y());
            break;
        case 1: { // a tangent, or a line just off it
            // The line stands square to the radius at a distance of 5 give or take 2e-4 and
            // reaches 20 to either side of p. It may cut the circle twice close together, just
            // touch it, or pass outside.
            double const a = angle(gen), d = 5 + near(gen);
            Point2D const p(d * std::cos(a), d * std::sin(a));
            line = Ln(p.X() - 20 * std::sin(a), p.Y() + 20 * std::cos(a), p.X() + 20 * std::sin(a), p.Y() - 20 * std::cos(a));
            break;
        }
        case 2: { // a segment ending near one of the arc's ends
            Point2D const e = arc->GetEndPoint();
            line = Ln(at(gen), at(gen), e.X() + near(gen), e.Y() + near(gen));
            break;
        }
        case 3: // through the centre
            line = Ln(0, 0, at(gen), at(gen));
            break;
        default:
            line = Ln(at(gen), at(gen), at(gen), at(gen));
            break;
        }
        // The list is taken first as the reference. Lines that hit and lines that miss follow each
        // other at random, so a point left in the reused buffer by an earlier call would give a
        // false hit.
        bool const found = !arc->GetLineCrossPoint(line.get(), 1e-4)->empty();
        ASSERT_EQ(arc->MeetsLine(*line, 1e-4), found) << k;
        (found ? met : missed)++;
    }
    // Both answers must come up often, or a MeetsLine that returned the same value each time could
    // pass unnoticed.
    EXPECT_GT(met, 500);
    EXPECT_GT(missed, 500);
}

TEST(ArcRelations, MergeWith)
{
    struct Case {
        const char* what;
        double s1, w1, s2, w2;
        int result;
        double start, sweep;
    };
    // The result runs counter-clockwise even if this arc or the other was clockwise: Pi/2 back to
    // 0 joined with Pi/2 to Pi gives start 0 and sweep Pi. For arcs that are apart only the return
    // value is tested.
    const Case cases[] = {
        {"overlap", 0, Pi / 2, Pi / 4, 3 * Pi / 4, 1, 0, Pi},
        {"adjoining", 0, Pi / 2, Pi / 2, Pi / 2, 1, 0, Pi},
        {"clockwise this", Pi / 2, -Pi / 2, Pi / 2, Pi / 2, 1, 0, Pi},
        {"clockwise other", 0, Pi / 2, Pi, -Pi / 2, 1, 0, Pi},
        {"same start", 0, Pi / 2, 0, Pi / 4, 1, 0, Pi / 2},
        {"wholly inside, later start: the union", 0, Pi / 2, Pi / 8, Pi / 8, 1, 0, Pi / 2},
        {"other first", Pi / 4, 3 * Pi / 4, 0, Pi / 2, 1, 0, Pi},
        {"across the x axis", -Pi / 2, 3 * Pi / 4, 0, Pi / 2, 1, -Pi / 2, Pi},
        {"apart", 0, Pi / 4, Pi, Pi / 4, 0, 0, Pi / 4},
        {"closing to a full circle", 0, 1.5 * Pi, Pi, Pi, 1, 0, 2 * Pi},
    };
    for (const Case& c : cases) {
        auto a = CentredArc(5, c.s1, c.w1);
        auto b = CentredArc(5, c.s2, c.w2);
        EXPECT_EQ(a->MergeWith(b), c.result) << c.what;
        if (c.result == 0)
            continue;
        EXPECT_NEAR(a->GetSweepAngle(), c.sweep, 1e-9) << c.what;
        // Starts are compared as points, since angles a whole turn apart, such as -Pi/2 and
        // 3*Pi/2, name the same place.
        Point2D expectedStart(5 * std::cos(c.start), 5 * std::sin(c.start));
        EXPECT_NEAR(a->GetStartPoint().DistanceTo(expectedStart), 0, 1e-9) << c.what;
    }
    // duplicates: unchanged
    auto d = CentredArc(5, 0, Pi / 2);
    // The other arc is the same quarter run backwards. That counts as a successful merge, and this
    // arc keeps its own direction and sweep.
    EXPECT_EQ(d->MergeWith(CentredArc(5, Pi / 2, -Pi / 2)), 1);
    EXPECT_NEAR(d->GetSweepAngle(), Pi / 2, 1e-12);
    EXPECT_EQ(CentredArc(5, 0, Pi / 2)->MergeWith(CentredArc(5, 0, Pi / 2, Point2D(1, 0))), 0);
}

TEST(ArcRelations, SplitArcByOverLap)
{
    struct Case {
        const char* what;
        double s1, w1, s2, w2;
        ARC_COINCIDE_TYPE type;
        size_t n1;
        int idx1;
        size_t n2;
        int idx2;
    };
    // In the partial case the arcs cover 0 to 90 and 45 to 135 degrees. The first splits at 45 and
    // its second piece is shared, index 1; the second splits at 90 and its first piece is shared,
    // index 0. Where the arcs have a common start no empty piece is listed, so the shared one
    // comes first.
    const Case cases[] = {
        {"partial", 0, Pi / 2, Pi / 4, Pi / 2, ARC_COINCIDE_PARTIAL, 2, 1, 2, 0},
        {"contain", 0, Pi, Pi / 4, Pi / 4, ARC_COINCIDE_CONTAIN, 3, 1, 1, 0},
        {"inside, sharing a start", 0, Pi / 4, 0, Pi, ARC_COINCIDE_INSIDE, 1, 0, 2, 0},
        {"same", 0, Pi / 2, 0, Pi / 2, ARC_COINCIDE_SAME, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        auto a = CentredArc(5, c.s1, c.w1);
        auto b = CentredArc(5, c.s2, c.w2);
        // The caller creates both lists before the call and works out the type as well. The
        // indexes start at -9, which is no valid position, so one left unwritten is noticed.
        boost::shared_ptr<Arc2DList> l1(new Arc2DList), l2(new Arc2DList);
        int idx1 = -9, idx2 = -9;
        a->SplitArcByOverLap(b, c.type, l1, idx1, l2, idx2);
        // The sizes are asserted, not just expected, because the lists are indexed further down
        // and a short list would be read past its end.
        ASSERT_EQ(l1->size(), c.n1) << c.what;
        ASSERT_EQ(l2->size(), c.n2) << c.what;
        EXPECT_EQ(idx1, c.idx1) << c.what;
        EXPECT_EQ(idx2, c.idx2) << c.what;
        // the pieces at idx1 and idx2 cover the same stretch
        EXPECT_EQ((*l1)[idx1]->GetCoincideType((*l2)[idx2]), ARC_COINCIDE_SAME) << c.what;
    }
}

TEST(ArcRelations, TangentCirclesGiveTheTouchTwice)
{
    struct Case {
        const char* what;
        Point2D c2;
        double r2;
        Point2D touch;
    };
    // Circles touch from outside when the centres are r1 + r2 apart, here 5 + 5 = 10, and from
    // inside at r1 - r2, here 5 - 3 = 2. Both meet at (5, 0), the point where the two crossings of
    // a closer pair fall together.
    const Case cases[] = {
        {"outside", {10, 0}, 5, {5, 0}},
        {"inside", {2, 0}, 3, {5, 0}},
    };
    for (const Case& c : cases) {
        boost::shared_ptr<Point2DList> pts = CentredArc(5, 0, 2 * Pi)->GetArcCrossPoint(CentredArc(c.r2, 0, 2 * Pi, c.c2).get(), 1e-4);
        ASSERT_EQ(pts->size(), 2u) << c.what;
        ExpectPt((*pts)[0], c.touch.X(), c.touch.Y(), c.what);
        ExpectPt((*pts)[1], c.touch.X(), c.touch.Y(), c.what);
    }
}

// The union across angle 0: each arc may wrap past 2pi, and neither input is ever shortened.
TEST(ArcRelations, MergeWithAcrossZero)
{
    struct Case {
        const char* what;
        double s1, w1, s2, w2;
        double start, sweep;
    };
    // In the first case the other arc covers 315 to 405 degrees and this one 0 to 90, which is
    // also 360 to 450. The union is 315 to 450, a sweep of 3*Pi/4, and it is found only if one arc
    // is shifted by a whole turn before comparing.
    const Case cases[] = {
        {"the other wraps onto this start", 0, Pi / 2, 7 * Pi / 4, Pi / 2, 7 * Pi / 4, 3 * Pi / 4},
        {"this wraps onto the other's start", 7 * Pi / 4, Pi / 2, 0, Pi / 2, 7 * Pi / 4, 3 * Pi / 4},
        {"the other wholly inside this wrapping arc", 3 * Pi / 2, Pi, 0, Pi / 4, 3 * Pi / 2, Pi},
        {"this wholly inside the wrapping other", Pi / 8, Pi / 8, 7 * Pi / 4, Pi, 7 * Pi / 4, Pi},
        {"clockwise this across zero", Pi / 4, -Pi / 2, 0, Pi / 2, 7 * Pi / 4, 3 * Pi / 4},
        {"together a full circle", 3 * Pi / 2, Pi, Pi / 4, 3 * Pi / 2, 0, 2 * Pi},
    };
    for (const Case& c : cases) {
        auto a = CentredArc(5, c.s1, c.w1);
        ASSERT_EQ(a->MergeWith(CentredArc(5, c.s2, c.w2)), 1) << c.what;
        EXPECT_NEAR(a->GetSweepAngle(), c.sweep, 1e-9) << c.what;
        // A whole circle may begin at any of its points, so its start is not compared and the
        // sweep alone is checked.
        if (c.sweep < 2 * Pi)
            ExpectPt(a->GetStartPoint(), 5 * std::cos(c.start), 5 * std::sin(c.start), c.what);
    }
}
