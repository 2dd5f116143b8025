/*
 * Checks lists that mix lines and arcs: sharing and cloning, lengths, boxes, nearest points and
 * crossings, and the lists that a rectangle and a triangle hand out. The elements are shared
 * pointers, so a copied list moves along with its source while a clone has elements of its own. An
 * empty list answers with fixed values rather than failing, and ties between equally near points
 * are settled by list order, which the last test pins down.
 */
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Point2DList.h"
#include "geometrybase/Triangle2D.h"
#include "geometrybase/tests/GeomFixtures.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using Quorvant::Testing::Pi;
using Quorvant::Testing::Ln;

TEST(LineArc2DList, SharedCopiesAndClones)
{
    LineArc2DList list{Ln(0, 0, 1, 0), Ln(1, 0, 1, 1)};
    LineArc2DList copy(list);
    // Cloned before the move, so its lines start at x = 0 and reach 5 by their own transform. If
    // it shared its elements, the first clone transform would take list[0] to 10.
    boost::shared_ptr<LineArc2DList> clone = list.Clone();
    Matrix2D t;
    t.SetTransfer(Vector2D(5, 0));
    copy.Transform(t);
    EXPECT_TRUE(list[0]->GetStartPoint() == Point2D(5, 0));
    clone->Transform(t);
    EXPECT_TRUE(list[0]->GetStartPoint() == Point2D(5, 0));
    EXPECT_TRUE((*clone)[0]->GetStartPoint() == Point2D(5, 0));
    clone->Transform(t);
    EXPECT_TRUE(list[0]->GetStartPoint() == Point2D(5, 0));

    LineArc2DList chain{Ln(0, 0, 1, 0), Ln(1, 0, 1, 1)};
    // Both the order and the directions are turned, so the chain still runs head to tail: (1, 1)
    // to (1, 0) to (0, 0).
    chain.Reverse();
    EXPECT_TRUE(chain[0]->GetStartPoint() == Point2D(1, 1));
    EXPECT_TRUE(chain[0]->GetEndPoint() == Point2D(1, 0));
    EXPECT_TRUE(chain[1]->GetEndPoint() == Point2D(0, 0));
}

TEST(LineArc2DList, Measures)
{
    // An empty list gives a box of zeros, length 0, the point (0, 0), a null crossing and
    // 4294967295 as distance. The zeros look like real results, so a caller has to check for an
    // empty list first.
    LineArc2DList empty;
    Rect2D none = empty.GetRectBox();
    EXPECT_EQ(none.GetXMin(), 0);
    EXPECT_EQ(none.GetYMax(), 0);
    EXPECT_EQ(empty.GetClosestDis(Point2D(1, 1)), 4294967295.0);
    EXPECT_EQ(empty.GetTotalLength(), 0);
    EXPECT_TRUE(empty.GetClosestPt(Point2D(3, 3)) == Point2D(0, 0));
    EXPECT_FALSE(empty.GetCrossClosestTo(Point2D(0, 0)));

    // The half circle of radius 1 about (10, 0) adds Pi to the length. Its top at y = 1 is not an
    // end point, so the box has to take the curve into account.
    boost::shared_ptr<ILineArc2D> half(new Arc2D(Point2D(10, 0), 1, 0, Pi));
    LineArc2DList mixed{Ln(0, 0, 3, 0), half};
    EXPECT_DOUBLE_EQ(mixed.GetTotalLength(), 3 + Pi);
    Rect2D box = mixed.GetRectBox();
    EXPECT_NEAR(box.GetXMax(), 11, 1e-12);
    EXPECT_NEAR(box.GetYMax(), 1, 1e-12);
    EXPECT_DOUBLE_EQ(mixed.GetClosestDis(Point2D(1, 2)), 2);
    EXPECT_TRUE(mixed.GetClosestPt(Point2D(1, 2)) == Point2D(1, 0));

    // The box fits the swept quarter: the whole circle would reach x = -1.
    LineArc2DList arcOnly{boost::shared_ptr<ILineArc2D>(new Arc2D(Point2D(0, 0), 1, 0, Pi / 2))};
    Rect2D arcBox = arcOnly.GetRectBox();
    EXPECT_NEAR(arcBox.GetXMin(), 0, 1e-12);
    EXPECT_NEAR(arcBox.GetYMax(), 1, 1e-12);

    // With distance 0 just the curves through the point qualify, and they come back as the same
    // objects, not as copies.
    boost::shared_ptr<LineArc2DList> near = mixed.GetLineArcsCloseTo(Point2D(2, 0), 0);
    ASSERT_EQ(near->size(), 1u);
    EXPECT_EQ(near->front(), mixed[0]);
    EXPECT_TRUE(mixed.GetLineArcsCloseTo(Point2D(2, 0.5), 0)->empty());
}

TEST(LineArc2DList, CrossClosestTo)
{
    // One element has no crossing partner, and the result is null even though its own ends would
    // be listed by pairing it with itself.
    LineArc2DList one{Ln(0, 0, 10, 0)};
    EXPECT_FALSE(one.GetCrossClosestTo(Point2D(0, 0)));
    LineArc2DList two{Ln(0, 0, 10, 10), Ln(0, 10, 10, 0)};
    // The crossing (5, 5) is 1 away from (5, 4). For the point (1, 0) further down it is about 6.4
    // away, so the end (0, 0) at distance 1 wins.
    boost::shared_ptr<Point2D> x = two.GetCrossClosestTo(Point2D(5, 4));
    ASSERT_TRUE(x);
    EXPECT_TRUE(*x == Point2D(5, 5));
    // each element is paired with itself too, which lists its own ends
    boost::shared_ptr<Point2D> end = two.GetCrossClosestTo(Point2D(1, 0));
    ASSERT_TRUE(end);
    EXPECT_TRUE(*end == Point2D(0, 0));
}

TEST(RectSides, LinesDistancesAndRays)
{
    // The arguments are x range, then y range. The sides form a closed loop, counter-clockwise
    // from the lower left corner.
    Rect2D r(0, 10, 0, 4);
    boost::shared_ptr<LineArc2DList> sides = r.GetLineS();
    ASSERT_EQ(sides->size(), 4u);
    EXPECT_TRUE((*sides)[0]->GetStartPoint() == Point2D(0, 0));
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE((*sides)[i]->GetEndPoint() == (*sides)[(i + 1) % 4]->GetStartPoint());
    EXPECT_TRUE((*sides)[0]->GetEndPoint() == Point2D(10, 0));

    Point2D pt(-1, -1);
    // The ray starts at the centre (5, 2), and pt receives the point where it leaves the
    // rectangle. The direction (-5, -2) hits the corner (0, 0) exactly, where the left side is
    // reported rather than the bottom.
    EXPECT_EQ(r.GetPosInfoByAngle(0, pt), RECT_SIDE_RIGHT);
    EXPECT_TRUE(pt == Point2D(10, 2));
    EXPECT_EQ(r.GetPosInfoByAngle(Pi / 2, pt), RECT_SIDE_TOP);
    EXPECT_TRUE(pt == Point2D(5, 4));
    EXPECT_EQ(r.GetPosInfoByAngle(std::atan2(-2, -5), pt), RECT_SIDE_LEFT);
    EXPECT_TRUE(pt == Point2D(0, 0));
    EXPECT_EQ(r.GetPosInfoByAngle(-Pi / 2, pt), RECT_SIDE_BOTTOM);
    EXPECT_TRUE(pt == Point2D(5, 0));

    Rect2D sq(0, 10, 0, 10);
    // A point 0.00009 outside still has distance 0. From (13, 14) the corner (10, 10) is nearest,
    // with legs 3 and 4.
    EXPECT_EQ(sq.DistanceToPt_3(Point2D(-0.00009, 5)), 0);
    EXPECT_DOUBLE_EQ(sq.DistanceToPt_3(Point2D(13, 14)), 5);
    // For a point inside, the distance to the nearest side counts: 10 - 7 = 3 to the top.
    EXPECT_DOUBLE_EQ(sq.DistanceToPt_1(Point2D(5, 7)), 3);
}

TEST(Triangle2D, LineArcs)
{
    // The tip (0, 2) lies a quarter turn counter-clockwise from the vector (2, 0), and the given
    // point is the middle of the base. The second side and the base both end at (-1, 0), so the
    // three lines do not run head to tail.
    Triangle2D t(Point2D(0, 0), Vector2D(2, 0), 1);
    boost::shared_ptr<LineArc2DList> lines = t.GetLineArcs();
    ASSERT_EQ(lines->size(), 3u);
    EXPECT_TRUE((*lines)[0]->GetStartPoint() == Point2D(0, 2));
    EXPECT_TRUE((*lines)[0]->GetEndPoint() == Point2D(1, 0));
    EXPECT_TRUE((*lines)[1]->GetEndPoint() == Point2D(-1, 0));
    EXPECT_TRUE((*lines)[2]->GetStartPoint() == Point2D(1, 0));
    EXPECT_TRUE((*lines)[2]->GetEndPoint() == Point2D(-1, 0));
}

TEST(LineArc2DList, TiesKeepTheFirstClosestAndTheLastCrossing)
{
    // two parallel lines equally far from p: the first list element's point is kept
    LineArc2DList parallel{Ln(0, 0, 10, 0), Ln(0, 2, 10, 2)};
    EXPECT_TRUE(parallel.GetClosestPt(Point2D(5, 1)) == Point2D(5, 0));
    // two crossings equally far from p: the later one in pair order is kept
    LineArc2DList ladder{Ln(0, 0, 10, 0), Ln(0, 2, 10, 2), Ln(5, -1, 5, 3)};
    // The candidates (5, 0) and (5, 2) are both 1 away. The ends of the upright, listed by pairing
    // it with itself, are 2 away and cannot win.
    boost::shared_ptr<Point2D> x = ladder.GetCrossClosestTo(Point2D(5, 1));
    ASSERT_TRUE(x);
    EXPECT_TRUE(*x == Point2D(5, 2));
}
