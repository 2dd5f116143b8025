/*
 * Pins down how a rectangle treats its bounds, overlaps, tolerances, distances, in-place changes
 * and corners, and which box a point list yields. Rectangles given by four numbers take them as
 * xMin, xMax, yMin, yMax, the order ExpectRect checks as well. The y axis points up, so "top" is
 * the larger y. Each test builds its own rectangles, but within Changes the steps on one rectangle
 * build on each other and their order matters.
 */
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Point2DList.h"
#include "geometrybase/Rect2D.h"
#include "geometrybase/RectBuilder.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <numbers>
#include <type_traits>

using namespace Quorvant;

// A virtual function, or a member that needs its own copy code, would stop the build here.
static_assert(std::is_trivially_copyable_v<Rect2D>);

namespace {

// A failure is reported at the lines in this helper, so the label has to tell which check it came
// from.
void ExpectRect(Rect2D const& r, double xMin, double xMax, double yMin, double yMax, const char* what)
{
    EXPECT_DOUBLE_EQ(r.GetXMin(), xMin) << what;
    EXPECT_DOUBLE_EQ(r.GetXMax(), xMax) << what;
    EXPECT_DOUBLE_EQ(r.GetYMin(), yMin) << what;
    EXPECT_DOUBLE_EQ(r.GetYMax(), yMax) << what;
}

} // namespace

TEST(Rect2D, KeepsBoundsAsGiven)
{
    ExpectRect(Rect2D(), 0, 0, 0, 0, "default");
    // The first point gives the minimum bounds and the second the maximum, even when that inverts
    // the rectangle. Nothing is sorted, so the width is 1 - 5 = -4.
    Rect2D r(Point2D(5, 5), Point2D(1, 1));
    ExpectRect(r, 5, 1, 5, 1, "points");
    EXPECT_EQ(r.GetWidth(), -4);
    EXPECT_EQ(Rect2D(3, 1, 0, 2).GetWidth(), -2);
}

TEST(Rect2D, OverlapAndIntersect)
{
    struct Case {
        const char* what;
        Rect2D a, b;
        int overlaps;
        Rect2D expected; // Intersect's result when they overlap
    };
    // Contact counts as overlap and may give a result of zero width or height. The overlap test
    // has no 1e-4 slack: a gap of 0.000001 already separates.
    const Case cases[] = {
        {"edge contact", {0, 1, 0, 1}, {1, 2, 0, 1}, 1, {1, 1, 0, 1}},
        {"corner contact", {0, 1, 0, 1}, {1, 2, 1, 2}, 1, {1, 1, 1, 1}},
        {"separated", {0, 1, 0, 1}, {1.000001, 2, 0, 1}, 0, {}},
        {"r inside in y", {0, 10, 0, 10}, {-5, 15, 2, 4}, 1, {0, 10, 2, 4}},
        {"r inside in x", {0, 10, 0, 10}, {2, 4, -5, 15}, 1, {2, 4, 0, 10}},
        {"r included", {0, 10, 0, 10}, {2, 4, 2, 4}, 1, {2, 4, 2, 4}},
        // included within 1e-4: r itself is the result, not the clipped overlap
        {"r included within 1e-4", {0, 10, 0, 10}, {-0.00005, 4, 2, 4}, 1, {-0.00005, 4, 2, 4}},
        {"this included", {2, 4, 2, 4}, {0, 10, 0, 10}, 1, {2, 4, 2, 4}},
        {"partial", {0, 10, 0, 10}, {5, 15, 5, 15}, 1, {5, 10, 5, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a & c.b, c.overlaps) << c.what;
        // Inverted bounds that match no expected result, so the check after a failed Intersect
        // shows that it left the output untouched.
        Rect2D out(-1, -2, -3, -4);
        EXPECT_EQ(c.a.Intersect(c.b, out), c.overlaps) << c.what;
        if (c.overlaps)
            ExpectRect(out, c.expected.GetXMin(), c.expected.GetXMax(), c.expected.GetYMin(), c.expected.GetYMax(), c.what);
        else
            ExpectRect(out, -1, -2, -3, -4, c.what);
    }
}

TEST(Rect2D, ToleranceTests)
{
    Rect2D r(0, 10, 0, 10);
    // The slack lies between 0.00009 and 0.00011 outside a bound, for points and for included
    // rectangles alike.
    EXPECT_EQ(r.ContainPt(Point2D(-0.00009, 5)), 1);
    EXPECT_EQ(r.ContainPt(Point2D(-0.00011, 5)), 0);
    EXPECT_EQ(r.ContainPt(Point2D(5, 10.00009)), 1);
    EXPECT_EQ(r.ContainPt(Point2D(5, 10.00011)), 0);
    EXPECT_EQ(r.ContainPt(Point2D(10.00011, 5)), 0);
    EXPECT_EQ(r.IncludeRect(Rect2D(-0.00009, 10.00009, 0, 10)), 1);
    EXPECT_EQ(r.IncludeRect(Rect2D(0, 10, -0.00011, 10)), 0);
    // Equal rectangles pass, and the slack is far finer here: an argument reaching 5e-10 further
    // left still passes, one reaching 2e-9 further gives 0.
    EXPECT_EQ(r.SmallerThan(Rect2D(0, 10, 0, 10)), 1);
    EXPECT_EQ(r.SmallerThan(Rect2D(-5e-10, 10, 0, 10)), 1);
    EXPECT_EQ(r.SmallerThan(Rect2D(-2e-9, 10, 0, 10)), 0);
    // The arguments are not a point, as (9.9, 10) lies within the bounds and yet gives 0. Values
    // equal to the sides, 10 and 10, pass.
    EXPECT_EQ(r.InRange(10, 10), 1);
    EXPECT_EQ(r.InRange(9.9, 10), 0);
}

TEST(Rect2D, Measures)
{
    // The gaps are 4 - 1 = 3 in x and 5 - 1 = 4 in y, so the distance is 5. Where the ranges
    // overlap in one axis, as in the next line, only the other gap counts: 3 - 1 = 2.
    EXPECT_DOUBLE_EQ(Rect2D(0, 1, 0, 1).DistanceTo(Rect2D(4, 5, 5, 6)), 5);
    EXPECT_DOUBLE_EQ(Rect2D(0, 1, 0, 1).DistanceTo(Rect2D(0.5, 2, 3, 4)), 2);
    EXPECT_DOUBLE_EQ(Rect2D(0, 1, 0, 1).DistanceTo(Rect2D(-4, -3, -5, -4)), 5);
    EXPECT_DOUBLE_EQ(Rect2D(0, 1, 0, 1).DistanceTo(Rect2D(3, 4, 0.5, 0.7)), 2);
    EXPECT_DOUBLE_EQ(Rect2D(0, 1, 0, 1).DistanceTo(Rect2D(1, 2, 0, 1)), 0);
    // The point is 1 past the right side and 1 below the bottom. The result is the plain distance,
    // not its square.
    EXPECT_DOUBLE_EQ(Rect2D(0, 4, 0, 2).DistanceToPt_2(Point2D(5, -1)), std::sqrt(2.0));
    EXPECT_EQ(Rect2D(0, 4, 0, 2).GetLongEdge(), 4);
}

TEST(Rect2D, Changes)
{
    Rect2D cut(0, 10, 0, 10);
    // Keeps the piece 2 wide and 1 high at the named corner: x from 0 to 2, y from 10 - 1 = 9 to
    // 10.
    cut.CutRect(RECT_LEFT_TOP, 2, 1);
    ExpectRect(cut, 0, 2, 9, 10, "CutRect left-top");
    Rect2D cut2(0, 10, 0, 10);
    cut2.CutRect(RECT_RIGHT_BOTTOM, 2, 1);
    ExpectRect(cut2, 8, 10, 0, 1, "CutRect right-bottom");

    Rect2D m(1, 3, 0, 2);
    // The arguments are factors for x and y. A factor of -1 turns 1..3 into -3..-1, with the
    // bounds swapped so that the minimum stays the smaller.
    m.Mirror(-1, 1);
    ExpectRect(m, -3, -1, 0, 2, "Mirror x");
    m.Mirror(1, -1);
    ExpectRect(m, -3, -1, -2, 0, "Mirror y");

    Rect2D e(0, 1, 0, 1);
    // Grows just far enough to take in the point (3, -2): xMax and yMin move, the other two bounds
    // stay. Expand then moves all four sides out by 1.
    e.Extend(3, -2);
    ExpectRect(e, 0, 3, -2, 1, "Extend");
    e.Expand(1);
    ExpectRect(e, -1, 4, -3, 2, "Expand");
    e.Unite(Rect2D(-5, 0, 0, 7));
    ExpectRect(e, -5, 4, -3, 7, "Unite");
    e.Transform(1, 2);
    ExpectRect(e, -4, 5, -1, 9, "Transform by offsets");

    Rect2D t(0, 2, 0, 2);
    Matrix2D rot;
    rot.SetRotate(std::numbers::pi / 4);
    // The result is the upright box round the turned corners. (2, 0) goes to (s, s), (0, 2) to
    // (-s, s) and (2, 2) to (0, 2s), so the box is larger than the square.
    t.Transform(rot);
    double s = std::sqrt(2.0);
    EXPECT_NEAR(t.GetXMin(), -s, 1e-12);
    EXPECT_NEAR(t.GetXMax(), s, 1e-12);
    EXPECT_NEAR(t.GetYMin(), 0, 1e-12);
    EXPECT_NEAR(t.GetYMax(), 2 * s, 1e-12);
}

TEST(Rect2D, Corners)
{
    Rect2D r(0, 4, 0, 2);
    // Corners run counter-clockwise from the left bottom one.
    boost::shared_ptr<Point2DList> corners = r.GetAllCornerPoint();
    ASSERT_EQ(corners->size(), 4u);
    EXPECT_TRUE((*corners)[0] == Point2D(0, 0));
    EXPECT_TRUE((*corners)[1] == Point2D(4, 0));
    EXPECT_TRUE((*corners)[2] == Point2D(4, 2));
    EXPECT_TRUE((*corners)[3] == Point2D(0, 2));
    EXPECT_TRUE(r.GetCornerPt(RECT_RIGHT_TOP) == Point2D(4, 2));
    // A value outside the four corners gives (0, 0), which here is both the origin and the left
    // bottom corner, so the check cannot tell which is meant.
    EXPECT_TRUE(r.GetCornerPt(static_cast<tagRectCorner>(7)) == Point2D(0, 0));

    // The centre is equally far from all four corners, and the tie goes to the left top. Below,
    // (2, -1) ties between the two bottom corners and goes to the right one.
    EXPECT_EQ(r.GetClosestCorner(r.GetCenterPt()), RECT_LEFT_TOP);
    EXPECT_EQ(r.GetClosestCorner(Point2D(2, -1)), RECT_RIGHT_BOTTOM);
    EXPECT_EQ(r.GetClosestCorner(Point2D(0.1, 1.9)), RECT_LEFT_TOP);
    EXPECT_EQ(r.GetClosestCorner(Point2D(-1, -1)), RECT_LEFT_BOTTOM);
}

TEST(Rect2D, CommonAtDir)
{
    Rect2D r(0, 10, 0, 10);
    // The argument must lie on the named side and also share part of the other axis's range: at y
    // 11..12 it is still to the left, but misses 0..10 and gives 0.
    EXPECT_EQ(r.CommonAtDir(Rect2D(-5, -1, 2, 3), POSITION_LEFT), 1);
    EXPECT_EQ(r.CommonAtDir(Rect2D(11, 12, 2, 3), POSITION_LEFT), 0);
    EXPECT_EQ(r.CommonAtDir(Rect2D(-5, -1, 11, 12), POSITION_LEFT), 0);
    EXPECT_EQ(r.CommonAtDir(Rect2D(11, 12, 2, 3), POSITION_RIGHT), 1);
    EXPECT_EQ(r.CommonAtDir(Rect2D(-5, -1, 2, 3), POSITION_RIGHT), 0);
    EXPECT_EQ(r.CommonAtDir(Rect2D(2, 3, 11, 12), POSITION_TOP), 1);
    EXPECT_EQ(r.CommonAtDir(Rect2D(2, 3, -5, -1), POSITION_TOP), 0);
    EXPECT_EQ(r.CommonAtDir(Rect2D(2, 3, -5, -1), POSITION_BOTTOM), 1);
    EXPECT_EQ(r.CommonAtDir(Rect2D(12, 13, -5, -1), POSITION_BOTTOM), 0);
}

TEST(Rect2D, CornerComparators)
{
    // Each row: this, r, then LeftLower ... HighRighter as 8 expectations.
    struct Case {
        const char* what;
        Rect2D a, b;
        bool ll, lh, rl, rh, lwl, lwr, hl, hr;
    };
    // The first word of a comparator's name picks the bound compared first, the second word the
    // one that breaks a tie: LowRighter takes the smaller yMin, then the larger xMax. For equal
    // rectangles the four ending in Higher or Righter return true, so they are not strict orders.
    const Case cases[] = {
        // the first bound decides
        {"a wider on both sides", {0, 10, 0, 1}, {1, 9, 0, 1}, true, true, true, true, true, true, true, true},
        // the first bounds tie within 1e-9, the second decides
        {"same x, a lower", {0, 1, 0, 1}, {5e-10, 1, 1, 2}, true, false, true, false, true, true, false, false},
        // both bounds tie: the centres decide with the point comparator of the same name
        {"equal", {0, 1, 0, 1}, {0, 1, 0, 1}, false, true, false, true, false, true, false, true},
        {"centres differ", {0, 1, 0, 1}, {0, 2, 0, 1}, true, true, false, false, true, false, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.LeftLower(c.b), c.ll) << c.what << " LeftLower";
        EXPECT_EQ(c.a.LeftHigher(c.b), c.lh) << c.what << " LeftHigher";
        EXPECT_EQ(c.a.RightLower(c.b), c.rl) << c.what << " RightLower";
        EXPECT_EQ(c.a.RightHigher(c.b), c.rh) << c.what << " RightHigher";
        EXPECT_EQ(c.a.LowLefter(c.b), c.lwl) << c.what << " LowLefter";
        EXPECT_EQ(c.a.LowRighter(c.b), c.lwr) << c.what << " LowRighter";
        EXPECT_EQ(c.a.HighLefter(c.b), c.hl) << c.what << " HighLefter";
        EXPECT_EQ(c.a.HighRighter(c.b), c.hr) << c.what << " HighRighter";
    }
}

TEST(RectBuilder, StartsFromSixtyThousand)
{
    RectBuilder builder;
    auto one = boost::make_shared<Point2DList>(Point2DList{Point2D(2, 3)});
    ExpectRect(builder.BuildRectFromPt(one), 2, 2, 3, 3, "one point");
    // The search starts inverted, so that the first point replaces both bounds of each axis. With
    // no points, or a null list, that start comes back as it is, and xMin > xMax marks the empty
    // result. Getting it after the one-point call also shows that the builder keeps no bounds
    // between calls.
    ExpectRect(builder.BuildRectFromPt(boost::make_shared<Point2DList>()), 60000, -60000, 60000, -60000, "empty");
    ExpectRect(builder.BuildRectFromPt(nullptr), 60000, -60000, 60000, -60000, "null");
    auto many = boost::make_shared<Point2DList>(Point2DList{Point2D(5, -1), Point2D(-2, 4), Point2D(1, 1)});
    ExpectRect(builder.BuildRectFromPt(many), -2, 5, -1, 4, "several");
}
