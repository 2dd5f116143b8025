#include "geometrybase/BandedPointClasses.h"
#include "geometrybase/LineArcProcessor.h"
#include "geometrybase/LineGraph.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometrybase/VertexBoxIndex.h"
#include "geometrybase/tests/GeomFixtures.h"
#include "geometrybase/tests/RecordingVisualizer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory_resource>
#include <random>
#include <string>
#include <thread>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

boost::shared_ptr<Line2DList> Edges(std::vector<std::vector<Point2D>> const& polys, bool cut)
{
    boost::shared_ptr<Line2DList> lines(new Line2DList);
    for (auto const& pts : polys) {
        Polygon2D p(Point2DList(pts.begin(), pts.end()));
        boost::shared_ptr<Line2DList> e = p.GetLineList();
        lines->insert(lines->end(), e->begin(), e->end());
    }
    if (cut)
        LineArcProcessor::CutLineByCross(lines);
    return lines;
}

std::vector<Point2D> Clockwise(std::vector<Point2D> pts)
{
    std::reverse(pts.begin(), pts.end());
    return pts;
}

Polygon2D SquarePoly()
{
    std::vector<Point2D> pts = Square(0, 0, 10);
    return Polygon2D(Point2DList(pts.begin(), pts.end()));
}

void ExpectVertices(Polygon2D const& p, std::vector<Point2D> const& expected)
{
    ASSERT_EQ(p.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(p[i] == expected[i]) << i << ": " << p[i].X() << "," << p[i].Y();
}

bool SameBits(Point2D const& a, Point2D const& b)
{
    return std::bit_cast<uint64_t>(a.X()) == std::bit_cast<uint64_t>(b.X()) &&
           std::bit_cast<uint64_t>(a.Y()) == std::bit_cast<uint64_t>(b.Y());
}

// Line soups for the walks and snaps over the classes: cut edges of two overlapping stars as
// they are, with every start moved by up to `shake` (vertices of two or more starts a little
// apart), with lines left out (open ends), two squares 0.3e-4 apart in each other's vertices,
// and no lines.
std::vector<boost::shared_ptr<Line2DList>> ClassedSoups(double shake)
{
    std::mt19937_64 rng(77);
    std::uniform_real_distribution<double> moved(-shake, shake);
    std::vector<boost::shared_ptr<Line2DList>> sets;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Polygon2D a = Star(8 + static_cast<int>(seed) * 5, seed, 10, 0, 0), b = Star(20, seed + 50, 10, 4, 1);
        sets.push_back(Edges({std::vector<Point2D>(a.begin(), a.end()), std::vector<Point2D>(b.begin(), b.end())}, true));
        boost::shared_ptr<Line2DList> shaken(new Line2DList);
        for (boost::shared_ptr<Line2D> const& l : *sets.back())
            shaken->push_back(boost::make_shared<Line2D>(
                Point2D(l->GetStartPoint().X() + moved(rng), l->GetStartPoint().Y() + moved(rng)), l->GetEndPoint()));
        sets.push_back(shaken);
    }
    std::vector<Point2D> near = Square(0, 0, 10);
    for (Point2D& p : near)
        p = Point2D(p.X() + 0.3e-4, p.Y() + 0.2e-4);
    // Open chains: ends where no line starts, a few and many (every third line gone).
    for (size_t every : {size_t{40}, size_t{3}}) {
        boost::shared_ptr<Line2DList> open(new Line2DList);
        Line2DList const& whole = *sets[2];
        for (size_t i = 0; i < whole.size(); ++i)
            if (i % every != 1)
                open->push_back(whole[i]);
        sets.push_back(open);
    }
    sets.push_back(Edges({Square(0, 0, 10), near}, false));
    sets.push_back(Edges({near, Square(0, 0, 10), Square(5, -5, 10)}, true));
    sets.push_back(Edges({}, false));
    return sets;
}

} // namespace

TEST(LineGraph, DirectionOrder)
{
    LineGraph::KeyOrder less;
    // Counter-clockwise from +x: (0, 1) before (-1, 0) before (0, -1) before (1, 0).
    std::vector<DirectionKey> ordered{DirectionKey(1, 1), DirectionKey(0, 1), DirectionKey(-1, 0), DirectionKey(0, -1),
                                      DirectionKey(1, -1), DirectionKey(1, 0)};
    for (size_t i = 0; i + 1 < ordered.size(); ++i) {
        EXPECT_TRUE(less(ordered[i], ordered[i + 1])) << i;
        EXPECT_FALSE(less(ordered[i + 1], ordered[i])) << i;
    }
    DirectionKey almost(1, 1e-10);
    EXPECT_FALSE(almost.Upper);
    EXPECT_FALSE(less(almost, DirectionKey(1, 0)));
    EXPECT_FALSE(less(DirectionKey(1, 0), almost));

    // Equal keys keep their entry order.
    Line2DList lines{Ln(0, 0, 1, 0), Ln(0, 0, 2, 1e-10), Ln(0, 0, 0, 1)};
    LineGraph graph(lines);
    ASSERT_EQ(graph.All().size(), 1u);
    std::vector<int> order;
    for (auto const& kv : graph.Begin()->second)
        order.push_back(kv.second);
    EXPECT_EQ(order, (std::vector<int>{2, 0, 1}));
    // From the query (-1, 0) the right rule turns counter-clockwise to (0, -1)... here (1, 0).
    EXPECT_EQ(graph.RightOf(graph.Begin(), DirectionKey(-1, 0)), 0);
    EXPECT_EQ(graph.LeftOf(graph.Begin(), DirectionKey(-1, 0)), 2);
}

// The index of vertex boxes answers as the scan of the map does, the first vertex near a point
// and the nearest one (the first in map order of equally near ones): on seeded clusters of
// vertices (many within 1e-4 of each other, where the banded order of the map is not
// transitive), at cell borders, from points far off, by vertices dropped and erased on the
// way, and where coordinates are too large for the cells or not finite (the scan keeps its
// first vertex where the distance is no number).
TEST(VertexBoxIndex, AgreesWithTheScanOfTheMap)
{
    using Map = LineGraph::Vertices;
    auto nearest = [](Map& vertices, Point2D const& p) {
        auto best = vertices.end();
        double bestD = 0;
        for (auto it = vertices.begin(); it != vertices.end(); ++it) {
            double const dx = it->first.X() - p.X(), dy = it->first.Y() - p.Y(), d = dx * dx + dy * dy;
            if (best == vertices.end() || d < bestD) {
                best = it;
                bestD = d;
            }
        }
        return best;
    };
    std::mt19937_64 rng(8821);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int round = 0; round < 40; ++round) {
        std::pmr::monotonic_buffer_resource arena;
        Map vertices(&arena);
        double const spread = round % 4 == 0 ? 1e-3 : (round % 4 == 1 ? 3e-4 : 10.0);
        double const base = round % 10 == 9 ? 2e9 : (round % 10 == 8 ? 1e-4 * 7 : 100 * unit(rng));
        std::vector<Point2D> probes;
        for (int k = 0; k < 300; ++k) {
            Point2D const p(base + spread * unit(rng), -base + spread * unit(rng));
            vertices[p];
            probes.push_back(p);
            probes.emplace_back(p.X() + 1.5e-4 * (unit(rng) - 0.5), p.Y() + 1.5e-4 * (unit(rng) - 0.5));
            probes.emplace_back(std::floor(p.X() * 1e4) / 1e4, std::ceil(p.Y() * 1e4) / 1e4);
            if (k % 20 == 0)
                probes.emplace_back(p.X() + 50 * spread * (unit(rng) - 0.5), p.Y() - 50 * spread * unit(rng));
        }
        if (round % 7 == 3) {
            vertices[Point2D(std::numeric_limits<double>::infinity(), 0)];
            probes.emplace_back(std::numeric_limits<double>::quiet_NaN(), 0);
        }
        if (round % 7 == 5) { // first in map order, and where its distance is no number
            vertices[Point2D(-std::numeric_limits<double>::infinity(), 0)];
            probes.emplace_back(-std::numeric_limits<double>::infinity(), 1);
        }
        VertexBoxIndex<Map> index(vertices);
        for (size_t k = 0; k < probes.size(); ++k) {
            ASSERT_TRUE(index.FirstNear(probes[k]) == VertexBoxIndex<Map>::Scan(vertices, probes[k]))
                << "round " << round << " probe " << k;
            ASSERT_TRUE(index.Nearest(probes[k]) == nearest(vertices, probes[k])) << "round " << round << " probe " << k;
            if (k % 5 == 4 && !vertices.empty()) { // drop and erase one on the way
                auto it = vertices.find(probes[k - 4]);
                if (it != vertices.end()) {
                    index.Drop(it);
                    vertices.erase(it);
                }
            }
        }
    }
}

// Where the classes are given, the banded order between any two points is the order of their
// classes; a chain of points each within the band of the next is refused.
TEST(BandedPointClasses, OrderTheirPointsAsTheBandedOrderDoes)
{
    struct Case {
        char const* name;
        std::vector<Point2D> points;
        bool assigned;
    };
    double const inf = std::numeric_limits<double>::infinity();
    std::vector<Case> cases{
        {"none", {}, true},
        {"apart", {Point2D(0, 0), Point2D(1, 0), Point2D(0, 1), Point2D(1, 1)}, true},
        {"one place twice and nearly", {Point2D(2, 3), Point2D(2, 3), Point2D(2 + 0.9e-4, 3 - 0.9e-4)}, true},
        {"x within the band, y apart", {Point2D(0, 0), Point2D(0.5e-4, 5), Point2D(-0.5e-4, -5)}, true},
        {"just outside the band", {Point2D(0, 0), Point2D(1.0001e-4, 0), Point2D(1.0001e-4, 1.0001e-4)}, true},
        {"a chain in x", {Point2D(0, 5), Point2D(0.7e-4, 2.5), Point2D(1.4e-4, 0)}, false},
        {"a chain in y in one x band", {Point2D(0, 0), Point2D(1e-5, 0.7e-4), Point2D(0, 1.4e-4)}, false},
        {"not finite", {Point2D(0, 0), Point2D(inf, 0)}, false},
        {"not a number", {Point2D(std::numeric_limits<double>::quiet_NaN(), 0)}, false},
    };
    // Seeded sets: points on a grid of about the band's size, shaken, near the origin and far off.
    std::mt19937_64 rng(5150);
    for (double step : {3e-4, 1.2e-4, 1e-3}) {
        for (double base : {0.0, 12345.678, -3e8}) {
            std::uniform_int_distribution<int> cell(0, 30);
            std::uniform_real_distribution<double> shake(-0.2e-4, 0.2e-4);
            Case c{"seeded", {}, true};
            for (int k = 0; k < 400; ++k)
                c.points.emplace_back(base + cell(rng) * step + shake(rng), -base + cell(rng) * step + shake(rng));
            cases.push_back(c);
        }
    }
    Case zeros{"signed zeros among many", {}, true};
    for (int k = 0; k < 150; ++k)
        zeros.points.emplace_back(k % 3 == 0 ? -0.0 : (k % 3 == 1 ? 0.0 : -1.0 - k), k % 7);
    cases.push_back(zeros);
    BandedPointClasses classes;
    int seededAssigned = 0;
    for (Case const& c : cases) {
        bool const assigned = classes.Assign(c.points);
        bool const seeded = std::string(c.name) == "seeded";
        if (!seeded) {
            EXPECT_EQ(assigned, c.assigned) << c.name;
        }
        if (!assigned)
            continue;
        seededAssigned += seeded;
        for (size_t i = 0; i < c.points.size(); ++i)
            for (size_t j = 0; j < c.points.size(); ++j)
                ASSERT_EQ(c.points[i] < c.points[j], classes.Of(i) < classes.Of(j)) << c.name << " " << i << " " << j;
    }
    EXPECT_GT(seededAssigned, 0); // the pair check ran on seeded sets too
}

// The outer walk over the classes answers as the walk through the map: the same vertices bit
// for bit and the same flag.
TEST(BoundaryTracing, OuterWalkOverTheClassesIsTheWalkThroughTheMap)
{
    std::vector<boost::shared_ptr<Line2DList>> const sets = ClassedSoups(0.4e-4);
    BandedPointClasses classes;
    int walkedOverClasses = 0;
    for (size_t k = 0; k < sets.size(); ++k) {
        boost::shared_ptr<Polygon2D> fast(new Polygon2D), map(new Polygon2D);
        walkedOverClasses += classes.AssignEnds(*sets[k]);
        EXPECT_EQ(PolygonBuilder::BuildPolyFromLine(sets[k], fast), PolygonBuilder::BuildPolyFromLineInMap(sets[k], map)) << k;
        ASSERT_EQ(fast->size(), map->size()) << k;
        for (size_t i = 0; i < fast->size(); ++i)
            ASSERT_TRUE(SameBits((*fast)[i], (*map)[i])) << k << " vertex " << i;
    }
    EXPECT_GT(walkedOverClasses, static_cast<int>(sets.size()) / 2);
}

// The snap over the classes puts every line where the snap through the map puts it, and the
// walk of the snapped lines with the snap's classes is the walk through the map.
TEST(BoundaryTracing, SnapOverTheClassesIsTheSnapThroughTheMap)
{
    std::vector<boost::shared_ptr<Line2DList>> const sets = ClassedSoups(0.4e-4);
    for (size_t k = 0; k < sets.size(); ++k) {
        Line2DList fast(*sets[k]), map(*sets[k]);
        PolygonBuilder::SnapToVertices(fast);
        PolygonBuilder::SnapToVerticesInMap(map);
        ASSERT_EQ(fast.size(), map.size()) << k;
        for (size_t i = 0; i < fast.size(); ++i)
            ASSERT_TRUE(SameBits(fast[i]->GetStartPoint(), map[i]->GetStartPoint()) &&
                        SameBits(fast[i]->GetEndPoint(), map[i]->GetEndPoint()))
                << k << " line " << i;
        auto walked = boost::make_shared<Line2DList>(*sets[k]);
        auto mapped = boost::make_shared<Line2DList>(map);
        boost::shared_ptr<Polygon2D> fastWalk(new Polygon2D), mapWalk(new Polygon2D);
        EXPECT_EQ(PolygonBuilder::SnapAndBuildPolyFromLine(walked, fastWalk),
                  PolygonBuilder::BuildPolyFromLineInMap(mapped, mapWalk))
            << k;
        ASSERT_EQ(walked->size(), map.size()) << k;
        ASSERT_EQ(fastWalk->size(), mapWalk->size()) << k;
        for (size_t i = 0; i < fastWalk->size(); ++i)
            ASSERT_TRUE(SameBits((*fastWalk)[i], (*mapWalk)[i])) << k << " vertex " << i;
    }
}

// Segments held by value walk as the lines they stand for: the outer walk and the snap with its
// walk give the vertices of the walk through the map bit for bit and its flag, the snapped
// segments the lines of the map's snap; on sets where the classes are strict and on those
// where the map is walked instead.
TEST(BoundaryTracing, SegmentsWalkAsTheLinesThroughTheMap)
{
    std::vector<boost::shared_ptr<Line2DList>> sets = ClassedSoups(0.4e-4);
    // Corners in a chain of x bands, where the classes are refused.
    for (bool cut : {false, true})
        sets.push_back(Edges({Square(0, 0, 10), Square(0.7e-4, 2.5, 10), Square(1.4e-4, 5, 10)}, cut));
    BandedPointClasses classes;
    int overClasses = 0, throughMap = 0;
    for (size_t k = 0; k < sets.size(); ++k) {
        std::vector<Segment2D> segments;
        for (boost::shared_ptr<Line2D> const& l : *sets[k])
            segments.emplace_back(l->GetStartPoint(), l->GetEndPoint());
        bool const classed = classes.AssignEnds(*sets[k]);
        overClasses += classed;
        throughMap += !classed;
        Polygon2D walk;
        boost::shared_ptr<Polygon2D> map(new Polygon2D);
        EXPECT_EQ(PolygonBuilder::BuildPolyFromLine(segments, walk), PolygonBuilder::BuildPolyFromLineInMap(sets[k], map))
            << k;
        ASSERT_EQ(walk.size(), map->size()) << k;
        for (size_t i = 0; i < walk.size(); ++i)
            ASSERT_TRUE(SameBits(walk[i], (*map)[i])) << k << " vertex " << i;

        auto snapped = boost::make_shared<Line2DList>(*sets[k]);
        PolygonBuilder::SnapToVerticesInMap(*snapped);
        Polygon2D snapWalk;
        boost::shared_ptr<Polygon2D> mapWalk(new Polygon2D);
        EXPECT_EQ(PolygonBuilder::SnapAndBuildPolyFromLine(segments, snapWalk),
                  PolygonBuilder::BuildPolyFromLineInMap(snapped, mapWalk))
            << k;
        ASSERT_EQ(segments.size(), snapped->size()) << k;
        for (size_t i = 0; i < segments.size(); ++i)
            ASSERT_TRUE(SameBits(segments[i].s, (*snapped)[i]->GetStartPoint()) &&
                        SameBits(segments[i].e, (*snapped)[i]->GetEndPoint()))
                << k << " line " << i;
        ASSERT_EQ(snapWalk.size(), mapWalk->size()) << k;
        for (size_t i = 0; i < snapWalk.size(); ++i)
            ASSERT_TRUE(SameBits(snapWalk[i], (*mapWalk)[i])) << k << " vertex " << i;
    }
    EXPECT_GT(overClasses, 0);
    EXPECT_GT(throughMap, 0);
}

TEST(BoundaryTracing, OuterBoundary)
{
    boost::shared_ptr<Polygon2D> out(new Polygon2D);
    boost::shared_ptr<Line2DList> crossing = Edges({Square(0, 0, 10), Square(5, -5, 10)}, true);
    ASSERT_EQ(crossing->size(), 12u);
    EXPECT_EQ(PolygonBuilder::BuildPolyFromLine(crossing, out), 1);
    ExpectVertices(*out, {Point2D(0, 0), Point2D(5, 0), Point2D(5, -5), Point2D(15, -5), Point2D(15, 5), Point2D(10, 5),
                          Point2D(10, 10), Point2D(0, 10)});

    EXPECT_EQ(PolygonBuilder::BuildPolyFromLine(Edges({Square(0, 0, 10), Square(10, 0, 10)}, false), out), 1);
    ExpectVertices(*out, {Point2D(0, 0), Point2D(10, 0), Point2D(20, 0), Point2D(20, 10), Point2D(10, 10), Point2D(0, 10)});

    boost::shared_ptr<Line2DList> gap = Edges({Square(0, 0, 10)}, false);
    (*gap)[2] = Ln(10.001, 0, 10, 10); // the right side starts 0.001 off the corner
    EXPECT_EQ(PolygonBuilder::BuildPolyFromLine(gap, out), 0);
    EXPECT_EQ(out->size(), 4u);

    EXPECT_EQ(PolygonBuilder::BuildPolyFromLine(boost::shared_ptr<Line2DList>(new Line2DList), out), 0);
    EXPECT_TRUE(out->empty());
}

TEST(BoundaryTracing, Faces)
{
    std::vector<boost::shared_ptr<Line2D>> overlap;
    boost::shared_ptr<Line2DList> one = Edges({Square(0, 0, 10)}, false);
    boost::shared_ptr<Poly2DList> faces = PolygonBuilder::BuildPolyListFromLine(one.get(), overlap, 0);
    ASSERT_EQ(faces->size(), 1u);
    EXPECT_EQ(*(*faces)[0] == SquarePoly(), 1);
    EXPECT_TRUE(overlap.empty());

    boost::shared_ptr<Line2DList> two = Edges({Square(0, 0, 10), Square(10, 0, 10)}, false);
    faces = PolygonBuilder::BuildPolyListFromLine(two.get(), overlap, 0);
    ASSERT_EQ(faces->size(), 1u);
    EXPECT_EQ(*(*faces)[0] == SquarePoly(), 1);
    ASSERT_EQ(overlap.size(), 1u);
    EXPECT_TRUE(overlap[0]->GetStartPoint() == Point2D(10, 10));
    EXPECT_TRUE(overlap[0]->GetEndPoint() == Point2D(10, 0));

    overlap.clear();
    boost::shared_ptr<Line2DList> cw = Edges({Clockwise(Square(0, 0, 10))}, false);
    EXPECT_TRUE(PolygonBuilder::BuildPolyListFromLine(cw.get(), overlap, 0)->empty());
    boost::shared_ptr<Polygon2D> out(new Polygon2D);
    EXPECT_EQ(PolygonBuilder::FindBoundaryPoly(cw, Point2D(0, 0), out), 0);

    boost::shared_ptr<Line2DList> gap = Edges({Square(0, 0, 10)}, false);
    (*gap)[2] = Ln(10.001, 0, 10, 10);
    EXPECT_TRUE(PolygonBuilder::BuildPolyListFromLine(gap.get(), overlap, 0)->empty());
    Line2DList none;
    EXPECT_TRUE(PolygonBuilder::BuildPolyListFromLine(&none, overlap, 0)->empty());

    for (Point2D const& corner : Square(0, 0, 10)) {
        boost::shared_ptr<Polygon2D> face(new Polygon2D);
        EXPECT_EQ(PolygonBuilder::FindBoundaryPoly(one, corner, face), 1);
        EXPECT_EQ(*face == SquarePoly(), 1);
    }
    EXPECT_EQ(PolygonBuilder::FindBoundaryPoly(one, Point2D(5, 5), out), 0);
    EXPECT_EQ(PolygonBuilder::FindBoundaryPoly(boost::shared_ptr<Line2DList>(new Line2DList), Point2D(0, 0), out), 0);

    boost::shared_ptr<Polygon2D> inner = PolygonBuilder::FindInnerBoundary(one, 0);
    ASSERT_EQ(inner->size(), 5u);
    EXPECT_TRUE(inner->front() == inner->back());
    EXPECT_TRUE(PolygonBuilder::FindInnerBoundary(boost::shared_ptr<Line2DList>(new Line2DList), 0)->empty());
}

TEST(BoundaryTracing, DebugGoesToTheInstalledVisualizer)
{
    boost::shared_ptr<Line2DList> one = Edges({Square(0, 0, 10)}, false);
    std::vector<boost::shared_ptr<Line2D>> overlap;
    // Nothing installed: debug does nothing.
    EXPECT_EQ(PolygonBuilder::BuildPolyListFromLine(one.get(), overlap, 1)->size(), 1u);

    RecordingVisualizer rec;
    PolygonBuilder::BuildPolyListFromLine(one.get(), overlap, 0);
    EXPECT_TRUE(rec.Scenes().empty());
    PolygonBuilder::BuildPolyListFromLine(one.get(), overlap, 1);
    std::vector<RecordedScene> scenes = rec.Scenes();
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].title, "The path the search walked (keeping to the left)");
    ASSERT_GE(scenes[0].items.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(scenes[0].items[static_cast<size_t>(i)], std::make_pair(std::string("line"), RGB(255, 128, 0)));
    EXPECT_EQ(scenes[0].items[4], std::make_pair(std::string("point"), RGB(255, 0, 128)));
    EXPECT_EQ(scenes[0].shows, 5); // the start, then each of the four steps

    // From a worker thread the call goes through and returns.
    std::thread worker([&] { PolygonBuilder::FindInnerBoundary(one, 1); });
    worker.join();
    scenes = rec.Scenes();
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].title, "The path the search walked");
}

// The walk on the grid gives the outline of the snap and walk through the map, within the snap's
// 1e-4: on the soups of the classes, on corners in a chain of x bands and on the cut edges of
// stars in a column so narrow that every x band chains into the next (where the classes are
// refused); the same area and every vertex within 2e-4 of the map's outline. A gap is jumped
// to the nearest vertex as the map's walk jumps it; an end that is no finite point is refused.
// The soups' open chains are left out: where a walk jumps on from there depends on the order
// the map keeps its vertices in.
TEST(BoundaryTracing, WalkOnTheGridGivesTheOutlineOfTheMap)
{
    std::vector<boost::shared_ptr<Line2DList>> sets = ClassedSoups(0.4e-4);
    sets.erase(sets.begin() + 24, sets.begin() + 26);
    auto distanceToOutline = [](Polygon2D const& p, Point2D const& v) {
        double best = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < p.size(); ++i) {
            Point2D const& a = p[i];
            Point2D const& b = p[(i + 1) % p.size()];
            double const dx = b.X() - a.X(), dy = b.Y() - a.Y(), len2 = dx * dx + dy * dy;
            double const t = len2 > 0 ? std::clamp(((v.X() - a.X()) * dx + (v.Y() - a.Y()) * dy) / len2, 0.0, 1.0) : 0;
            best = std::min(best, v.DistanceTo(Point2D(a.X() + t * dx, a.Y() + t * dy)));
        }
        return best;
    };
    for (bool cut : {false, true})
        sets.push_back(Edges({Square(0, 0, 10), Square(0.7e-4, 2.5, 10), Square(1.4e-4, 5, 10)}, cut));
    std::vector<std::vector<Point2D>> column;
    for (uint64_t k = 0; k < 30; ++k) {
        Polygon2D const star = Star(40, 900 + k, 1, 0, 6.0 * static_cast<double>(k));
        std::vector<Point2D> narrow;
        for (Point2D const& v : star)
            narrow.push_back(Point2D(v.X() * 0.05, v.Y()));
        column.push_back(narrow);
    }
    sets.push_back(Edges(column, true));
    boost::shared_ptr<Line2DList> gap = Edges({Square(0, 0, 10)}, false);
    (*gap)[2] = Ln(10.001, 0, 10, 10); // the right side starts 0.001 off the corner
    sets.push_back(gap);
    BandedPointClasses classes;
    EXPECT_FALSE(classes.AssignEnds(*sets[sets.size() - 2]));
    for (size_t k = 0; k < sets.size(); ++k) {
        std::vector<Segment2D> segments;
        for (boost::shared_ptr<Line2D> const& l : *sets[k])
            segments.emplace_back(l->GetStartPoint(), l->GetEndPoint());
        Polygon2D grid;
        ASSERT_TRUE(PolygonBuilder::SnapAndBuildOuterOnGrid(segments, grid)) << k;
        auto snapped = boost::make_shared<Line2DList>(*sets[k]);
        PolygonBuilder::SnapToVerticesInMap(*snapped);
        boost::shared_ptr<Polygon2D> map(new Polygon2D);
        PolygonBuilder::BuildPolyFromLineInMap(snapped, map);
        ASSERT_EQ(grid.empty(), map->empty()) << k;
        if (map->empty())
            continue;
        double const area = std::fabs(map->GetArea());
        EXPECT_NEAR(std::fabs(grid.GetArea()), area, 2e-4 * map->GetLength() + 1e-9 * area) << k;
        for (Point2D const& v : grid)
            EXPECT_LT(distanceToOutline(*map, v), 2e-4) << k << ": " << v.X() << "," << v.Y();
    }
    std::vector<Segment2D> notFinite{Segment2D(Point2D(0, 0), Point2D(1, 0)),
                                     Segment2D(Point2D(1, 0), Point2D(std::nan(""), 1))};
    Polygon2D none;
    EXPECT_FALSE(PolygonBuilder::SnapAndBuildOuterOnGrid(notFinite, none));
}
