#include "geometrybase/PolyTracer.h"
#include "geometrybase/PolygonProcessor.h"
#include "geometrybase/tests/ClipperOracle.h"
#include "geometrybase/tests/GeomFixtures.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

PolyEdge Edge(double x1, double y1, double x2, double y2)
{
    PolyEdge e;
    e.left = PolyPoint(x1, y1, 0);
    e.right = PolyPoint(x2, y2, 1);
    e.start = e.left;
    e.end = e.right;
    return e;
}

std::vector<PolyTracer::Outline> Trace(Polygon2D const& a, Polygon2D const& b, PolyTracer& t)
{
    PolyPtList list;
    list.Build(a, b);
    t.Init(a, b);
    t.Process(list);
    std::vector<PolyTracer::Outline> out;
    t.ComparePoly(out);
    return out;
}

// The area of A minus B: the positive outlines of SubtractPolygon.
double DifferenceArea(Polygon2D const& a, Polygon2D const& b)
{
    double area = 0;
    for (Polygon2D const& p : PolygonProcessor::SubtractPolygon(a, b))
        area += std::max(0.0, p.GetArea());
    return area;
}

std::shared_ptr<HeadlessMessageSink> QuietSink()
{
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    return sink;
}

} // namespace

TEST(PolyTracer, Orders)
{
    struct Case {
        PolyPoint a, b;
        int expected;
    } cases[] = {
        {PolyPoint(0, 0, 0), PolyPoint(0.00005, -0.00005, 1), 2},
        {PolyPoint(0, 0, 0), PolyPoint(0, 0.0002, 1), 0},
        {PolyPoint(0.0002, -5, 0), PolyPoint(0, 5, 1), 1},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.a.Compare(c.b), c.expected);

    PolyPoint at(1, 0, 0);
    EXPECT_EQ(PolyTracer::CompareEdge(Edge(0, 0, 2, 2), Edge(0, 0, 2, 2 + 2e-10), at), POLY_REL_SAME);
    EXPECT_EQ(PolyTracer::CompareEdge(Edge(0, 0, 2, 2), Edge(0, 0, 2, 2.002), at), POLY_REL_BELOW);
    EXPECT_EQ(PolyTracer::CompareEdge(Edge(0, 0, 2, 2), Edge(3, 0, 4, 1), at), POLY_REL_NONE);
    // A vertical edge is ordered by its upper end.
    EXPECT_EQ(PolyTracer::CompareEdge(Edge(1, -5, 1, 5), Edge(0, 0, 2, 2), at), POLY_REL_ABOVE);
    EXPECT_EQ(PolyTracer::CompareEdge(Edge(1, -5, 1, 0.5), Edge(0, 0, 2, 2), at), POLY_REL_BELOW);
}

TEST(PolyTracer, EventListAndEdges)
{
    Polygon2D square = Poly(Square(0, 0, 10));
    Polygon2D triangle = Poly({Point2D(2, 2), Point2D(6, 2), Point2D(4, 6)});
    PolyPtList list;
    list.Build(square, triangle); // no edge of the square comes near the triangle's box
    EXPECT_EQ(list.points.size(), 3u);
    EXPECT_EQ(list.minX, 2);
    EXPECT_EQ(list.maxY, 6);
    PolyPtList overlapping;
    overlapping.Build(square, Poly({Point2D(8, 2), Point2D(12, 2), Point2D(10, 6)}));
    EXPECT_EQ(overlapping.points.size(), 3u + 2u); // the right side's two ends join B's three

    PolyPtList far;
    far.Build(Poly({Point2D(100, 100), Point2D(110, 100), Point2D(105, 110)}), triangle);
    EXPECT_EQ(far.points.size(), 3u); // only B's vertices

    PolyTracer t;
    t.Init(square, triangle);
    std::vector<PolyEdge> const& e = t.Edges();
    ASSERT_EQ(e.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(e[static_cast<size_t>(i)].id, i);
        EXPECT_EQ(e[static_cast<size_t>(i)].tag, i < 4 ? 1 : 0);
    }
    EXPECT_EQ(e[6].next, 4);
    EXPECT_EQ(e[3].next, 0);
}

TEST(PolyTracer, Outlines)
{
    auto quiet = QuietSink();
    ScopedMessageSink scope(quiet);
    Polygon2D a = Poly(Square(0, 0, 10));
    for (Polygon2D const& b : {Poly(Square(2, 2, 3)), Poly(Square(50, 50, 3))}) {
        PolyTracer t;
        auto out = Trace(a, b, t);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0].first == a, 1);
        Polygon2D rb(b);
        rb.Reverse();
        EXPECT_EQ(out[1].first == rb, 1);
        EXPECT_TRUE(out[0].second.empty());
    }

    // A vertex of B inside an edge of A: that edge is cut once, and the piece ending there
    // crosses to B's edge leaving the vertex.
    Polygon2D notch = Poly({Point2D(5, 0), Point2D(7, 3), Point2D(3, 3)});
    PolyTracer t;
    auto out = Trace(a, notch, t);
    std::vector<PolyEdge> const& e = t.Edges();
    ASSERT_EQ(e.size(), 8u);
    int pieces = 0;
    for (PolyEdge const& edge : e) {
        if (edge.tag == 1 && edge.end.Compare(PolyPoint(5, 0, 0)) == 2) {
            ++pieces;
            ASSERT_GE(edge.cross, 0);
            PolyEdge const& to = e[static_cast<size_t>(edge.cross)];
            EXPECT_EQ(to.tag, 0);
            EXPECT_EQ(to.start.Compare(PolyPoint(5, 0, 0)), 2);
        }
    }
    EXPECT_EQ(pieces, 1);
    double positive = 0;
    for (auto const& o : out)
        positive += std::max(0.0, o.first.GetArea());
    EXPECT_NEAR(positive, 100 - 6, 1e-9);
    EXPECT_TRUE(quiet->Messages().empty());

    // Equal edges run the same way in A and in B: both lie on the same side of them, so the
    // edges are marked overlapping and never traced.
    PolyTracer same;
    auto halves = Trace(a, Poly(Square(5, 0, 10)), same);
    int overlapping = 0;
    for (PolyEdge const& edge : same.Edges())
        overlapping += edge.overlap;
    EXPECT_EQ(overlapping, 4); // the pieces x 5-10 of the bottom and the top, in A and in B
    ASSERT_FALSE(halves.empty());
    EXPECT_NEAR(halves[0].first.GetArea(), 50, 1e-9);

    // Run against each other, the polygons lie on either side: A's copy bounds A, B's copy
    // bounds B's outline, and nothing is left open.
    PolyTracer beside;
    auto both = Trace(a, Poly(Square(10, 0, 10)), beside);
    for (PolyEdge const& edge : beside.Edges())
        EXPECT_EQ(edge.overlap, 0);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].first == a, 1);
    EXPECT_NEAR(both[1].first.GetArea(), -100, 1e-9);
    EXPECT_TRUE(quiet->Messages().empty());
}

TEST(PolyTracer, OpenChainsAreDropped)
{
    auto sink = QuietSink();
    ScopedMessageSink scope(sink);
    // B sits on A's bottom edge, but without the sweep that edge is never cut at B's corners:
    // A's cycle breaks on both sides of its uncut edge, and is given up as three open chains
    // (from the left side, from the bottom, and from the right side on); B's closes.
    Polygon2D a = Poly(Square(0, 0, 10));
    Polygon2D b = Poly({Point2D(2, 0), Point2D(8, 0), Point2D(8, 3), Point2D(2, 3)});
    PolyTracer t;
    t.Init(a, b);
    std::vector<PolyTracer::Outline> out;
    t.ComparePoly(out);
    ASSERT_EQ(out.size(), 1u);
    Polygon2D rb(b);
    rb.Reverse();
    EXPECT_EQ(out[0].first == rb, 1);
    std::vector<MessageRequest> warned = sink->Messages();
    ASSERT_EQ(warned.size(), 3u);
    for (MessageRequest const& m : warned)
        EXPECT_NE(m.text.find("31231"), std::string::npos) << m.text;
}

// Two squares overlapping at a corner, their crossings already vertices of both. The outline
// passes over to the other polygon only along the cross links that the sweep sets: without
// the sweep there are none, and A's chain breaks where it enters B.
TEST(PolyTracer, TheTraceFollowsTheLinksOfTheSweep)
{
    Polygon2D a = Poly({Point2D(0, 0), Point2D(10, 0), Point2D(10, 5), Point2D(10, 10), Point2D(5, 10), Point2D(0, 10)});
    Polygon2D b = Poly({Point2D(5, 5), Point2D(10, 5), Point2D(15, 5), Point2D(15, 15), Point2D(5, 15), Point2D(5, 10)});
    {
        auto quiet = QuietSink();
        ScopedMessageSink scope(quiet);
        PolyTracer t;
        auto out = Trace(a, b, t);
        double positive = 0;
        for (auto const& o : out)
            positive += std::max(0.0, o.first.GetArea());
        EXPECT_NEAR(positive, 75, 1e-9);
        EXPECT_TRUE(quiet->Messages().empty());
        int linked = 0;
        for (PolyEdge const& e : t.Edges())
            linked += e.end.common && e.cross >= 0 ? 1 : 0;
        EXPECT_GE(linked, 4); // both polygons, at both crossings
    }
    auto sink = QuietSink();
    ScopedMessageSink scope(sink);
    PolyTracer unswept;
    unswept.Init(a, b);
    std::vector<PolyTracer::Outline> out;
    unswept.ComparePoly(out);
    for (auto const& o : out)
        EXPECT_GT(std::fabs(o.first.GetArea() - 75), 1) << "an outline passed over without a link";
    EXPECT_FALSE(sink->Messages().empty());
}

TEST(PolyTracer, SharedStretches)
{
    auto quiet = QuietSink();
    ScopedMessageSink scope(quiet);
    Polygon2D part = PartOutline(0);
    Polygon2D a = Poly(Square(0, 0, 10));
    struct Case {
        char const* name;
        Polygon2D a, b;
    } cases[] = {
        // The plate with a copy on top of it: its bottom edge lies on the plate's top edge.
        {"plates stacked", part, TouchingAt(part, PartOutline(0))},
        {"beside, the whole side", a, Poly(Square(10, 0, 10))},
        {"beside, part of the side", a, Poly(Square(10, 5, 10))},
        {"over half of A", a, Poly(Square(5, 0, 10))},
        {"a notch along the bottom", a, Poly({Point2D(2, 0), Point2D(8, 0), Point2D(8, 3), Point2D(2, 3)})},
        {"a notch past the corner", a, Poly({Point2D(-2, -2), Point2D(4, -2), Point2D(4, 0), Point2D(4, 4), Point2D(-2, 4)})},
        {"on the corner, along both sides", a, Poly(Square(5, 5, 5))},
    };
    for (Case const& c : cases) {
        double ours = DifferenceArea(c.a, c.b);
        EXPECT_NEAR(ours, ClipperOuterArea(c.a, c.b, ClipperLib::ctDifference), (c.a.GetLength() + c.b.GetLength()) * 1e-6)
            << c.name;
    }
    EXPECT_TRUE(quiet->Messages().empty());
}

TEST(PolyTracer, CrossingEdgesAreCutFirst)
{
    auto quiet = QuietSink();
    ScopedMessageSink scope(quiet);
    // An X crossing away from every vertex: the true difference, not A's whole outline.
    Polygon2D a = Poly(Square(0, 0, 10));
    Polygon2D b = Poly(Square(5, 5, 10));
    EXPECT_NEAR(DifferenceArea(a, b), 75, 1e-9);
    EXPECT_TRUE(quiet->Messages().empty());
}

TEST(PolyTracer, SubtractionAgreesWithClipper)
{
    auto quiet = QuietSink();
    ScopedMessageSink scope(quiet);
    std::mt19937_64 rng(1234);
    std::uniform_real_distribution<double> shift(-6, 6);
    std::uniform_int_distribution<int> count(10, 120);
    int compared = 0;
    for (int round = 0; round < 60; ++round) {
        Polygon2D a = Poly(RandomSimplePolygon(rng, count(rng), false));
        std::vector<Point2D> pb = RandomSimplePolygon(rng, count(rng), false);
        double dx = shift(rng), dy = shift(rng);
        for (Point2D& p : pb)
            p = Point2D(p.X() * 0.6 + dx, p.Y() * 0.6 + dy);
        Polygon2D b = Poly(pb);
        bool touching = round % 5 == 0;
        if (touching) { // B meets A only at one shared vertex, from outside
            auto byY = [](Point2D const& u, Point2D const& v) { return u.Y() < v.Y(); };
            Point2D top = *std::max_element(a.begin(), a.end(), byY), low = *std::min_element(b.begin(), b.end(), byY);
            for (Point2D& p : b)
                p = Point2D(p.X() - low.X() + top.X(), p.Y() - low.Y() + top.Y());
        }
        // General position: every vertex 1e-3 clear of the other polygon's edges.
        bool clear = true;
        for (auto const& [p, q] : {std::pair{&a, &b}, std::pair{&b, &a}})
            for (Point2D const& v : *p)
                clear = clear && (touching || q->GetClosestPt(v).DistanceTo(v) > 1e-3);
        if (!clear)
            continue;
        ++compared;
        double ours = DifferenceArea(a, b);
        double perimeter = a.GetLength() + b.GetLength();
        EXPECT_NEAR(ours, ClipperOuterArea(a, b, ClipperLib::ctDifference), perimeter * 1e-6 + 1e-9) << "round " << round;
    }
    EXPECT_GT(compared, 30);
    EXPECT_TRUE(quiet->Messages().empty());
}

TEST(PolyTracer, LargeStarsAgreeWithClipper)
{
    auto quiet = QuietSink();
    ScopedMessageSink scope(quiet);
    // Many crossings, some of them at shallow angles and close to vertices.
    for (int n : {1000, 2000}) {
        Polygon2D a = Star(n, 1, 10, 0, 0), b = Star(n, 2, 10, 3, 0);
        double ours = DifferenceArea(a, b);
        EXPECT_NEAR(ours, ClipperOuterArea(a, b, ClipperLib::ctDifference), (a.GetLength() + b.GetLength()) * 1e-6) << n;
    }
    EXPECT_TRUE(quiet->Messages().empty());
}
