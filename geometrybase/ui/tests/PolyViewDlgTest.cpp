// The inspection picture painted into a memory bitmap, and the dialog on screen.
#include "geometrybase/ui/PolyViewDlg.h"
#include "geometrybase/ui/PolyViewPainter.h"

#include "UiTestUtil.h"
#include "drawwrapper/ui/tests/ScreenPicture.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Polygon2D.h"
#include "geometrybase/Rect2D.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <cmath>

namespace Quorvant {
namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kMagenta = RGB(200, 0, 200);

wxImage PaintToBitmap(PolyViewModel const& model)
{
    wxBitmap bitmap(PolyViewModel::kClientWidth, PolyViewModel::kClientHeight, 24);
    {
        wxMemoryDC dc(bitmap);
        PolyViewPainter::Paint(dc, model);
    }
    return bitmap.ConvertToImage();
}

bool Is(wxImage const& image, int x, int y, COLORREF c)
{
    return image.GetRed(x, y) == GetRValue(c) && image.GetGreen(x, y) == GetGValue(c) &&
           image.GetBlue(x, y) == GetBValue(c);
}

int Distance(wxImage const& image, int x, int y, COLORREF c)
{
    return std::abs(image.GetRed(x, y) - GetRValue(c)) + std::abs(image.GetGreen(x, y) - GetGValue(c)) +
           std::abs(image.GetBlue(x, y) - GetBValue(c));
}

// Whether a pixel within r pixels of (x, y) shows the colour: lines are drawn smoothed, so
// a pixel counts when it is nearer to the colour than to the background.
bool Near(wxImage const& image, int x, int y, COLORREF c, int r = 1)
{
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (Distance(image, x + dx, y + dy, c) < Distance(image, x + dx, y + dy, PolyViewModel::kBackground))
                return true;
    return false;
}

wxPoint Px(PolyViewModel const& m, Point2D const& p)
{
    wxPoint q;
    m.TransformPoint(p.X(), p.Y(), q.x, q.y);
    return q;
}

PolyViewModel Scene()
{
    PolyViewModel m("scene", 1);
    m.AddRectangle(boost::make_shared<Rect2D>(0, 100, 0, 100), RGB(0, 0, 0));
    m.AddLine(boost::make_shared<Line2D>(Point2D(10, 10), Point2D(90, 50)), kBlue, -1);
    m.AddArc(boost::make_shared<Arc2D>(Point2D(50, 50), 30, 0.3, 2.0), kGreen);
    m.AddArc(boost::make_shared<Arc2D>(Point2D(50, 50), 20, 1.0, -2.5), kMagenta);
    auto triangle = boost::make_shared<Polygon2D>();
    for (auto [x, y] : {std::pair{20.0, 70.0}, {40.0, 70.0}, {30.0, 90.0}})
        triangle->push_back(Point2D(x, y));
    m.AddPolygon(triangle, RGB(255, 128, 0));
    m.AddPoint(boost::make_shared<Point2D>(80, 85), RGB(255, 0, 0));
    return m;
}

TEST(PolyViewPainter, FramesAxesArrowHeadsAndArcsLandOnTheirPixels)
{
    const PolyViewModel m = Scene();
    const wxImage image = PaintToBitmap(m);
    Testing::KeepScreenshot(image, "PolyViewPainter");

    for (int y : {50, 300, 700})
        EXPECT_TRUE(Is(image, 6, y, PolyViewModel::kFrameColor)) << y;
    EXPECT_TRUE(Is(image, 4, 400, PolyViewModel::kFrameColor)) << "the second frame";
    EXPECT_TRUE(Is(image, 450, 30, PolyViewModel::kBackground));

    // The axes: world y = 0 is the picture's bottom row, drawn white beyond the rectangle.
    const wxPoint origin = Px(m, Point2D(0, 0));
    EXPECT_TRUE(Is(image, origin.x - 3, origin.y, RGB(255, 255, 255)));

    // The arrow head: 12 pixels back from the end, 3 to each side.
    const wxPoint s = Px(m, Point2D(10, 10));
    const wxPoint e = Px(m, Point2D(90, 50));
    const double dx = e.x - s.x, dy = e.y - s.y, l = std::hypot(dx, dy);
    const double bx = e.x - dx * 12 / l, by = e.y - dy * 12 / l;
    for (int side : {1, -1}) {
        const int wx = static_cast<int>(bx + side * (-3 * dy / l));
        const int wy = static_cast<int>(by + side * (3 * dx / l));
        EXPECT_TRUE(Near(image, wx, wy, kBlue)) << "wing " << side;
    }

    // Each arc passes through the pixel of its middle point: a swapped start and end, or a
    // wrong sign, would draw the other part of the circle.
    for (auto const& item : m.Arcs()) {
        const wxPoint mid = Px(m, item.geom->GetMiddlePoint());
        EXPECT_TRUE(Near(image, mid.x, mid.y, item.color)) << "arc of sweep " << item.geom->GetSweepAngle();
        // The point opposite the middle is not on the arc.
        const Point2D c = item.geom->GetCenterPoint();
        const Point2D opposite(2 * c.X() - item.geom->GetMiddlePoint().X(), 2 * c.Y() - item.geom->GetMiddlePoint().Y());
        const wxPoint o = Px(m, opposite);
        EXPECT_FALSE(Near(image, o.x, o.y, item.color, 0));
    }
}

TEST(PolyViewPainter, AZoomRectangleIsDrawnWhileDragged)
{
    PolyViewModel m = Scene();
    m.LeftDown(100, 100);
    m.MouseMove(300, 250);
    const wxImage image = PaintToBitmap(m);
    EXPECT_TRUE(Is(image, 200, 100, RGB(0, 0, 0)));
    EXPECT_TRUE(Is(image, 300, 200, RGB(0, 0, 0)));
    EXPECT_FALSE(Is(image, 200, 200, RGB(0, 0, 0))) << "an outline";
}

TEST(PolyViewPainter, DegenerateScenesPaintWithoutFault)
{
    PolyViewModel empty("empty", 1);
    PaintToBitmap(empty);
    PolyViewModel point("point", 0);
    point.AddPoint(boost::make_shared<Point2D>(1, 1), kBlue);
    point.AddLine(boost::make_shared<Line2D>(Point2D(1, 1), Point2D(1, 1)), kBlue, 2);
    point.AddPolygon(boost::make_shared<Polygon2D>(), kBlue);
    const wxImage image = PaintToBitmap(point);
    EXPECT_TRUE(Near(image, 460, 460, kBlue)) << "the point in the middle";
}

TEST(PolyViewDlg, OpensWithItsCaptionAndClientSize)
{
    auto* dlg = new PolyViewDlg(Scene(), nullptr);
    dlg->Show();
    ASSERT_TRUE(Testing::PumpUntil([&] { return dlg->IsShownOnScreen(); }));
    EXPECT_EQ(dlg->GetTitle(), "Polygon View:  scene");
    EXPECT_EQ(dlg->GetClientSize(), wxSize(920, 920));
    EXPECT_FALSE(dlg->IsModal());

    dlg->AddPolygon(boost::make_shared<Polygon2D>(), kBlue);
    EXPECT_EQ(dlg->GetTitle(), "Polygon View:  scene--polygon size error!");
    dlg->Refresh();
    dlg->Update();
    Testing::PumpFor(300);
    Testing::KeepScreenshot(Testing::ScreenPicture(dlg), "PolyViewDlg");

    // Right click after a drag zoom restores the home region, through the window's events.
    const PolyViewRegion home = dlg->Model().Home();
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(wxPoint(100, 100));
    dlg->GetEventHandler()->ProcessEvent(down);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(wxPoint(400, 400));
    dlg->GetEventHandler()->ProcessEvent(up);
    EXPECT_NE(dlg->Model().Shown(), home);
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    dlg->GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(dlg->Model().Shown(), home);

    dlg->Close();
    Testing::PumpFor(100);
}

} // namespace
} // namespace Quorvant
