#include "geometrybase/GeomLoop.h"
#include "geometrybase/GeomLoopList.h"
#include "geometrybase/tests/GeomFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

boost::shared_ptr<GeomLoop> SquareLoop()
{
    return LoopOf(Chain(Square(0, 0, 10)));
}

// The region under an arc of sweep -pi/2 from (0, 0) to (10, 0) over the top, closed by
// (10, 0) -> (2, 0.5) -> (0, 0): clockwise, while its node polygon runs counter-clockwise.
boost::shared_ptr<GeomLoop> BulgingLoop()
{
    boost::shared_ptr<LineArc2DList> l(new LineArc2DList);
    l->push_back(Arc(5, -5, std::sqrt(50.0), 3 * Pi / 4, -Pi / 2));
    l->push_back(Ln(10, 0, 2, 0.5));
    l->push_back(Ln(2, 0.5, 0, 0));
    return LoopOf(l);
}

boost::shared_ptr<GeomLoop> HalfDisc()
{
    return LoopOf(boost::shared_ptr<LineArc2DList>(new LineArc2DList{Arc(0, 0, 10, 0, Pi), Ln(-10, 0, 10, 0)}));
}

// Lines and an arc of 3pi/4 whose leftmost node is no collinear one.
boost::shared_ptr<GeomLoop> LinesAndLargeArc()
{
    boost::shared_ptr<Arc2D> arc = Arc(10, 5, 5, -Pi / 2, 3 * Pi / 4);
    Point2D e = arc->GetEndPoint();
    return LoopOf(boost::shared_ptr<LineArc2DList>(
        new LineArc2DList{Ln(0, 0, 10, 0), arc, Ln(e.X(), e.Y(), 0, 0)}));
}

boost::shared_ptr<GeomLoop> Reversed(boost::shared_ptr<GeomLoop> loop)
{
    loop->ReverseDirection();
    return loop;
}

} // namespace

TEST(GeomLoop, Direction)
{
    struct Case {
        std::string name;
        std::function<boost::shared_ptr<GeomLoop>()> make;
        tagDirection expected;
    };
    std::vector<Case> cases = {
        {"ccw square", SquareLoop, DIRECTION_CCW},
        {"reversed square", [] { return Reversed(SquareLoop()); }, DIRECTION_CW},
        {"full circle +2pi", [] { return LoopOf(boost::shared_ptr<LineArc2DList>(new LineArc2DList{Arc(0, 0, 5, 1, 2 * Pi)})); }, DIRECTION_CCW},
        {"full circle -2pi", [] { return LoopOf(boost::shared_ptr<LineArc2DList>(new LineArc2DList{Arc(0, 0, 5, 1, -2 * Pi)})); }, DIRECTION_CW},
        {"half disc", HalfDisc, DIRECTION_CCW},
        {"reversed half disc", [] { return Reversed(HalfDisc()); }, DIRECTION_CW},
        {"lines and a 3pi/4 arc", LinesAndLargeArc, DIRECTION_CCW},
        {"reversed lines and a 3pi/4 arc", [] { return Reversed(LinesAndLargeArc()); }, DIRECTION_CW},
        {"bulging arc", BulgingLoop, DIRECTION_CW},
        {"reversed bulging arc", [] { return Reversed(BulgingLoop()); }, DIRECTION_CCW},
        {"empty loop", [] { return boost::shared_ptr<GeomLoop>(new GeomLoop); }, DIRECTION_CCW},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.make()->GetDirection(), c.expected) << c.name;

    // An arc and its own reverse: refinement is bounded, so the call ends (any answer).
    boost::shared_ptr<Arc2D> there = Arc(0, 0, 5, 0, Pi / 3);
    boost::shared_ptr<Arc2D> back = Arc(0, 0, 5, 0, Pi / 3);
    back->Reverse();
    LoopOf(boost::shared_ptr<LineArc2DList>(new LineArc2DList{there, back}))->GetDirection();
}

TEST(GeomLoop, ReverseSharesTheListWithCopies)
{
    boost::shared_ptr<GeomLoop> loop = SquareLoop();
    GeomLoop copy(*loop);
    EXPECT_EQ(copy.GetID(), loop->GetID());
    EXPECT_NE(GeomLoop().GetID(), loop->GetID());
    copy.ReverseDirection();
    EXPECT_EQ(loop->GetDirection(), DIRECTION_CW);
    boost::shared_ptr<Point2DList> pts = loop->GetPointList();
    ASSERT_EQ(pts->size(), 4u);
    // The old last element ran (0, 10) -> (0, 0); the reversed loop starts at its end.
    EXPECT_TRUE((*pts)[0] == Point2D(0, 0));
    EXPECT_TRUE((*pts)[1] == Point2D(0, 10));
    EXPECT_TRUE((*pts)[2] == Point2D(10, 10));
}

TEST(GeomLoop, DirectionAgreesWithAreaOnRandomPolygons)
{
    std::mt19937_64 rng(20261217);
    std::uniform_int_distribution<int> count(3, 200);
    for (int round = 0; round < 300; ++round) {
        std::vector<Point2D> pts = RandomSimplePolygon(rng, count(rng), round % 2 == 1);
        if (round % 3 == 0)
            std::reverse(pts.begin(), pts.end());
        bool ccw = bg::area(ToBg(pts)) > 0;
        EXPECT_EQ(LoopOf(Chain(pts))->GetDirection(), ccw ? DIRECTION_CCW : DIRECTION_CW) << "round " << round;
    }
}

// A loop's stored contour (a pattern loop's cache) keeps each element in its own drawn
// direction and in no chained order, and an array's cache holds several contours: where a
// point lies must not hang on either. Random simple polygons are judged by Boost.Geometry;
// a square with a half-disc bite whose arc runs against its lines, and two copies of it in
// one list, against the same contour chained.
TEST(GeomLoop, PointPosIgnoresElementOrderAndDirection)
{
    std::mt19937_64 rng(20261220);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto scramble = [&](LineArc2DList const& chained) {
        boost::shared_ptr<LineArc2DList> out = chained.Clone();
        std::shuffle(out->begin(), out->end(), rng);
        for (auto const& e : *out)
            if (unit(rng) < 0.5)
                e->Reverse();
        return out;
    };
    std::uniform_int_distribution<int> count(3, 60);
    for (int round = 0; round < 60; ++round) {
        std::vector<Point2D> const pts = RandomSimplePolygon(rng, count(rng), round % 2 == 1);
        BgPolygon poly = ToBg(pts);
        bg::correct(poly);
        boost::shared_ptr<LineArc2DList> const chained = Chain(pts);
        boost::shared_ptr<LineArc2DList> const loose = scramble(*chained);
        Rect2D const box = chained->GetRectBox();
        for (int k = 0; k < 200; ++k) {
            Point2D const p(box.GetXMin() + unit(rng) * box.GetWidth(), box.GetYMin() + unit(rng) * box.GetHeight());
            if (chained->GetClosestDis(p) < 1e-3)
                continue;
            PtPolygonPos const expected = bg::within(BgPoint(p.X(), p.Y()), poly) ? PT_POLYGON_INSIDE : PT_POLYGON_OUTSIDE;
            ASSERT_EQ(GeomLoop::GetPointPos(*loose, p, 1e-4), expected) << "round " << round << " at " << p.X() << " " << p.Y();
        }
    }

    auto bitten = [](double dx) {
        return boost::shared_ptr<LineArc2DList>(new LineArc2DList{
            Ln(dx, 0, dx + 20, 0), Ln(dx + 20, 0, dx + 20, 20), Ln(dx + 20, 20, dx + 12, 20),
            Arc(dx + 10, 20, 2, 0, -Pi), Ln(dx + 8, 20, dx, 20), Ln(dx, 20, dx, 0)});
    };
    boost::shared_ptr<LineArc2DList> const copies = bitten(0);
    boost::shared_ptr<LineArc2DList> const second = bitten(30);
    copies->insert(copies->end(), second->begin(), second->end());
    // Drawn as the half-disc drawing has it: the arc from the left end of the bite to the right.
    boost::shared_ptr<LineArc2DList> const backArc = bitten(0);
    (*backArc)[3]->Reverse();
    EXPECT_EQ(GeomLoop::GetPointPos(*backArc, Point2D(10, 17.5), 1e-4), PT_POLYGON_INSIDE);
    EXPECT_EQ(GeomLoop::GetPointPos(*backArc, Point2D(10, 19), 1e-4), PT_POLYGON_OUTSIDE);
    EXPECT_EQ(GeomLoop::GetPointPos(*backArc, Point2D(10, 10), 1e-4), PT_POLYGON_INSIDE);
    // A point on an arc's chord line (a lamp symbol's hole centred on its outline's end arcs):
    // the ray through the arc's ends crosses the outline there. A slot of two half circles
    // about (0, 0) and (0, -6), radius 4, each way round, the sides vertical and horizontal.
    struct OnChord {
        Point2D p;
        PtPolygonPos expected;
    };
    OnChord const onChord[] = {
        {Point2D(0, 0), PT_POLYGON_INSIDE},    {Point2D(0, -6), PT_POLYGON_INSIDE},
        {Point2D(-3, 0), PT_POLYGON_INSIDE},   {Point2D(3, -6), PT_POLYGON_INSIDE},
        {Point2D(0, 3), PT_POLYGON_INSIDE},    {Point2D(0, -9), PT_POLYGON_INSIDE},
        {Point2D(0, 4.5), PT_POLYGON_OUTSIDE}, {Point2D(5, 0), PT_POLYGON_OUTSIDE},
        {Point2D(-5, -6), PT_POLYGON_OUTSIDE}};
    auto slot = [](bool turned) {
        boost::shared_ptr<LineArc2DList> s(new LineArc2DList{
            Arc(0, 0, 4, 0, Pi), Ln(-4, 0, -4, -6), Arc(0, -6, 4, Pi, Pi), Ln(4, -6, 4, 0)});
        if (turned)
            for (auto const& e : *s)
                e->Reverse();
        return s;
    };
    for (bool const turned : {false, true})
        for (int turns = 0; turns < 4; ++turns) {
            boost::shared_ptr<LineArc2DList> const s = slot(turned);
            Matrix2D m;
            m.SetRotateBy(Point2D(0, 0), turns * Pi / 2);
            s->Transform(m);
            for (OnChord const& c : onChord) {
                Point2D q = c.p;
                q *= m;
                EXPECT_EQ(GeomLoop::GetPointPos(*s, q, 1e-4), c.expected)
                    << (turned ? "turned " : "") << turns << " quarter turns at " << c.p.X() << " " << c.p.Y();
            }
        }
    for (int round = 0; round < 20; ++round) {
        boost::shared_ptr<LineArc2DList> const loose = scramble(*copies);
        for (int k = 0; k < 400; ++k) {
            Point2D const p(-2 + unit(rng) * 54, -2 + unit(rng) * 24);
            ASSERT_EQ(GeomLoop::GetPointPos(*loose, p, 1e-4), GeomLoop::GetPointPos(*copies, p, 1e-4))
                << "round " << round << " at " << p.X() << " " << p.Y();
        }
    }
}

TEST(GeomLoop, IntersectWithLine)
{
    boost::shared_ptr<GeomLoop> loop = SquareLoop();
    struct Case {
        boost::shared_ptr<Line2D> line;
        int endCheck, rejectEndTouch, expected;
    } cases[] = {
        {Ln(-5, 5, 0, 5), 0, 0, 1},   // from outside to E on the loop
        {Ln(-5, 5, 0, 5), 1, 0, 0},   // the probe back from E meets the loop once
        {Ln(-5, 5, 0, 5), 1, 1, 0},
        {Ln(5, 5, 10, 5), 1, 0, 1},   // from inside: the probe back from E crosses again
        {Ln(5, 5, 10, 5), 1, 1, 0},   // never counts when end touches are rejected
        {Ln(10, 5, 15, 5), 1, 0, 0},  // the probe from S runs outwards
        {Ln(-5, 5, 15, 5), 1, 1, 1},  // two crossings
        {Ln(-5, 5, 5, 5), 1, 1, 1},   // one crossing at no end of the line
        {Ln(-5, 20, 15, 20), 0, 0, 0},
        // Touches are no crossings: the vertex met twice (by both of its lines), a line that
        // leaves the loop at a vertex or an edge, passes a vertex, runs along a side or ends on
        // the loop from outside.
        {Ln(0, 0, -5, -5), 1, 1, 0},
        {Ln(10, 10, 20, 25), 1, 1, 0},
        {Ln(10, 5, 15, 5), 1, 1, 0},
        {Ln(-5, 5, 5, 15), 1, 1, 0},   // passes the corner (0, 10)
        {Ln(-5, 0, 15, 0), 1, 1, 0},   // along the bottom side
        {Ln(10, 0, 10, 10), 1, 1, 0},  // along the right side from vertex to vertex
        {Ln(-5, 15, 0, 10), 1, 1, 0},  // ends on a vertex from outside
        // Passing over the inside still crosses: from a vertex across the loop, from vertex to
        // vertex over the inside, from inside out, in at a vertex and out at a side.
        {Ln(0, 0, 15, 15), 1, 1, 1},
        {Ln(0, 0, 10, 10), 1, 1, 1},
        {Ln(0, 10, 10, 0), 1, 1, 1},
        {Ln(5, 5, 15, 5), 1, 1, 1},
        {Ln(-5, -5, 0, 0), 1, 1, 0},
        {Ln(-5, -5, 5, 5), 1, 1, 1},
        {Ln(0, 0, 5, 5), 1, 1, 0},     // from a vertex to a point inside: it enters the loop there
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(loop->IntersectWithLine(cases[i].line, cases[i].endCheck, cases[i].rejectEndTouch), cases[i].expected)
            << "case " << i;

    // On the half disc: the tangent at its top, a line that leaves the joint of arc and
    // line, one that leaves the arc outwards, and one that crosses the arc twice.
    boost::shared_ptr<GeomLoop> const disc = HalfDisc();
    EXPECT_EQ(disc->IntersectWithLine(Ln(-5, 10, 5, 10), 1, 1), 0);
    EXPECT_EQ(disc->IntersectWithLine(Ln(10, 0, 20, 5), 1, 1), 0);
    EXPECT_EQ(disc->IntersectWithLine(Ln(0, 10, 0, 20), 1, 1), 0);
    EXPECT_EQ(disc->IntersectWithLine(Ln(-20, 5, 20, 5), 1, 1), 1);
    EXPECT_EQ(disc->IntersectWithLine(Ln(10, 0, -10, 0), 1, 1), 0); // along its straight side

    // Where points lie against the half disc and a full circle, by winding with exact arcs.
    struct Where {
        double x, y;
        PtPolygonPos half, circle;
    } const where[] = {
        {0, 5, PT_POLYGON_INSIDE, PT_POLYGON_INSIDE},       {0, 9.99, PT_POLYGON_INSIDE, PT_POLYGON_INSIDE},
        {0, 10.01, PT_POLYGON_OUTSIDE, PT_POLYGON_OUTSIDE}, {9.9, 0.5, PT_POLYGON_INSIDE, PT_POLYGON_INSIDE},
        {0, -1, PT_POLYGON_OUTSIDE, PT_POLYGON_INSIDE},     {3, 0, PT_POLYGON_ON_BOUNDARY, PT_POLYGON_INSIDE},
        {-10, 0, PT_POLYGON_ON_BOUNDARY, PT_POLYGON_ON_BOUNDARY}, {0, -11, PT_POLYGON_OUTSIDE, PT_POLYGON_OUTSIDE},
    };
    LineArc2DList const circle{Arc(0, 0, 10, 0.3, -2 * Pi)};
    for (Where const& w : where) {
        EXPECT_EQ(GeomLoop::GetPointPos(*disc->GetLineArc2Ds(), Point2D(w.x, w.y), 1e-4), w.half) << w.x << " " << w.y;
        EXPECT_EQ(GeomLoop::GetPointPos(circle, Point2D(w.x, w.y), 1e-4), w.circle) << w.x << " " << w.y;
    }

    GeomLoopList list{loop, LoopOf(Chain(Square(20, 0, 10)))};
    boost::shared_ptr<GeomLoopList> out(new GeomLoopList);
    EXPECT_EQ(list.GetIntersectLoop(Ln(-5, 5, 50, 5), out, 1), 1);
    EXPECT_EQ(out->size(), 2u);
    EXPECT_EQ(list.GetIntersectLoop(Ln(-5, 5, 5, 5), out, 1), 1); // already listed: still 1
    EXPECT_EQ(out->size(), 2u);
    EXPECT_EQ(list.GetIntersectLoop(Ln(-5, 50, 5, 50), out, 1), 0);
    EXPECT_EQ(list.GetGeomLoopByID(loop->GetID()), loop);
    EXPECT_FALSE(list.GetGeomLoopByID(-7));
}

TEST(GeomLoop, Adjacency)
{
    boost::shared_ptr<GeomLoop> a = SquareLoop();
    boost::shared_ptr<GeomLoop> sharesStretch = LoopOf(Chain({Point2D(10, 5), Point2D(20, 5), Point2D(20, 20), Point2D(10, 20)}));
    boost::shared_ptr<GeomLoop> corner = LoopOf(Chain(Square(10, 10, 5)));
    EXPECT_EQ(a->AdjacentWith(sharesStretch, 0), 1);
    EXPECT_EQ(sharesStretch->AdjacentWith(a, 0), 1);
    EXPECT_EQ(a->AdjacentWith(corner, 0), 0);

    boost::shared_ptr<GeomLoop> disc = HalfDisc();
    boost::shared_ptr<Arc2D> over = Arc(0, 0, 10, Pi, -Pi);
    boost::shared_ptr<GeomLoop> cap = LoopOf(boost::shared_ptr<LineArc2DList>(new LineArc2DList{
        over, Ln(10, 0, 10, 20), Ln(10, 20, -10, 20), Ln(-10, 20, -10, 0)}));
    EXPECT_EQ(disc->AdjacentWith(cap, 0), 0);
    EXPECT_EQ(cap->AdjacentWith(disc, 0), 0);
}

TEST(GeomLoop, ShapeTests)
{
    EXPECT_TRUE(LoopOf(Chain({Point2D(0, 0), Point2D(3, 0), Point2D(3, 5), Point2D(0, 5)}))->LoopIsRect());
    EXPECT_TRUE(Reversed(LoopOf(Chain({Point2D(0, 0), Point2D(3, 0), Point2D(3, 5), Point2D(0, 5)})))->LoopIsRect());
    EXPECT_FALSE(LoopOf(Chain({Point2D(0, 0), Point2D(5, 0), Point2D(8, 4), Point2D(3, 4)}))->LoopIsRect());
    EXPECT_FALSE(LoopOf(Chain({Point2D(0, 0), Point2D(5, 0), Point2D(0, 5)}))->LoopIsRect());
    EXPECT_FALSE(HalfDisc()->LoopIsRound());
    EXPECT_TRUE(LoopOf(boost::shared_ptr<LineArc2DList>(new LineArc2DList{Arc(0, 0, 5, 0, 2 * Pi)}))->LoopIsRound());
    EXPECT_FALSE(LoopOf(boost::shared_ptr<LineArc2DList>(new LineArc2DList{Arc(0, 0, 5, 0, -2 * Pi)}))->LoopIsRound());
}
