/*
 * Checks how arcs, ordered loops and loose curves become polygons, and how hulls are built from
 * points and curves. Expected results come from hand-worked vertex counts and areas, from
 * geometric bounds such as the gap between chord and arc, and from Boost.Geometry as an
 * independent reference. The tests build on each other: sampling of single arcs first, then loops
 * and lists that contain such arcs, then hulls, and last a sweep over direction, listing order,
 * policy and tolerance. Each test makes its own curves, which matters because BuildPolyFromLineArc
 * can reverse the caller's list in place.
 */
#include "geometrybase/PolygonBuilder.h"
#include "geometrybase/tests/GeomFixtures.h"

#include <gtest/gtest.h>

#include <set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

std::vector<Point2D> Vertices(Polygon2D const& p)
{
    return std::vector<Point2D>(p.begin(), p.end());
}

// The vertices where the boundary really turns, as a sorted set of rounded coordinates.
std::set<std::pair<long long, long long>> Corners(std::vector<Point2D> const& pts)
{
    std::set<std::pair<long long, long long>> out;
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i =
        // 0. With no points the loop body never runs, so the modulo by zero is never reached.
        Point2D const& a = pts[(i + n - 1) % n];
        Point2D const& b = pts[i];
        Point2D const& c = pts[(i + 1) % n];
        // The cross product is twice the signed area of the triangle a, b, c, so it vanishes when
        // b lies on a straight run. It also vanishes next to a repeated point, which drops both
        // copies, so a ring passed in must not repeat its first point at the end.
        double cross = (b.X() - a.X()) * (c.Y() - b.Y()) - (b.Y() - a.Y()) * (c.X() - b.X());
        if (std::fabs(cross) > 1e-9)
            out.insert({std::llround(b.X() * 1e6), std::llround(b.Y() * 1e6)});
    }
    // A set forgets the starting vertex and the direction, so two hulls compare equal whenever
    // they turn at the same places. Coordinates are rounded to 1e-6 to absorb arithmetic noise.
    return out;
}

} // namespace

// The fourth argument, 1 here, adds the arc's end point, which is why every count is the number of
// segments plus one. The last argument, 0, leaves the vertices in the arc's own direction.
TEST(PolygonBuilder, ArcVertexCounts)
{
    struct Case {
        boost::shared_ptr<Arc2D> arc;
        double tol;
        // A chord spanning angle a lies at most r * (1 - cos(a / 2)) from its arc, so the widest
        // allowed step is 2 * acos(1 - tol / r). For r = 10 and tol = 0.0052 that is about 0.0645
        // rad: a quarter circle takes 24.4 steps, rounded up to 25, and a half circle 48.7,
        // rounded up to 49. At r = 100 the step shrinks to about 0.0204, and a full circle needs
        // 309.
        size_t segments;
    } cases[] = {
        {Arc(0, 0, 10, 0, Pi / 2), 0.0052, 25},
        {Arc(0, 0, 10, 0, Pi), 0.0052, 49},
        {Arc(0, 0, 10, Pi, -Pi), 0.0052, 49},
        {Arc(0, 0, 100, 0, 2 * Pi), 0.0052, 309},
        {Arc(0, 0, 1, 0, Pi / 2), 5, 2},          // tol beyond the radius
        {Arc(0, 0, 1, 0, 3 * Pi / 2), 5, 3},
        {Arc(0, 0, 1, 0, -3 * Pi / 2), 5, 2},     // the signed sweep decides
    };
    for (auto const& c : cases)
        EXPECT_EQ(PolygonBuilder::BuildPolyFromArc(c.arc, POLY_FROM_ARC_CHORD, c.tol, 1, 0)->size(), c.segments + 1)
            << c.arc->GetRadius() << " " << c.arc->GetSweepAngle();
    // A tolerance of 0 or below is taken as 5.2e-6.
    boost::shared_ptr<Arc2D> q = Arc(0, 0, 10, 0, Pi / 2);
    EXPECT_EQ(PolygonBuilder::BuildPolyFromArc(q, POLY_FROM_ARC_CHORD, 0, 1, 0)->size(),
              PolygonBuilder::BuildPolyFromArc(q, POLY_FROM_ARC_CHORD, 5.2e-6, 1, 0)->size());
}

TEST(PolygonBuilder, HalfCircleUnderBothPolicies)
{
    boost::shared_ptr<Arc2D> ccw = Arc(0, 0, 10, 0, Pi);
    // Without the end point the 49 segments give 49 vertices, the first at the arc's start. Asking
    // for the end point further down gives 50.
    boost::shared_ptr<Polygon2D> chord = PolygonBuilder::BuildPolyFromArc(ccw, POLY_FROM_ARC_CHORD, 0.0052, 0, 0);
    ASSERT_EQ(chord->size(), 49u);
    EXPECT_TRUE((*chord)[0] == Point2D(10, 0));
    for (Point2D const& p : *chord)
        EXPECT_NEAR(p.DistanceTo(Point2D(0, 0)), 10, 1e-12);
    EXPECT_EQ(PolygonBuilder::BuildPolyFromArc(ccw, POLY_FROM_ARC_CHORD, 0.0052, 1, 0)->size(), 50u);

    boost::shared_ptr<Polygon2D> tangent = PolygonBuilder::BuildPolyFromArc(ccw, POLY_FROM_ARC_TANGENT, 0.0052, 1, 0);
    // The 51 vertices are the arc's start, one tangent crossing for each of the 49 segments, and
    // the arc's end. The size is asserted, not just expected, because the lines below index into
    // the polygon.
    ASSERT_EQ(tangent->size(), 51u);
    EXPECT_TRUE(tangent->back() == Point2D(-10, 0));
    // Each segment spans Pi / 49, and the tangents at its two ends cross over its middle, Pi / 98
    // from either. The crossing therefore lies 10 / cos(Pi / 98) from the centre, slightly outside
    // the circle. The first and last vertices are left out because they lie on the arc.
    for (size_t i = 1; i + 1 < tangent->size(); ++i)
        EXPECT_NEAR((*tangent)[i].DistanceTo(Point2D(0, 0)), 10 / std::cos(Pi / 98), 1e-9);
    // Every edge, including the first and last, has to touch the circle, so its distance from the
    // centre is the radius itself.
    for (size_t i = 1; i < tangent->size(); ++i)
        EXPECT_NEAR(Line2D((*tangent)[i - 1], (*tangent)[i]).Distance(Point2D(0, 0)), 10, 1e-9) << i;

    // A clockwise arc gives chords under either policy: 50 vertices, all on the circle, where
    // tangents would give 51 with the inner ones outside it.
    boost::shared_ptr<Arc2D> cw = Arc(0, 0, 10, Pi, -Pi);
    for (BuildPolyFromArc_Policy policy : {POLY_FROM_ARC_CHORD, POLY_FROM_ARC_TANGENT}) {
        boost::shared_ptr<Polygon2D> p = PolygonBuilder::BuildPolyFromArc(cw, policy, 0.0052, 1, 0);
        ASSERT_EQ(p->size(), 50u);
        for (Point2D const& v : *p)
            EXPECT_NEAR(v.DistanceTo(Point2D(0, 0)), 10, 1e-12);
    }

    // makeCCW turns the clockwise chain round.
    boost::shared_ptr<Polygon2D> turned = PolygonBuilder::BuildPolyFromArc(cw, POLY_FROM_ARC_CHORD, 0.0052, 1, 1);
    EXPECT_EQ(turned->IsCCW(), 1);
    // The clockwise arc starts at (-10, 0) and ends at (10, 0), so after the reversal its end
    // comes first.
    EXPECT_TRUE(turned->front() == Point2D(10, 0));
}

TEST(PolygonBuilder, DegenerateArcs)
{
    // A sweep this small counts as a line, so even the tangent policy yields no inner vertices:
    // just the start, plus the end when it is asked for.
    boost::shared_ptr<Arc2D> straight = Arc(0, 0, 10, 0, 1e-9);
    EXPECT_EQ(straight->LikeLine(), 1);
    EXPECT_EQ(PolygonBuilder::BuildPolyFromArc(straight, POLY_FROM_ARC_TANGENT, 0.0052, 0, 0)->size(), 1u);
    EXPECT_EQ(PolygonBuilder::BuildPolyFromArc(straight, POLY_FROM_ARC_TANGENT, 0.0052, 1, 0)->size(), 2u);
    // With radius 0 the start and end coincide and there is no curve to divide. The result must
    // still be two vertices with finite coordinates.
    boost::shared_ptr<Arc2D> point = Arc(3, 4, 0, 0, Pi);
    boost::shared_ptr<Polygon2D> p = PolygonBuilder::BuildPolyFromArc(point, POLY_FROM_ARC_TANGENT, 0.0052, 1, 1);
    ASSERT_EQ(p->size(), 2u);
    for (Point2D const& v : *p)
        EXPECT_TRUE(std::isfinite(v.X()) && std::isfinite(v.Y()));
}

TEST(PolygonBuilder, ArcPolygonsStayWithinTolerance)
{
    std::mt19937_64 rng(77);
    std::uniform_real_distribution<double> radius(0.5, 100), sweep(0.1, 2 * Pi), start(-Pi, Pi), percent(0, 1);
    for (int round = 0; round < 200; ++round) {
        // Odd rounds run clockwise, and every third round uses the coarser tolerance, so both
        // directions meet both tolerances.
        double s = sweep(rng) * (round % 2 ? -1 : 1), r = radius(rng), tol = round % 3 ? 0.0052 : 0.05;
        boost::shared_ptr<Arc2D> arc = Arc(1, 2, r, start(rng), s);
        boost::shared_ptr<Polygon2D> chord = PolygonBuilder::BuildPolyFromArc(arc, POLY_FROM_ARC_CHORD, tol, 1, 0);
        for (size_t i = 0; i < chord->size(); ++i) {
            EXPECT_NEAR((*chord)[i].DistanceTo(Point2D(1, 2)), r, 1e-9);
            if (i > 0) {
                // Half the chord, the radius and the distance from centre to chord form a right
                // triangle. The radius minus that distance is the largest gap between chord and
                // arc, which must not exceed the tolerance.
                double half = (*chord)[i - 1].DistanceTo((*chord)[i]) / 2;
                EXPECT_LE(r - std::sqrt(r * r - half * half), tol + 1e-12);
            }
        }
        // Clockwise arcs are built from chords even under the tangent policy, so their polygon
        // does not enclose the arc and the check below holds only for positive sweeps.
        if (s < 0)
            continue;
        boost::shared_ptr<Polygon2D> tangent = PolygonBuilder::BuildPolyFromArc(arc, POLY_FROM_ARC_TANGENT, tol, 1, 0);
        // The tangent chain encloses its arc, but the arc touches the edges, so a point on the
        // border is acceptable and only an outside position fails.
        for (int k = 0; k < 20; ++k)
            EXPECT_NE(tangent->GetPointPos(arc->GetPointByPercent(percent(rng))), PT_POLYGON_OUTSIDE) << round;
    }
}

TEST(PolygonBuilder, PolygonOfALoop)
{
    boost::shared_ptr<LineArc2DList> cw = Chain({Point2D(0, 0), Point2D(0, 10), Point2D(10, 10), Point2D(10, 0)});
    boost::shared_ptr<ILineArc2D> first = (*cw)[0];
    // With the last argument 0 the clockwise loop and its list stay as they are, so the same list
    // can be used again for the second call, which does turn it.
    boost::shared_ptr<Polygon2D> kept = PolygonBuilder::BuildPolyFromLineArc(cw, POLY_FROM_ARC_TANGENT, 0.0052, 0);
    EXPECT_EQ(kept->IsCCW(), 0);
    boost::shared_ptr<Polygon2D> ccw = PolygonBuilder::BuildPolyFromLineArc(cw, POLY_FROM_ARC_TANGENT, 0.0052, 1);
    EXPECT_EQ(ccw->IsCCW(), 1);
    EXPECT_DOUBLE_EQ(ccw->GetArea(), 100);
    // The caller's list was turned round in place.
    EXPECT_EQ(cw->back(), first);
    EXPECT_TRUE(first->GetStartPoint() == Point2D(0, 10));
    EXPECT_TRUE(first->GetEndPoint() == Point2D(0, 0));

    // A half disc: the line adds its start, the arc its start and inner points.
    boost::shared_ptr<LineArc2DList> disc(new LineArc2DList{Arc(0, 0, 10, 0, Pi), Ln(-10, 0, 10, 0)});
    boost::shared_ptr<Polygon2D> d = PolygonBuilder::BuildPolyFromLineArc(disc, POLY_FROM_ARC_CHORD, 0.0052, 1);
    // Each curve leaves out its end because the next one starts there: 49 vertices from the arc
    // and 1 from the line.
    EXPECT_EQ(d->size(), 50u);
    // The chords cut off about 0.108 of the half disc's 157.08, well inside the allowed 0.208.
    EXPECT_NEAR(d->GetArea(), 50 * Pi, 0.0052 * 20 * 2);
}

TEST(PolygonBuilder, PolygonsOfLooseCurves)
{
    // The four sides of a 10 x 10 square, listed out of order and with directions that do not
    // follow one another, so the builder must both sort and turn them. The gap parts the left side
    // from the top one at the corner (0, 10).
    auto sides = [](double gap) {
        return boost::shared_ptr<LineArc2DList>(new LineArc2DList{
            Ln(10, 10, 10, 0), Ln(0, 0, 10, 0), Ln(0, 10 + gap, 0, 0), Ln(0, 10, 10, 10)});
    };
    boost::shared_ptr<LineArc2DList> small = sides(0.00005);
    // Reference for the check that the input is unchanged. It has to be taken before the call,
    // since sorting and turning could alter the curves.
    boost::shared_ptr<LineArc2DList> before = small->Clone();
    boost::shared_ptr<Poly2DList> one = PolygonBuilder::BuildPolyListFromLineArc(small, 0.0052, POLY_FROM_ARC_TANGENT);
    ASSERT_EQ(one->size(), 1u);
    EXPECT_EQ((*one)[0]->size(), 4u);
    EXPECT_EQ((*one)[0]->IsCCW(), 1);
    EXPECT_NEAR((*one)[0]->GetArea(), 100, 1e-3);
    for (size_t i = 0; i < small->size(); ++i) { // the caller's curves are untouched
        EXPECT_EQ((*small)[i]->GetStartPoint().X(), (*before)[i]->GetStartPoint().X());
        EXPECT_EQ((*small)[i]->GetStartPoint().Y(), (*before)[i]->GetStartPoint().Y());
    }
    // A gap of 0.001 stays open although it is smaller than the 0.0052 passed in: that value
    // governs how arcs are approximated, not how far apart ends may be and still join.
    EXPECT_TRUE(PolygonBuilder::BuildPolyListFromLineArc(sides(0.001), 0.0052, POLY_FROM_ARC_TANGENT)->empty());
    EXPECT_TRUE(PolygonBuilder::BuildPolyListFromLineArc(boost::shared_ptr<LineArc2DList>(new LineArc2DList), 0.0052,
                                                         POLY_FROM_ARC_TANGENT)->empty());

    // Two squares: first the one holding the list's first element.
    boost::shared_ptr<LineArc2DList> two = Chain(Square(20, 0, 5));
    boost::shared_ptr<LineArc2DList> a = Chain(Square(0, 0, 10));
    // The large square's lines go in between the second and third lines of the small one, so
    // neighbours in the list do not all belong to the same loop.
    two->insert(two->begin() + 2, a->begin(), a->end());
    boost::shared_ptr<Poly2DList> both = PolygonBuilder::BuildPolyListFromLineArc(two, 0.0052, POLY_FROM_ARC_TANGENT);
    ASSERT_EQ(both->size(), 2u);
    EXPECT_NEAR((*both)[0]->GetArea(), 25, 1e-9);
    EXPECT_NEAR((*both)[1]->GetArea(), 100, 1e-9);

    // A line and an arc closing it give a polygon; two lines back and forth give none.
    boost::shared_ptr<Poly2DList> lens = PolygonBuilder::BuildPolyListFromLineArc(
        boost::shared_ptr<LineArc2DList>(new LineArc2DList{Ln(-10, 0, 10, 0), Arc(0, 0, 10, 0, Pi)}), 0.0052,
        POLY_FROM_ARC_CHORD);
    ASSERT_EQ(lens->size(), 1u);
    EXPECT_GT((*lens)[0]->GetArea(), 150);
    EXPECT_TRUE(PolygonBuilder::BuildPolyListFromLineArc(
                    boost::shared_ptr<LineArc2DList>(new LineArc2DList{Ln(0, 0, 10, 0), Ln(10, 0, 0, 0)}), 0.0052,
                    POLY_FROM_ARC_CHORD)->empty());
}

TEST(PolygonBuilder, HullOfPoints)
{
    // The corners, the centre and the middle of each side. Only the corners may remain, since
    // points on a straight edge are dropped as well as inner ones, and they must come in the order
    // and from the starting corner that Square gives.
    Point2DList nine{Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10), Point2D(5, 5),
                     Point2D(5, 0), Point2D(10, 5), Point2D(5, 10), Point2D(0, 5)};
    std::vector<Point2D> corners = Vertices(*PolygonBuilder::BuildHullFromPtList(&nine));
    ASSERT_EQ(corners.size(), 4u);
    std::vector<Point2D> expected = Square(0, 0, 10);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(corners[i] == expected[i]) << i;

    // Collinear points shrink to their two extremes. The vertical set below covers the case where
    // all x values tie.
    Point2DList line{Point2D(0, 0), Point2D(5, 0), Point2D(2, 0), Point2D(9, 0)};
    EXPECT_EQ(PolygonBuilder::BuildHullFromPtList(&line)->size(), 2u);
    Point2DList vertical{Point2D(0, 3), Point2D(0, -1), Point2D(0, 8)};
    EXPECT_EQ(PolygonBuilder::BuildHullFromPtList(&vertical)->size(), 2u);
    Point2DList empty;
    EXPECT_TRUE(PolygonBuilder::BuildHullFromPtList(&empty)->empty());
    // Equal points collapse to a single vertex, and an empty list gives an empty polygon rather
    // than a null pointer.
    Point2DList same{Point2D(1, 1), Point2D(1, 1), Point2D(1, 1)};
    EXPECT_EQ(PolygonBuilder::BuildHullFromPtList(&same)->size(), 1u);
}

TEST(PolygonBuilder, HullAgreesWithBoost)
{
    std::mt19937_64 rng(4242);
    std::uniform_real_distribution<double> coord(-100, 100), angle(0, 2 * Pi);
    for (int round = 0; round < 60; ++round) {
        Point2DList pts;
        bg::model::multi_point<BgPoint> mp;
        // Sizes grow from 3 points to 1006 in the last round.
        int n = 3 + round * 17;
        for (int i = 0; i < n; ++i) {
            Point2D p = round % 2 ? Point2D(coord(rng), coord(rng))
                                  : Point2D(50 * std::cos(angle(rng)), 50 * std::sin(angle(rng)));
            pts.push_back(p);
            bg::append(mp, BgPoint(p.X(), p.Y()));
        }
        boost::shared_ptr<Polygon2D> hull = PolygonBuilder::BuildHullFromPtList(&pts);
        EXPECT_EQ(hull->IsCCW(), 1);
        BgPolygon ref;
        bg::convex_hull(mp, ref);
        std::vector<Point2D> refPts;
        for (BgPoint const& p : ref.outer())
            refPts.push_back(Point2D(p.x(), p.y()));
        // Compared through Corners because the two hulls may start at different vertices or run in
        // opposite directions.
        EXPECT_EQ(Corners(Vertices(*hull)), Corners(refPts)) << "round " << round;
    }
}

TEST(PolygonBuilder, HullOfCurves)
{
    // A single line offers only two points, too few for a hull, and the result is a null pointer,
    // unlike BuildHullFromPtList, which returns a polygon with fewer than three vertices.
    EXPECT_FALSE(PolygonBuilder::BuildHullFromLineArc(
        boost::shared_ptr<LineArc2DList>(new LineArc2DList{Ln(0, 0, 5, 5)}), 0.0052, POLY_FROM_ARC_TANGENT));
    boost::shared_ptr<LineArc2DList> disc(new LineArc2DList{Ln(-10, 0, 10, 0), Arc(0, 0, 10, 0, Pi)});
    boost::shared_ptr<Polygon2D> chord = PolygonBuilder::BuildHullFromLineArc(disc, 0.0052, POLY_FROM_ARC_CHORD);
    ASSERT_TRUE(chord);
    EXPECT_EQ(chord->IsCCW(), 1);
    // Chords lie inside the half disc and tangent crossings outside it, so the two hull areas must
    // fall on either side of the exact 50 * Pi.
    EXPECT_LT(chord->GetArea(), 50 * Pi);
    boost::shared_ptr<Polygon2D> tangent = PolygonBuilder::BuildHullFromLineArc(disc, 0.0052, POLY_FROM_ARC_TANGENT);
    EXPECT_GT(tangent->GetArea(), 50 * Pi);
}

// The hull of curves is the hull of every line's start and end, each offered as it stands:
// chains whose ends repeat, with collinear runs and ties within the tolerances, and the
// degenerate ones that give no hull or a single point.
TEST(PolygonBuilder, HullOfJoinedLinesIsTheHullOfEveryEnd)
{
    auto chain = [](std::vector<Point2D> const& pts, bool closed) {
        boost::shared_ptr<LineArc2DList> curves(new LineArc2DList);
        // An open chain of n points gives n - 1 lines. A closed one gives n, the modulo leading
        // the last back to the first point, so two points closed make a line there and back.
        for (size_t i = 0; i + 1 < pts.size() + (closed ? 1 : 0); ++i) {
            Point2D const& a = pts[i];
            Point2D const& b = pts[(i + 1) % pts.size()];
            curves->push_back(Ln(a.X(), a.Y(), b.X(), b.Y()));
        }
        return curves;
    };
    // Four teeth on a base 14 wide. The point (14, 5) occurs twice in a row, giving a line of no
    // length, and the 1e-10 offset makes the feet of the teeth almost but not exactly level.
    std::vector<Point2D> teeth{{0, 0}, {14, 0}, {14, 5}};
    for (int t = 3; t >= 0; --t)
        for (Point2D const& p : {Point2D(4.0 * t + 2, 5), Point2D(4.0 * t + 2, 7), Point2D(4.0 * t, 7),
                                 Point2D(4.0 * t, 5 + 1e-10)})
            teeth.push_back(p);
    // Steps of 0.3 rad over 40 points reach 11.7 rad, more than a full turn, so points of the
    // second turn fall between those of the first. The x offsets of 0, 1e-10 and 2e-10 add near
    // ties.
    std::vector<Point2D> fan;
    for (int i = 0; i < 40; ++i)
        fan.emplace_back(10 * std::cos(0.3 * i) + 1e-10 * (i % 3), 10 * std::sin(0.3 * i));
    struct Case {
        const char* what;
        boost::shared_ptr<LineArc2DList> curves;
    };
    Case const cases[] = {
        {"toothed outline", chain(teeth, true)},
        {"open toothed chain", chain(teeth, false)},
        {"fan over one and a half turns", chain(fan, true)},
        {"there and back", chain({{0, 0}, {5, 5}}, true)},
        {"two lines of no length", chain({{3, 3}, {3, 3}, {3, 3}}, false)},
        {"lines apart", [] {
             return boost::shared_ptr<LineArc2DList>(
                 new LineArc2DList{Ln(0, 0, 5, 0), Ln(5, 1, 5, 6), Ln(5, 6, 0, 6), Ln(0, 6, 0, 0)});
         }()},
        {"one line", chain({{0, 0}, {5, 5}}, false)},
    };
    for (Case const& c : cases) {
        Point2DList ends;
        for (boost::shared_ptr<ILineArc2D> const& e : *c.curves) {
            ends.push_back(e->GetStartPoint());
            ends.push_back(e->GetEndPoint());
        }
        boost::shared_ptr<Polygon2D> const got =
            PolygonBuilder::BuildHullFromLineArc(c.curves, 0.0052, POLY_FROM_ARC_TANGENT);
        // A lone line has two ends and must give no hull. Two lines of no length have four equal
        // ends, enough to give a hull, which then has a single vertex.
        boost::shared_ptr<Polygon2D> const want =
            ends.size() < 3 ? boost::shared_ptr<Polygon2D>() : PolygonBuilder::BuildHullFromPtList(&ends);
        // Both must be null or neither. This guards the dereferences below.
        ASSERT_EQ(!got, !want) << c.what;
        if (!want)
            continue;
        ASSERT_EQ(got->size(), want->size()) << c.what;
        for (size_t i = 0; i < want->size(); ++i) {
            // Exact equality is intended: the cases hold only lines, so the hull must use their
            // end coordinates unchanged and keep the same starting vertex and order.
            EXPECT_EQ((*got)[i].X(), (*want)[i].X()) << c.what << " vertex " << i;
            EXPECT_EQ((*got)[i].Y(), (*want)[i].Y()) << c.what << " vertex " << i;
        }
    }
}

namespace {

// Closed loops of lines and quarter or half arcs with their areas worked out by hand, built
// counter-clockwise; cw() gives the same loop run clockwise.
struct RoundedLoop {
    const char* what;
    // A function rather than a ready list, because building a polygon can reverse the curves and
    // every combination needs fresh ones.
    boost::shared_ptr<LineArc2DList> (*build)();
    double area;
    double arcLength; // the length of its arcs, which bounds the approximation's area error
};

// A 40 x 20 rectangle with convex corners of radius 5.
boost::shared_ptr<LineArc2DList> RoundedRectangle()
{
    return boost::shared_ptr<LineArc2DList>(new LineArc2DList{
        Ln(5, 0, 35, 0), Arc(35, 5, 5, -Pi / 2, Pi / 2), Ln(40, 5, 40, 15), Arc(35, 15, 5, 0, Pi / 2),
        Ln(35, 20, 5, 20), Arc(5, 15, 5, Pi / 2, Pi / 2), Ln(0, 15, 0, 5), Arc(5, 5, 5, Pi, Pi / 2)});
}

// An obround along y: 12 wide, 30 high, half circles of radius 6 at its ends.
boost::shared_ptr<LineArc2DList> ObroundY()
{
    return boost::shared_ptr<LineArc2DList>(new LineArc2DList{
        Ln(6, 6, 6, 24), Arc(0, 24, 6, 0, Pi), Ln(-6, 24, -6, 6), Arc(0, 6, 6, Pi, Pi)});
}

// A 40 x 20 rectangle whose corners are cut by quarter circles of radius 5 about them
// (concave arcs: clockwise in the counter-clockwise loop).
boost::shared_ptr<LineArc2DList> ScallopedRectangle()
{
    return boost::shared_ptr<LineArc2DList>(new LineArc2DList{
        Ln(5, 0, 35, 0), Arc(40, 0, 5, Pi, -Pi / 2), Ln(40, 5, 40, 15), Arc(40, 20, 5, -Pi / 2, -Pi / 2),
        Ln(35, 20, 5, 20), Arc(0, 20, 5, 0, -Pi / 2), Ln(0, 15, 0, 5), Arc(0, 0, 5, Pi / 2, -Pi / 2)});
}

// A rounded slot bent round: an outer half circle of radius 10 and an inner one of radius 4
// about the origin, joined by lines (a convex and a concave arc in one loop).
boost::shared_ptr<LineArc2DList> HalfRing()
{
    return boost::shared_ptr<LineArc2DList>(new LineArc2DList{
        Ln(4, 0, 10, 0), Arc(0, 0, 10, 0, Pi), Ln(-10, 0, -4, 0), Arc(0, 0, 4, Pi, -Pi)});
}

// Rounding four corners of radius 5 swaps four 5 x 5 squares for one full disc, 800 - 100 + 25 *
// Pi, about 778.5. The obround is a 12 x 18 middle plus a full disc of radius 6, about 329.1.
// Scalloping removes a full disc, leaving about 721.5. The half ring is half the difference of two
// discs, about 131.9, with arcs 10 * Pi and 4 * Pi long.
RoundedLoop const kRoundedLoops[] = {
    {"rounded rectangle", RoundedRectangle, 40 * 20 - (4 - Pi) * 25, 2 * Pi * 5},
    {"y-obround", ObroundY, 12 * 18 + Pi * 36, 2 * Pi * 6},
    {"scalloped rectangle", ScallopedRectangle, 40 * 20 - Pi * 25, 2 * Pi * 5},
    {"half ring", HalfRing, Pi * (100 - 16) / 2, Pi * 14},
};

} // namespace

// Each loop in both directions, its curves in loop order or the other way round (as a polygon
// loop's cache holds them, the last node's first), under both policies, turned
// counter-clockwise or left as it runs: the polygon is valid by Boost.Geometry, runs the way it
// should and covers the hand worked area within what the chords or tangents of its arcs can
// take or add.
TEST(PolygonBuilder, LoopsWithArcsGiveValidPolygonsInBothDirections)
{
    for (RoundedLoop const& loop : kRoundedLoops) {
        for (bool clockwise : {false, true}) {
            for (bool listedBackwards : {false, true}) {
                for (BuildPolyFromArc_Policy policy : {POLY_FROM_ARC_CHORD, POLY_FROM_ARC_TANGENT}) {
                    for (int adjust : {0, 1}) {
                        for (double tol : {0.0052, 0.5}) {
                            SCOPED_TRACE(std::string(loop.what) + (clockwise ? " clockwise" : " counter-clockwise") +
                                         (listedBackwards ? " listed backwards" : "") +
                                         (policy == POLY_FROM_ARC_CHORD ? ", chords" : ", tangents") +
                                         (adjust ? ", turned" : ", as it runs") + ", tol " + std::to_string(tol));
                            boost::shared_ptr<LineArc2DList> curves = loop.build();
                            if (clockwise)
                                curves->Reverse();
                            // This changes only the order in the list, not the curves' directions,
                            // so neighbours no longer meet end to start and the builder has to
                            // chain them itself.
                            if (listedBackwards)
                                std::reverse(curves->begin(), curves->end());
                            std::vector<boost::shared_ptr<ILineArc2D>> const given(curves->begin(), curves->end());
                            // Recorded as a value because the list and its copy above share the
                            // same curve objects: comparing pointers would not reveal a curve
                            // turned in place.
                            Point2D const firstStart = curves->front()->GetStartPoint();
                            boost::shared_ptr<Polygon2D> const poly =
                                PolygonBuilder::BuildPolyFromLineArc(curves, policy, tol, adjust);
                            ASSERT_GE(poly->size(), 4u);
                            // Listing order has no say in the direction. Only a clockwise loop
                            // built with adjust 0 should come out clockwise.
                            bool const ccwWanted = adjust || !clockwise;
                            EXPECT_EQ(poly->IsCCW(), ccwWanted ? 1 : 0);
                            if (listedBackwards) {
                                // Chained on a copy: the caller's curves stay as they were.
                                EXPECT_TRUE(std::equal(given.begin(), given.end(), curves->begin(), curves->end()));
                                EXPECT_TRUE(curves->front()->GetStartPoint() == firstStart);
                            }
                            std::vector<Point2D> pts = Vertices(*poly);
                            // Boost's validity check and signed area depend on the ring's
                            // direction, so a clockwise result is turned in this copy. Its own
                            // direction has already been checked above.
                            if (!ccwWanted)
                                std::reverse(pts.begin(), pts.end());
                            BgPolygon const bgPoly = ToBg(pts);
                            std::string why;
                            EXPECT_TRUE(bg::is_valid(bgPoly, why)) << why;
                            // A chord lies at most tol inside its arc, a tangent chain at most
                            // about tol outside.
                            EXPECT_NEAR(bg::area(bgPoly), loop.area, 1.5 * tol * loop.arcLength);
                            if (tol < 0.01) {
                                EXPECT_NEAR(std::fabs(poly->GetArea()), loop.area, 1.5 * tol * loop.arcLength);
                            }
                        }
                    }
                }
            }
        }
    }
}
