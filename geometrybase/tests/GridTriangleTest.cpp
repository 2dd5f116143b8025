/*
 * Checks stepping and corner lookup on a row and column grid, the geometry of a triangle given by
 * base point, width vector and height ratio, and a list of repeat matrices. The sign of a grid's
 * spacing decides which way its indices grow, so most grid cases pair a direction or corner with a
 * spacing sign. The triangle and matrix cases use small figures whose results can be worked out by
 * hand.
 */
#include "geometrybase/GridData.h"
#include "geometrybase/Matrix2D.h"
#include "geometrybase/RepeatData.h"
#include "geometrybase/Triangle2D.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace Quorvant;

TEST(GridData, Walking)
{
    struct Case {
        const char* what;
        GridData grid; // SpaceX, SpaceY, RowCount, ColCount
        GridPos from;
        tagPosition dir;
        GridPos expected;
        // 1 when the resulting position is off the grid, 0 when it is on it: the reverse of
        // LegalGridPos.
        int result;
    };
    // With positive spacing, columns grow to the right and rows upwards. A negative spacing
    // mirrors that axis, so left from column 1 leads to column 2. A step off the grid is still
    // written out, not clamped, but an axis with a single row or column does not move.
    const Case cases[] = {
        {"right off the last column", {1, 1, 3, 4}, {0, 3}, POSITION_RIGHT, {0, 4}, 1},
        {"left inside", {1, 1, 3, 4}, {0, 1}, POSITION_LEFT, {0, 0}, 0},
        {"top inside", {1, 1, 3, 4}, {0, 1}, POSITION_TOP, {1, 1}, 0},
        {"bottom off row 0", {1, 1, 3, 4}, {0, 1}, POSITION_BOTTOM, {-1, 1}, 1},
        {"SpaceX < 0: left increases the column", {-1, 1, 3, 4}, {0, 1}, POSITION_LEFT, {0, 2}, 0},
        {"SpaceX < 0: right decreases it", {-1, 1, 3, 4}, {0, 0}, POSITION_RIGHT, {0, -1}, 1},
        {"SpaceY < 0: top decreases the row", {1, -1, 3, 4}, {1, 1}, POSITION_TOP, {0, 1}, 0},
        {"SpaceY < 0: bottom increases it", {1, -1, 3, 4}, {2, 1}, POSITION_BOTTOM, {3, 1}, 1},
        {"one column: left", {1, 1, 3, 1}, {0, 0}, POSITION_LEFT, {0, 0}, 0},
        {"one column: right", {1, 1, 3, 1}, {0, 0}, POSITION_RIGHT, {0, 0}, 0},
        {"one row: top", {1, 1, 1, 4}, {0, 2}, POSITION_TOP, {0, 2}, 0},
        {"spacing 0 does not move", {0, 1, 3, 4}, {1, 1}, POSITION_LEFT, {1, 1}, 0},
        {"spacing 0 outside stays outside", {0, 1, 3, 4}, {1, 4}, POSITION_RIGHT, {1, 4}, 1},
    };
    for (const Case& c : cases) {
        // No case expects -9, so an output left unwritten fails.
        GridPos next(-9, -9);
        EXPECT_EQ(c.grid.GetNextGridPos(c.from, c.dir, next), c.result) << c.what;
        EXPECT_EQ(next.GetRowNum(), c.expected.GetRowNum()) << c.what;
        EXPECT_EQ(next.GetColNum(), c.expected.GetColNum()) << c.what;
    }
}

TEST(GridData, LegalAndCorners)
{
    GridData g(1, 1, 3, 4);
    EXPECT_EQ(g.LegalGridPos(GridPos(0, 0)), 1);
    EXPECT_EQ(g.LegalGridPos(GridPos(2, 3)), 1);
    EXPECT_EQ(g.LegalGridPos(GridPos(-1, 0)), 0);
    EXPECT_EQ(g.LegalGridPos(GridPos(0, g.GetColCount())), 0);
    EXPECT_EQ(g.LegalGridPos(GridPos(3, 0)), 0);

    struct Case {
        double spaceX, spaceY;
        tagRectCorner corner;
        GridPos expected;
    };
    // With SpaceX -1 the highest of the 4 columns lies leftmost, so the left bottom corner is row
    // 0, column 3. The cast value 5 yields {0, 0}.
    const Case cases[] = {
        {-1, 1, RECT_LEFT_BOTTOM, {0, 3}},
        {-1, 1, RECT_RIGHT_TOP, {2, 0}},
        {1, 1, RECT_LEFT_BOTTOM, {0, 0}},
        {1, 1, RECT_RIGHT_BOTTOM, {0, 3}},
        {1, -1, RECT_LEFT_TOP, {0, 0}},
        {1, -1, RECT_LEFT_BOTTOM, {2, 0}},
        {0, 0, RECT_RIGHT_TOP, {2, 3}}, // a spacing of 0 counts as positive
        {1, 1, static_cast<tagRectCorner>(5), {0, 0}},
    };
    for (const Case& c : cases) {
        GridData grid(c.spaceX, c.spaceY, 3, 4);
        EXPECT_EQ(grid.GetCornerGridPos(c.corner), c.expected) << c.spaceX << " " << c.spaceY << " " << c.corner;
    }
}

TEST(GridData, Defaults)
{
    GridData g;
    EXPECT_EQ(g.GetSpaceX(), 0);
    EXPECT_EQ(g.GetRowCount(), 0);
    GridPos p;
    EXPECT_EQ(p.GetRowNum(), 0);
    EXPECT_EQ(p.GetColNum(), 0);
    // The row offset comes first, and a negative column is kept as it is.
    p.OffSet(2, -1);
    EXPECT_EQ(p, GridPos(2, -1));
}

TEST(Triangle2D, VerticesBoxArea)
{
    // The base point is the middle of the base, so the ends lie half a width vector either way.
    // The apex stands to the left of that vector at width times ratio, here 2 * 1 = 2.
    Triangle2D t(Point2D(0, 0), Vector2D(2, 0), 1);
    Point2D a, b, apex;
    t.GetVertexes(a, b, apex);
    EXPECT_TRUE(a == Point2D(1, 0));
    EXPECT_TRUE(b == Point2D(-1, 0));
    EXPECT_TRUE(apex == Point2D(0, 2));
    Rect2D box = t.GetRectBox();
    EXPECT_EQ(box.GetXMin(), -1);
    EXPECT_EQ(box.GetXMax(), 1);
    EXPECT_EQ(box.GetYMin(), 0);
    EXPECT_EQ(box.GetYMax(), 2);
    // The area is signed: positive for counter-clockwise vertices, negative for the reverse order.
    EXPECT_EQ(Triangle2D::TriangleArea(Point2D(1, 0), Point2D(0, 2), Point2D(-1, 0)), 2);
    EXPECT_EQ(Triangle2D::TriangleArea(Point2D(-1, 0), Point2D(0, 2), Point2D(1, 0)), -2);
    EXPECT_EQ(t.GetWidth(), 2);
    EXPECT_EQ(t.GetHeight(), 2);
    // The ratio stays at 1, so the height follows the width to 4.
    t.SetWidth(4);
    EXPECT_DOUBLE_EQ(t.GetWidthVector().X(), 4);
    EXPECT_DOUBLE_EQ(t.GetHeight(), 4);
}

TEST(Triangle2D, TransformAndClone)
{
    Triangle2D t(Point2D(1, 1), Vector2D(2, 0), 0.5);
    Matrix2D m;
    // The order matters: turning first takes (1, 1) to (-1, 1), and the shift then takes it to (9,
    // 1). Shifting first would end at (-1, 11).
    m.SetRotate(std::numbers::pi / 2);
    m.Transfer(Vector2D(10, 0));
    t.Transform(m);
    // the base point moves with the translation, the width vector only turns
    EXPECT_NEAR(t.GetBasePoint().X(), 9, 1e-12);
    EXPECT_NEAR(t.GetBasePoint().Y(), 1, 1e-12);
    EXPECT_NEAR(t.GetWidthVector().X(), 0, 1e-12);
    EXPECT_NEAR(t.GetWidthVector().Y(), 2, 1e-12);
    EXPECT_EQ(t.GetHeightRatio(), 0.5);
    // the apex lies to the left of W
    Point2D a, b, apex;
    t.GetVertexes(a, b, apex);
    // The height is 2 * 0.5 = 1, and left of the upward width vector is -x, so 9 - 1 = 8.
    EXPECT_NEAR(apex.X(), 8, 1e-12);

    boost::shared_ptr<Triangle2D> copy = t.Clone();
    t.SetHeightRatio(3);
    EXPECT_EQ(copy->GetHeightRatio(), 0.5);
    EXPECT_TRUE(copy->GetBasePoint() == t.GetBasePoint());

    Triangle2D def;
    EXPECT_EQ(def.GetHeightRatio(), 0);
    EXPECT_EQ(def.GetWidthVector().X(), 1);
}

TEST(RepeatData, SetAndAdd)
{
    Matrix2D shift;
    shift.SetTransfer(Vector2D(5, 0));
    RepeatData data({Matrix2D(), shift});
    EXPECT_EQ(data.size(), 2u);
    // An equal matrix is appended again, not merged; SetMatrix below replaces the whole list.
    data.AddMatrix(shift);
    ASSERT_EQ(data.size(), 3u);
    EXPECT_TRUE(data[2].EqualTo(shift));
    data.SetMatrix({shift});
    ASSERT_EQ(data.size(), 1u);
    // The x shift is stored at (2, 0).
    EXPECT_EQ(data[0].GetSingleValue(2, 0), 5);
}
