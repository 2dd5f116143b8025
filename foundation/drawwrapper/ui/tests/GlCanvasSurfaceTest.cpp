// A GlViewPort on a shown wxGLCanvas (GLX under Xvfb), and beside it an off-screen one.
#include "drawwrapper/EglSurface.h"
#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/ui/GlCanvasSurface.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/utils.h>

#include <GL/gl.h>

#include <chrono>
#include <thread>
#include <vector>

namespace Quorvant {
namespace {

// Counts the pixels that are exactly (255, 0, 0) in the back buffer of whichever GL context is
// current, so the right viewport must be bound before the call. Alpha is ignored, and a blended or
// dimmed red does not count.
int RedPixels(int w, int h)
{
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding, which matches the w * h * 4 bytes reserved above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    int n = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
        n += (rgba[i] == 255 && rgba[i + 1] == 0 && rgba[i + 2] == 0) ? 1 : 0;
    return n;
}

TEST(GlCanvasSurface, DrawsOnAShownCanvas)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxDefaultPosition, wxSize(240, 200));
    auto* canvas = new wxGLCanvas(frame, GlCanvasSurface::DisplayAttributes(), wxID_ANY,
                                  wxDefaultPosition, wxSize(200, 160));
    frame->Show();
    // The canvas can carry a context only once it is realised on screen.
    for (int i = 0; i < 200 && !canvas->IsShownOnScreen(); ++i) {
        // The window is shown by events that this thread must process itself. The loop gives up
        // after 200 rounds of 10 ms, about two seconds, and the assertion below then ends the
        // test.
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(canvas->IsShownOnScreen());

    {
        // The inner scope ends the viewports while the canvas still exists; the next test covers
        // the opposite order.
        GlViewPort vp;
        ASSERT_TRUE(vp.InitEnv(boost::make_shared<GlCanvasSurface>(canvas), 1e-5, 10000));
        EXPECT_EQ(vp.GetWnd(), canvas);
        int w = 0, h = 0;
        canvas->GetClientSize(&w, &h);
        ASSERT_GT(w, 20);
        ASSERT_TRUE(vp.SetDrawingArea(w, w, h, 0, 0));
        ASSERT_TRUE(vp.SetBackgroundColor(RGB(0, 0, 0)));

        // An off-screen viewport of the other window-system library, beside it.
        GlViewPort offscreen;
        ASSERT_TRUE(offscreen.InitEnv(boost::make_shared<EglSurface>(16, 16), 1e-5, 10000));
        // The two viewports are used in turn: blue is set on the off-screen one after this one was
        // bound, and the line drawn below must still come out red.
        ASSERT_TRUE(vp.BindRendContext());
        ASSERT_TRUE(offscreen.SetDrawColor(RGB(0, 0, 255)));

        ASSERT_TRUE(vp.SetDrawColor(RGB(255, 0, 0)));
        ASSERT_TRUE(vp.ClearScreen());
        // With one unit to a pixel, the line runs from the centre of column 0 to the centre of
        // column 20. GL leaves out the end pixel, so columns 0 to 19 are lit, which makes 20. The
        // earlier check that w exceeds 20 keeps the line unclipped.
        vp.DrawLinePoint2D(0.5, 10.5, 20.5, 10.5);
        glFinish();
        // Read before the swap, since the back buffer's contents are undefined after it.
        EXPECT_EQ(RedPixels(w, h), 20);
        EXPECT_TRUE(vp.SwapBuffers());

        double x = -1, y = -1;
        // Mouse rows count from the top while the viewport's y grows upwards, so row h - 7 must
        // come back as y = 7.
        vp.SetLastMousePos(5, h - 7);
        vp.GetCursorPos(x, y);
        EXPECT_DOUBLE_EQ(x, 5);
        EXPECT_DOUBLE_EQ(y, 7);
    }
    frame->Destroy();
    wxYield();
}

TEST(GlCanvasSurface, ACanvasDestroyedFirstTakesTheContextWithIt)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxDefaultPosition, wxSize(120, 100));
    auto* canvas = new wxGLCanvas(frame, GlCanvasSurface::DisplayAttributes());
    frame->Show();
    for (int i = 0; i < 200 && !canvas->IsShownOnScreen(); ++i) {
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    GlViewPort vp;
    ASSERT_TRUE(vp.InitEnv(boost::make_shared<GlCanvasSurface>(canvas), 1e-5, 10000));
    // Deleting the canvas also takes it out of its frame's children, so destroying the frame later
    // does not delete it twice. The viewport lives on and must answer false instead of using the
    // dead window.
    delete canvas;
    EXPECT_FALSE(vp.BindRendContext());
    EXPECT_FALSE(vp.SwapBuffers());
    vp.ReleaseResource();
    frame->Destroy();
    wxYield();
}

} // namespace
} // namespace Quorvant
