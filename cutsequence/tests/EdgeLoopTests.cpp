// The edge loops of a common-cut group: the single loop's lookups and clean-up passes, the
// split of shared stretches, and the classification of whole groups against a buffered union
// of the parts.
#include "cutsequence/ComEdge.h"
#include "cutsequence/EdgeLoopBuilder.h"
#include "cutsequence/OuterEdge.h"
#include "cutsequence/ScrapEdge.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/Line2D.h"
#include "basedata/LogMgr.h"
#include "partlayout/model/LoopInstManager.h"
#include "testsupport/TempInstallation.h"
#include "basedata/QvFolderHelper.h"

#include <boost/geometry.hpp>
#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

boost::shared_ptr<ILineArc2D> Segment(double x1, double y1, double x2, double y2)
{
    return boost::make_shared<Line2D>(Point2D(x1, y1), Point2D(x2, y2));
}

// A loop of scrap edges along the points (closed back to the first).
EdgeLoopPtr PolylineLoop(std::vector<Point2D> const& pts)
{
    auto loop = boost::make_shared<EdgeLoop>();
    for (size_t i = 0; i < pts.size(); ++i) {
        Point2D const& a = pts[i];
        // The modulo pairs the last point with the first, so n points give n edges and the loop
        // closes without the first point being repeated.
        Point2D const& b = pts[(i + 1) % pts.size()];
        loop->GetEdgeList()->push_back(boost::make_shared<ScrapEdge>(Segment(a.X(), a.Y(), b.X(), b.Y())));
    }
    return loop;
}

// Counter-clockwise rectangle loop.
EdgeLoopPtr RectLoop(double x, double y, double w, double h)
{
    // The point order fixes the edge indices the tests rely on: 0 is the bottom, 1 the right side,
    // 2 the top, 3 the left side. Changing it would silently redirect the GetEdgeByIndex calls
    // below.
    return PolylineLoop({Point2D(x, y), Point2D(x + w, y), Point2D(x + w, y + h), Point2D(x, y + h)});
}

ComEdgePtr Common(const IEdgePtr& e)
{
    // The cast yields null for an edge of another kind, so the result also serves as a test of the
    // kind, as in the loop over the groups below.
    return boost::dynamic_pointer_cast<ComEdge>(e);
}

// Compares the end of each edge with the start of the next, the last with the first included. An
// empty loop passes, and a loop of one edge passes only if that edge ends where it starts. A gap
// of exactly the tolerance is still accepted.
bool Joins(const EdgeLoop& loop, double tol = 1e-4)
{
    EdgeList const& edges = *loop.GetEdgeList();
    for (size_t i = 0; i < edges.size(); ++i) {
        Point2D const& end = edges[i]->GetLineArc()->GetEndPoint();
        Point2D const& next = edges[(i + 1) % edges.size()]->GetLineArc()->GetStartPoint();
        if (end.DistanceTo(next) > tol)
            return false;
    }
    return true;
}

int CountType(const EdgeLoop& loop, int type)
{
    int count = 0;
    for (const IEdgePtr& e : *loop.GetEdgeList())
        count += e->GetEdgeType() == type ? 1 : 0;
    return count;
}

class EdgeLoops : public ::testing::Test {
protected:
    EdgeLoopListPtr Build(int cutDir = DIRECTION_CCW)
    {
        return EdgeLoopBuilder::BuildEdgeLoopList(cutDir, kKerf, m_sheet.Instances());
    }
    SequenceSheet m_sheet;
};

} // namespace

TEST(EdgeLoop, LookupsWrapAroundAndAnEmptyLoopFindsNothing)
{
    EdgeLoopPtr const loop = RectLoop(0, 0, 10, 5);
    // A copy of the list, not a reference: SetStartEdge below reorders the loop, and the check
    // after it needs the old order.
    EdgeList const edges = *loop->GetEdgeList();
    EXPECT_EQ(loop->GetNextEdge(edges.back())->GetID(), edges.front()->GetID());
    EXPECT_EQ(loop->GetPrevEdge(edges.front())->GetID(), edges.back()->GetID());
    // The point is 1 to the right of the side x = 10, within its height of 0 to 5, so edge 1 is
    // nearest.
    EXPECT_EQ(loop->GetClosestEdgeIndex(Point2D(11, 2.5)), 1);
    // The bottom and the right side are equally near the corner: the first wins.
    EXPECT_EQ(loop->GetClosestEdgeIndex(Point2D(11, -1)), 0);
    // Edge 2 starts at (10, 5). Misses of 0.4e-4 in x and 0.5e-4 in y must still match, while
    // 0.6e-4 in x must not, although that point is only about 0.78e-4 away. The lookup is
    // therefore tighter than the 1e-4 that Joins allows.
    EXPECT_EQ(loop->GetEdgeIndexByStartPt(Point2D(10 + 0.4e-4, 5 + 0.5e-4)), 2);
    EXPECT_EQ(loop->GetEdgeIndexByStartPt(Point2D(10 + 0.6e-4, 5 + 0.5e-4)), -1);
    EXPECT_DOUBLE_EQ(loop->DistanceTo(Point2D(5, 8)), 3.0);

    // Only the starting position may change, not the cyclic order: edges 0, 1, 2, 3 become 2, 3,
    // 0, 1.
    loop->SetStartEdge(edges[2]);
    ASSERT_EQ(loop->GetEdgeList()->size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(loop->GetEdgeByIndex(static_cast<int>(i))->GetID(), edges[(i + 2) % 4]->GetID());

    EdgeLoop empty;
    EXPECT_EQ(empty.GetClosestEdgeIndex(Point2D(0, 0)), -1);
    EXPECT_EQ(empty.GetEdgeIndexByStartPt(Point2D(0, 0)), -1);
    // The distance of an empty loop is 0, the same value as for a point lying on a loop, so a
    // caller that must tell the two apart has to check for edges first.
    EXPECT_EQ(empty.DistanceTo(Point2D(3, 4)), 0.0);
    EXPECT_FALSE(empty.GetNextEdge(edges.front()));
}

TEST(EdgeLoop, SplitEdgeKeepsTheKindAndNeverSplitsACommonEdge)
{
    EdgeLoopPtr const loop = RectLoop(0, 0, 10, 5);
    EdgeLoopPtr const other = RectLoop(20, 0, 10, 5);
    IEdgePtr const outer = boost::make_shared<OuterEdge>(Segment(0, 0, 10, 0));
    // Marked as cut so that the check on the pieces means something: they must come out with the
    // flag at 0 and not inherit the 1.
    outer->IsCut(1);
    loop->ReplaceEdge(loop->GetEdgeByIndex(0), outer);
    IEdgePtr const common = boost::make_shared<ComEdge>(Segment(10, 0, 10, 5), other);
    loop->ReplaceEdge(loop->GetEdgeByIndex(1), common);

    // The bottom edge (0, 0) - (10, 0) becomes (0, 0) - (4, 0) at index 0 and (4, 0) - (10, 0) at
    // index 1. The edges behind it move up by one, which puts the common edge at 2, the top at 3
    // and the left side at 4.
    loop->SplitEdge(Point2D(4, 0), outer);
    ASSERT_EQ(loop->GetEdgeList()->size(), 5u);
    for (int i : {0, 1}) {
        IEdgePtr const piece = loop->GetEdgeByIndex(i);
        EXPECT_EQ(piece->GetEdgeType(), EDGE_OUTER);
        EXPECT_EQ(piece->IsCut(), 0);
        EXPECT_NE(piece->GetID(), outer->GetID());
    }
    EXPECT_NEAR(loop->GetEdgeByIndex(0)->GetLineArc()->GetEndPoint().X(), 4.0, 1e-12);
    // The left side runs down from (0, 5) to (0, 0), so (0, 2) lies inside it. Its two scrap
    // pieces take indices 4 and 5, and the loop now has six edges.
    loop->SplitEdge(Point2D(0, 2), loop->GetEdgeByIndex(4));
    EXPECT_EQ(loop->GetEdgeByIndex(4)->GetEdgeType(), EDGE_SCRAP);
    EXPECT_EQ(loop->GetEdgeByIndex(5)->GetEdgeType(), EDGE_SCRAP);
    // The point lies inside the common edge, yet the count has to stay at six. Two pieces in place
    // of one edge would leave the partner link in the other loop pointing at an edge this loop no
    // longer holds.
    loop->SplitEdge(Point2D(10, 2), common);
    EXPECT_EQ(loop->GetEdgeList()->size(), 6u);
    EXPECT_TRUE(Joins(*loop));
}

TEST(EdgeLoop, NotchRemovalLeavesALoopOfThreeEdgesAlone)
{
    EdgeLoopPtr const triangle = PolylineLoop({Point2D(0, 0), Point2D(10, 0), Point2D(0, 10)});
    // Removing a notch takes out two edges, which would leave a triangle with a single edge that
    // cannot close.
    triangle->RemoveNotchEdges();
    EXPECT_EQ(triangle->GetEdgeList()->size(), 3u);
}

TEST(EdgeLoop, ANotchAgainstOneNeighbourIsRemoved)
{
    // Loop a: its top side runs along b's bottom, broken by a small notch (down and back) in
    // the middle; the notch's two sides lie between two common edges towards b whose partners
    // follow each other in b (b's piece under the notch is gone, as a short remainder is).
    EdgeLoopPtr const a = PolylineLoop({Point2D(0, 0), Point2D(10, 0), Point2D(10, 5), Point2D(6, 5), Point2D(5, 4.9),
                                        Point2D(4, 5), Point2D(0, 5)});
    // The bottom of b is deliberately made of two edges that meet at x = 4, indices 0 and 1. They
    // are the partners that follow each other, while on a the notch edges 3 and 4 separate the
    // matching edges 2 and 5.
    EdgeLoopPtr const b = PolylineLoop({Point2D(0, 5.2), Point2D(4, 5.2), Point2D(10, 5.2), Point2D(10, 10), Point2D(0, 10)});
    // Turns one edge of each loop into a common edge and ties the pair together. Both replacements
    // have to exist before the partners can be set. ReplaceEdge keeps the position, so the indices
    // of the second call are still right after the first.
    auto const link = [](const EdgeLoopPtr& la, int ia, const EdgeLoopPtr& lb, int ib) {
        ComEdgePtr const ea = boost::make_shared<ComEdge>(la->GetEdgeByIndex(ia)->GetLineArc(), lb);
        ComEdgePtr const eb = boost::make_shared<ComEdge>(lb->GetEdgeByIndex(ib)->GetLineArc(), la);
        la->ReplaceEdge(la->GetEdgeByIndex(ia), ea);
        lb->ReplaceEdge(lb->GetEdgeByIndex(ib), eb);
        ea->SetPartnerEdge(eb);
        eb->SetPartnerEdge(ea);
    };
    link(a, 5, b, 0);
    link(a, 2, b, 1);
    // The two notch sides are held here because they can only be looked up by pointer once they
    // have left the loop; index -1 then proves that these two went and not some other pair.
    IEdgePtr const d = a->GetEdgeByIndex(3), n = a->GetEdgeByIndex(4);
    size_t const before = a->GetEdgeList()->size();
    a->RemoveNotchEdges();
    EXPECT_EQ(a->GetEdgeList()->size(), before - 2);
    EXPECT_EQ(a->GetEdgeIndex(d), -1);
    EXPECT_EQ(a->GetEdgeIndex(n), -1);
}

TEST(EdgeLoop, SharedStretchesOfFacingSides)
{
    // The height of a is 50 throughout, so only b can have a remainder. With 80, b's left side
    // splits into a shared 50 and a rest of 30, giving five edges. With 50.00005 the rest is too
    // short to keep and b stays at four.
    struct Case {
        const char* name;
        double bHeight;
        size_t aEdges, bEdges;
    } const cases[] = {
        {"sides of 50 and 80: a remainder of 30 on b", 80.0, 4u, 5u},
        {"a remainder of 0.5e-4 is dropped", 50.0 + 0.5e-4, 4u, 4u},
        {"equal sides", 50.0, 4u, 4u},
    };
    for (const Case& c : cases) {
        EdgeLoopPtr const a = RectLoop(0, 0, 100, 50);
        EdgeLoopPtr const b = RectLoop(100 + kKerf, 0, 100, c.bHeight);
        // Works on one pair of loops and changes both in place. No classification of the outside
        // follows, so what is not shared remains scrap here.
        EdgeLoopBuilder::FindComEdges(a, b, kKerf);
        EXPECT_EQ(a->GetEdgeList()->size(), c.aEdges) << c.name;
        EXPECT_EQ(b->GetEdgeList()->size(), c.bEdges) << c.name;
        // These two have to be fatal checks: the lines below call front() on the lists of common
        // edges, which is undefined on an empty list.
        ASSERT_EQ(CountType(*a, EDGE_COMMON), 1) << c.name;
        ASSERT_EQ(CountType(*b, EDGE_COMMON), 1) << c.name;
        ComEdgePtr const ca = Common(a->GetComEdges()->front()), cb = Common(b->GetComEdges()->front());
        EXPECT_EQ(ca->GetPartnerEdge()->GetID(), cb->GetID()) << c.name;
        EXPECT_EQ(cb->GetPartnerEdge()->GetID(), ca->GetID()) << c.name;
        EXPECT_EQ(ca->GetAdjacentLoop()->GetID(), b->GetID()) << c.name;
        EXPECT_EQ(cb->GetAdjacentLoop()->GetID(), a->GetID()) << c.name;
        EXPECT_TRUE(Joins(*a)) << c.name;
        // In the case with the dropped remainder this holds only because the 0.5e-4 that is
        // missing lies below the tolerance of 1e-4.
        EXPECT_TRUE(Joins(*b)) << c.name;
        if (c.bEdges == 5u) {
            double longest = 0.0;
            EdgeListPtr const scrap = b->GetScrapEdges();
            for (const IEdgePtr& e : *scrap) {
                // Picks the remainder by position: both ends must lie on b's left side, x = 100 +
                // kerf. The top and the bottom touch that line with one end only, so their length
                // of 100 cannot be mistaken for it. What is left is 80 - 50 = 30.
                auto line = boost::dynamic_pointer_cast<Line2D>(e->GetLineArc());
                if (line && std::fabs(line->GetStartPoint().X() - (100 + kKerf)) < 1e-9 &&
                    std::fabs(line->GetEndPoint().X() - (100 + kKerf)) < 1e-9)
                    longest = std::max(longest, line->GetLength());
            }
            EXPECT_NEAR(longest, 30.0, 1e-9) << c.name;
        }
    }
}

TEST(EdgeLoop, ALineNeverMeetsAnArcNorArcsOfDifferentCentres)
{
    // A loop of a single arc of radius 10 about (cx, 0). It is not closed, which is enough for a
    // comparison of edge against edge.
    auto const arcLoop = [](double cx, double start, double sweep) {
        auto loop = boost::make_shared<EdgeLoop>();
        loop->GetEdgeList()->push_back(boost::make_shared<ScrapEdge>(boost::make_shared<Arc2D>(Point2D(cx, 0), 10.0, start, sweep)));
        return loop;
    };
    auto const lineLoop = boost::make_shared<EdgeLoop>();
    // The line touches the circle about the origin at (0, 10), within the arc's range of 0.5 to
    // 2.5 radians, so closeness alone must not make the two common.
    lineLoop->GetEdgeList()->push_back(boost::make_shared<ScrapEdge>(Segment(-10, 10, 10, 10)));
    // The count is expected on each of the two loops. In the last case the first arc goes from 0.5
    // to 2.5 and the second from 2.5 back to 0.5: the same stretch in opposite directions, with
    // equal radii and no kerf between them.
    struct Case {
        const char* name;
        EdgeLoopPtr a, b;
        int common;
    } const cases[] = {
        {"a line facing an arc", lineLoop, arcLoop(0, 0.5, 2.0), 0},
        {"arcs whose centres differ by 1e-4 in x", arcLoop(0, 0.5, 2.0), arcLoop(1e-4, 2.5, -2.0), 0},
        {"arcs of one circle running opposite ways", arcLoop(0, 0.5, 2.0), arcLoop(0, 2.5, -2.0), 1},
    };
    for (const Case& c : cases) {
        // The loops are changed in place. Each case has arc loops of its own, and the line loop is
        // used in just one case, so no result leaks into the next.
        EdgeLoopBuilder::FindComEdges(c.a, c.b, kKerf);
        EXPECT_EQ(CountType(*c.a, EDGE_COMMON), c.common) << c.name;
        EXPECT_EQ(CountType(*c.b, EDGE_COMMON), c.common) << c.name;
    }
}

TEST_F(EdgeLoops, OnePartIsOuterAllRoundFromItsLowerLeft)
{
    m_sheet.Layout().Place(SheetFixture::RectanglePart(100, 50), Point2D(30, 20));
    EdgeLoopListPtr const loops = Build();
    ASSERT_EQ(loops->size(), 1u);
    EdgeLoop const& loop = *loops->front();
    EXPECT_EQ(loop.GetPartInstID(), m_sheet.Instance(0)->GetID());
    EXPECT_EQ(CountType(loop, EDGE_OUTER), static_cast<int>(loop.GetEdgeList()->size()));
    EXPECT_TRUE(loop.GetEdgeList()->front()->GetLineArc()->GetStartPoint().DistanceTo(Point2D(30, 20)) < 1e-9);
    for (const IEdgePtr& e : *loop.GetEdgeList()) {
        EXPECT_EQ(e->IsCut(), 0);
        EXPECT_EQ(e->GetOverCutState(), 0);
    }
    EXPECT_TRUE(Joins(loop));
}

TEST_F(EdgeLoops, TwoRectanglesOneKerfApartShareTheirFacingSides)
{
    for (double gap : {kKerf, kKerf + 2e-4}) {
        // A fresh sheet for each gap; on the fixture's own sheet the parts of the first round
        // would still be lying there in the second.
        SequenceSheet sheet;
        PartPtr const part = SheetFixture::RectanglePart(100, 50);
        sheet.Layout().Place(part, Point2D(0, 0));
        sheet.Layout().Place(part, Point2D(100 + gap, 0));
        EdgeLoopListPtr const loops = EdgeLoopBuilder::BuildEdgeLoopList(DIRECTION_CCW, kKerf, sheet.Instances());
        ASSERT_EQ(loops->size(), 2u);
        // The exact comparison of doubles works because the first gap is kKerf itself and not a
        // computed value. The second is 2e-4 wider, which must already be too far for a common
        // edge.
        int const shared = gap == kKerf ? 1 : 0;
        for (const EdgeLoopPtr& loop : *loops)
            EXPECT_EQ(CountType(*loop, EDGE_COMMON), shared) << gap;
        // Apart, the walk around the outside stays on the start loop, and the other loop, which
        // no shared edge links to it, is walked on its own: both are outer all round.
        for (size_t i = 0; i < 2u; ++i) {
            EdgeLoop const& loop = *loops->at(i);
            EXPECT_EQ(CountType(loop, EDGE_OUTER), static_cast<int>(loop.GetEdgeList()->size()) - shared) << gap;
        }
        if (!shared)
            continue;
        ComEdgePtr const a = Common(loops->at(0)->GetComEdges()->front());
        ComEdgePtr const b = Common(loops->at(1)->GetComEdges()->front());
        EXPECT_EQ(a->GetPartnerEdge()->GetID(), b->GetID());
        EXPECT_EQ(b->GetPartnerEdge()->GetID(), a->GetID());
        Point2D const da = a->GetLineArc()->GetEndPoint() - a->GetLineArc()->GetStartPoint();
        Point2D const db = b->GetLineArc()->GetEndPoint() - b->GetLineArc()->GetStartPoint();
        // Both loops run counter-clockwise, so the right side of the left part goes up and the
        // left side of the right part goes down. The dot product of the two directions is then
        // negative.
        EXPECT_LT(da.X() * db.X() + da.Y() * db.Y(), 0.0) << "the partners run opposite ways";
    }
}

TEST_F(EdgeLoops, TheRemainderOnTheOutsideIsOuter)
{
    m_sheet.Layout().Place(SheetFixture::RectanglePart(100, 50), Point2D(0, 0));
    m_sheet.Layout().Place(SheetFixture::RectanglePart(100, 80), Point2D(100 + kKerf, 0));
    EdgeLoopListPtr const loops = Build();
    EdgeLoopPtr const tall = loops->GetEdgeLoopByPartInstID(m_sheet.Instance(1)->GetID());
    ASSERT_TRUE(tall);
    EXPECT_EQ(CountType(*tall, EDGE_COMMON), 1);
    EXPECT_EQ(CountType(*tall, EDGE_SCRAP), 0);
    // The left side of 80 gives a common stretch of 50 and a remainder of 30. With the bottom, the
    // right side and the top, the remainder makes four outer edges. FindComEdges alone leaves it
    // as scrap; the full build has to reclassify it.
    EXPECT_EQ(CountType(*tall, EDGE_OUTER), 4);
}

TEST_F(EdgeLoops, TheListFreesItsLoopsWithItsLastOwner)
{
    PartPtr const part = SheetFixture::RectanglePart(100, 50);
    m_sheet.Layout().Place(part, Point2D(0, 0));
    m_sheet.Layout().Place(part, Point2D(100 + kKerf, 0));
    EdgeLoopListPtr loops = Build();
    // The two loops refer to each other through the adjacent loops and partners of their common
    // edges. If those references owned their targets, they would form a cycle that outlives the
    // list, and the weak pointers would not expire.
    boost::weak_ptr<EdgeLoop> const loop = loops->front();
    boost::weak_ptr<IEdge> const edge = loops->front()->GetComEdges()->front();
    loops.reset();
    EXPECT_TRUE(loop.expired());
    EXPECT_TRUE(edge.expired());
}

namespace {

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using EdgeBgPolygon = bg::model::polygon<BgPoint>;
using EdgeBgMulti = bg::model::multi_polygon<EdgeBgPolygon>;

Point2D PointAlong(const ILineArc2D& g, double t)
{
    return g.GetPointByPercent(t);
}

// The outline of the part instance's outer loop, arcs in 64 pieces.
EdgeBgPolygon OutlineOf(const PartInstancePtr& instance)
{
    EdgeBgPolygon poly;
    LoopInstancePtr const outer = LoopInstManager::GetOuterLoopInst(instance);
    boost::shared_ptr<GeomLoop> const loop = LoopInstManager::LoopInst_2_GeomLoop(outer.get());
    for (const boost::shared_ptr<ILineArc2D>& g : *loop->GetLineArc2Ds()) {
        int const pieces = g->GetType() == ARC_2D ? 64 : 1;
        // The end point of each element is left out because the next element begins there; a point
        // at t = 1 would only duplicate it.
        for (int i = 0; i < pieces; ++i) {
            Point2D const p = PointAlong(*g, static_cast<double>(i) / pieces);
            bg::append(poly.outer(), BgPoint(p.X(), p.Y()));
        }
    }
    // Closes the ring and gives it the orientation the polygon type expects, which is clockwise by
    // default. The loops run counter-clockwise, and uncorrected they would have a negative area
    // and upset the buffer and the union.
    bg::correct(poly);
    return poly;
}

// The outer ring of the union of the parts grown by half the tool width and a little more.
EdgeBgPolygon GroupOutside(const PartInstanceListPtr& instances)
{
    // Two parts one kerf apart each grow by half a kerf plus 1e-4, so they overlap by 2e-4 and
    // merge into one polygon. With exactly half a kerf they would merely touch, and rounding would
    // decide whether the union joins them.
    bg::strategy::buffer::distance_symmetric<double> const grow(kKerf / 2 + 1e-4);
    bg::strategy::buffer::join_miter const join;
    bg::strategy::buffer::end_flat const end;
    bg::strategy::buffer::point_square const point;
    bg::strategy::buffer::side_straight const side;
    EdgeBgMulti all;
    for (const PartInstancePtr& instance : *instances) {
        EdgeBgMulti grown, merged;
        bg::buffer(OutlineOf(instance), grown, grow, side, join, end, point);
        // The union writes to a separate polygon set and is copied back afterwards, since its
        // output must not be one of its inputs.
        bg::union_(all, grown, merged);
        all = merged;
    }
    EdgeBgPolygon outside;
    // Starts below any real area so that the first polygon is always taken.
    double largest = -1.0;
    for (const EdgeBgPolygon& p : all) {
        if (bg::area(p) > largest) {
            largest = bg::area(p);
            outside = EdgeBgPolygon();
            // Only the outer ring is copied, without the holes. A gap enclosed by the parts thus
            // counts as inside, which is what separates scrap edges from outer ones.
            outside.outer() = p.outer();
        }
    }
    return outside;
}

// One tool width and a bit beyond the edge's midpoint, away from its own part (the loops run
// counter-clockwise, so their parts lie on the left).
BgPoint EdgeProbe(const ILineArc2D& g)
{
    Point2D const m = PointAlong(g, 0.5);
    // The direction comes from a short chord around the midpoint, so the same code serves lines
    // and arcs.
    Point2D const a = PointAlong(g, 0.499), b = PointAlong(g, 0.501);
    double const dx = b.X() - a.X(), dy = b.Y() - a.Y(), len = std::hypot(dx, dy);
    // Far enough to cross the kerf into a neighbour at a common edge, and well beyond the growth
    // of half a kerf plus 1e-4 at an outer one.
    double const d = kKerf + 0.01;
    // (dy, -dx) is the direction turned a quarter clockwise, to the right of travel. For a bottom
    // edge running along +x it is (0, -1), which points below the part.
    return BgPoint(m.X() + dy / len * d, m.Y() - dx / len * d);
}

} // namespace

TEST_F(EdgeLoops, GroupsAgreeWithTheBufferedUnion)
{
    // Each shared stretch counts twice, once in either loop. A 2 x 2 grid has 4 stretches and so 8
    // common edges; a 3 x 3 grid has 12 and so 24.
    struct Fixture {
        const char* name;
        int common, scrap;
        std::function<void(SheetFixture&)> place;
    } const fixtures[] = {
        {"a 2 x 2 grid", 8, 0, [](SheetFixture& s) { s.PlaceBlock(SheetFixture::RectanglePart(100, 50), Point2D(0, 0), 2, 2, kKerf); }},
        {"a 3 x 3 grid", 24, 0, [](SheetFixture& s) { s.PlaceBlock(SheetFixture::RectanglePart(50, 30), Point2D(10, 10), 3, 3, kKerf); }},
        {"four bars around a scrap square", 8, 4,
         [](SheetFixture& s) {
             // The bars enclose a gap from x = 20 to x = 80. Its four scrap edges are the middle
             // part of each long bar's inner side and the inner side of each short bar.
             PartPtr const across = SheetFixture::RectanglePart(100, 20), side = SheetFixture::RectanglePart(20, 40);
             s.Place(across, Point2D(0, 0));
             s.Place(side, Point2D(0, 20 + kKerf));
             s.Place(side, Point2D(80, 20 + kKerf));
             s.Place(across, Point2D(0, 60 + 2 * kKerf));
         }},
        {"an L with a round inner corner beside a rectangle", 2, 0,
         [](SheetFixture& s) {
             s.Place(SheetFixture::LPart(100, 80, 40, 5), Point2D(0, 0));
             s.Place(SheetFixture::RectanglePart(60, 40), Point2D(100 + kKerf, 0));
         }},
    };
    for (const Fixture& f : fixtures) {
        SequenceSheet sheet;
        f.place(sheet.Layout());
        PartInstanceListPtr const instances = sheet.Instances();
        EdgeLoopListPtr const loops = EdgeLoopBuilder::BuildEdgeLoopList(DIRECTION_CCW, kKerf, instances);
        ASSERT_EQ(loops->size(), instances->size()) << f.name;
        EdgeBgPolygon const outside = GroupOutside(instances);
        int outerCount = 0, commonCount = 0, scrapCount = 0;
        for (const EdgeLoopPtr& loop : *loops) {
            commonCount += CountType(*loop, EDGE_COMMON);
            scrapCount += CountType(*loop, EDGE_SCRAP);
            EXPECT_TRUE(Joins(*loop)) << f.name;
            for (const IEdgePtr& e : *loop->GetEdgeList()) {
                EXPECT_EQ(e->IsCut(), 0) << f.name;
                EXPECT_EQ(e->GetOverCutState(), 0) << f.name;
                bool const beyond = !bg::within(EdgeProbe(*e->GetLineArc()), outside);
                // The check works both ways: an outer edge must have its probe outside the union,
                // and a common or scrap edge must have it inside.
                EXPECT_EQ(e->GetEdgeType() == EDGE_OUTER, beyond)
                    << f.name << ": edge of type " << e->GetEdgeType() << " from " << e->GetLineArc()->GetStartPoint().X()
                    << ", " << e->GetLineArc()->GetStartPoint().Y();
                outerCount += e->GetEdgeType() == EDGE_OUTER ? 1 : 0;
                if (ComEdgePtr const c = Common(e)) {
                    ComEdgePtr const partner = Common(c->GetPartnerEdge());
                    ASSERT_TRUE(partner) << f.name;
                    EXPECT_EQ(partner->GetPartnerEdge()->GetID(), c->GetID()) << f.name;
                    // An index of 0 or more shows that the partner still sits in the adjacent
                    // loop, and is not an edge that a later split or replacement has left behind.
                    EXPECT_GE(c->GetAdjacentLoop()->GetEdgeIndex(partner), 0) << f.name;
                }
            }
        }
        EXPECT_EQ(commonCount, f.common) << f.name;
        EXPECT_EQ(scrapCount, f.scrap) << f.name;
        // The walk over the finished loops comes back within its bound and meets every outer edge.
        OuterEdgeWalk const walk =
            EdgeLoopBuilder::CollectOuterEdges(loops->front(), loops->front()->GetEdgeByIndex(0), 2 * loops->GetEdgeCount());
        EXPECT_TRUE(walk.closed) << f.name;
        // Equal counts show that the walk neither skipped a part of the outside nor turned into an
        // enclosed gap. The comparison covers the outer edges of all the loops, not only those of
        // the loop it starts on.
        EXPECT_EQ(static_cast<int>(walk.edges->size()), outerCount) << f.name;
    }
}

TEST_F(EdgeLoops, APartWithoutAClosedOuterLoopIsLeftOutWithAWarning)
{
    TempInstallation install;
    // Has to come before the build, so that the warning is written to the temporary installation
    // and read back from there.
    QvFolderHelper::SetProductPath(install.Root());
    m_sheet.Layout().Place(SheetPart::Open, Point2D(0, 0));
    m_sheet.Layout().Place(SheetFixture::RectanglePart(100, 50), Point2D(50, 0));
    EdgeLoopListPtr const loops = Build();
    std::vector<std::string> warnings;
    LogMessageListPtr const log = LogMgr::ReadAllLogMsg();
    for (const LogMessagePtr& m : *log) {
        if (m->GetTaskName() == EdgeLoopBuilder::LogTaskName)
            warnings.push_back(m->GetMsgContent());
    }
    // Reset before the first fatal check: a failing ASSERT returns from the test at once and would
    // leave later tests with the path of a deleted folder.
    QvFolderHelper::SetProductPath({});
    ASSERT_EQ(loops->size(), 1u);
    // The remaining loop belongs to the second instance, so positions in the loop list and in the
    // instance list no longer correspond; the part instance ID is what links them.
    EXPECT_EQ(loops->front()->GetPartInstID(), m_sheet.Instance(1)->GetID());
    EXPECT_EQ(CountType(*loops->front(), EDGE_OUTER), 4);
    ASSERT_EQ(warnings.size(), 1u);
    // The spaces around the ID prevent a match inside a longer number, such as 1 in 12.
    EXPECT_NE(warnings.front().find(" " + std::to_string(m_sheet.Instance(0)->GetID()) + " "), std::string::npos)
        << warnings.front();
}

TEST(EdgeLoop, TheOuterWalkStopsAtItsBoundOnABrokenPartnerLink)
{
    EdgeLoopPtr const a = RectLoop(0, 0, 10, 5);
    EdgeLoopPtr const b = RectLoop(10.2, 0, 10, 5);
    // a's right side names b's top (a scrap edge) as its partner: the walk circles b for ever.
    ComEdgePtr const broken = boost::make_shared<ComEdge>(a->GetEdgeByIndex(1)->GetLineArc(), b);
    // No edge of b is common, so once the walk has crossed over there is no link that could lead
    // it back to its start on a.
    broken->SetPartnerEdge(b->GetEdgeByIndex(2));
    a->ReplaceEdge(a->GetEdgeByIndex(1), broken);
    size_t const bound = 16;
    OuterEdgeWalk const walk = EdgeLoopBuilder::CollectOuterEdges(a, a->GetEdgeByIndex(0), bound);
    EXPECT_FALSE(walk.closed);
    // One edge more than the bound is allowed, since the walk may notice the limit only after
    // adding an edge.
    EXPECT_LE(walk.edges->size(), bound + 1);
    // Even a walk that was cut short must name a loop for each edge it collected; the map is keyed
    // by edge ID.
    for (const IEdgePtr& e : *walk.edges)
        EXPECT_TRUE(walk.loops.count(e->GetID()));

    // A partner that its adjacent loop no longer holds ends the walk at once.
    b->RemoveEdge(b->GetEdgeByIndex(2));
    EXPECT_FALSE(EdgeLoopBuilder::CollectOuterEdges(a, a->GetEdgeByIndex(0), bound).closed);
}

TEST(EdgeLoop, TheKernelsOverlapKindsThatCommonEdgesRelyOn)
{
    // f is (0, 0.2) - (10, 0.2) running right; g runs left one kerf below.
    Line2D const f(Point2D(0, 0.2), Point2D(10, 0.2));
    // The kinds are named from f's side. With f from 0 to 10, g from 5 to 15 overlaps partially, g
    // from -2 to 12 has f inside it, and g from 2 to 8 is contained. Overshoots of 0.5e-4 count as
    // equal ends, which is why g from 4 to 10.00005 is still contained.
    struct Case {
        const char* name;
        Line2D g;
        int type;
    } const cases[] = {
        {"the same extent", Line2D(Point2D(10, 0), Point2D(0, 0)), LINE_COINCIDE_SAME},
        {"the same extent within 1e-4", Line2D(Point2D(10 + 0.5e-4, 0), Point2D(-0.5e-4, 0)), LINE_COINCIDE_SAME},
        {"a partial overlap", Line2D(Point2D(15, 0), Point2D(5, 0)), LINE_COINCIDE_PARTIAL},
        {"f inside g", Line2D(Point2D(12, 0), Point2D(-2, 0)), LINE_COINCIDE_INSIDE},
        {"g inside f", Line2D(Point2D(8, 0), Point2D(2, 0)), LINE_COINCIDE_CONTAIN},
        {"g's remainder of 0.5e-4 counts as inside f", Line2D(Point2D(10 + 0.5e-4, 0), Point2D(4, 0)), LINE_COINCIDE_CONTAIN},
    };
    for (const Case& c : cases) {
        // Checked first and fatally because GetCoincideType is given no distance: its answer is of
        // use only for lines already known to lie one kerf apart.
        ASSERT_TRUE(f.CoincideWith(&c.g, kKerf)) << c.name;
        EXPECT_EQ(f.GetCoincideType(&c.g), c.type) << c.name;
    }
    // This line is 0.200201 below f, 2.01e-4 more than the kerf, and must no longer coincide
    // despite having the same extent.
    Line2D const apart(Point2D(10, -2.01e-4), Point2D(0, -2.01e-4));
    EXPECT_FALSE(f.CoincideWith(&apart, kKerf));
}
