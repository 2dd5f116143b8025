#include "geometrybase/Matrix2D.h"
#include "geometrybase/Point2DList.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Quorvant;

// The compound comparators are asymmetric on purpose: for points equal within 1e-9 the
// "Higher" and "Righter" variants hold and the others do not. The nine extreme searches keep
// point 0 and let a later point replace the best when comparator(later, best) holds, so
// between such points the "Lower"/"Lefter" searches keep the first and the "Higher"/"Righter"
// searches move to the last.
TEST(Point2DList, ComparatorsAndExtremeSearchesFirstVersusLast)
{
    using Cmp = bool (*)(Point2D const&, Point2D const&);
    // equal points first, the distinct one up and to the right
    Point2DList upRight{Point2D(0, 0), Point2D(0, 0), Point2D(5, 5)};
    // the distinct one first, down and to the left, then two points equal within 1e-9
    Point2DList downLeft{Point2D(-5, -5), Point2D(0, 0), Point2D(5e-10, -5e-10)};

    struct Case {
        const char* name;
        Cmp cmp;
        bool onEqual; // cmp(p, q) for p, q equal within 1e-9
        int (Point2DList::*search)() const;
        int inUpRight;
        int inDownLeft;
    };
    const Case cases[] = {
        {"Lefter", [](Point2D const& a, Point2D const& b) { return Point2D::Lefter(a, b) != 0; }, false,
         &Point2DList::GetLeftPtIndex, 0, 0},
        {"LeftLower", &Point2D::LeftLower, false, &Point2DList::GetLeftLowerPtIdx, 0, 0},
        {"LeftHigher", &Point2D::LeftHigher, true, &Point2DList::GetLeftHigherPtIdx, 1, 0},
        {"RightLower", &Point2D::RightLower, false, &Point2DList::GetRightLowerPtIdx, 2, 1},
        {"RightHigher", &Point2D::RightHigher, true, &Point2DList::GetRightHigherPtIdx, 2, 2},
        {"LowLefter", &Point2D::LowLefter, false, &Point2DList::GetLowLefterPtIdx, 0, 0},
        {"LowRighter", &Point2D::LowRighter, true, &Point2DList::GetLowRighterPtIdx, 1, 0},
        {"HighLefter", &Point2D::HighLefter, false, &Point2DList::GetHighLefterPtIdx, 2, 1},
        {"HighRighter", &Point2D::HighRighter, true, &Point2DList::GetHighRighterPtIdx, 2, 2},
    };
    Point2D p(3, 4);
    Point2D q(3 + 5e-10, 4 - 5e-10);
    Point2DList empty;
    for (const Case& c : cases) {
        EXPECT_EQ(c.cmp(p, p), c.onEqual) << c.name;
        EXPECT_EQ(c.cmp(p, q), c.onEqual) << c.name;
        EXPECT_EQ(c.cmp(q, p), c.onEqual) << c.name;
        EXPECT_EQ((upRight.*c.search)(), c.inUpRight) << c.name;
        EXPECT_EQ((downLeft.*c.search)(), c.inDownLeft) << c.name;
        EXPECT_EQ((empty.*c.search)(), 0) << c.name;
    }
    // the member forms are the same tests with this point as a
    EXPECT_FALSE(p.LeftLower(p));
    EXPECT_TRUE(p.LeftHigher(q));
    EXPECT_TRUE(q.HighRighter(p));
    EXPECT_EQ(p.Lefter(q), 0);
}

TEST(Point2DList, AtWrapsForwardsAndRefusesNegative)
{
    Point2DList list{Point2D(0, 0), Point2D(1, 0), Point2D(2, 0), Point2D(3, 0), Point2D(4, 0)};
    EXPECT_EQ(list.at(5).X(), 0);
    EXPECT_EQ(list.at(7).X(), 2);
    EXPECT_EQ(list.at(4).X(), 4);
    EXPECT_THROW(list.at(-1), std::out_of_range);
    EXPECT_THROW(Point2DList().at(0), std::out_of_range);
    EXPECT_EQ(list.at_with_safe_index(3).X(), 3);
}

TEST(Point2DList, Searches)
{
    Point2DList list{Point2D(0, 0), Point2D(2, 0), Point2D(1, 2)};
    // equally near: the last wins
    EXPECT_TRUE(list.GetPtClosestTo(Point2D(1, 0)) == Point2D(2, 0));
    EXPECT_EQ(list.GetPtIdxClosestTo(Point2D(1, 0)), 1);
    EXPECT_EQ(list.GetPtIdxClosestTo(Point2D(1, 1.9)), 2);
    EXPECT_EQ(Point2DList().GetPtIdxClosestTo(Point2D(1, 0)), -1);
    EXPECT_TRUE(Point2DList().GetPtClosestTo(Point2D(1, 1)) == Point2D(0, 0));

    // the sum of the differences: 0.00006 each is 0.00012
    EXPECT_EQ(list.IsExist(Point2D(0.00006, 0.00006), 1e-4), 0);
    EXPECT_EQ(list.IsExist(Point2D(0.00004, 0.00004), 1e-4), 1);
    EXPECT_EQ(list.GetPtIndex(Point2D(1.00006, 2.00006)), -1);
    EXPECT_EQ(list.GetPtIndex(Point2D(1.00004, 1.99996)), 2);
    Point2DList twice{Point2D(3, 3), Point2D(3, 3)};
    EXPECT_EQ(twice.GetPtIndex(Point2D(3, 3)), 0);
}

TEST(Point2DList, DeleteFillTransform)
{
    // the Euclidean distance, and only the first match
    Point2DList list{Point2D(1, 1), Point2D(1, 1), Point2D(2, 2)};
    list.DeletePt(Point2D(1.00006, 1.00006));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0] == Point2D(1, 1));
    list.DeletePt(Point2D(7, 7));
    EXPECT_EQ(list.size(), 2u);

    Point2DList filled;
    filled.Fill(3);
    ASSERT_EQ(filled.size(), 3u);
    EXPECT_TRUE(filled[2] == Point2D(0, 0));
    Point2DList three{Point2D(1, 1), Point2D(2, 2), Point2D(3, 3)};
    three.Fill(2);
    EXPECT_EQ(three.size(), 3u);

    Matrix2D t;
    t.SetTransfer(Vector2D(1, 2));
    three.Transform(t);
    EXPECT_EQ(three[0].X(), 2);
    EXPECT_EQ(three[2].Y(), 5);
}
