#include "geometrybase/Line2DList.h"
#include "geometrybase/Poly2DList.h"
#include "geometrybase/Polygon2D.h"
#include "geometrybase/PolygonEdgeIndex.h"
#include "geometrybase/tests/GeomFixtures.h"
#include "utility/MathEx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

Polygon2D ReversedPolygon(Polygon2D p)
{
    p.Reverse();
    return p;
}

Polygon2D const Sq = Poly(Square(0, 0, 10));
Polygon2D const LHexagon = Poly({Point2D(0, 0), Point2D(2, 0), Point2D(2, 1), Point2D(1, 1), Point2D(1, 2), Point2D(0, 2)});

} // namespace

TEST(Polygon2D, AreaAndOrientation)
{
    EXPECT_DOUBLE_EQ(Sq.GetArea(), 100);
    EXPECT_EQ(Sq.IsCCW(), 1);
    Polygon2D r = ReversedPolygon(Sq);
    EXPECT_DOUBLE_EQ(r.GetArea(), -100);
    EXPECT_EQ(r.IsCCW(), 0);
    r.AdjustToCCW();
    EXPECT_TRUE(r == Sq);
    EXPECT_TRUE(r[0] == Sq[0]);
    EXPECT_DOUBLE_EQ(Sq.GetLength(), 40);
    EXPECT_EQ(Polygon2D().GetLength(), 0);

    // A clockwise triangle whose incoming edge at the leftmost vertex falls steeply: the
    // orientation follows the turn there, not a second clause on the angles.
    Polygon2D fault = Poly({Point2D(0, 0), Point2D(0.1, 2), Point2D(1, 3)});
    EXPECT_NEAR(fault.GetArea(), -0.85, 1e-12);
    EXPECT_EQ(fault.IsCCW(), 0);
    EXPECT_EQ(ReversedPolygon(fault).IsCCW(), 1);
    // A duplicated closing vertex and fewer than 3 vertices.
    Polygon2D closed = ReversedPolygon(Sq);
    closed.push_back(closed.front());
    EXPECT_EQ(closed.IsCCW(), 0);
    EXPECT_EQ(Poly({Point2D(0, 0), Point2D(1, 0)}).IsCCW(), 1);
}

TEST(Polygon2D, OrientationAndAreaOnRandomSimplePolygons)
{
    std::mt19937_64 rng(1217);
    std::uniform_int_distribution<int> count(3, 200);
    for (int round = 0; round < 400; ++round) {
        std::vector<Point2D> pts = RandomSimplePolygon(rng, count(rng), round % 2 == 0);
        if (round % 3 == 1)
            std::reverse(pts.begin(), pts.end());
        Polygon2D p = Poly(pts);
        EXPECT_NEAR(p.GetArea(), bg::area(ToBg(p)), 1e-9 * std::fabs(p.GetArea()) + 1e-12);
        EXPECT_EQ(p.IsCCW(), p.GetArea() > 0 ? 1 : 0) << "round " << round;
        p.push_back(p.front());
        EXPECT_EQ(p.IsCCW(), p.GetArea() > 0 ? 1 : 0) << "round " << round << " closed";
    }
}

// The orientation as it is defined, by the angles of the turn at the leftmost-lowest vertex
// (a turn within 1e-9 of straight on counts as left): the form IsCCW had before it let the
// cross product decide clear turns.
int TurnRuleOrientation(std::vector<Point2D> const& p)
{
    size_t const n = p.size();
    if (n < 3)
        return 1;
    auto same = [](Point2D const& a, Point2D const& b) { return MathEx::PointEqual(a.X(), a.Y(), b.X(), b.Y()) != 0; };
    size_t v = 0;
    for (size_t k = 1; k < n; ++k)
        if (Point2D::Lefter(p[k], p[v]))
            v = k;
    Point2D const c = p[v];
    size_t next = (v + 1) % n, prev = (v + n - 1) % n;
    for (size_t k = 0; k < n && same(p[next], c); ++k)
        next = (next + 1) % n;
    for (size_t k = 0; k < n && same(p[prev], c); ++k)
        prev = (prev + n - 1) % n;
    if (same(p[next], c) || same(p[prev], c))
        return 1;
    double out = MathEx::GetUnsignedAng(Vector2D(c, p[next]).Angle(), 1e-9);
    double in = MathEx::GetUnsignedAng(Vector2D(p[prev], c).Angle(), 1e-9);
    double turn = MathEx::GetUnsignedAng(out - in + MathEx::PI, 1e-9);
    return turn > MathEx::PI - 1e-9 ? 1 : 0;
}

TEST(Polygon2D, OrientationAgreesWithTheTurnAngles)
{
    // Seeded triangles and quadrilaterals turning by every angle at one vertex, densely about
    // straight on and straight back (where the cross product alone does not decide), some
    // along nearly vertical edges (where the leftmost vertex is decided by y), at sizes from
    // 1e-4 to 1e3; and points along a line pushed off it by 1e-13 to 1e-3.
    std::mt19937_64 rng(2026);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<double> turns;
    for (int k = -100; k <= 100; ++k)
        turns.push_back(MathEx::PI * k / 100);
    for (double near : {0.0, MathEx::PI, -MathEx::PI})
        for (double e = 1e-13; e < 1e-3; e *= 2.3) {
            turns.push_back(near + e);
            turns.push_back(near - e);
        }
    auto check = [](std::vector<Point2D> const& pts, std::string const& what) {
        EXPECT_EQ(Poly(pts).IsCCW(), TurnRuleOrientation(pts)) << what;
    };
    for (double turn : turns) {
        for (int round = 0; round < 12; ++round) {
            double const size = std::pow(10.0, -4 + 7 * unit(rng));
            Point2D const c(unit(rng) * 1e3 - 500, unit(rng) * 1e3 - 500);
            double const inAngle = round % 3 == 0 ? MathEx::PI / 2 * (round % 2 ? 1 : -1) + 1e-7 * (unit(rng) - 0.5)
                                                  : MathEx::TWO_PI * unit(rng);
            Point2D const prev(c.X() - size * std::cos(inAngle), c.Y() - size * std::sin(inAngle));
            double const outAngle = inAngle + turn, r = size * (0.2 + unit(rng));
            Point2D const next(c.X() + r * std::cos(outAngle), c.Y() + r * std::sin(outAngle));
            std::string const what = "turn " + std::to_string(turn) + " round " + std::to_string(round);
            check({prev, c, next}, what);
            check({next, c, prev}, what + " reversed");
            Point2D const far(c.X() + size * (unit(rng) - 0.5), c.Y() + size * (unit(rng) - 0.5));
            check({prev, c, next, far}, what + " with a fourth");
        }
    }
    for (int round = 0; round < 400; ++round) {
        double const a = MathEx::TWO_PI * unit(rng), off = std::pow(10.0, -13 + 10 * unit(rng));
        std::vector<Point2D> pts;
        for (int k = 0; k < 3 + round % 5; ++k) {
            double const t = 10 * unit(rng), push = off * (unit(rng) - 0.5);
            pts.emplace_back(t * std::cos(a) - push * std::sin(a), t * std::sin(a) + push * std::cos(a));
        }
        check(pts, "along a line, round " + std::to_string(round));
    }
}

TEST(Polygon2D, PointPosition)
{
    struct Case {
        Point2D p;
        PtPolygonPos expected;
    } cases[] = {
        {Point2D(5, 5), PT_POLYGON_INSIDE},        {Point2D(15, 5), PT_POLYGON_OUTSIDE},
        {Point2D(10, 5), PT_POLYGON_ON_BOUNDARY},  {Point2D(10.00009, 5), PT_POLYGON_ON_BOUNDARY},
        {Point2D(10.0002, 5), PT_POLYGON_OUTSIDE}, {Point2D(0, 0), PT_POLYGON_ON_BOUNDARY},
        {Point2D(5, 10), PT_POLYGON_ON_BOUNDARY},  {Point2D(-5, 10), PT_POLYGON_OUTSIDE},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Sq.GetPointPos(c.p), c.expected) << c.p.X() << "," << c.p.Y();
    Polygon2D diamond = Poly({Point2D(0, -1), Point2D(1, 0), Point2D(0, 1), Point2D(-1, 0)});
    EXPECT_EQ(diamond.GetPointPos(Point2D(-0.5, 0)), PT_POLYGON_INSIDE);
    EXPECT_EQ(diamond.GetPointPos(Point2D(-1.5, 0)), PT_POLYGON_OUTSIDE);
    EXPECT_EQ(Polygon2D().GetPointPos(Point2D(0, 0)), PT_POLYGON_OUTSIDE);
}

TEST(Polygon2D, PointPositionAgreesWithBoostOnRandomPoints)
{
    std::mt19937_64 rng(99);
    std::uniform_real_distribution<double> coord(-11, 11);
    for (int round = 0; round < 40; ++round) {
        Polygon2D p = Poly(RandomSimplePolygon(rng, 5 + round * 4, round % 2 == 0));
        BgPolygon bgp = ToBg(p);
        boost::shared_ptr<Line2DList> edges = p.GetLineList();
        for (int k = 0; k < 200; ++k) {
            Point2D q(coord(rng), coord(rng));
            bool clear = true;
            for (auto const& e : *edges)
                clear = clear && e->Distance(q) > 1e-3;
            if (!clear)
                continue;
            bool inside = bg::within(BgPoint(q.X(), q.Y()), bgp);
            EXPECT_EQ(p.GetPointPos(q), inside ? PT_POLYGON_INSIDE : PT_POLYGON_OUTSIDE);
        }
    }
}

TEST(Polygon2D, IncludeAndIntersect)
{
    // A square notched from the top between x = 4 and x = 6 down to y = 4.
    Polygon2D notched = Poly({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(6, 10), Point2D(6, 4),
                              Point2D(4, 4), Point2D(4, 10), Point2D(0, 10)});
    struct Case {
        char const* name;
        Polygon2D const& outer;
        Polygon2D inner;
        int expected;
    } cases[] = {
        {"itself", Sq, Sq, 1},
        {"an inner square", Sq, Poly(Square(2, 2, 6)), 1},
        {"an overlapping square", Sq, Poly(Square(5, 5, 10)), 0},
        {"touching two sides from inside", Sq, Poly(Square(0, 0, 5)), 1},
        {"across the notch's mouth", notched, Poly({Point2D(4, 10), Point2D(6, 10), Point2D(8, 3), Point2D(2, 3)}), 0},
        {"beside the notch", notched, Poly({Point2D(1, 1), Point2D(4, 1), Point2D(4, 10), Point2D(1, 10)}), 1},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.outer.IncludePolygon(c.inner), c.expected) << c.name;

    EXPECT_EQ(Sq.IntersectWith(Poly(Square(5, 5, 10))), 1);
    EXPECT_EQ(Sq.IntersectWith(Poly(Square(10, 0, 3))), 1); // touching
    EXPECT_EQ(Sq.IntersectWith(Poly(Square(2, 2, 6))), 0);  // inside, no edge meets
    Polygon2D far = Poly(Square(20, 0, 3));
    EXPECT_FALSE(Sq.IntersectWith(far, Sq.GetLineList().get(), far.GetLineList().get()));
}

// Whether two outlines' edges meet is the answer of testing every pair of edges, for edges that
// meet at a corner, along a side, within 1e-9 of each other or not at all, for many edges
// (the grid) and few, far from the origin, and for a vertex that is no number.
TEST(Polygon2D, EdgesMeetAsEveryPairOfEdgesSays)
{
    auto everyPair = [](Line2DList const& a, Line2DList const& b) {
        for (boost::shared_ptr<Line2D> const& p : a)
            for (boost::shared_ptr<Line2D> const& q : b)
                if (p->CrossWithLine(*q))
                    return true;
        return false;
    };
    auto moved = [](Polygon2D p, double dx, double dy) {
        for (Point2D& v : p)
            v = Point2D(v.X() + dx, v.Y() + dy);
        return p;
    };
    std::vector<std::pair<Polygon2D, Polygon2D>> pairs;
    Polygon2D const sq = Poly(Square(0, 0, 10));
    for (double gap : {-1.0, 0.0, 0.5e-9, 2e-9, 1e-6, 1.0})
        pairs.emplace_back(sq, Poly(Square(10 + gap, 3, 4)));           // along a side
    pairs.emplace_back(sq, Poly(Square(10, 10, 4)));                    // at a corner
    pairs.emplace_back(sq, Poly(Square(2, 2, 6)));                      // inside
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        Polygon2D const a = Star(100, seed, 10, 0, 0);
        for (double dx : {3.0, 19.0, 20.5, 40.0})
            pairs.emplace_back(a, Star(seed % 2 ? 100 : 8, seed + 30, 10, dx, 1));
        pairs.emplace_back(moved(a, 1e8, -1e8), Star(100, seed + 30, 10, 1e8 + 19, -1e8));
    }
    Polygon2D withNaN = Poly(Square(30, 30, 2));
    withNaN[1] = Point2D(std::nan(""), 31);
    pairs.emplace_back(sq, withNaN);
    int met = 0;
    for (size_t k = 0; k < pairs.size(); ++k) {
        auto const& [a, b] = pairs[k];
        boost::shared_ptr<Line2DList> const ea = a.GetLineList(), eb = b.GetLineList();
        bool const expected = everyPair(*ea, *eb);
        EXPECT_EQ(a.IntersectWith(b, ea.get(), eb.get()), expected) << k;
        met += expected;
    }
    EXPECT_GE(met, 5);
    EXPECT_GE(static_cast<int>(pairs.size()) - met, 5);
}

TEST(Polygon2D, IdentityAndOrder)
{
    Polygon2D rotated = Poly({Point2D(10, 10), Point2D(0, 10), Point2D(0, 0), Point2D(10, 0)});
    EXPECT_EQ(Sq == rotated, 1);
    EXPECT_EQ(Sq == ReversedPolygon(Sq), 0);
    Polygon2D two = Poly({Point2D(0, 0), Point2D(1, 0)});
    EXPECT_EQ(two == two, 0);

    boost::shared_ptr<Polygon2D> clone = Sq.Clone();
    EXPECT_EQ(*clone == Sq, 1);
    EXPECT_NE(clone->GetID(), Sq.GetID());
    Polygon2D copy(Sq);
    EXPECT_EQ(copy.GetID(), Sq.GetID());
    Polygon2D assigned;
    assigned = Sq;
    EXPECT_EQ(assigned.GetID(), Sq.GetID());

    EXPECT_EQ(two < Sq, 1);
    EXPECT_EQ(Sq < two, 0);
    EXPECT_EQ(Sq < rotated, 1); // (0, 0) before (10, 10)
    EXPECT_EQ(rotated < Sq, 0);
    EXPECT_EQ(Sq < Sq, 0);
}

TEST(Polygon2D, Measures)
{
    EXPECT_DOUBLE_EQ(Sq.GetRayMinLen(Point2D(5, 5), 1, 0), 5);
    EXPECT_DOUBLE_EQ(Sq.GetRayMinLen(Point2D(5, 5), 2, 0), 2.5);
    EXPECT_EQ(Sq.GetRayMinLen(Point2D(15, 5), 1, 0), -1);
    EXPECT_EQ(Polygon2D().GetRayMinLen(Point2D(0, 0), 1, 0), -1);

    Polygon2D sq = Sq;
    EXPECT_TRUE(sq.GetGravityPt() == Point2D(5, 5));
    Polygon2D l = LHexagon;
    Point2D g = l.GetGravityPt();
    EXPECT_NEAR(g.X(), 5.0 / 6, 1e-12);
    EXPECT_NEAR(g.Y(), 5.0 / 6, 1e-12);
    Polygon2D flat = Poly({Point2D(0, 0), Point2D(2, 0), Point2D(4, 0)});
    EXPECT_TRUE(flat.GetGravityPt() == Point2D(2, 0));

    EXPECT_TRUE(sq.GetClosestPt(Point2D(5, -3)) == Point2D(5, 0));
    EXPECT_TRUE(Polygon2D().GetClosestPt(Point2D(5, -3)) == Point2D(0, 0));

    EXPECT_EQ(Poly({Point2D(0, 0), Point2D(10, 10), Point2D(10, 0), Point2D(0, 10)}).GetSelfCrossNum(), 1);
    EXPECT_EQ(Sq.GetSelfCrossNum(), 0);
    EXPECT_EQ(LHexagon.GetSelfCrossNum(), 0);

    EXPECT_TRUE(Poly({Point2D(0, 0), Point2D(6, 8), Point2D(2, 11), Point2D(-4, 3)}).IsRect());
    EXPECT_FALSE(Poly({Point2D(0, 0), Point2D(5, 0), Point2D(8, 4), Point2D(3, 4)}).IsRect());
    EXPECT_FALSE(LHexagon.IsRect());

    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Sq.GetIncludedAngle_inner(i), Pi / 2, 1e-12);
    EXPECT_NEAR(LHexagon.GetIncludedAngle_inner(3), 3 * Pi / 2, 1e-12);

    EXPECT_EQ(Sq.IsChimb(0), 1);
    EXPECT_EQ(LHexagon.IsChimb(2), 0); // the edge (2, 1) -> (1, 1) has vertices on both sides
    EXPECT_EQ(Sq.IsChimb(4), 0);

    // At the square's corner (10, 0), with N = (0, 10) and B = (-10, 0): an edge of the other
    // polygon along B lies counter-clockwise of both (within 1e-4) and slides; one along N
    // lies clockwise of B and does not.
    Polygon2D alongB = Poly({Point2D(0, 0), Point2D(-1, 0), Point2D(-1, -1)});
    Polygon2D alongN = Poly({Point2D(0, 0), Point2D(0, 1), Point2D(-1, 1)});
    EXPECT_EQ(Sq.IsTouch(1, &alongB, 0), 1);
    EXPECT_EQ(Sq.IsTouch(1, &alongN, 0), 0);
    EXPECT_EQ(ReversedPolygon(Sq).IsTouch(2, &alongB, 0), 0); // the turn at the corner is a right turn
}

TEST(Polygon2D, SharedEdges)
{
    boost::shared_ptr<Polygon2D> a(new Polygon2D(Poly(Square(0, 0, 1))));
    boost::shared_ptr<Polygon2D> b(new Polygon2D(Poly(Square(1, 0, 1))));
    EXPECT_EQ(a->GetCommonEdges(b), std::vector<int>{0}); // b's edge 0 runs (1, 1) -> (1, 0)
    boost::shared_ptr<Polygon2D> half(new Polygon2D(Poly({Point2D(1, 0.5), Point2D(2, 0.5), Point2D(2, 3), Point2D(1, 3)})));
    boost::shared_ptr<Line2DList> lines = a->GetCommonLines(half);
    ASSERT_EQ(lines->size(), 1u);
    EXPECT_NEAR((*lines)[0]->GetLength(), 0.5, 1e-12);
    EXPECT_TRUE(a->GetCommonEdges(boost::shared_ptr<Polygon2D>(new Polygon2D(Poly(Square(5, 5, 1))))).empty());
}

TEST(Poly2DList, Operations)
{
    auto p = [](Polygon2D const& q) { return boost::shared_ptr<Polygon2D>(new Polygon2D(q)); };
    EXPECT_EQ(Poly2DList().GetMaxAreaPoly(), 0);
    EXPECT_EQ((Poly2DList{p(Poly({Point2D(0, 0), Point2D(1, 0), Point2D(2, 0)})), p(Sq)}).GetMaxAreaPoly(), 1);
    EXPECT_EQ((Poly2DList{p(Sq), p(ReversedPolygon(Sq))}).GetMaxAreaPoly(), 0);
    EXPECT_EQ((Poly2DList{p(Poly(Square(0, 0, 1))), p(ReversedPolygon(Sq))}).GetMaxAreaPoly(), 1);

    Poly2DList withNull{p(Sq), p(Polygon2D()), p(LHexagon), p(Polygon2D())};
    withNull.RemoveNullPolygon();
    ASSERT_EQ(withNull.size(), 2u);
    EXPECT_EQ(withNull[1]->GetID(), LHexagon.GetID());

    Rect2D none = Poly2DList().GetRectBox();
    EXPECT_EQ(none.GetXMin(), 0);
    EXPECT_EQ(none.GetYMax(), 0);
    Rect2D box = (Poly2DList{p(Poly(Square(-1, 2, 1))), p(Sq)}).GetRectBox();
    EXPECT_EQ(box.GetXMin(), -1);
    EXPECT_EQ(box.GetYMax(), 10);
    EXPECT_TRUE((Poly2DList{p(Sq), p(Poly(Square(20, 0, 1)))}).GetClosestPt(Point2D(19, 0.5)) == Point2D(20, 0.5));

    // The rectangle map decides alone for ids it holds; a polygon missing from it is tested.
    boost::shared_ptr<Polygon2D> probe = p(Poly(Square(5, 5, 10)));
    boost::shared_ptr<Polygon2D> square = p(Sq);
    Poly2DList list{square};
    std::map<std::int64_t, Rect2D> rects{{square->GetID(), Rect2D(100, 110, 100, 110)}, {probe->GetID(), Rect2D(5, 15, 5, 15)}};
    EXPECT_FALSE(list.IntersectWith(probe, rects));
    rects.erase(square->GetID());
    EXPECT_TRUE(list.IntersectWith(probe, rects));
    EXPECT_TRUE(list.IntersectWith(probe, {}));
    EXPECT_FALSE(list.IntersectWith(p(Poly(Square(50, 50, 1))), {}));
}

// Outlines with enough edges that the edges are found through a grid of their boxes: the
// crossings and contacts found are those of every pair.
TEST(Polygon2D, CrossingsOfManyEdgedOutlines)
{
    auto ring = [](double cx, double cy, double r, int n) {
        std::vector<Point2D> pts;
        for (int i = 0; i < n; ++i)
            pts.emplace_back(cx + r * std::cos(i * 2 * M_PI / n), cy + r * std::sin(i * 2 * M_PI / n));
        return pts;
    };
    auto allPairs = [](Polygon2D const& a, Polygon2D const& b) {
        boost::shared_ptr<Line2DList> const la = a.GetLineList(), lb = b.GetLineList();
        for (auto const& p : *la)
            for (auto const& q : *lb)
                if (p->CrossWithLine(*q))
                    return 1;
        return 0;
    };
    std::vector<Point2D> pts = ring(0, 0, 50, 200);
    Polygon2D const round = Poly(pts);
    EXPECT_EQ(round.GetSelfCrossNum(), 0);
    std::swap(pts[10], pts[120]);
    EXPECT_EQ(Poly(pts).GetSelfCrossNum(), 1);
    pts = ring(0, 0, 50, 200);
    pts[0] = Point2D(-60, 0.1); // one vertex pulled across the whole outline
    EXPECT_EQ(Poly(pts).GetSelfCrossNum(), 1);

    struct Case {
        Polygon2D other;
        int expected;
    };
    std::vector<Case> const cases = {
        {Poly(ring(100, 0, 50, 180)), 1},                        // touching at (50, 0)
        {Poly(ring(100.001, 0, 50, 180)), 0},                    // 1e-3 apart
        {Poly(ring(30, 20, 50, 150)), 1},                        // overlapping
        {Poly(ring(0, 0, 20, 150)), 0},                          // inside, no edge meets
        {Poly(ring(0, 0, 50 * std::cos(M_PI / 200), 200)), 0},   // just inside the chords
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(round.IntersectWith(cases[i].other), cases[i].expected) << "case " << i;
        EXPECT_EQ(allPairs(round, cases[i].other), cases[i].expected) << "case " << i;
    }
}

// The edge index answers every point as the polygon's own test does: seeded star outlines
// probed at their vertices, edge middles, points just inside and outside the 1e-4 boundary
// band, and at random.
TEST(Polygon2D, EdgeIndexPlacesPointsAsThePolygonDoes)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(0, 1);
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        Polygon2D const star = Star(300, seed, 10, 0, 0);
        PolygonEdgeIndex const index(star, 2e-4);
        std::vector<Point2D> probes;
        size_t const n = star.size();
        for (size_t i = 0; i < n; ++i) {
            Point2D const& a = star[i];
            Point2D const& b = star[(i + 1) % n];
            probes.push_back(a);
            double const len = a.DistanceTo(b);
            double const nx = len > 0 ? -(b.Y() - a.Y()) / len : 0, ny = len > 0 ? (b.X() - a.X()) / len : 0;
            for (double off : {0.0, 9e-5, -9e-5, 1.1e-4, -1.1e-4, 1e-2}) {
                double const t = unit(rng);
                probes.emplace_back(a.X() + t * (b.X() - a.X()) + off * nx, a.Y() + t * (b.Y() - a.Y()) + off * ny);
            }
        }
        for (int k = 0; k < 500; ++k)
            probes.emplace_back(unit(rng) * 24 - 12, unit(rng) * 24 - 12);
        int inside = 0, boundary = 0;
        for (Point2D const& p : probes) {
            PtPolygonPos const want = star.GetPointPos(p);
            ASSERT_EQ(index.PointPos(p), want) << "seed " << seed << " at " << p.X() << ", " << p.Y();
            inside += want == PT_POLYGON_INSIDE;
            boundary += want == PT_POLYGON_ON_BOUNDARY;
        }
        EXPECT_GT(inside, 100);
        EXPECT_GT(boundary, 100);
    }
}

// Large outlines, tested through the edge index: one inside another, touching it from
// inside, and crossing it.
TEST(Polygon2D, IncludesLargeOutlines)
{
    Polygon2D const star = Star(300, 3, 10, 0, 0);
    Polygon2D halved;
    for (Point2D const& v : star)
        halved.push_back(Point2D(v.X() / 2, v.Y() / 2));
    EXPECT_EQ(star.IncludePolygon(star), 1);
    EXPECT_EQ(star.IncludePolygon(halved), 1);
    EXPECT_EQ(halved.IncludePolygon(star), 0);
    Polygon2D shifted;
    for (Point2D const& v : star)
        shifted.push_back(Point2D(v.X() + 0.05, v.Y()));
    EXPECT_EQ(star.IncludePolygon(shifted), 0);
}
