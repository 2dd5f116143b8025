// GplusViewPort in window mode on a shown wx window, and targets over wx device contexts.
#include "drawwrapper/GplusViewPort.h"
#include "drawwrapper/ui/DcTarget.h"
#include "drawwrapper/ui/WindowPicture.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <chrono>
#include <memory>
#include <thread>

namespace Quorvant {
namespace {

// Returns the frame and hands out its panel by reference. The frame owns the panel, so callers
// destroy only the frame. The wait ends after about two seconds even if the panel is still not
// shown, so a test that depends on that has to check it.
wxFrame* ShownFrame(wxPanel*& panel)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "picture", wxDefaultPosition, wxSize(240, 200));
    panel = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(200, 160));
    frame->Show();
    for (int i = 0; i < 200 && !panel->IsShownOnScreen(); ++i) {
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return frame;
}

// The picture's top-left corner painted into a memory DC of the given size.
wxImage Painted(const WindowPicture& window, int w, int h)
{
    wxBitmap bitmap(w, h, 24);
    {
        // The DC lives in its own scope so that the bitmap is no longer selected into it when it
        // is converted to an image.
        wxMemoryDC dc(bitmap);
        // Blue marks what PaintOn leaves alone, as the tests draw only in red and black.
        dc.SetBackground(*wxBLUE_BRUSH);
        dc.Clear();
        EXPECT_TRUE(window.PaintOn(dc));
    }
    return bitmap.ConvertToImage();
}

// Counts exact colour matches, so a pixel changed by smoothing or scaling would be missing from
// the sum.
int Count(const wxImage& image, unsigned char r, unsigned char g, unsigned char b)
{
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            n += image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b;
    return n;
}

TEST(WindowPicture, AViewPortOnAWindowDrawsItsClientArea)
{
    wxPanel* panel = nullptr;
    wxFrame* frame = ShownFrame(panel);
    ASSERT_TRUE(panel->IsShownOnScreen());
    int w = 0, h = 0;
    panel->GetClientSize(&w, &h);
    ASSERT_GT(w, 20);
    {
        GplusViewPort vp;
        ASSERT_EQ(vp.Initialize(panel), 1);
        EXPECT_EQ(vp.Initialize(panel), 0); // once only
        EXPECT_EQ(vp.GetMemDC()->Width(), w);
        EXPECT_EQ(vp.GetMemDC()->Height(), h);
        // World width equals pixel width, so one unit is one pixel, with y growing upwards from
        // the bottom edge.
        vp.SetViewPort(w, w, h, 0, 0);
        vp.SetBackGroundColor(RGB(0, 0, 0));
        vp.SetDrawColor(RGB(255, 0, 0));
        ASSERT_EQ(vp.ClearScreen(), 1);
        // In a client area 160 high, y is 149.5, which lies 10.5 below the top edge: the middle of
        // row 10.
        ASSERT_EQ(vp.DrawLinePoint2D(0, h - 10.5, 30, h - 10.5), 1); // row 10
        EXPECT_EQ(vp.SwapBuffers(), 1); // repaints the window through its paint handler
        wxYield();
    }
    // The cast selects the overload that takes a window, and a null one must be refused with 0.
    EXPECT_EQ(GplusViewPort().Initialize(static_cast<wxWindow*>(nullptr)), 0);
    frame->Destroy();
    wxYield();
}

TEST(WindowPicture, PaintsTheLastPicturePresented)
{
    wxPanel* panel = nullptr;
    wxFrame* frame = ShownFrame(panel);
    // The test keeps its own share of the picture, so it can still be asked after the viewport and
    // the panel are gone.
    auto window = std::make_shared<WindowPicture>(panel);
    {
        GplusViewPort vp;
        ASSERT_EQ(vp.Initialize(window), 1);
        int w = 0, h = 0;
        ASSERT_TRUE(window->GetClientSize(w, h));
        vp.SetViewPort(w, w, h, 0, 0);
        vp.SetBackGroundColor(RGB(0, 0, 0));
        vp.SetDrawColor(RGB(255, 0, 0));
        ASSERT_EQ(vp.ClearScreen(), 1);
        ASSERT_EQ(vp.DrawLinePoint2D(0, h - 10.5, 30, h - 10.5), 1);
        ASSERT_EQ(vp.SwapBuffers(), 1);
        // Drawing after the swap does not reach the window until the next swap.
        ASSERT_EQ(vp.DrawLinePoint2D(0, h - 20.5, 30, h - 20.5), 1);

        // The bitmap is ten columns wider than the client area, which leaves a strip where
        // painting too far would show.
        const wxImage painted = Painted(*window, w + 10, h);
        // Only the first line, columns 0 to 29, may appear. Had the second one leaked through
        // before a swap, the count would be 60.
        EXPECT_EQ(Count(painted, 255, 0, 0), 30);
        EXPECT_EQ(painted.GetRed(5, 10), 255);
        // The three counts cover the whole bitmap. For a 200 by 160 client area they are 30 red,
        // 31970 black and 1600 blue, together 210 * 160 = 33600.
        EXPECT_EQ(Count(painted, 0, 0, 0), w * h - 30);
        EXPECT_EQ(Count(painted, 0, 0, 255), 10 * h); // beyond the client width: untouched
    }
    // The window goes first: the viewport's window then refuses work.
    frame->Destroy();
    // Lets the pending destruction of the frame and its panel run; until then the picture could
    // still see a live window.
    wxYield();
    int w = 0, h = 0;
    EXPECT_FALSE(window->GetClientSize(w, h));
    EXPECT_EQ(window->GetWindow(), nullptr);
}

TEST(WindowPicture, AMemoryDcIsATarget)
{
    wxBitmap bitmap(50, 40, 24);
    wxMemoryDC dc(bitmap);
    const DrawTarget target = DcTarget(dc);
    ASSERT_TRUE(target.IsOk());
    GplusViewPort vp;
    ASSERT_EQ(vp.Initialize(target, 50, 40, 1), 1);
    vp.SetViewPort(50, 50, 40, 0, 0);
    vp.SetBackGroundColor(RGB(0, 128, 0));
    ASSERT_EQ(vp.ClearScreen(), 1);
    ASSERT_EQ(vp.SwapBuffers(), 1);
    // The bitmap is released from the DC before its pixels are read. All 2000 of them must have
    // the background colour, which shows that the swap reached the bitmap.
    dc.SelectObject(wxNullBitmap);
    EXPECT_EQ(Count(bitmap.ConvertToImage(), 0, 128, 0), 50 * 40);
    EXPECT_FALSE(DcTarget(wxMemoryDC()).IsOk()); // no bitmap selected
}

} // namespace
} // namespace Quorvant
