// LineArc2DDrawer and CursorDrawer on an off-screen viewport, with the pixels read back.
#include "geometrybase/Arc2D.h"
#include "geometrybase/CursorDrawer.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DDrawer.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Triangle2D.h"

#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace Quorvant {
namespace {

using Testing::PixelImage;

// Several expectations and MirrorAboutY100 write 200, or positions that depend on it, as plain
// numbers; a new size means changing those as well.
constexpr int kSize = 200;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// 200 x 200 pixels, one world unit per pixel with world (0, 0) at the bottom-left corner,
// white background, black colour, cleared.
boost::shared_ptr<GlViewPort> WhiteViewPort()
{
    // A null viewport is passed on to the caller, so each test asserts the result before it draws.
    auto vp = Testing::MakeOffscreenViewPort(kSize, kSize);
    if (vp) {
        vp->SetBackgroundColor(kWhite);
        vp->SetDrawColor(kBlack);
        vp->ClearScreen();
    }
    return vp;
}

PixelImage Read()
{
    return PixelImage::Read(kSize, kSize);
}

// Whether a pixel of the colour lies within r pixels of world point (x, y) (GL rows).
bool ColorNear(PixelImage const& image, double x, double y, COLORREF color, int r = 1)
{
    // Rounds down rather than towards zero, so -0.5 falls in pixel -1, outside the image. With r =
    // 1, the point (135.5, 130.5) searches columns 134 to 136 and rows 129 to 131.
    const int cx = static_cast<int>(std::floor(x));
    const int cy = static_cast<int>(std::floor(y));
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const int px = cx + dx;
            const int py = cy + dy;
            // The bounds are tested before At is called, so a point at or beyond the border just
            // has fewer pixels to search.
            if (px >= 0 && py >= 0 && px < image.Width() && py < image.Height() && image.At(px, py) == color)
                return true;
        }
    return false;
}

bool DarkNear(PixelImage const& image, double x, double y, int r = 1)
{
    return ColorNear(image, x, y, kBlack, r);
}

// (x, 200 - y): the mirror about the horizontal line y = 100.
Matrix2D MirrorAboutY100()
{
    // The numbers go row by row with the shift in the last row: y becomes -y + 200, which takes
    // (100, 150) to (100, 50) and leaves y = 100 in place.
    return Matrix2D(1, 0, 0, 0, -1, 0, 0, 200, 1);
}

Matrix2D Translation(double dx, double dy)
{
    Matrix2D m;
    m.SetTransfer(Vector2D(dx, dy));
    return m;
}

// A curve of a kind the drawer does not know.
class OtherKindCurve : public Line2D {
public:
    // A long diagonal across the window: if the drawer treated this curve as the Line2D it derives
    // from, the picture would visibly change.
    OtherKindCurve() : Line2D(Point2D(10, 10), Point2D(190, 190)) {}
    LineArc2DType GetType() const override { return static_cast<LineArc2DType>(2); }
};

// Gives the tests the protected rectangle conversions.
class OpenDrawer : public LineArc2DDrawer {
public:
    using LineArc2DDrawer::GetClientAreaRect;
    using LineArc2DDrawer::LineArc2DDrawer;
    using LineArc2DDrawer::RectWToD;
};

// The arc's middle, about (135.4, 135.4), must appear at (135.4, 64.6). Mirroring turns the
// direction of travel round, so a drawer that moved the centre and kept the sweep's sign would
// draw the wrong quarter.
TEST(LineArc2DDrawer, AMirroredArcRunsTheOtherWay)
{
    auto vp = WhiteViewPort();
    ASSERT_TRUE(vp);
    // A quarter arc counter-clockwise from angle 0 about (100, 100).
    const Arc2D arc(Point2D(100, 100), 50, 0, MathEx::PI / 2);
    const Point2D before = arc.GetMiddlePoint();
    LineArc2DDrawer(vp).DrawArc(&arc, MirrorAboutY100());

    // The expected middle comes from transforming a copy and is then checked against plain
    // trigonometry, so the pixel check does not rest on Transform alone.
    Arc2D mirrored(arc);
    mirrored.Transform(MirrorAboutY100());
    const Point2D expected = mirrored.GetMiddlePoint();
    EXPECT_NEAR(expected.X(), 100 + 50 * std::cos(MathEx::PI / 4), 1e-9);
    EXPECT_NEAR(expected.Y(), 100 - 50 * std::sin(MathEx::PI / 4), 1e-9);

    const PixelImage image = Read();
    EXPECT_TRUE(DarkNear(image, expected.X(), expected.Y()));
    // Count takes its rows from the top of the window, whereas At takes them from the bottom: rows
    // 0 to 100 here are the world's upper half, y from 100 to 200.
    EXPECT_EQ(image.Count(kBlack, 0, 0, kSize, 100), 0) << "nothing above the mirror line";
    // This is the pixel of the middle of the arc before mirroring.
    EXPECT_EQ(image.At(135, 135), kWhite);
    EXPECT_NEAR(arc.GetMiddlePoint().X(), before.X(), 0.0) << "the arc itself is not changed";
    EXPECT_NEAR(arc.GetMiddlePoint().Y(), before.Y(), 0.0);
}

TEST(LineArc2DDrawer, AFullCircleSetsItsCompassPoints)
{
    auto vp = WhiteViewPort();
    ASSERT_TRUE(vp);
    // The start angle of 0.3 keeps the four compass points away from the place where the curve
    // starts and closes.
    Arc2D circle(Point2D(100.5, 100.5), 60, 0.3, MathEx::TWO_PI);
    ASSERT_TRUE(circle.IsCircle());
    LineArc2DDrawer(vp).DrawLineArc2D(&circle, Matrix2D());
    const PixelImage image = Read();
    for (auto [x, y] : {std::pair{160.5, 100.5}, {100.5, 160.5}, {40.5, 100.5}, {100.5, 40.5}})
        EXPECT_TRUE(DarkNear(image, x, y)) << x << ", " << y;
    EXPECT_EQ(image.At(100, 100), kWhite);
}

TEST(LineArc2DDrawer, AListDrawsTransformedAndStaysAsItWas)
{
    auto vp = WhiteViewPort();
    ASSERT_TRUE(vp);
    LineArc2DList list;
    list.push_back(boost::make_shared<Line2D>(Point2D(10.5, 10.5), Point2D(60.5, 10.5)));
    list.push_back(boost::make_shared<Arc2D>(Point2D(30.5, 30.5), 10, 0, MathEx::PI));
    LineArc2DDrawer(vp).DrawLineArc2Ds(&list, Translation(100, 120));

    const PixelImage image = Read();
    // The line's middle (35.5, 10.5) plus the shift (100, 120).
    EXPECT_TRUE(DarkNear(image, 135.5, 130.5)) << "the line, moved";
    EXPECT_TRUE(DarkNear(image, 130.5, 160.5)) << "the arc's top, moved";
    EXPECT_FALSE(DarkNear(image, 35.5, 10.5, 2)) << "nothing at the line's own place";
    // Counted from the top, rows 100 to 200 are world y below 100; the lowest moved curve is the
    // line at y = 130.5.
    EXPECT_EQ(image.Count(kBlack, 0, kSize - 100, kSize, kSize), 0);
    // The list holds shared pointers, so a drawer that transformed the entries themselves would
    // move the caller's curves. The arc's start stays at 30.5 + 10 = 40.5.
    EXPECT_DOUBLE_EQ(list[0]->GetStartPoint().X(), 10.5);
    EXPECT_DOUBLE_EQ(list[0]->GetEndPoint().Y(), 10.5);
    EXPECT_DOUBLE_EQ(list[1]->GetStartPoint().X(), 40.5);
}

TEST(LineArc2DDrawer, OtherKindsAndNullsDrawNothing)
{
    auto vp = WhiteViewPort();
    ASSERT_TRUE(vp);
    // Taken after the clear, so the comparison below covers the whole window and not just the
    // places where a curve might appear.
    const PixelImage before = Read();
    LineArc2DList list;
    list.push_back(boost::make_shared<OtherKindCurve>());
    list.push_back(nullptr);
    const LineArc2DDrawer drawer(vp);
    drawer.DrawLineArc2Ds(&list, Matrix2D());
    drawer.DrawLineArc2Ds(nullptr, Matrix2D());
    drawer.DrawTriangle(nullptr, Matrix2D());
    EXPECT_TRUE(Read() == before);

    // A drawer without a viewport does nothing either.
    const LineArc2DDrawer none(nullptr);
    Line2D line(Point2D(0, 0), Point2D(10, 10));
    // Nothing is compared after these calls; the test only needs them to return without a
    // viewport.
    none.DrawLine(&line, Matrix2D());
    none.DrawPoint(Point2D(1, 1), Matrix2D());
}

TEST(LineArc2DDrawer, TriangleOutlineAndPoint)
{
    auto vp = WhiteViewPort();
    ASSERT_TRUE(vp);
    const LineArc2DDrawer drawer(vp);
    // Base from (60, 50) to (140, 50), apex (100, 90); drawn moved up by 20.
    auto triangle = boost::make_shared<Triangle2D>(Point2D(100.5, 50.5), Vector2D(80, 0), 0.5);
    drawer.DrawTriangle(triangle, Translation(0, 20));
    drawer.DrawPoint(Point2D(20.5, 180.5), Matrix2D());

    const PixelImage image = Read();
    // After the shift the base lies at y = 70.5 and the apex at y = 110.5. The side points are the
    // middles of the sides, for instance (80.5, 70.5) raised by 20 on the left.
    EXPECT_TRUE(DarkNear(image, 100.5, 70.5)) << "base";
    EXPECT_TRUE(DarkNear(image, 80.5, 90.5)) << "left side";
    EXPECT_TRUE(DarkNear(image, 120.5, 90.5)) << "right side";
    EXPECT_EQ(image.At(100, 85), kWhite) << "an outline, not filled";
    EXPECT_FALSE(DarkNear(image, 100.5, 50.5, 2)) << "nothing at the untransformed base";
    EXPECT_EQ(image.At(20, 180), kBlack);
    // The point at y = 180.5 is in row 19 from the top, inside this region.
    EXPECT_EQ(image.Count(kBlack, 10, 10, 30, 30), 1) << "one pixel of size 1";
    EXPECT_DOUBLE_EQ(triangle->GetBasePoint().Y(), 50.5);
}

TEST(LineArc2DDrawer, ClientAreaInPixelsIsTheWindow)
{
    auto vp = WhiteViewPort();
    ASSERT_TRUE(vp);
    // Zoomed and moved, so that world and pixels differ.
    vp->SetDrawingArea(50, kSize, kSize, -30, 12.5);
    const OpenDrawer drawer(vp);
    const Rect2D world = drawer.GetClientAreaRect();
    // 50 world units over 200 pixels make 4 pixels per unit. From the lower left corner (-30,
    // 12.5) the area reaches x = 20 and y = 62.5.
    EXPECT_NEAR(world.GetXMin(), -30, 1e-9);
    EXPECT_NEAR(world.GetXMax(), 20, 1e-9);
    EXPECT_NEAR(world.GetYMin(), 12.5, 1e-9);
    EXPECT_NEAR(world.GetYMax(), 62.5, 1e-9);
    const Rect2D pixels = drawer.RectWToD(world);
    EXPECT_NEAR(pixels.GetXMin(), 0, 1e-6);
    EXPECT_NEAR(pixels.GetXMax(), kSize, 1e-6);
    // The area fills the window, so y runs from 0 to 200 whichever way the pixel rows are counted;
    // this does not check the direction of the axis.
    EXPECT_NEAR(pixels.GetYMin(), 0, 1e-6);
    EXPECT_NEAR(pixels.GetYMax(), kSize, 1e-6);
}

// ---- cursors --------------------------------------------------------------------------------

struct CursorCase {
    const char* name;
    // A plain function pointer, so the cursor functions have to stay static members with this one
    // parameter.
    void (*draw)(boost::shared_ptr<GlViewPort>);
};

// Each cursor is drawn twice at the same place, with the caller's line width at 1 and then at 3.
// The pictures must match, and the caller's colour and width must be back afterwards.
TEST(CursorDrawer, EveryCursorLeavesColourAndWidthAndDrawsInTheColour)
{
    const CursorCase cases[] = {
        {"default", &CursorDrawer::DrawDefaultCursor},
        {"aim", &CursorDrawer::DrawAimSelCursor},
        {"rect", &CursorDrawer::DrawRectSelCursor},
        {"cross", &CursorDrawer::DrawCrossLineCursor},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto vp = WhiteViewPort();
        ASSERT_TRUE(vp);
        const COLORREF red = RGB(255, 0, 0);
        // Mouse at window pixel (100, 100): the pixel-space centre of the symbols.
        vp->SetLastMousePos(100.5, 99.5);
        vp->SetDrawColor(red);
        vp->SetLineWidth(1);
        c.draw(vp);
        const PixelImage thin = Read();

        // Without this clear the second cursor would be drawn over the first, and a cursor that
        // drew nothing the second time would still match.
        vp->ClearScreen();
        vp->SetLineWidth(3);
        COLORREF before = 0;
        ASSERT_TRUE(vp->GetDrawColor(before));
        c.draw(vp);
        COLORREF after = 0;
        ASSERT_TRUE(vp->GetDrawColor(after));
        EXPECT_EQ(after, before);
        EXPECT_EQ(vp->GetLineWidth(), 3);

        const PixelImage image = Read();
        EXPECT_GT(image.Count(red), 5);
        // Red and white together must make up all 40000 pixels, so a blended edge pixel would fail
        // here.
        EXPECT_EQ(image.Count(red) + image.Count(kWhite), kSize * kSize) << "one colour, no other";
        EXPECT_TRUE(image == thin) << "1 pixel wide whatever the caller's width";
    }
    CursorDrawer::DrawDefaultCursor(nullptr);
}

TEST(CursorDrawer, TheArrowKeepsItsPixelSizeAtAnyZoom)
{
    // The two widths give 1 and about 5.4 pixels per world unit, yet the same pixel offsets from
    // the mouse must be dark in both.
    for (double worldWidth : {200.0, 37.0}) {
        SCOPED_TRACE(worldWidth);
        auto vp = WhiteViewPort();
        ASSERT_TRUE(vp);
        vp->SetDrawingArea(worldWidth, kSize, kSize, -11, 7);
        vp->ClearScreen();
        const double mx = 60.5;
        const double my = 50.5;
        vp->SetLastMousePos(mx, my);
        CursorDrawer::DrawDefaultCursor(vp);
        const PixelImage image = Read();
        // Window pixels (y downwards) to GL rows.
        auto darkAtWindow = [&](double x, double y) { return DarkNear(image, x, kSize - y); };
        EXPECT_TRUE(darkAtWindow(mx, my)) << "tip";
        EXPECT_TRUE(darkAtWindow(mx + 10.557, my + 37.196)) << "P3";
        // 21.213 is 30 / sqrt(2), so this corner lies 30 pixels from the tip along the diagonal.
        EXPECT_TRUE(darkAtWindow(mx + 21.213, my + 21.213)) << "P6";
        EXPECT_FALSE(darkAtWindow(mx + 5, my + 20)) << "inside the arrow";
        // Rows count downwards from the top, as the mouse position does: the tip is in row 50 and
        // the region ends at 48, leaving a small margin for how the tip is rasterised.
        EXPECT_EQ(image.Count(kBlack, 0, 0, kSize, static_cast<int>(my) - 2), 0) << "nothing above the tip";
    }
}

} // namespace
} // namespace Quorvant
