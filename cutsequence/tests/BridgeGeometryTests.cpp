// Bridge geometry on two 100 x 50 rectangles facing each other 10 apart: the bridge points on
// the sheet, the points where the cut leaves and enters the loops for both signs of the
// width, the bridge edges, and bridges whose parts have moved apart.
#include "cutsequence/BridgeSequenceManager.h"
#include "cutsequence/tests/support/SequenceSheet.h"

#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "geometrybase/Line2D.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Checks bridge geometry against coordinates worked out by hand on one sheet. SetUp places six
// parts and takes the loops of the first two as lower and upper; Bridge joins them by a vertical
// bridge at a chosen x, with lower as the root and upper as its child. The tests then ask
// BridgeSequenceManager for points, elements and edges of that bridge and compare positions and,
// above all, order, which depends on the sign of the width and on the cutting direction. Later
// tests swap the child's loop, build deeper trees, or test whether two loops can be bridged at
// all.
class BridgeGeometry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order of placing matters: the tests reach the parts by Instance(0) to Instance(5),
        // so a part inserted in between shifts the later indexes. The tops and bottoms that face
        // each other are y = 50 and 60 for the first two, and y = 250 and 260 for the last two.
        m_sheet.Layout().Place(SheetFixture::RectanglePart(100, 50), Point2D(0, 0));
        m_sheet.Layout().Place(SheetFixture::RectanglePart(100, 50), Point2D(0, 60));
        m_sheet.Layout().Place(SheetFixture::RectanglePart(100, 50), Point2D(400, 300));
        // Lies diagonally to the first rectangle: corner (110, 60) against corner (100, 50), so no
        // edges of the two overlap in x.
        m_sheet.Layout().Place(SheetFixture::RectanglePart(100, 50), Point2D(110, 60));
        // A rounded rectangle whose top-right arc has the centre (90, 240) and the radius 10,
        // and a rectangle 10 above it.
        m_sheet.Layout().Place(SheetFixture::RoundedRectanglePart(100, 50, 10), Point2D(0, 200));
        m_sheet.Layout().Place(SheetFixture::RectanglePart(100, 50), Point2D(0, 260));
        lower = SequenceSheet::LoopOf(m_sheet.Instance(0), 0);
        upper = SequenceSheet::LoopOf(m_sheet.Instance(1), 0);
    }
    // The bridge point of the loop at the sheet point (snapped onto the loop).
    static BridgePtPtr At(const LoopInstancePtr& loop, const Point2D& pt)
    {
        Point2D closest;
        int node = -1;
        // The sheet point is taken back into the loop's own coordinates, so the search runs with
        // the identity matrix. Only the node index is used from the result; BuildBdgePt gets the
        // sheet point itself.
        loop->CachedLoop()->GetClosestPt(pt.InverseTransform(loop->GetTransformMat()), closest, node, Matrix2D());
        return BridgeSequenceManager::BuildBdgePt(loop, node, pt);
    }
    BridgeSequencePtr Bridge(double width, double x = 50)
    {
        // Both points share the same x, so the bridge runs straight up from the lower loop's top
        // edge to the upper loop's bottom edge.
        return BridgeSequenceManager::BuildBdgeSeq(lower, At(lower, Point2D(x, 50)), upper, At(upper, Point2D(x, 60)), width);
    }
    static BridgeNodePtr ChildOf(const BridgeSequencePtr& s) { return s->GetRootBdgeNode()->GetSubBridgeNodes()->at(0); }
    // The distance from the element's start along a straight element.
    static double Along(const ILineArc2D& element, const Point2D& p) { return element.GetStartPoint().DistanceTo(p); }

    SequenceSheet m_sheet;
    LoopInstancePtr lower, upper;
};

// False for NaN as well as for infinity, which a failed line intersection could otherwise carry
// into the results.
bool Finite(const Point2D& p) { return std::isfinite(p.X()) && std::isfinite(p.Y()); }

} // namespace

TEST_F(BridgeGeometry, BridgePointsAndElementsOnTheSheet)
{
    // x = 30 is off the middle on purpose: a position measured from the wrong end of the 100 long
    // edge would come out at 70 and fail.
    BridgeSequencePtr const s = Bridge(2.0, 30);
    BridgeNodePtr const root = s->GetRootBdgeNode(), child = ChildOf(s);
    EXPECT_EQ(BridgeSequenceManager::GetBdgePosition(lower, *child->GetBridgeLink()->GetOutBdgePt()), Point2D(30, 50));
    EXPECT_EQ(BridgeSequenceManager::GetBdgePosition(upper, *child->GetBridgeLink()->GetInBdgePt()), Point2D(30, 60));
    boost::shared_ptr<ILineArc2D> const out = BridgeSequenceManager::GetOutBdgePtGeom(root, 0);
    ASSERT_TRUE(out);
    // Three points, the bridge point and both corners, show that the element is the whole top edge
    // and not just a stretch near the bridge.
    EXPECT_NEAR(out->Distance(Point2D(30, 50)), 0, 1e-9);
    EXPECT_NEAR(out->Distance(Point2D(0, 50)), 0, 1e-9);
    EXPECT_NEAR(out->Distance(Point2D(100, 50)), 0, 1e-9);
    boost::shared_ptr<ILineArc2D> const in = BridgeSequenceManager::GetInBdgePtGeom(child);
    ASSERT_TRUE(in);
    EXPECT_NEAR(in->Distance(Point2D(70, 60)), 0, 1e-9);
    // A pattern the loop lacks: the origin and no element.
    BridgePt const lost(-5, PatternPosition(0, 0.5));
    EXPECT_EQ(BridgeSequenceManager::GetBdgePosition(lower, lost), Point2D(0, 0));
    EXPECT_FALSE(BridgeSequenceManager::GetOutBdgePtGeom(root, boost::make_shared<BridgePt>(lost)));
    // The root has one child, so index 1 names no bridge and the result is a null pointer rather
    // than an exception.
    EXPECT_FALSE(BridgeSequenceManager::GetOutBdgePtGeom(root, 1));
}

TEST_F(BridgeGeometry, PointPairsComeInCuttingOrderForBothSigns)
{
    // The sign of the width does not move the pair, which stays at x = 49 and 51; it only swaps
    // which point comes first.
    for (double const w : {2.0, -2.0}) {
        BridgeSequencePtr const s = Bridge(w);
        BridgeNodePtr const root = s->GetRootBdgeNode(), child = ChildOf(s);
        boost::shared_ptr<ILineArc2D> const out = BridgeSequenceManager::GetOutBdgePtGeom(root, 0);
        boost::shared_ptr<ILineArc2D> const in = BridgeSequenceManager::GetInBdgePtGeom(child);

        boost::shared_ptr<Point2DList> const leave = BridgeSequenceManager::GetTwoOutBdgePt(root, 0);
        ASSERT_EQ(leave->size(), 2u);
        for (const Point2D& p : *leave) {
            EXPECT_NEAR(p.Y(), 50, 1e-9) << w;
            EXPECT_NEAR(std::abs(p.X() - 50), 1, 1e-9) << w;
        }
        // The parent edge's points in the order the cut reaches them (reversed for w < 0).
        EXPECT_EQ(Along(*out, leave->at(0)) < Along(*out, leave->at(1)), w > 0) << w;

        // The first argument is the bridge's end on the parent, the second the node whose loop is
        // entered.
        boost::shared_ptr<Point2DList> const enter = BridgeSequenceManager::GetTwoInBdgePt(Point2D(50, 50), child);
        ASSERT_EQ(enter->size(), 2u);
        for (const Point2D& p : *enter) {
            EXPECT_NEAR(p.Y(), 60, 1e-9) << w;
            EXPECT_NEAR(std::abs(p.X() - 50), 1, 1e-9) << w;
        }
        // The later point in the child's cutting direction first (reversed for w < 0).
        EXPECT_EQ(Along(*in, enter->at(0)) > Along(*in, enter->at(1)), w > 0) << w;

        // The edges: +w/2 first, from the parent's loop to the child's.
        boost::shared_ptr<LineArc2DList> const edges = BridgeSequenceManager::GetBdgeGeom(child);
        ASSERT_EQ(edges->size(), 2u);
        // Plus means left of the direction from parent to child. The bridge points up, so left is
        // the smaller x: for w = 2 the first edge is at 49 and the second at 51, for w = -2 the
        // other way round.
        EXPECT_EQ(edges->at(0)->GetStartPoint(), Point2D(50 - w / 2, 50)) << w;
        EXPECT_EQ(edges->at(0)->GetEndPoint(), Point2D(50 - w / 2, 60)) << w;
        EXPECT_EQ(edges->at(1)->GetStartPoint(), Point2D(50 + w / 2, 50)) << w;
    }
}

TEST_F(BridgeGeometry, AnElementAgainstItsLoopIsTurnedBeforeOrdering)
{
    BridgeSequencePtr const s = Bridge(2.0);
    BridgeNodePtr const child = ChildOf(s);
    boost::shared_ptr<Point2DList> const before = BridgeSequenceManager::GetTwoInBdgePt(Point2D(50, 50), child);
    Point2D const startBefore = BridgeSequenceManager::GetInBdgePtGeom(child)->GetStartPoint();
    // Reverses the upper loop's cutting direction in place, so the pair and the start point to
    // compare with must be taken before this line. The bridge itself is not rebuilt: the same node
    // has to give new answers from the loop's current direction.
    PatternLoopStartCutDataProcessor::ReverseCutDir(upper->CachedStartCut());
    Point2D const startAfter = BridgeSequenceManager::GetInBdgePtGeom(child)->GetStartPoint();
    boost::shared_ptr<Point2DList> const after = BridgeSequenceManager::GetTwoInBdgePt(Point2D(50, 50), child);
    EXPECT_NE(startBefore, startAfter) << "the element runs in the cutting direction";
    // The two points stay where they were and only change places, because what was later along the
    // edge is now earlier.
    EXPECT_EQ(after->at(0), before->at(1));
    EXPECT_EQ(after->at(1), before->at(0));
}

TEST_F(BridgeGeometry, MovedApartPartsStillGiveTwoEdgesAndTwoPoints)
{
    BridgeSequencePtr const s = Bridge(2.0);
    BridgeNodePtr const child = ChildOf(s);
    // The child's loop now on the far rectangle: its edge lines miss the parent's element
    // and the child's.
    child->SetLoopInst(SequenceSheet::LoopOf(m_sheet.Instance(2), 0));
    boost::shared_ptr<LineArc2DList> const edges = BridgeSequenceManager::GetBdgeGeom(child);
    ASSERT_EQ(edges->size(), 2u);
    boost::shared_ptr<ILineArc2D> const out = BridgeSequenceManager::GetOutBdgePtGeom(s->GetRootBdgeNode(), 0);
    for (const boost::shared_ptr<ILineArc2D>& e : *edges) {
        // Where the ends come to lie on the far side is left open; they only have to be real
        // coordinates.
        EXPECT_TRUE(Finite(e->GetStartPoint()) && Finite(e->GetEndPoint()));
        EXPECT_NEAR(out->Distance(e->GetStartPoint()), 0, 1e-9) << "on the parent's edge or its end";
    }
    boost::shared_ptr<Point2DList> const leave = BridgeSequenceManager::GetTwoOutBdgePt(s->GetRootBdgeNode(), 0);
    ASSERT_EQ(leave->size(), 2u);
    for (const Point2D& p : *leave)
        EXPECT_NEAR(out->Distance(p), 0, 1e-9);
}

TEST_F(BridgeGeometry, AnEdgeLineThatMissesTakesTheNearerElementEnd)
{
    // 0.5 from the edge's end at x = 100: the edge line at x = 100.5 misses the parent's and
    // the child's edge.
    BridgeSequencePtr const s = Bridge(2.0, 99.5);
    boost::shared_ptr<Point2DList> const leave = BridgeSequenceManager::GetTwoOutBdgePt(s->GetRootBdgeNode(), 0);
    boost::shared_ptr<Point2DList> const enter = BridgeSequenceManager::GetTwoInBdgePt(Point2D(99.5, 50), ChildOf(s));
    for (const boost::shared_ptr<Point2DList>& pair : {leave, enter}) {
        ASSERT_EQ(pair->size(), 2u);
        // The list holds copies of the two pointers, so comparing pointers tells which pair is at
        // hand: y = 50 on the parent, 60 on the child.
        double const y = pair == leave ? 50 : 60;
        // Either order is accepted here, since this test is about the positions; the order has its
        // own test.
        EXPECT_TRUE((pair->at(0) == Point2D(100, y) && pair->at(1) == Point2D(98.5, y)) ||
                    (pair->at(1) == Point2D(100, y) && pair->at(0) == Point2D(98.5, y)))
            << pair->at(0).X() << " " << pair->at(1).X();
    }
    boost::shared_ptr<LineArc2DList> const edges = BridgeSequenceManager::GetBdgeGeom(ChildOf(s));
    ASSERT_EQ(edges->size(), 2u);
    // With a positive width the second edge is the one at the larger x. Both of its ends move from
    // 100.5 to 100, so the edge stays vertical.
    EXPECT_EQ(edges->at(1)->GetStartPoint(), Point2D(100, 50));
    EXPECT_EQ(edges->at(1)->GetEndPoint(), Point2D(100, 60));
}

TEST_F(BridgeGeometry, AllBridgesOfAListInSequenceAndPreOrder)
{
    BridgeSequencePtr const first = Bridge(2.0, 20), second = Bridge(2.0, 80);
    BridgeNodePtr const a = ChildOf(first), b = ChildOf(second);
    auto c = boost::make_shared<BridgeNode>(SequenceSheet::LoopOf(m_sheet.Instance(2), 0));
    // A grandchild is linked by hand, as BuildBdgeSeq starts a new sequence. Its bridge leaves the
    // top edge of upper at (50, 110) and ends on the bottom edge of the far rectangle.
    c->SetBridgeLink(boost::make_shared<BridgeLink>(At(upper, Point2D(50, 110)), At(c->GetLoopInst(), Point2D(450, 300)), 2.0));
    // The tree is linked both ways: the child knows its parent, and the parent lists the child.
    // Both have to be set together.
    c->SetParentBdgeNode(a);
    a->GetSubBridgeNodes()->push_back(c);
    CutSequenceList list;
    list.push_back(first);
    // A plain loop sequence between the two bridge sequences has no bridges and must add no entry.
    list.push_back(SequenceSheet::SequenceOf(lower));
    list.push_back(second);
    BridgeGeomInfo const info = BridgeSequenceManager::GetAllBdgeGeomInfo(list);
    // One entry for each node that a bridge leads to, so the two roots are missing: a, then its
    // child c, and b only after the whole first tree.
    ASSERT_EQ(info.size(), 3u);
    EXPECT_EQ(info[0].first, a);
    EXPECT_EQ(info[1].first, c);
    EXPECT_EQ(info[2].first, b);
    for (const auto& [node, edges] : info)
        EXPECT_EQ(edges->size(), 2u);
}

namespace {

// The node index of the loop's element at the sheet point.
int NodeAt(const LoopInstancePtr& loop, const Point2D& pt)
{
    Point2D closest;
    int node = -1;
    // Takes the sheet point as it is and lets GetClosestPt apply the loop's transform, where At
    // transforms the point first.
    loop->CachedLoop()->GetClosestPt(pt, closest, node, loop->GetTransformMat());
    return node;
}

} // namespace

TEST_F(BridgeGeometry, WhetherTwoLoopsCanBeBridged)
{
    LoopInstancePtr const diagonal = SequenceSheet::LoopOf(m_sheet.Instance(3), 0);
    LoopInstancePtr const rounded = SequenceSheet::LoopOf(m_sheet.Instance(4), 0);
    LoopInstancePtr const above = SequenceSheet::LoopOf(m_sheet.Instance(5), 0);
    // One row for a call of TwoLoopCanBdge. The two points and the width are the input; the last
    // two fields say what is expected.
    struct Case {
        const char* name;
        LoopInstancePtr one, other;
        Point2D p1, p2;
        // Half of it is what has to fit. At 99.5 the half width 1 reaches 100.5, past the corner.
        // Width 30 needs 15, more than the 12.8 from (100, 50) to (92, 60) and the 14.1 from (100,
        // 50) to (110, 60).
        double w;
        // 1 for yes, 0 for no, -1 when either answer is accepted and only the general rules below
        // are checked.
        int can;
        // True allows the points to move, without demanding it; false demands that points and
        // nodes stay exactly as given.
        bool moved;
    } const cases[] = {
        {"where a line meets an arc", rounded, above, Point2D(90, 250), Point2D(80, 260), 2, 1, true},
        {"mid-edge, facing", lower, upper, Point2D(50, 50), Point2D(50, 60), 2, 1, false},
        {"mid-edge, negative width", lower, upper, Point2D(50, 50), Point2D(50, 60), -2, 1, false},
        {"0.5 from the edge's end", lower, upper, Point2D(99.5, 50), Point2D(99.5, 60), 2, 0, false},
        {"one corner", lower, upper, Point2D(100, 50), Point2D(90, 60), 2, 1, true},
        {"two corners", lower, upper, Point2D(100, 50), Point2D(100, 60), 2, 1, true},
        {"one corner, half the width beyond the distance", lower, upper, Point2D(100, 50), Point2D(92, 60), 30, 0, false},
        {"two corners, no diagonal angle (the strip along the line fits)", lower, diagonal, Point2D(100, 50), Point2D(110, 60), 30, -1, true},
    };
    for (const Case& c : cases) {
        // Nodes and points are both input and output of the call, so each row works on its own
        // copies and keeps the old nodes for comparison.
        int n1 = NodeAt(c.one, c.p1), n2 = NodeAt(c.other, c.p2);
        int const n1Before = n1, n2Before = n2;
        Point2D p1 = c.p1, p2 = c.p2;
        int const can = BridgeSequenceManager::TwoLoopCanBdge(c.one, n1, p1, c.other, n2, p2, c.w);
        EXPECT_TRUE(Finite(p1) && Finite(p2)) << c.name;
        if (c.can != -1) {
            EXPECT_EQ(can, c.can) << c.name;
        }
        // A refusal must leave all four values untouched, even in the rows where a move is
        // allowed.
        if (can == 0 || !c.moved) {
            EXPECT_EQ(p1, c.p1) << c.name;
            EXPECT_EQ(p2, c.p2) << c.name;
            EXPECT_EQ(n1, n1Before) << c.name;
            EXPECT_EQ(n2, n2Before) << c.name;
        }
        if (can == 1) {
            // A moved point must still lie on its own loop, and the node must be the element under
            // the new point, not the one under the old.
            EXPECT_NEAR(c.one->DistanceTo(p1), 0, 1e-6) << c.name;
            EXPECT_NEAR(c.other->DistanceTo(p2), 0, 1e-6) << c.name;
            EXPECT_EQ(n1, NodeAt(c.one, p1)) << c.name;
        }
    }
}

TEST_F(BridgeGeometry, ACornerPointMovesWhereTheStripFits)
{
    // One corner: the strip through (90, 60) of width 2 that passes the corner (100, 50)
    // meets the lower loop off the corner.
    int n1 = NodeAt(lower, Point2D(100, 50)), n2 = NodeAt(upper, Point2D(90, 60));
    Point2D p1(100, 50), p2(90, 60);
    ASSERT_EQ(BridgeSequenceManager::TwoLoopCanBdge(lower, n1, p1, upper, n2, p2, 2), 1);
    EXPECT_EQ(p2, Point2D(90, 60)) << "only the corner point moves";
    // The centre line has to pass the corner at half the width, 1. From (90, 60) such a line
    // crosses y = 50 at about x = 98.68, some 1.3 from the corner, well within these wide bounds.
    EXPECT_GT(p1.DistanceTo(Point2D(100, 50)), 1e-3);
    EXPECT_LT(p1.DistanceTo(Point2D(100, 50)), 10);

    // Two corners straight above each other: the strip along the line between them, the
    // shortest pair, at half the width beside it.
    n1 = NodeAt(lower, Point2D(100, 50));
    // The call above may have changed nodes and points, so all four are set anew.
    n2 = NodeAt(upper, Point2D(100, 60));
    p1 = Point2D(100, 50);
    p2 = Point2D(100, 60);
    ASSERT_EQ(BridgeSequenceManager::TwoLoopCanBdge(lower, n1, p1, upper, n2, p2, 2), 1);
    // The strip of width 2 about x = 99 covers 98 to 100, so its right side runs exactly through
    // both corners.
    EXPECT_EQ(p1, Point2D(99, 50));
    EXPECT_EQ(p2, Point2D(99, 60));
}

TEST_F(BridgeGeometry, OnAnArcThePairFollowsTheArc)
{
    // A rounded rectangle whose top-right arc (centre (90, 40), radius 10) faces the
    // rectangle at (110, 60).
    LoopInstancePtr const rounded = SequenceSheet::LoopOf(m_sheet.Instance(4), 0);
    LoopInstancePtr const square = SequenceSheet::LoopOf(m_sheet.Instance(3), 0);
    // The arc's middle at 45 degrees, about (97.07, 247.07). The part stands at y = 200, so the
    // centre at height 40 in the part is at 240 on the sheet.
    Point2D const onArc(90 + 10 / std::sqrt(2.0), 240 + 10 / std::sqrt(2.0));
    for (double const w : {2.0, -2.0}) {
        BridgeSequencePtr const s = BridgeSequenceManager::BuildBdgeSeq(rounded, At(rounded, onArc), square,
                                                                        At(square, Point2D(110, 100)), w);
        boost::shared_ptr<ILineArc2D> const element = BridgeSequenceManager::GetOutBdgePtGeom(s->GetRootBdgeNode(), 0);
        ASSERT_TRUE(element);
        // Makes sure the bridge point was snapped to the arc and not to a neighbouring straight
        // edge, or the checks below would prove nothing.
        ASSERT_EQ(element->GetType(), ARC_2D) << w;
        boost::shared_ptr<Point2DList> const leave = BridgeSequenceManager::GetTwoOutBdgePt(s->GetRootBdgeNode(), 0);
        ASSERT_EQ(leave->size(), 2u);
        for (const Point2D& p : *leave)
            EXPECT_NEAR(p.DistanceTo(Point2D(90, 240)), 10, 1e-6) << w;
        // The share of the way along the element replaces the distance from its start, so the
        // order is measured along the arc.
        EXPECT_EQ(element->GetPercentByPoint(leave->at(0)) < element->GetPercentByPoint(leave->at(1)), w > 0) << w;

        // The arc as the child's loop: entered at the later point first.
        BridgeSequencePtr const into = BridgeSequenceManager::BuildBdgeSeq(square, At(square, Point2D(110, 100)), rounded,
                                                                           At(rounded, onArc), w);
        // The same bridge with the roles exchanged: the rectangle is now the parent and the arc
        // belongs to the loop that is entered.
        BridgeNodePtr const child = ChildOf(into);
        boost::shared_ptr<ILineArc2D> const inElement = BridgeSequenceManager::GetInBdgePtGeom(child);
        ASSERT_TRUE(inElement);
        ASSERT_EQ(inElement->GetType(), ARC_2D) << w;
        boost::shared_ptr<Point2DList> const enter = BridgeSequenceManager::GetTwoInBdgePt(Point2D(110, 100), child);
        ASSERT_EQ(enter->size(), 2u);
        for (const Point2D& p : *enter)
            EXPECT_NEAR(p.DistanceTo(Point2D(90, 240)), 10, 1e-6) << w;
        EXPECT_EQ(inElement->GetPercentByPoint(enter->at(0)) > inElement->GetPercentByPoint(enter->at(1)), w > 0) << w;
    }
}
