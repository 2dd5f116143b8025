/*
 * Checks the arithmetic between world coordinates (y up, origin at the view's bottom-left) and
 * window pixels (y down from the top), with no GL or window involved. Each view is reduced to a
 * scale s in world units per pixel plus a bottom-left corner, and pixel (px, py) stands for world
 * (x0 + px * s, y0 + (H - py) * s). The tests set a view, change it by zooming, panning or
 * resizing, and then convert points to see which quantity stayed fixed.
 */
#include "drawwrapper/ViewMapping.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quorvant {
namespace {

ViewMapping Mapped(double worldWidth, double w, double h, double x0, double y0)
{
    ViewMapping m;
    m.SetDrawingArea(worldWidth, w, h, x0, y0);
    return m;
}

TEST(ViewMapping, ConvertsWorldToPixelsAndBack)
{
    // 400 x 300 pixels showing world x 100..300 from y -50: s = 0.5.
    const ViewMapping m = Mapped(200, 400, 300, 100, -50);
    double x = 150;
    double y = -50;
    m.WToD(x, y);
    EXPECT_DOUBLE_EQ(x, 100);
    EXPECT_DOUBLE_EQ(y, 300); // the bottom edge is pixel row H

    struct Case {
        double x, y;
    };
    // The points need not lie in the view: nothing is cut off at the window's edge. (300, 100) is
    // the top-right corner and lands on pixel (400, 0). The tolerance grows with the coordinate,
    // to 0.01 at 1e7, and never falls below 1e-9.
    for (const Case c : {Case{-1234.5, -987.25}, Case{1e7, -3e6}, Case{100.0001, -49.9999},
                         Case{300, 100}}) {
        double px = c.x;
        double py = c.y;
        m.WToD(px, py);
        m.DToW(px, py);
        EXPECT_NEAR(px, c.x, 1e-9 * std::max(1.0, std::fabs(c.x)));
        EXPECT_NEAR(py, c.y, 1e-9 * std::max(1.0, std::fabs(c.y)));
    }
    double length = 7;
    // The one-argument form converts a length: it divides by s alone, 7 / 0.5 = 14, without origin
    // or y flip.
    m.WToD(length);
    EXPECT_DOUBLE_EQ(length, 14);
    m.DToW(length);
    EXPECT_DOUBLE_EQ(length, 7);
}

TEST(ViewMapping, GetDrawingAreaReproducesTheView)
{
    const ViewMapping m = Mapped(123.456, 640, 480, -7.25, 3.5);
    double w = 0, cw = 0, ch = 0, x0 = 0, y0 = 0;
    m.GetDrawingArea(w, cw, ch, x0, y0);
    // The width comes back as s * W, which may differ from 123.456 in the last bit, so it is
    // compared with that product. Feeding it in again must still give exactly the same scale.
    EXPECT_DOUBLE_EQ(w, m.Scale() * 640);
    const ViewMapping again = Mapped(w, cw, ch, x0, y0);
    EXPECT_EQ(again.Scale(), m.Scale());
    EXPECT_EQ(again.LeftX(), m.LeftX());
    EXPECT_EQ(again.BottomY(), m.BottomY());
}

TEST(ViewMapping, ClampsTheScaleToItsBounds)
{
    struct Case {
        double worldWidth, w, h, scale;
    } cases[] = {
        {1e-4, 100, 100, 1e-5},   // asked 1e-6
        {1e7, 100, 100, 10000},   // asked 1e5
        {500, 0, 0, 1},           // an empty window: scale 1
        {500, 0, 300, 1},         // no width: as an empty window, not w / 0
        {0, 0, 300, 1},           // nor 0 / 0
        {0, 200, 100, 1e-5},      // nothing to show: the minimum
    };
    for (const Case& c : cases) {
        const ViewMapping m = Mapped(c.worldWidth, c.w, c.h, 0, 0);
        double length = 1;
        // One pixel converted to world units is the scale itself.
        m.DToW(length);
        EXPECT_DOUBLE_EQ(length, c.scale) << c.worldWidth << " over " << c.w << " x " << c.h;
    }
}

TEST(ViewMapping, ClientSizeAndLeftBottomKeepTheRest)
{
    ViewMapping m = Mapped(100, 200, 100, 5, 6);
    // Resizing keeps s, so the visible world changes instead: 300 x 50 pixels now show 150 x 25
    // units.
    m.SetClientSize(300, 50);
    EXPECT_EQ(m.Scale(), 0.5);
    EXPECT_EQ(m.LeftX(), 5);
    EXPECT_EQ(m.BottomY(), 6);
    m.SetLeftBottomPt(-1, -2);
    EXPECT_EQ(m.Scale(), 0.5);
    EXPECT_EQ(m.ClientWidth(), 300);
    EXPECT_EQ(m.BottomY(), -2);
}

TEST(ViewMapping, PointMapShowsTheWorldPointAtThePixel)
{
    ViewMapping m = Mapped(100, 200, 100, 0, 0);
    // Pixel first, then world point. With s = 0.5 the corner moves to x0 = 40 - 100 * 0.5 = -10
    // and y0 = 30 - (100 - 50) * 0.5 = 5.
    m.SetPointMap(100, 50, 40, 30);
    double x = 40, y = 30;
    m.WToD(x, y);
    EXPECT_DOUBLE_EQ(x, 100);
    EXPECT_DOUBLE_EQ(y, 50);
}

TEST(ViewMapping, ZoomKeepsTheWorldPointUnderThePixel)
{
    ViewMapping m = Mapped(400, 400, 300, -10, 20);
    const ViewMapping before = m;
    EXPECT_FALSE(m.Zoom(1.0, 17, 33)); // factor 1: nothing to do
    EXPECT_EQ(m.Scale(), before.Scale());
    EXPECT_EQ(m.LeftX(), before.LeftX());
    EXPECT_EQ(m.BottomY(), before.BottomY());

    struct Case {
        double f, px, py;
    };
    for (const Case c : {Case{0.8, 200, 150}, Case{0.8, 0, 0}, Case{1.5, 399, 1}, Case{0.1, 37.5, 260.25}}) {
        // A new copy for each case, so that the factors do not multiply up.
        ViewMapping z = before;
        double wx = c.px, wy = c.py;
        // The world point must be taken before the zoom. For factor 0.8 at (200, 150) it is (190,
        // 170), and the corner then moves from (-10, 20) to (30, 50).
        z.DToW(wx, wy);
        EXPECT_TRUE(z.Zoom(c.f, c.px, c.py));
        EXPECT_DOUBLE_EQ(z.Scale(), before.Scale() * c.f);
        double px = wx, py = wy;
        z.WToD(px, py);
        EXPECT_NEAR(px, c.px, 1e-9);
        EXPECT_NEAR(py, c.py, 1e-9);
    }
}

TEST(ViewMapping, ZoomPassesTheBoundsAndSetDrawingAreaClampsAgain)
{
    ViewMapping m = Mapped(1, 100, 100, 0, 0); // s = 0.01
    for (int i = 0; i < 5; ++i)
        m.Zoom(0.1, 50, 50);
    // Five steps of 0.1 take 0.01 to 1e-7, below the minimum of 1e-5, because Zoom does not clamp.
    // Reading such a view and setting it again therefore changes it.
    EXPECT_NEAR(m.Scale(), 1e-7, 1e-20);
    double w = 0, cw = 0, ch = 0, x0 = 0, y0 = 0;
    m.GetDrawingArea(w, cw, ch, x0, y0);
    m.SetDrawingArea(w, cw, ch, x0, y0);
    EXPECT_EQ(m.Scale(), ViewMapping::kDefaultMinScale);
}

TEST(ViewMapping, PanMovesTheContentWithTheMouse)
{
    ViewMapping m = Mapped(200, 400, 300, 0, 0);
    double x = 50, y = 50;
    m.WToD(x, y);
    // Pan takes pixels. At s = 0.5 the corner has to move to (-5, 2.5) for the content to go 10
    // right and 5 down.
    m.Pan(10, 5);
    double x2 = 50, y2 = 50;
    m.WToD(x2, y2);
    EXPECT_DOUBLE_EQ(x2 - x, 10); // right
    EXPECT_DOUBLE_EQ(y2 - y, 5);  // down
}

TEST(ViewMapping, FitAllCentresTheRectangle)
{
    struct Case {
        const char* name;
        double xmin, xmax, ymin, ymax, width;
    } cases[] = {
        {"wide", 0, 100, 0, 10, 1.1 * 100},
        {"tall", 0, 10, -50, 50, 1.1 * 100 * 400 / 300},
        {"empty", 5, 5, 7, 7, 0},
    };
    for (const Case& c : cases) {
        double x0 = 0, y0 = 0;
        // The side that is tighter for the window decides the width. "wide" needs 1.1 * 100 = 110;
        // "tall" needs a height of 110, which at 400 x 300 means a width of 146.67.
        const double w = ViewMapping::GetFitAllParam(400, 300, c.xmin, c.xmax, c.ymin, c.ymax, 1.1, x0, y0);
        EXPECT_NEAR(w, c.width, 1e-9) << c.name;
        const double h = w * 300 / 400;
        EXPECT_NEAR(x0 + w / 2, (c.xmin + c.xmax) / 2, 1e-9) << c.name;
        EXPECT_NEAR(y0 + h / 2, (c.ymin + c.ymax) / 2, 1e-9) << c.name;
        // A rectangle without extent gives width 0, which SetDrawingArea raises to the minimum
        // scale.
        if (c.width == 0) {
            const ViewMapping m = Mapped(w, 400, 300, x0, y0);
            EXPECT_EQ(m.Scale(), ViewMapping::kDefaultMinScale);
        }
    }
    // A window without area has no aspect to fit: the view stays finite.
    double x0 = 0, y0 = 0;
    const double w = ViewMapping::GetFitAllParam(0, 0, 0, 10, 0, 20, 1, x0, y0);
    EXPECT_TRUE(std::isfinite(w) && std::isfinite(x0) && std::isfinite(y0));
}

} // namespace
} // namespace Quorvant
