// The zoom actions on an off-screen viewport: 200 x 100 pixels, one world unit per pixel,
// world (0, 0) at the lower-left corner. The viewport keeps the drawing area and clamps the
// scale as on screen; lines are read back through GL feedback and pixels.
#include "uilib/DummyAction.h"
#include "uilib/ZoomInAction.h"
#include "uilib/ZoomOutAction.h"

#include "drawwrapper/tests/support/OffscreenGl.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Quorvant {
namespace {

using Testing::CaptureFeedback;
using Testing::FeedbackPrimitive;
using Testing::MakeOffscreenViewPort;
using Testing::PixelImage;

constexpr int kW = 200;
constexpr int kH = 100;

struct Area {
    double worldWidth = 0, clientWidth = 0, clientHeight = 0, left = 0, bottom = 0;
};

Area AreaOf(GlViewPort& vp)
{
    Area a;
    vp.GetDrawingArea(a.worldWidth, a.clientWidth, a.clientHeight, a.left, a.bottom);
    return a;
}

int Prompt(const IAction& action)
{
    int id = 0;
    action.GetPromptMessage(id);
    return id;
}

std::vector<FeedbackPrimitive> Lines(const std::vector<FeedbackPrimitive>& all)
{
    std::vector<FeedbackPrimitive> lines;
    for (const auto& p : all) {
        if (p.token == GL_LINE_TOKEN || p.token == GL_LINE_RESET_TOKEN)
            lines.push_back(p);
    }
    return lines;
}

class Zoom : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(vp); }

    // A click, a move and a click: the window from (x1, y1) to (x2, y2).
    static void Drag(ZoomBaseAction& zoom, double x1, double y1, double x2, double y2)
    {
        zoom.LButtonDown(x1, y1);
        zoom.MovePoint(x2, y2);
        zoom.LButtonDown(x2, y2);
    }

    boost::shared_ptr<GlViewPort> vp = MakeOffscreenViewPort(kW, kH);
};

TEST_F(Zoom, ZoomInOnAQuarterWindowMakesTheWorldFourTimesSmaller)
{
    ZoomInAction zoom(vp);
    EXPECT_EQ(zoom.GetActionType(), -2);
    EXPECT_EQ(Prompt(zoom), 11813);
    Drag(zoom, 20, 10, 70, 35);
    EXPECT_EQ(zoom.GetState(), 2);
    EXPECT_EQ(Prompt(zoom), 11813);
    const Area a = AreaOf(*vp);
    EXPECT_DOUBLE_EQ(a.worldWidth, 50);
    EXPECT_DOUBLE_EQ(a.left, 20);
    EXPECT_DOUBLE_EQ(a.bottom, 10);
    EXPECT_EQ(a.clientWidth, kW);
    EXPECT_EQ(a.clientHeight, kH);
    EXPECT_FALSE(zoom.GetNextAction()); // it stays for the next zoom

    // Dragged the other way round: the same window.
    ZoomInAction again(vp);
    vp->SetDrawingArea(kW, kW, kH, 0, 0);
    Drag(again, 70, 35, 20, 10);
    EXPECT_DOUBLE_EQ(AreaOf(*vp).worldWidth, 50);
    EXPECT_DOUBLE_EQ(AreaOf(*vp).left, 20);
    EXPECT_DOUBLE_EQ(AreaOf(*vp).bottom, 10);
}

TEST_F(Zoom, ZoomOutShowsTheWholeViewInsideTheWindow)
{
    ZoomOutAction zoom(vp);
    EXPECT_EQ(zoom.GetActionType(), -3);
    Drag(zoom, 20, 10, 70, 35);
    const Area a = AreaOf(*vp);
    EXPECT_DOUBLE_EQ(a.worldWidth, 800);
    EXPECT_DOUBLE_EQ(a.left, -80);
    EXPECT_DOUBLE_EQ(a.bottom, -40);
    // The former view's corners now lie where the window's were.
    double x = 0, y = 0;
    vp->WToD(x, y);
    EXPECT_NEAR(x, 20 / 200.0 * kW, 1e-9);
    EXPECT_NEAR(y, kH - 10 / 100.0 * kH, 1e-9);
}

TEST_F(Zoom, TheWindowKeepsTheViewsProportionsInEveryDirection)
{
    // The view is twice as wide as high. A wide drag grows the height, a tall drag the width;
    // the first corner and the drag's direction stay.
    struct Row {
        double dx, dy;      // the drag from (100, 50)
        double ex, ey;      // the opposite corner after the adjustment
    };
    const std::vector<Row> table = {
        {40, 5, 140, 70},   {40, -5, 140, 30},  {-40, 5, 60, 70},  {-40, -5, 60, 30},   // wide
        {10, 20, 140, 70},  {10, -20, 140, 30}, {-10, 20, 60, 70}, {-10, -20, 60, 30},  // tall
    };
    for (const Row& row : table) {
        vp->SetDrawingArea(kW, kW, kH, 0, 0);
        ZoomInAction zoom(vp);
        Drag(zoom, 100, 50, 100 + row.dx, 50 + row.dy);
        double x1, y1, x2, y2;
        zoom.GetCorners(x1, y1, x2, y2);
        EXPECT_DOUBLE_EQ(x2, row.ex) << row.dx << "," << row.dy;
        EXPECT_DOUBLE_EQ(y2, row.ey) << row.dx << "," << row.dy;
        // The zoomed area holds the whole dragged window.
        const Area a = AreaOf(*vp);
        EXPECT_DOUBLE_EQ(a.worldWidth, 40);
        EXPECT_DOUBLE_EQ(a.left, std::min(100.0, row.ex));
        EXPECT_DOUBLE_EQ(a.bottom, std::min(50.0, row.ey));
    }
}

TEST_F(Zoom, ASecondClickOnAnAxisOfTheFirstCornerKeepsTheWindowOpen)
{
    ZoomOutAction zoom(vp);
    double x = 20, y = 10;
    zoom.LButtonDown(x, y);
    EXPECT_EQ(zoom.GetState(), 1);
    EXPECT_EQ(Prompt(zoom), 11814);

    // No window yet (the mouse never left the corner's axes): the viewport stays as it was.
    double sameX = 20, otherY = 60;
    zoom.MovePoint(sameX, otherY);
    zoom.LButtonDown(sameX, otherY);
    EXPECT_EQ(zoom.GetState(), 1);
    EXPECT_EQ(Prompt(zoom), 11814);
    Area a = AreaOf(*vp);
    EXPECT_DOUBLE_EQ(a.worldWidth, kW);
    EXPECT_DOUBLE_EQ(a.left, 0);
    EXPECT_DOUBLE_EQ(a.bottom, 0);
    double nan = std::numeric_limits<double>::quiet_NaN();
    double yAxis = 10;
    zoom.LButtonDown(nan, yAxis);
    EXPECT_DOUBLE_EQ(AreaOf(*vp).worldWidth, kW);

    // With a window held, such a click applies it and the window stays open.
    double mx = 70, my = 35;
    zoom.MovePoint(mx, my);
    double otherX = 150, sameY = 10;
    zoom.LButtonDown(otherX, sameY);
    EXPECT_EQ(zoom.GetState(), 1);
    EXPECT_EQ(Prompt(zoom), 11814);
    a = AreaOf(*vp);
    EXPECT_DOUBLE_EQ(a.worldWidth, 800);
}

TEST_F(Zoom, AnyKeyInAnyStateHandsOverToTheIdleAction)
{
    for (int state = 0; state < 3; ++state) {
        vp->SetDrawingArea(kW, kW, kH, 0, 0);
        ZoomInAction zoom(vp);
        if (state >= 1) {
            double x = 20, y = 10;
            zoom.LButtonDown(x, y);
        }
        if (state == 2) {
            double x = 70, y = 35;
            zoom.LButtonDown(x, y);
        }
        ASSERT_EQ(zoom.GetState(), state);
        double rx = 1, ry = 1;
        EXPECT_EQ(zoom.RButtonUp(rx, ry), 1); // the right button does nothing
        EXPECT_FALSE(zoom.GetNextAction());
        EXPECT_EQ(zoom.OnKeyDown(state == 0 ? 27 : 65, 1, 0), 1);
        auto next = zoom.GetNextAction();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->GetActionType(), DummyAction::kActionType);
        // The idle action draws its cursor on the same viewport.
        vp->SetLastMousePos(50, 50);
        EXPECT_EQ(Lines(CaptureFeedback([&] { next->DrawBeforeFinish(); })).size(), 7u);
    }
}

TEST_F(Zoom, TheOpenWindowIsDrawnRedAtWidthOneAndTheStateIsPutBack)
{
    ZoomInAction zoom(vp);
    vp->SetLastMousePos(150.5, kH - 80.5); // the cross-hair through world (150.5, 80.5)
    ASSERT_TRUE(vp->SetLineWidth(3));
    ASSERT_TRUE(vp->SetDrawColor(RGB(0, 255, 0)));

    EXPECT_EQ(zoom.DrawBeforeFinish(), 0); // state 0: the cursor only
    double x = 20.5, y = 10.5;
    zoom.LButtonDown(x, y);
    double mx = 70.5, my = 35.5;
    zoom.MovePoint(mx, my);

    const auto lines = Lines(CaptureFeedback([&] { EXPECT_EQ(zoom.DrawBeforeFinish(), 1); }));
    ASSERT_EQ(lines.size(), 6u); // two of the cross-hair, four of the window
    const std::vector<std::pair<double, double>> corners = {{20.5, 10.5}, {70.5, 10.5}, {70.5, 35.5}, {20.5, 35.5}};
    // Feedback reports window coordinates as floats.
    auto near = [](std::pair<double, double> a, std::pair<double, double> b) {
        return std::fabs(a.first - b.first) < 1e-3 && std::fabs(a.second - b.second) < 1e-3;
    };
    for (size_t i = 0; i < 4; ++i) {
        const auto& line = lines[2 + i];
        EXPECT_TRUE(near(line.vertices[0], corners[i])) << i;
        EXPECT_TRUE(near(line.vertices[1], corners[(i + 1) % 4])) << i;
    }
    EXPECT_EQ(vp->GetLineWidth(), 3);
    COLORREF color = 0;
    ASSERT_TRUE(vp->GetDrawColor(color));
    EXPECT_EQ(color, RGB(0, 255, 0));

    // On the picture: the window one pixel wide in red, the cross-hair one pixel wide in the
    // colour that was current.
    vp->ClearScreen();
    zoom.DrawBeforeFinish();
    const PixelImage image = PixelImage::Read(kW, kH);
    const COLORREF red = 255;
    EXPECT_EQ(image.At(45, 10), red);
    EXPECT_NE(image.At(45, 11), red);
    EXPECT_NE(image.At(45, 9), red);
    EXPECT_EQ(image.At(20, 20), red);
    EXPECT_NE(image.At(21, 20), red);
    EXPECT_EQ(image.At(150, 50), RGB(0, 255, 0));
    EXPECT_NE(image.At(151, 50), RGB(0, 255, 0));
    EXPECT_EQ(image.At(100, 80), RGB(0, 255, 0));
    EXPECT_NE(image.At(100, 81), RGB(0, 255, 0));

    // After the zoom (state 2) only the cursor is drawn.
    zoom.LButtonDown(mx, my);
    ASSERT_EQ(zoom.GetState(), 2);
    EXPECT_EQ(Lines(CaptureFeedback([&] { EXPECT_EQ(zoom.DrawBeforeFinish(), 0); })).size(), 2u);
}

TEST_F(Zoom, TheDefaultCursorIsASevenLineOutlineAtWidthOne)
{
    DummyAction idle(vp);
    vp->SetLastMousePos(100, 50);
    ASSERT_TRUE(vp->SetLineWidth(4));
    const auto lines = Lines(CaptureFeedback([&] { EXPECT_EQ(idle.DrawBeforeFinish(), 1); }));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_DOUBLE_EQ(lines.front().vertices[0].first, 100); // the tip at the mouse
    EXPECT_DOUBLE_EQ(lines.front().vertices[0].second, 50);
    for (size_t i = 0; i < lines.size(); ++i) // closed: each line starts where the last ended
        EXPECT_EQ(lines[i].vertices[0], lines[(i + lines.size() - 1) % lines.size()].vertices[1]);
    EXPECT_EQ(vp->GetLineWidth(), 4);
}

TEST_F(Zoom, TheScaleStaysWithinTheViewportsLimits)
{
    // A tiny window asks for a scale below the viewport's minimum; it is clamped.
    ZoomInAction zoom(vp);
    Drag(zoom, 10, 10, 10 + 1e-6, 10 + 5e-7);
    EXPECT_DOUBLE_EQ(vp->Mapping().Scale(), vp->Mapping().MinScale());
}

} // namespace
} // namespace Quorvant
