// Drawing state, binding and lifecycle of GlViewPort, on off-screen contexts.
#include "drawwrapper/EglSurface.h"
#include "drawwrapper/GlCurrent.h"
#include "drawwrapper/tests/support/OffscreenGl.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace Quorvant {
namespace {

using Testing::MakeOffscreenViewPort;
using Testing::PixelImage;

// Both are even, so the quarters of PaintQuarters meet on pixel borders, at 32 and 24.
constexpr int kW = 64;
constexpr int kH = 48;

// A drawable that never carries a context.
class RefusingSurface : public GlSurface {
public:
    // Makes InitEnv fail at the point where it needs a context.
    bool CreateContext() override { return false; }
    void DestroyContext() override {}
    bool HasContext() const override { return false; }
    bool Swap() override { return false; }
    void GetClientSize(int& w, int& h) const override { w = h = 10; }
    int Api() const override { return 99; }

protected:
    bool MakeCurrentNative() override { return false; }
    bool IsCurrentNative() const override { return false; }
    void DoneCurrentNative() override {}
};

// A coloured picture to draw over: quarters in four colours.
void PaintQuarters(GlViewPort& vp)
{
    const COLORREF colors[] = {RGB(200, 30, 40), RGB(10, 180, 90), RGB(20, 40, 220), RGB(250, 250, 0)};
    for (int i = 0; i < 4; ++i) {
        vp.SetDrawColor(colors[i]);
        const double x = (i % 2) * kW / 2.0;
        // The integer division comes first and gives the row, 0 or 1: i = 3 starts at (32, 24).
        const double y = (i / 2) * kH / 2.0;
        // This goes straight to GL and so into whichever context is current; vp only supplies the
        // colour. The caller must have vp's context bound.
        glRectd(x, y, x + kW / 2.0, y + kH / 2.0);
    }
}

TEST(GlViewPortOffscreen, DrawsThroughACompatibilityContext)
{
    auto vp = MakeOffscreenViewPort(kW, kH);
    ASSERT_TRUE(vp);
    EXPECT_EQ(vp->GetWnd(), nullptr);
    vp->SetDrawColor(RGB(255, 0, 0));
    // GL leaves out a line's last pixel, so 0.5 to 40.5 lights columns 0 to 39, which is 40
    // pixels.
    vp->DrawLinePoint2D(0.5, 10.5, 40.5, 10.5);
    ASSERT_TRUE(vp->SwapBuffers());
    const PixelImage image = PixelImage::Read(kW, kH);
    // At counts rows from the bottom, as the world does here; AtWindow counts them from the top.
    EXPECT_EQ(image.At(0, 10), RGB(255, 0, 0));
    EXPECT_EQ(image.At(39, 10), RGB(255, 0, 0));
    EXPECT_EQ(image.At(39, 11), RGB(0, 0, 0));
    EXPECT_EQ(image.Count(RGB(255, 0, 0)), 40);
}

TEST(GlViewPortOffscreen, ColourRoundTripsEveryChannel)
{
    auto vp = MakeOffscreenViewPort(kW, kH);
    ASSERT_TRUE(vp);
    for (int v : {0, 1, 128, 254, 255}) {
        const auto b = static_cast<uint8_t>(v);
        for (COLORREF c : {RGB(b, 7, 9), RGB(7, b, 9), RGB(7, 9, b)}) {
            ASSERT_TRUE(vp->SetDrawColor(c));
            // RGB() leaves the top byte 0, so this start value cannot pass for a colour that was
            // read.
            COLORREF back = 0xFFFFFFFF;
            ASSERT_TRUE(vp->GetDrawColor(back));
            EXPECT_EQ(back, c) << v;
        }
    }
}

TEST(GlViewPortOffscreen, StateOperationsBindTheirOwnContextAndRestoreTheCurrent)
{
    auto a = MakeOffscreenViewPort(kW, kH);
    auto b = MakeOffscreenViewPort(kW, kH);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->BindRendContext());
    // Remembers a's surface: the calls on b below have to bind b's context for their own work and
    // then put this one back.
    GlSurface* current = GlCurrent::Get();
    ASSERT_TRUE(a->SetDrawColor(RGB(0, 0, 255)));

    ASSERT_TRUE(b->SetDrawColor(RGB(255, 0, 0)));
    EXPECT_EQ(GlCurrent::Get(), current); // a stays current ...
    a->DrawLinePoint2D(0.5, 5.5, 20.5, 5.5);
    EXPECT_EQ(PixelImage::Read(kW, kH).Count(RGB(0, 0, 255)), 20); // ... with its own colour

    COLORREF c = 0;
    ASSERT_TRUE(b->GetDrawColor(c));
    EXPECT_EQ(c, RGB(255, 0, 0));
    // PixelImage::Read takes no viewport and reads the current context, so b must be bound before
    // its picture can be examined.
    ASSERT_TRUE(b->BindRendContext());
    EXPECT_EQ(PixelImage::Read(kW, kH).Count(RGB(0, 0, 255)), 0); // b's picture is untouched
    b->DrawLinePoint2D(0.5, 5.5, 20.5, 5.5);
    EXPECT_EQ(PixelImage::Read(kW, kH).Count(RGB(255, 0, 0)), 20);
}

TEST(GlViewPortOffscreen, AnEarlierErrorDoesNotFailTheNextCall)
{
    auto vp = MakeOffscreenViewPort(kW, kH);
    ASSERT_TRUE(vp);
    glLineWidth(-1); // raises GL_INVALID_VALUE, left pending
    // GL keeps an error flag until it is read, so the setter must discard old errors before its
    // own call to judge only that call.
    EXPECT_TRUE(vp->SetDrawColor(RGB(1, 2, 3)));
    EXPECT_FALSE(vp->SetLineWidth(-2)); // an error of its own fails it ...
    EXPECT_TRUE(vp->SetLineWidth(2));   // ... and only it
    EXPECT_EQ(vp->GetLineWidth(), 2);
}

TEST(GlViewPortOffscreen, StippleRunsFromTheLeastSignificantBit)
{
    auto vp = MakeOffscreenViewPort(kW, kH);
    ASSERT_TRUE(vp);
    struct Case {
        int factor;
        int run;
    };
    for (const Case c : {Case{1, 2}, Case{2, 4}}) {
        // Without clearing, the pixels lit with factor 1 would still show in the factor 2 picture.
        vp->ClearScreen();
        ASSERT_TRUE(vp->SetLineStipple(true, c.factor, 0xCCCC));
        vp->DrawLinePoint2D(0.5, 10.5, 48.5, 10.5);
        const PixelImage image = PixelImage::Read(kW, kH);
        for (int x = 0; x < 48; ++x) {
            // Read from the lowest bit, 0xCCCC is 0, 0, 1, 1 repeated. With factor 1, x = 5 is in
            // run 2 and dark, and x = 6 in run 3 and lit; factor 2 doubles each run to 4 pixels.
            // GplusViewPort reads the same pattern from the top bit and starts lit.
            const bool lit = (x / c.run) % 2 == 1; // the first run unlit
            EXPECT_EQ(image.At(x, 10) != RGB(0, 0, 0), lit) << "factor " << c.factor << " x " << x;
        }
    }
}

TEST(GlViewPortOffscreen, StippleOffKeepsFactorAndPatternAndTheCallersVariables)
{
    auto vp = MakeOffscreenViewPort(kW, kH);
    ASSERT_TRUE(vp);
    ASSERT_TRUE(vp->SetLineStipple(true, 3, 0xF0F0));
    bool on = false;
    int factor = 0;
    unsigned short pattern = 0;
    ASSERT_TRUE(vp->GetLineStipple(on, factor, pattern));
    EXPECT_TRUE(on);
    EXPECT_EQ(factor, 3);
    EXPECT_EQ(pattern, 0xF0F0);

    // Switching off ignores the other two arguments: GL still holds 3 and 0xF0F0 afterwards, not 1
    // and 0xFFFF.
    ASSERT_TRUE(vp->SetLineStipple(false, 1, 0xFFFF));
    GLint repeat = 0;
    GLint bits = 0;
    glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &repeat);
    glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &bits);
    EXPECT_EQ(repeat, 3);
    EXPECT_EQ(bits & 0xFFFF, 0xF0F0);

    // A drawer saves the state, sets its own and puts the saved one back.
    on = true;
    // Marker values: while stippling is off, GetLineStipple writes only the flag and leaves these
    // two as they were.
    factor = 7;
    pattern = 0x1234;
    ASSERT_TRUE(vp->GetLineStipple(on, factor, pattern));
    EXPECT_FALSE(on);
    EXPECT_EQ(factor, 7);
    EXPECT_EQ(pattern, 0x1234);
    // Putting the saved state back works although factor and pattern were never filled in, because
    // they are not used when the flag is false.
    ASSERT_TRUE(vp->SetLineStipple(on, factor, pattern));
    EXPECT_EQ(glIsEnabled(GL_LINE_STIPPLE), GL_FALSE);
}

TEST(GlViewPortOffscreen, RasterOperationModes)
{
    auto vp = MakeOffscreenViewPort(kW, kH);
    ASSERT_TRUE(vp);
    struct Case {
        int set;
        // The cases run in order on one viewport, so each starts from the mode before it. Setting
        // a mode twice is allowed, and the unknown value 7 gives mode 2 even though mode 0 was in
        // force.
        int got;
    } cases[] = {{1, 1}, {1, 1}, {2, 2}, {0, 0}, {0, 0}, {7, 2}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        EXPECT_TRUE(vp->SetROP(static_cast<tagRopMode>(c.set))) << c.set;
        tagRopMode mode = ROP_XOR;
        ASSERT_TRUE(vp->GetROP(mode));
        EXPECT_EQ(mode, c.got) << c.set;
    }
    // An operation the viewport never sets reads as 0.
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_AND);
    // Starts as something other than the expected answer, so GetROP must really write ROP_NORMAL.
    tagRopMode mode = ROP_XOR;
    ASSERT_TRUE(vp->GetROP(mode));
    EXPECT_EQ(mode, ROP_NORMAL);
}

TEST(GlViewPortOffscreen, ExclusiveOrSelectionDrawnTwiceRestoresThePicture)
{
    auto vp = MakeOffscreenViewPort(kW, kH);
    ASSERT_TRUE(vp);
    PaintQuarters(*vp);
    const PixelImage before = PixelImage::Read(kW, kH);

    // Exclusive-or with white inverts every colour bit (200 becomes 55), and a second pass inverts
    // it back.
    ASSERT_TRUE(vp->SetDrawColor(RGB(255, 255, 255)));
    // The dashes must fall on the same pixels in both passes, or the second one would leave marks
    // instead of erasing them.
    ASSERT_TRUE(vp->SetLineStipple(true, 2, 0xCCCC));
    ASSERT_TRUE(vp->SetROP(ROP_XOR));
    ASSERT_TRUE(vp->SetLineWidth(1));
    auto select = [&] {
        vp->DrawLinePoint2D(0.5, 0.5, kW - 0.5, kH - 0.5);
        vp->DrawRect(4.5, 4.5, kW - 4.5, kH - 4.5);
    };
    select();
    const PixelImage selected = PixelImage::Read(kW, kH);
    EXPECT_NE(selected, before);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Only changed pixels are checked. Gaps between dashes keep their colour, and so does
            // a pixel covered by both the diagonal and the rectangle, since it is inverted twice.
            if (selected.At(x, y) != before.At(x, y)) {
                ASSERT_EQ(selected.At(x, y), before.At(x, y) ^ RGB(255, 255, 255)) << x << ", " << y;
            }
        }
    select();
    EXPECT_EQ(PixelImage::Read(kW, kH), before);
}

TEST(GlViewPortOffscreen, CopyModeDrawsLikePlainDrawing)
{
    auto vp = MakeOffscreenViewPort(kW, kH);
    ASSERT_TRUE(vp);
    auto draw = [&](tagRopMode mode) {
        vp->ClearScreen();
        PaintQuarters(*vp);
        vp->SetROP(mode);
        vp->SetDrawColor(RGB(90, 60, 30));
        vp->DrawCircle2D(32, 24, 15.5);
        vp->DrawLinePoint2D(0.5, 20.5, 60.5, 20.5);
        // Back to normal so that the next run's clearing and quarters are drawn plainly. The order
        // in which the two runs below are evaluated is not fixed, so neither may depend on the
        // other.
        vp->SetROP(ROP_NORMAL);
        return PixelImage::Read(kW, kH);
    };
    EXPECT_EQ(draw(ROP_COPY), draw(ROP_NORMAL));
}

TEST(GlViewPortOffscreen, LifecycleReleasesWhatExists)
{
    {
        GlViewPort vp; // never initialised
        EXPECT_FALSE(vp.BindRendContext());
        EXPECT_FALSE(vp.SetDrawColor(RGB(1, 1, 1)));
        EXPECT_FALSE(vp.SetDrawingArea(10, 10, 10, 0, 0));
    }
    {
        GlViewPort vp;
        // InitEnv reports a surface that cannot create a context, and a null one, by returning
        // false; the viewport can still be called and destroyed afterwards.
        EXPECT_FALSE(vp.InitEnv(boost::make_shared<RefusingSurface>(), 1e-5, 10000));
        EXPECT_FALSE(vp.InitEnv(nullptr, 1e-5, 10000));
        EXPECT_FALSE(vp.SwapBuffers());
    }
    {
        // A second InitEnv, on the same surface and on another, then destruction.
        GlViewPort vp;
        auto surface = boost::make_shared<EglSurface>(kW, kH);
        ASSERT_TRUE(vp.InitEnv(surface, 1e-5, 10000));
        // The same surface again must not end with its context destroyed.
        ASSERT_TRUE(vp.InitEnv(surface, 1e-5, 10000));
        ASSERT_TRUE(vp.InitEnv(boost::make_shared<EglSurface>(kW, kH), 1e-5, 10000));
        // Moving to another surface destroys the old one's context, even though this test still
        // holds a pointer to that surface.
        EXPECT_FALSE(surface->HasContext());
        // InitEnv receives scale bounds but no view, so the drawing area is set before anything is
        // drawn.
        ASSERT_TRUE(vp.SetDrawingArea(kW, kW, kH, 0, 0));
        ASSERT_TRUE(vp.SetBackgroundColor(RGB(0, 0, 0)));
        ASSERT_TRUE(vp.ClearScreen());
        vp.DrawTextW("I", 10, 10); // the glyph block of the new context
        // No colour was set here; white is the colour a new GL context starts with.
        EXPECT_GT(PixelImage::Read(kW, kH).Count(RGB(255, 255, 255)), 0);
    }
    // Destroying a viewport whose context was bound must leave no surface registered as current.
    EXPECT_EQ(GlCurrent::Get(), nullptr);
    {
        GlViewPort vp;
        ASSERT_TRUE(vp.InitEnv(boost::make_shared<EglSurface>(kW, kH), 1e-5, 10000));
        vp.ReleaseResource();
        // After ReleaseResource the calls fail just as they do before InitEnv.
        EXPECT_FALSE(vp.BindRendContext());
        EXPECT_FALSE(vp.SetDrawColor(RGB(1, 1, 1)));
        EXPECT_EQ(GlCurrent::Get(), nullptr);
    }
}

TEST(GlViewPortOffscreen, ProjectionFollowsTheMapping)
{
    auto vp = MakeOffscreenViewPort(kW, kH);
    ASSERT_TRUE(vp);
    // World x 100..132 over 64 pixels: s = 0.5.
    ASSERT_TRUE(vp->SetDrawingArea(32, kW, kH, 100, -10));
    vp->SetDrawColor(RGB(0, 255, 0));
    double px = 110.25, py = -5.25; // a pixel centre in world units
    vp->DrawPoint(px, py, 1);
    // Overwrites px and py with pixels: (110.25 - 100) / 0.5 = 20.5 and 48 - (-5.25 + 10) / 0.5 =
    // 38.5. That is why the second DrawPoint spells out the world point again.
    vp->WToD(px, py);
    const PixelImage image = PixelImage::Read(kW, kH);
    EXPECT_EQ(image.AtWindow(static_cast<int>(px), static_cast<int>(py)), RGB(0, 255, 0));
    EXPECT_EQ(image.Count(RGB(0, 255, 0)), 1);

    // Pan (10, 5) moves the same point 10 pixels right and 5 down.
    ASSERT_TRUE(vp->PanViewPort(10, 5));
    vp->ClearScreen();
    vp->DrawPoint(110.25, -5.25, 1);
    // Expected at pixel (30, 43): window y grows downwards, so moving down adds to it.
    EXPECT_EQ(PixelImage::Read(kW, kH).AtWindow(static_cast<int>(px) + 10, static_cast<int>(py) + 5),
              RGB(0, 255, 0));
    // Factor 1 counts as success here, whereas ViewMapping::Zoom returns false for it.
    EXPECT_TRUE(vp->ZoomViewPort(1.0, 3, 4));
}

} // namespace
} // namespace Quorvant
