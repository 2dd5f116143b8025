#include "geometrybase/PolygonProcessor.h"
#include "geometrybase/tests/ClipperOracle.h"
#include "geometrybase/tests/GeomFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

std::vector<Point2D> First(std::vector<Point2D> const& pts, size_t n)
{
    return std::vector<Point2D>(pts.begin(), pts.begin() + static_cast<long>(n));
}

std::vector<Point2D> Circle(int n, double r)
{
    std::vector<Point2D> pts;
    for (int i = 0; i < n; ++i)
        pts.push_back(Point2D(r * std::cos(2 * Pi * i / n), r * std::sin(2 * Pi * i / n)));
    return pts;
}

// Resets the process-wide sleek settings after a test that changes them.
struct SleekSettings {
    ~SleekSettings() { PolygonProcessor::InitPolygonProcessor(0, 0); }
};

} // namespace

TEST(PolygonOffset, Enlarge)
{
    boost::shared_ptr<Polygon2D> circle = SharedPoly(Circle(1000, 10));
    Polygon2D before(*circle);
    PolygonProcessor::EnlargePolygon(circle, 1e-10, 0.0052, 0.001);
    EXPECT_EQ(circle->size(), 1000u); // not even optimised
    EXPECT_EQ(*circle == before, 1);

    boost::shared_ptr<Polygon2D> mitred = SharedPoly(Square(0, 0, 10));
    PolygonProcessor::EnlargePolygon(mitred, 1, 2, 0); // the corner gap sqrt(2) is below g
    EXPECT_EQ(*mitred == Polygon2D(Point2DList{Point2D(-1, -1), Point2D(11, -1), Point2D(11, 11), Point2D(-1, 11)}), 1);

    boost::shared_ptr<Polygon2D> round = SharedPoly(Square(0, 0, 10));
    PolygonProcessor::EnlargePolygon(round, 1, 0.0052, 0);
    EXPECT_GT(round->size(), 20u);
    EXPECT_EQ(round->IsCCW(), 1);
    EXPECT_NEAR(round->GetArea(), 100 + 40 + Pi, 0.05);
    for (Point2D const& v : *round) // never inside the true offset
        EXPECT_GE(Poly(Square(0, 0, 10)).GetClosestPt(v).DistanceTo(v), 1 - 1e-9);

    // A collinear vertex: the offset edges meet, joined by a connector of (near) zero length.
    boost::shared_ptr<Polygon2D> straight = SharedPoly({Point2D(0, 0), Point2D(5, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10)});
    PolygonProcessor::EnlargePolygon(straight, 1, 2, 0);
    EXPECT_EQ(*straight == *mitred, 1);

    // A clockwise input is offset outwards too.
    std::vector<Point2D> cw = Square(0, 0, 10);
    std::reverse(cw.begin(), cw.end());
    boost::shared_ptr<Polygon2D> turned = SharedPoly(cw);
    PolygonProcessor::EnlargePolygon(turned, 1, 2, 0);
    EXPECT_NEAR(turned->GetArea(), 144, 1e-9);

    // A reflex corner is cut, not joined.
    boost::shared_ptr<Polygon2D> ell = SharedPoly({Point2D(0, 0), Point2D(20, 0), Point2D(20, 10), Point2D(10, 10), Point2D(10, 20), Point2D(0, 20)});
    PolygonProcessor::EnlargePolygon(ell, 1, 2, 0);
    EXPECT_EQ(ell->size(), 6u);
    EXPECT_NEAR(ell->GetArea(), 22 * 12 + 12 * 10, 1e-9);
}

TEST(PolygonOffset, Compress)
{
    boost::shared_ptr<Polygon2D> two = SharedPoly({Point2D(0, 0), Point2D(1, 0)});
    EXPECT_TRUE(PolygonProcessor::CompressPolygon(two, 1)->empty());
    boost::shared_ptr<Polygon2D> square = SharedPoly(Square(0, 0, 10));
    boost::shared_ptr<Poly2DList> same = PolygonProcessor::CompressPolygon(square, 0.5e-4);
    ASSERT_EQ(same->size(), 1u);
    EXPECT_EQ((*same)[0], square);

    boost::shared_ptr<Poly2DList> inner = PolygonProcessor::CompressPolygon(square, 1);
    ASSERT_EQ(inner->size(), 1u);
    EXPECT_EQ(*(*inner)[0] == Polygon2D(Point2DList{Point2D(1, 1), Point2D(9, 1), Point2D(9, 9), Point2D(1, 9)}), 1);
    EXPECT_EQ(square->size(), 4u); // the input stays

    // A dumb-bell whose neck is 2 wide falls apart when compressed by more than 1.
    std::vector<Point2D> bell{Point2D(0, 0),   Point2D(10, 0),  Point2D(10, 4),  Point2D(15, 4),
                              Point2D(15, 0),  Point2D(25, 0),  Point2D(25, 10), Point2D(15, 10),
                              Point2D(15, 6),  Point2D(10, 6),  Point2D(10, 10), Point2D(0, 10)};
    boost::shared_ptr<Poly2DList> pieces = PolygonProcessor::CompressPolygon(SharedPoly(bell), 1.5);
    pieces->RemoveNullPolygon();
    ASSERT_EQ(pieces->size(), 2u);
    for (auto const& p : *pieces)
        EXPECT_NEAR(p->GetArea(), 49, 1e-9);
    EXPECT_EQ(PolygonProcessor::CompressPolygon(SharedPoly(bell), 0.5)->size(), 1u);

    boost::shared_ptr<Poly2DList> list(new Poly2DList{SharedPoly(bell), SharedPoly(Square(50, 0, 10)), two});
    boost::shared_ptr<Poly2DList> all = PolygonProcessor::CompressPolygon(list, 1.5, 0);
    EXPECT_EQ(all->size(), 3u);

    // A piece larger than its input is cleared: a figure of eight whose lobes of 64 and 36
    // wind either way has the area 28, and its larger lobe compressed by 0.5 keeps about 45.
    std::vector<Point2D> eight{Point2D(-8, 8), Point2D(-8, -8), Point2D(6, 6), Point2D(6, -6)};
    ASSERT_NEAR(Poly(eight).GetArea(), 28, 1e-9);
    boost::shared_ptr<Poly2DList> cleared = PolygonProcessor::CompressPolygon(SharedPoly(eight), 0.5);
    ASSERT_EQ(cleared->size(), 1u);
    EXPECT_TRUE((*cleared)[0]->empty());
    EXPECT_TRUE(
        PolygonProcessor::CompressPolygon(boost::shared_ptr<Poly2DList>(new Poly2DList{SharedPoly(eight)}), 0.5, 0)
            ->empty());
}

TEST(PolygonOffset, Sleek)
{
    SleekSettings reset;
    for (size_t n : {1u, 2u}) {
        boost::shared_ptr<Polygon2D> p = SharedPoly(First(Square(0, 0, 1), n));
        PolygonProcessor::SleekPolygon(p, 0, 0);
        EXPECT_TRUE(p->empty()) << n;
    }
    for (double s : {0.0, 1e-4}) {
        for (int grow : {0, 1}) {
            boost::shared_ptr<Polygon2D> sq = SharedPoly(Square(0, 0, 10));
            PolygonProcessor::SleekPolygon(sq, s, grow);
            EXPECT_EQ(*sq == *SharedPoly(Square(0, 0, 10)), 1) << s << " " << grow;
        }
    }
    // A shallow notch: shrinking keeps it (it is reflex), growing fills it.
    std::vector<Point2D> dented{Point2D(0, 0), Point2D(5, 0.01), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10)};
    boost::shared_ptr<Polygon2D> grow = SharedPoly(dented);
    PolygonProcessor::SleekPolygon(grow, 0.01, 1);
    EXPECT_EQ(grow->size(), 4u);
    boost::shared_ptr<Polygon2D> shrink = SharedPoly(dented);
    PolygonProcessor::SleekPolygon(shrink, 0.01, 0);
    EXPECT_EQ(shrink->size(), 5u);
    std::vector<Point2D> bump{Point2D(0, 0), Point2D(5, -0.01), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10)};
    boost::shared_ptr<Polygon2D> cut = SharedPoly(bump);
    PolygonProcessor::SleekPolygon(cut, 0.01, 0);
    EXPECT_EQ(cut->size(), 4u);

    // With the control on and a rate of 0 nothing may go.
    PolygonProcessor::InitPolygonProcessor(1, 0);
    boost::shared_ptr<Polygon2D> kept = SharedPoly(bump);
    PolygonProcessor::SleekPolygon(kept, 0.01, 0);
    EXPECT_EQ(kept->size(), 5u);
    PolygonProcessor::InitPolygonProcessor(1, 0.9); // the short edges near the bump may go
    PolygonProcessor::SleekPolygon(kept, 0.01, 0);
    EXPECT_EQ(kept->size(), 4u);
    // With the control on, a vertex goes only when both its edges are shorter than the rate
    // times the larger side (10): the bump's edges are 2 and 8 long.
    std::vector<Point2D> lopsided{Point2D(0, 0), Point2D(2, -0.01), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10)};
    for (auto const& [rate, left] : {std::pair{0.5, 5u}, std::pair{0.9, 4u}, std::pair{0.15, 5u}}) {
        PolygonProcessor::InitPolygonProcessor(1, rate);
        boost::shared_ptr<Polygon2D> p = SharedPoly(lopsided);
        PolygonProcessor::SleekPolygon(p, 0.01, 0);
        EXPECT_EQ(p->size(), left) << "rate " << rate;
    }
    PolygonProcessor::InitPolygonProcessor(0, 0);

    boost::shared_ptr<Polygon2D> circle = SharedPoly(Circle(1000, 100));
    PolygonProcessor::OptimizePolygon(circle, 1e-6);
    EXPECT_LE(circle->size(), 180u);
    EXPECT_GT(circle->size(), 20u);
    EXPECT_GE(circle->GetArea(), SharedPoly(Circle(1000, 100))->GetArea() - 1e-6); // growing only

    boost::shared_ptr<Polygon2D> tiny = SharedPoly(Circle(1000, 100));
    PolygonProcessor::OptimizePolygon(tiny, 1e-15); // 64 x 1e-15 removes almost nothing
    EXPECT_GT(tiny->size(), 180u);
}

// The collinear pass (rate 0) removes the vertices that erasing them from the list one by one
// removes, leaving the same vertices in the same order: on outlines whose sides carry runs of
// collinear points (the tessellation's straight runs), repeated points, points a hair off the
// line, every point on one line, and outlines of up to four points; against that erase written
// out here.
TEST(PolygonOffset, CollinearPassIsTheEraseOneByOne)
{
    auto area3 = [](Point2D const& a, Point2D const& b, Point2D const& c) {
        return ((b.X() - a.X()) * (c.Y() - a.Y()) - (b.Y() - a.Y()) * (c.X() - a.X())) / 2;
    };
    auto erased = [&](std::vector<Point2D> p) {
        auto at = [&p](size_t i) -> Point2D& { return p[i % p.size()]; };
        for (bool changed = true; changed;) {
            changed = false;
            for (size_t i = 0; i < p.size(); ++i) {
                if (std::fabs(area3(at(i), at(i + 1), at(i + 2))) < 1e-9) {
                    p.erase(p.begin() + static_cast<long>((i + 1) % p.size()));
                    changed = true;
                }
            }
        }
        return p;
    };
    std::vector<std::vector<Point2D>> cases;
    for (size_t n = 0; n <= 4; ++n) {
        cases.push_back(First(Square(0, 0, 1), n));
        cases.push_back(std::vector<Point2D>(n, Point2D(2, 3)));
    }
    cases.push_back({Point2D(0, 0), Point2D(1, 1), Point2D(2, 2), Point2D(3, 3), Point2D(4, 4)});
    std::mt19937_64 rng(8128);
    std::uniform_int_distribution<int> run(0, 6), pick(0, 9);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int round = 0; round < 200; ++round) {
        std::vector<Point2D> const corners = RandomSimplePolygon(rng, 3 + round % 20, false);
        std::vector<Point2D> pts;
        for (size_t i = 0; i < corners.size(); ++i) {
            Point2D const& a = corners[i];
            Point2D const& b = corners[(i + 1) % corners.size()];
            pts.push_back(a);
            for (int k = run(rng); k > 0; --k) {
                double const t = unit(rng);
                double const off = pick(rng) == 0 ? 1e-8 * (unit(rng) - 0.5) : 0; // a hair off, sometimes
                pts.push_back(Point2D(a.X() + t * (b.X() - a.X()) + off, a.Y() + t * (b.Y() - a.Y())));
                if (pick(rng) == 0)
                    pts.push_back(pts.back()); // repeated
            }
        }
        cases.push_back(pts);
    }
    for (size_t c = 0; c < cases.size(); ++c) {
        boost::shared_ptr<Polygon2D> p = SharedPoly(cases[c]);
        PolygonProcessor::SleekPolygon(p, 0, 0);
        std::vector<Point2D> const want = erased(cases[c]);
        ASSERT_EQ(p->size(), want.size()) << "case " << c;
        for (size_t i = 0; i < want.size(); ++i)
            ASSERT_TRUE((*p)[i].X() == want[i].X() && (*p)[i].Y() == want[i].Y()) << "case " << c << " vertex " << i;
    }
}

// At 180 vertices or fewer one growing pass runs, at the given rate only. In the square of
// hull area 100 at rate 3e-4 (triangles up to 0.03), the bottom dent of area 0.01 goes; the
// top dent of area 0.05 would go only at the doubled rate.
TEST(PolygonOffset, OptimizeMakesOnePassOnFewVertices)
{
    std::vector<Point2D> dents{Point2D(0, 0),  Point2D(5, 0.002), Point2D(10, 0),
                               Point2D(10, 10), Point2D(5, 9.99), Point2D(0, 10)};
    struct Case {
        double rate;
        bool topKept;
    } const cases[] = {{3e-4, true}, {6e-4, false}};
    for (Case const& c : cases) {
        boost::shared_ptr<Polygon2D> p = SharedPoly(dents);
        PolygonProcessor::OptimizePolygon(p, c.rate);
        Point2DList left(p->begin(), p->end());
        EXPECT_EQ(left.IsExist(Point2D(5, 0.002), 1e-4), 0) << c.rate;
        EXPECT_EQ(left.IsExist(Point2D(5, 9.99), 1e-4), c.topKept ? 1 : 0) << c.rate;
        EXPECT_EQ(p->size(), c.topKept ? 5u : 4u) << c.rate;
    }
}

TEST(PolygonOffset, SpikesAndStickPoints)
{
    Polygon2D spike(Point2DList{Point2D(0, 0), Point2D(10, 0), Point2D(10, 5), Point2D(15, 5), Point2D(10, 5),
                                Point2D(10, 10), Point2D(0, 10)});
    PolygonProcessor::RemoveSpike_of_polygon(spike);
    EXPECT_EQ(Point2DList(spike.begin(), spike.end()).IsExist(Point2D(15, 5), 1e-4), 0);
    EXPECT_NEAR(spike.GetArea(), 100, 1e-9);

    Polygon2D straight(Point2DList{Point2D(0, 0), Point2D(5, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10)});
    PolygonProcessor::RemoveSpike_of_polygon(straight);
    EXPECT_EQ(straight.size(), 4u);
    Polygon2D square = Poly(Square(0, 0, 10));
    PolygonProcessor::RemoveSpike_of_polygon(square);
    EXPECT_EQ(square.size(), 4u);
    for (size_t n : {1u, 2u}) {
        Polygon2D few = Poly(First(Square(0, 0, 1), n));
        PolygonProcessor::RemoveSpike_of_polygon(few);
        EXPECT_TRUE(few.empty());
    }

    // Two lobes touching at the origin: moving right keeps clear of the other lobe.
    Polygon2D bowtie(Point2DList{Point2D(0, 0), Point2D(-5, -5), Point2D(-5, 5), Point2D(0, 0), Point2D(5, 5), Point2D(5, -5)});
    PolygonProcessor::SeperateStickPt(bowtie, 1);
    EXPECT_TRUE(bowtie[0] == Point2D(1, 0));
    EXPECT_TRUE(bowtie[3] == Point2D(0, 0));
    // Here moving right would cross the other copy's edges: the vertex goes left instead.
    Polygon2D crossing(Point2DList{Point2D(0, 0), Point2D(-5, 5), Point2D(5, 1), Point2D(0, 0), Point2D(5, -1), Point2D(-5, -5)});
    PolygonProcessor::SeperateStickPt(crossing, 1);
    EXPECT_TRUE(crossing[0] == Point2D(-1, 0));
    // Consecutive equal vertices are no pair; the last equal to the first is.
    Polygon2D repeated(Point2DList{Point2D(0, 0), Point2D(0, 0), Point2D(10, 0), Point2D(10, 10)});
    PolygonProcessor::SeperateStickPt(repeated, 1);
    EXPECT_TRUE(repeated[0] == Point2D(0, 0) && repeated[1] == Point2D(0, 0));
    Polygon2D closed(Point2DList{Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 0)});
    PolygonProcessor::SeperateStickPt(closed, 1);
    EXPECT_FALSE(closed[0] == Point2D(0, 0));
}

TEST(PolygonOffset, EnlargeAgreesWithClipper)
{
    std::mt19937_64 rng(606);
    std::uniform_int_distribution<int> count(10, 200);
    double const g = 0.0052;
    for (int round = 0; round < 30; ++round) {
        std::vector<Point2D> pts = RandomSimplePolygon(rng, count(rng), false);
        boost::shared_ptr<Polygon2D> p = SharedPoly(pts);
        double d = round % 2 ? 0.2 : 1.0;
        double perimeter = p->GetLength();
        PolygonProcessor::EnlargePolygon(p, d, g, 0);

        ClipperLib::ClipperOffset offset(2.0, g * ClipperScale);
        offset.AddPath(ToClipper(Poly(pts)), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        ClipperLib::Paths out;
        offset.Execute(out, d * ClipperScale);
        EXPECT_NEAR(p->GetArea(), OuterArea(out), 2 * g * (perimeter + 2 * Pi * d)) << "round " << round;
        EXPECT_TRUE(bg::covered_by(ToBg(pts), ToBg(*p))) << "round " << round;
    }
}

// The round corners of an outward offset are the tangent polygons of their arcs: about each
// convex vertex c, with the moved edges ending at a and starting at b (d from c) and the turn t,
// n = floor(t / sqrt(8 g / d)) + 1 chords (at least 2, 3 past a quarter turn) whose vertices
// lie d / cos(t / 2n) from c at the angles of a + (k + 1/2) t / n. The points are worked out
// here from those angles, and the offset of seeded convex polygons at three scales and two
// places must have each of them as a vertex, and no vertex that is none of them, a moved edge's end
// or the mitre of a corner too small for an arc, within 1e-6.
TEST(PolygonOffset, RoundCornersAreTheTangentPolygonsOfTheirArcs)
{
    std::mt19937_64 rng(2718);
    std::uniform_int_distribution<int> count(3, 40);
    std::uniform_real_distribution<double> turn(0, 2 * Pi);
    int arcs = 0;
    for (Placement const& at : Placements()) {
        // At a hundredth of the size the chords come within the trace's joining distance
        // (1e-4) of each other, and the trace merges their vertices.
        if (at.scale < 1)
            continue;
        for (int round = 0; round < 6; ++round) {
            std::vector<double> angles(static_cast<size_t>(count(rng)));
            for (double& a : angles)
                a = turn(rng);
            std::sort(angles.begin(), angles.end());
            std::vector<Point2D> pts;
            for (size_t i = 0; i < angles.size(); ++i)
                if (i == 0 || angles[i] - angles[i - 1] > 1e-3)
                    pts.push_back(Point2D(10 * std::cos(angles[i]), 10 * std::sin(angles[i])));
            if (pts.size() < 3)
                continue;
            Polygon2D const poly = Placed(pts, at);
            double const d = (round % 3 == 0 ? 0.05 : round % 3 == 1 ? 1.0 : 7.0) * at.scale;
            double const g = (round % 2 ? 0.0052 : 0.0004) * at.scale;
            SCOPED_TRACE(testing::Message() << "scale " << at.scale << " shift " << at.shift << " round " << round);

            // The outline the offset must follow: per corner the moved edge's end, the
            // tangent vertices (or the mitre), the next moved edge's start.
            std::vector<Point2D> ring, tangent;
            size_t const n = poly.size();
            for (size_t i = 0; i < n; ++i) {
                Point2D const& c = poly[i];
                Point2D const& before = poly[(i + n - 1) % n];
                Point2D const& after = poly[(i + 1) % n];
                Vector2D const in(before, c), out(c, after);
                // The right normals of the edges into and out of c, the outward side.
                Vector2D const n1 = Vector2D(in.Y(), -in.X()) / in.Length();
                Vector2D const n2 = Vector2D(out.Y(), -out.X()) / out.Length();
                Point2D const a = c + n1 * d, b = c + n2 * d;
                ring.push_back(a);
                double const t = std::atan2(in.X() * out.Y() - in.Y() * out.X(), in.X() * out.X() + in.Y() * out.Y());
                if (a.DistanceTo(b) < g) {
                    ring.push_back(c + (n1 + n2) * (d / (1 + n1.X() * n2.X() + n1.Y() * n2.Y())));
                } else {
                    int k = static_cast<int>(std::floor(t / std::sqrt(8 * g / d))) + 1;
                    if (k < 3)
                        k = t > Pi / 2 ? 3 : 2;
                    double const a0 = std::atan2(n1.Y(), n1.X()), step = t / k, big = d / std::cos(step / 2);
                    for (int j = 0; j < k; ++j) {
                        double const phi = a0 + (j + 0.5) * step;
                        tangent.push_back(Point2D(c.X() + big * std::cos(phi), c.Y() + big * std::sin(phi)));
                        ring.push_back(tangent.back());
                    }
                    ++arcs;
                }
                ring.push_back(b);
            }

            boost::shared_ptr<Polygon2D> p = boost::make_shared<Polygon2D>(poly);
            PolygonProcessor::EnlargePolygon(p, d, g, 0);
            for (Point2D const& q : tangent) {
                double best = std::numeric_limits<double>::infinity();
                for (Point2D const& v : *p)
                    best = std::min(best, v.DistanceTo(q));
                EXPECT_LT(best, 1e-6) << "tangent vertex " << q.X() << ", " << q.Y() << " missing";
            }
            for (Point2D const& q : *p) {
                double best = std::numeric_limits<double>::infinity();
                for (size_t j = 0; j < ring.size(); ++j)
                    best = std::min(best, Line2D(ring[j], ring[(j + 1) % ring.size()]).Distance(q));
                EXPECT_LT(best, 1e-6) << "vertex " << q.X() << ", " << q.Y() << " off the outline";
            }
        }
    }
    EXPECT_GT(arcs, 200);
}

// Compressed deep enough, the moved edges of different stretches cross over each other and
// close faces that lie nearer than d to the outline. Against Clipper's mitred inward offset of
// the same outline: no piece comes nearer than d, and the pieces never cover more.
TEST(PolygonOffset, CompressKeepsClearOfTheOutline)
{
    std::mt19937_64 rng(77);
    for (int round = 0; round < 120; ++round) {
        std::vector<Point2D> pts = RandomSimplePolygon(rng, 8 + round % 60, round % 2 == 0);
        Polygon2D outline = Poly(pts);
        double d = 0.2 + 0.15 * (round % 10);
        boost::shared_ptr<Poly2DList> pieces = PolygonProcessor::CompressPolygon(SharedPoly(pts), d);
        double area = 0;
        for (boost::shared_ptr<Polygon2D> const& piece : *pieces) {
            area += std::max(0.0, piece->GetArea());
            for (Point2D const& v : *piece) {
                EXPECT_NE(outline.GetPointPos(v), PT_POLYGON_OUTSIDE) << "round " << round;
                EXPECT_GE(outline.GetClosestPt(v).DistanceTo(v), d - 1e-6) << "round " << round;
            }
        }
        EXPECT_LE(area, ClipperInwardArea(outline, d) + outline.GetLength() * 1e-6) << "round " << round;
    }
}

// The same outlines at every size and place give the same pieces relative to their size, as
// Clipper's mitred inward offset does. Polygons a few units across used to lose pieces: the
// trace joins points closer than 1e-4 and takes no path whose box covers 1e-4 or less.
TEST(PolygonOffset, CompressAgreesWithClipperAtEveryScaleAndPosition)
{
    for (int round = 0; round < 40; ++round) {
        std::mt19937_64 rng(5000 + round);
        std::vector<Point2D> const pts = RandomSimplePolygon(rng, 10 + round % 50, round % 2 == 0);
        double const d = 0.2 + 0.15 * (round % 10);
        for (Placement const& at : Placements()) {
            Polygon2D const outline = Placed(pts, at);
            boost::shared_ptr<Poly2DList> pieces =
                PolygonProcessor::CompressPolygon(boost::shared_ptr<Polygon2D>(new Polygon2D(outline)), d * at.scale);
            double area = 0;
            for (boost::shared_ptr<Polygon2D> const& piece : *pieces)
                area += std::max(0.0, piece->GetArea());
            // Clipper's grid of 1e-6 along the outline.
            double const tol = 2e-6 * outline.GetLength() + 1e-9 * outline.GetArea();
            EXPECT_NEAR(area, ClipperInwardArea(outline, d * at.scale), tol)
                << "round " << round << " at " << at.scale << " times, moved by " << at.shift;
        }
    }
}

// Named outlines of the seeded generator that once lost a piece, with the areas of the pieces
// of Clipper's mitred inward offset. The 281st outline of seed 77 (20 vertices): several moved
// edges cross within 1e-4 of each other beside a long mitre tip, and the piece closing there
// used to be dropped.
TEST(PolygonOffset, CompressKeepsEveryPiece)
{
    struct Case {
        char const* name;
        uint64_t seed;
        int round; // counted from 0
        double d;
        std::vector<double> areas; // ascending
    };
    std::vector<Case> const cases{
        {"crossings beside a mitre tip", 77, 280, 1.45, {0.158515102, 2.484424156, 7.888398882}},
    };
    for (Case const& c : cases) {
        std::mt19937_64 rng(c.seed);
        std::vector<Point2D> pts;
        for (int round = 0; round <= c.round; ++round)
            pts = RandomSimplePolygon(rng, 8 + round % 90, round % 2 == 0);
        // Clipper's grid of 1e-6, and the tracer's joining of crossings within 1e-4.
        double tol = 2e-6 * Poly(pts).GetLength();
        boost::shared_ptr<Poly2DList> pieces = PolygonProcessor::CompressPolygon(SharedPoly(pts), c.d);
        std::vector<double> areas;
        for (boost::shared_ptr<Polygon2D> const& piece : *pieces)
            if (piece->size() > 2)
                areas.push_back(piece->GetArea());
        std::sort(areas.begin(), areas.end());
        ASSERT_EQ(areas.size(), c.areas.size()) << c.name;
        for (size_t i = 0; i < areas.size(); ++i)
            EXPECT_NEAR(areas[i], c.areas[i], tol) << c.name << ", piece " << i;
    }
}

namespace {

// The points of an arc tessellated as the part outlines are (its end point left out).
void AppendTessellatedArc(std::vector<Point2D>& pts, double cx, double cy, double r, double a0, double sweep)
{
    boost::shared_ptr<Line2DList> const lines = LineArcProcessor::DevideArcToLine(Arc(cx, cy, r, a0, sweep), 0.0052);
    for (boost::shared_ptr<Line2D> const& l : *lines)
        pts.push_back(l->GetStartPoint());
}

// The area of a convex polygon shrunk by d while all its edges stay: each edge loses
// d tan(turn/2) at both ends, so A - P d + d^2 sum tan(turn/2).
double ExactShrunkConvexArea(Polygon2D const& p, double d)
{
    double sum = 0;
    size_t const n = p.size();
    for (size_t i = 0; i < n; ++i) {
        Point2D const& a = p[(i + n - 1) % n];
        Point2D const& b = p[i];
        Point2D const& c = p[(i + 1) % n];
        double const turn = std::atan2((b.X() - a.X()) * (c.Y() - b.Y()) - (b.Y() - a.Y()) * (c.X() - b.X()),
                                       (b.X() - a.X()) * (c.X() - b.X()) + (b.Y() - a.Y()) * (c.Y() - b.Y()));
        sum += std::tan(std::fabs(turn) / 2);
    }
    return std::fabs(p.GetArea()) - p.GetLength() * d + d * d * sum;
}

} // namespace

// Convex holes, the commonest inward offset (a part's round holes and slots grown by the part
// gap): one piece whose every vertex lies d from the outline, of the exact area and Clipper's
// mitred inward area, at every size and place, from either orientation. Tessellated arcs run
// straight on into a slot's sides, and a side may carry a vertex of its own.
TEST(PolygonOffset, CompressOfConvexHolesIsExact)
{
    struct Case {
        char const* name;
        std::vector<Point2D> pts;
        double d;
    };
    std::vector<Point2D> circle, slot, slotWithMidpoints, hull;
    AppendTessellatedArc(circle, 0, 0, 2.5, 0, Pi);
    AppendTessellatedArc(circle, 0, 0, 2.5, Pi, Pi);
    AppendTessellatedArc(slot, 4, 0, 2, -Pi / 2, Pi);
    AppendTessellatedArc(slot, -4, 0, 2, Pi / 2, Pi);
    AppendTessellatedArc(slotWithMidpoints, 4, 0, 2, -Pi / 2, Pi);
    slotWithMidpoints.push_back(Point2D(0, 2));
    AppendTessellatedArc(slotWithMidpoints, -4, 0, 2, Pi / 2, Pi);
    slotWithMidpoints.push_back(Point2D(0, -2));
    {
        std::mt19937_64 rng(164);
        std::uniform_real_distribution<double> u(-10, 10);
        bg::model::multi_point<BgPoint> cloud;
        for (int i = 0; i < 60; ++i)
            bg::append(cloud, BgPoint(u(rng), u(rng)));
        BgPolygon h;
        bg::convex_hull(cloud, h);
        for (BgPoint const& v : h.outer())
            hull.push_back(Point2D(v.x(), v.y()));
        if (hull.front().IsEqual(hull.back(), 1e-12))
            hull.pop_back(); // a closing repeat
    }
    std::vector<Point2D> clockwise = circle;
    std::reverse(clockwise.begin(), clockwise.end());
    std::vector<Case> const cases{
        {"square", Square(0, 0, 10), 1},
        {"triangle", {Point2D(0, 0), Point2D(12, 1), Point2D(3, 9)}, 1.5},
        {"tessellated circle", circle, 1},
        {"tessellated circle, clockwise", clockwise, 1},
        {"circle of 48", Circle(48, 3), 1},
        {"slot", slot, 1},
        {"slot, a vertex on each side", slotWithMidpoints, 1.5},
        {"hull of random points", hull, 2},
    };
    for (Case const& c : cases) {
        for (Placement const& at : Placements()) {
            Polygon2D const outline = Placed(c.pts, at);
            double const d = c.d * at.scale;
            boost::shared_ptr<Polygon2D> const input(new Polygon2D(outline));
            boost::shared_ptr<Poly2DList> const pieces = PolygonProcessor::CompressPolygon(input, d);
            std::string const where = std::string(c.name) + " at " + std::to_string(at.scale) + " times, moved by " +
                                      std::to_string(at.shift);
            EXPECT_EQ(*input == outline, 1) << where; // the input stays
            ASSERT_EQ(pieces->size(), 1u) << where;
            Polygon2D const& piece = *pieces->front();
            EXPECT_NE(piece.GetID(), input->GetID()) << where;
            EXPECT_EQ(piece.size(), outline.size()) << where;
            EXPECT_GT(piece.GetArea(), 0) << where;
            // Lengths here are up to 2 10^5 (the shift and the size): their last bits.
            double const reach = 20 * at.scale + at.shift;
            bg::model::linestring<BgPoint> boundary;
            for (Point2D const& v : outline)
                bg::append(boundary, BgPoint(v.X(), v.Y()));
            bg::append(boundary, BgPoint(outline[0].X(), outline[0].Y()));
            for (Point2D const& v : piece) {
                EXPECT_NEAR(bg::distance(BgPoint(v.X(), v.Y()), boundary), d, 1e-12 * reach) << where;
                EXPECT_EQ(outline.GetPointPos(v), PT_POLYGON_INSIDE) << where;
            }
            double const exact = ExactShrunkConvexArea(outline, d);
            EXPECT_NEAR(piece.GetArea(), exact, 1e-9 * exact + 1e-12 * reach * outline.GetLength()) << where;
            EXPECT_NEAR(piece.GetArea(), ClipperInwardArea(outline, d), 2e-6 * outline.GetLength()) << where;
        }
    }
}

// Convex polygons whose moved edges do not all stay: a short edge vanishes and its neighbours
// meet beyond it, or the whole polygon vanishes. Against Clipper's mitred inward offset.
TEST(PolygonOffset, CompressOfConvexPolygonsLosingEdges)
{
    struct Case {
        char const* name;
        std::vector<Point2D> pts;
        double d;
        double area; // by hand
    };
    std::vector<Case> const cases{
        {"a chamfered corner whose chamfer goes", {Point2D(0, 0), Point2D(10, 0), Point2D(10, 9.9), Point2D(9.9, 10), Point2D(0, 10)}, 1, 64},
        {"a chamfered corner whose chamfer stays", {Point2D(0, 0), Point2D(10, 0), Point2D(10, 7), Point2D(7, 10), Point2D(0, 10)}, 1,
         // the chamfer's line x + y = 17 moved in by 1 cuts the square 1..9 at x + y = 17 - sqrt 2
         64 - std::pow(18 - (17 - std::sqrt(2.0)), 2) / 2},
        {"a square narrower than twice d", Square(0, 0, 2), 1.2, 0},
        {"a thin rectangle", {Point2D(0, 0), Point2D(10, 0), Point2D(10, 1), Point2D(0, 1)}, 0.6, 0},
        {"a circle smaller than d", Circle(48, 2), 2.5, 0},
    };
    for (Case const& c : cases) {
        boost::shared_ptr<Poly2DList> const pieces = PolygonProcessor::CompressPolygon(SharedPoly(c.pts), c.d);
        double area = 0;
        for (boost::shared_ptr<Polygon2D> const& piece : *pieces)
            if (piece->size() > 2)
                area += piece->GetArea();
        EXPECT_NEAR(area, c.area, 1e-9) << c.name;
        EXPECT_NEAR(area, ClipperInwardArea(Poly(c.pts), c.d), 2e-6 * Poly(c.pts).GetLength()) << c.name;
    }
    // A corner that is not a number or lies at infinity makes no piece.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        boost::shared_ptr<Poly2DList> const pieces =
            PolygonProcessor::CompressPolygon(SharedPoly({Point2D(0, 0), Point2D(10, 0), Point2D(10, bad), Point2D(0, 10)}), 1);
        EXPECT_TRUE(pieces->empty()) << bad;
    }
}
