// GplusViewPort's two modes: given targets (image surfaces, PDF pages), preview files, the
// window mode through a window of the test's own, and previews built on two threads.
#include "drawwrapper/GplusViewPort.h"
#include "drawwrapper/PictureWindow.h"
#include "drawwrapper/tests/support/CairoPixels.h"
#include "testsupport/TempDir.h"
#include "utility/MathEx.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <thread>

// POSIX leaves this declaration to the program; RunProgram passes it on so that the child runs
// with the test's own environment.
extern char** environ;

namespace Quorvant {
namespace {

using Testing::CairoPixels;
using Testing::InkBox;
using Testing::TempDir;

// The cross is drawn in red and green alone, so a pixel that still reads blue was never written by
// the view port.
constexpr COLORREF kSentinel = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// An image surface filled with one colour, and a target on it.
struct Canvas {
    // Must stay declared before target: members are initialised in declaration order, and target
    // is built from this surface.
    cairo_surface_t* surface;
    DrawTarget target;

    Canvas(int w, int h, COLORREF fill)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
          target(DrawTarget::OnSurface(surface))
    {
        cairo_set_source_rgb(target.Context(), GetRValue(fill) / 255.0, GetGValue(fill) / 255.0,
                             GetBValue(fill) / 255.0);
        cairo_paint(target.Context());
    }
    ~Canvas() { cairo_surface_destroy(surface); }
    CairoPixels Pixels() const { return CairoPixels(surface); }
};

// A green background with a red cross through the middle.
void DrawCross(GplusViewPort& vp, int w, int h)
{
    // A world width equal to the pixel width makes one unit one pixel, with the origin at the
    // bottom left.
    vp.SetViewPort(w, w, h, 0, 0);
    vp.SetBackGroundColor(kGreen);
    vp.SetDrawColor(kRed);
    vp.SetLineWidth(1);
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_EQ(vp.ClearScreen(), 1);
    // The added 0.5 puts the line on pixel centres, so that width 1 fills exactly one row instead
    // of straddling two. With h = 100 the line runs at 50.5 from the bottom, which is row 49 from
    // the top.
    ASSERT_EQ(vp.DrawLinePoint2D(0, h / 2 + 0.5, w, h / 2 + 0.5), 1);
    ASSERT_EQ(vp.DrawLinePoint2D(w / 2 + 0.5, 0, w / 2 + 0.5, h), 1);
}

TEST(GplusViewPortTarget, CopyZeroLeavesTheTargetAndKeepsThePicture)
{
    Canvas canvas(200, 150, kSentinel);
    GplusViewPort vp;
    ASSERT_EQ(vp.Initialize(canvas.target, 120, 100, 0), 1);
    DrawCross(vp, 120, 100);
    EXPECT_EQ(vp.SwapBuffers(), 1);
    EXPECT_EQ(canvas.Pixels().Count(kSentinel), 200 * 150);
    const CairoPixels picture(vp.GetMemDC()->GetMemBMP());
    // The two lines share one pixel where they cross: 120 + 100 - 1 = 219.
    EXPECT_EQ(picture.Count(kRed), 120 + 100 - 1);
    EXPECT_EQ(picture.Count(kGreen), 120 * 100 - 219);
}

TEST(GplusViewPortTarget, CopyOneCopiesThePictureInsideItsSizeOnly)
{
    Canvas canvas(200, 150, kSentinel);
    GplusViewPort vp;
    ASSERT_EQ(vp.Initialize(canvas.target, 120, 100, 1), 1);
    DrawCross(vp, 120, 100);
    EXPECT_EQ(vp.SwapBuffers(), 1);
    const CairoPixels target = canvas.Pixels();
    const CairoPixels picture(vp.GetMemDC()->GetMemBMP());
    int same = 0;
    // Raw ARGB values are compared, so a difference in alpha alone would also count as a mismatch.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 120; ++x)
            same += target.Argb(x, y) == picture.Argb(x, y) ? 1 : 0;
    EXPECT_EQ(same, 120 * 100);
    // Of the 30000 target pixels, the 12000 under the picture change and 18000 keep the sentinel.
    EXPECT_EQ(target.Count(kSentinel), 200 * 150 - 120 * 100);

    // An empty target cannot take a copy.
    GplusViewPort none;
    // Initialize and ClearScreen work on the memory picture alone and succeed; only the swap needs
    // the target.
    ASSERT_EQ(none.Initialize(DrawTarget(), 10, 10, 1), 1);
    EXPECT_EQ(none.ClearScreen(), 1);
    EXPECT_EQ(none.SwapBuffers(), 0);

    // Without a picture size there is nothing to copy; with copy 0 swapping still succeeds.
    GplusViewPort empty;
    ASSERT_EQ(empty.Initialize(canvas.target, 0, 0, 0), 1);
    EXPECT_EQ(empty.SwapBuffers(), 1);
    GplusViewPort emptyCopy;
    ASSERT_EQ(emptyCopy.Initialize(canvas.target, 0, 0, 1), 1);
    EXPECT_EQ(emptyCopy.SwapBuffers(), 0);
}

TEST(GplusViewPortTarget, ASecondInitializeChangesNothing)
{
    Canvas first(60, 60, kSentinel);
    Canvas second(60, 60, kSentinel);
    GplusViewPort vp;
    ASSERT_EQ(vp.Initialize(first.target, 50, 40, 1), 1);
    // Kept to show that the refused calls below neither replace the drawing context nor resize its
    // picture.
    cairo_t* memDc = vp.GetMemDC()->GetMemDC();
    EXPECT_EQ(vp.Initialize(second.target, 60, 60, 0), 0);
    EXPECT_EQ(vp.Initialize(std::shared_ptr<PictureWindow>()), 0);
    EXPECT_EQ(vp.GetMemDC()->GetMemDC(), memDc);
    EXPECT_EQ(vp.GetMemDC()->Width(), 50);
    DrawCross(vp, 50, 40);
    ASSERT_EQ(vp.SwapBuffers(), 1);
    EXPECT_EQ(first.Pixels().Count(kGreen), 50 * 40 - 89); // still the first target
    EXPECT_EQ(second.Pixels().Count(kSentinel), 60 * 60);
}

TEST(GplusViewPortTarget, APreviewIsWrittenAsPngOfItsOwnSize)
{
    TempDir dir;
    GplusViewPort vp;
    ASSERT_EQ(vp.Initialize(DrawTarget(), 180, 180, 0), 1);
    // The memory picture is now larger than the 180 x 180 view port, so the saved file shows
    // whether SavePicture cuts it back to the view port's size.
    ASSERT_EQ(vp.GetMemDC()->ReSize(240, 260), 1); // the picture only grows
    DrawCross(vp, 180, 180);
    ASSERT_EQ(vp.SwapBuffers(), 1);
    ASSERT_TRUE(vp.SavePicture(dir / "preview.png"));
    const CairoPixels png = CairoPixels::ReadPng(dir / "preview.png");
    EXPECT_EQ(png.Width(), 180);
    EXPECT_EQ(png.Height(), 180);
    EXPECT_EQ(png.Count(kRed), 180 + 180 - 1);
    // World y 90.5 counts from the bottom, so the horizontal line lies in row 89 from the top;
    // column 90 is the vertical line.
    EXPECT_EQ(png.At(90, 89), kRed);
    EXPECT_EQ(png.At(10, 10), kGreen);

    // The parent folder does not exist, so the file cannot be created.
    EXPECT_FALSE(vp.SavePicture(dir / "missing" / "preview.png"));
    GplusViewPort empty;
    EXPECT_FALSE(empty.SavePicture(dir / "empty.png"));
}

// Runs a program with an argument vector; its exit status, or -1 when it cannot start.
int RunProgram(const std::vector<std::string>& args)
{
    // The pointers refer to the strings in args, which must stay alive and unchanged until the
    // spawn call returns.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Searches PATH for the program and reports failure through its return value.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    // A child ended by a signal has no exit status and also gives -1, so callers can simply
    // compare with 0.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(GplusViewPortTarget, APdfPageShowsTheDrawing)
{
    TempDir dir;
    const std::string pdf = (dir / "page.pdf").string();
    cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 595, 842);
    ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    {
        // The inner block destroys the view port before the surface under it is finished.
        GplusViewPort vp;
        ASSERT_EQ(vp.Initialize(DrawTarget::OnSurface(surface), 595, 842, 1), 1);
        vp.SetViewPort(595, 595, 842, 0, 0);
        vp.SetBackGroundColor(kWhite);
        vp.SetDrawColor(kRed);
        vp.SetLineWidth(3);
        ASSERT_EQ(vp.ClearScreen(), 1);
        // World y 741.5 is 100.5 below the top edge. Width 3 then covers 99 to 102, which fills
        // rows 99, 100 and 101.
        ASSERT_EQ(vp.DrawLinePoint2D(100, 842 - 100.5, 400, 842 - 100.5), 1); // row 100
        vp.SetDrawColor(RGB(0, 0, 0));
        LogFont font;
        font.SetFaceName("DejaVu Sans");
        font.height = -40;
        ASSERT_EQ(vp.DrawTextW(100, 842 - 300, "Hg", font), 1); // layout top at row 320
        ASSERT_EQ(vp.SwapBuffers(), 1);
    }
    // Finishing writes out the rest of the PDF, so the file is complete only after this; the
    // status check that follows catches write errors.
    cairo_surface_finish(surface);
    ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);

    const std::string out = (dir / "page").string();
    // At 72 dpi one PDF point becomes one pixel, so the page coordinates above can be used
    // directly on the image. With -singlefile the output name gets no page number, just ".png".
    ASSERT_EQ(RunProgram({"pdftoppm", "-r", "72", "-png", "-singlefile", pdf, out}), 0)
        << "pdftoppm (poppler-utils) must be installed and read the page";
    const CairoPixels page = CairoPixels::ReadPng(out + ".png");
    ASSERT_EQ(page.Width(), 595);
    ASSERT_EQ(page.Height(), 842);
    // Limits instead of an exact colour leave room for the renderer's rounding and edge blending.
    auto reddish = [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; };
    EXPECT_TRUE(reddish(page.At(250, 100)));
    // Row 99 is the top row of the three-pixel line, so this checks its width as well as its
    // position.
    EXPECT_TRUE(reddish(page.At(110, 99)));
    EXPECT_EQ(page.At(250, 110), kWhite);
    EXPECT_EQ(page.At(450, 100), kWhite);
    // Text: dark ink in the text's box, none around it.
    int dark = 0;
    for (int y = 320; y < 370; ++y)
        for (int x = 100; x < 180; ++x)
            dark += GetRValue(page.At(x, y)) < 100 ? 1 : 0;
    // Glyph shapes and their smoothed edges depend on the renderer, so only a lower bound is
    // checked.
    EXPECT_GT(dark, 100);
    EXPECT_EQ(page.Ink(kWhite, 0, 200, 595, 315), 0);
}

// A 180 x 180 part preview with smoothing, arcs, circles, dashes and text.
CairoPixels BuildPreview()
{
    GplusViewPort vp;
    // EXPECT is used because ASSERT cannot return from a function that has a result.
    EXPECT_EQ(vp.Initialize(DrawTarget(), 180, 180, 0), 1);
    double left = 0, bottom = 0;
    // left and bottom are filled through references, so this call has to come before SetViewPort
    // reads them.
    const double width = GplusViewPort::GetFitAllParam(180, 180, -50, 150, -20, 80, 1.1, left, bottom);
    vp.SetViewPort(width, 180, 180, left, bottom);
    vp.SetSmoothingMode(MSDrawSmoothingModeHighQuality);
    vp.SetBackGroundColor(kWhite);
    vp.SetDrawColor(RGB(0, 0, 160));
    vp.SetLineWidth(2);
    vp.ClearScreen();
    // The radius grows from 10 to 49 while the lines tilt from one diagonal towards the other,
    // giving many smoothed edges where a disturbed drawing state would show.
    for (int i = 0; i < 40; ++i) {
        vp.DrawArc2D(50, 30, 10 + i, i * 0.1, MathEx::PI * 1.5);
        vp.DrawLinePoint2D(-50, -20 + i * 2.5, 150, 80 - i * 2.5);
    }
    vp.SetLineStipple(1, 2, 0xF0F0);
    vp.SetLineCap(MSDrawLineCapFlat, MSDrawLineCapArrow);
    vp.DrawLine2D(0, 0, 100, 0.3);
    vp.DrawRoundPoint2D(50, 30, 6, 1);
    LogFont font;
    font.SetFaceName("DejaVu Sans");
    font.height = -14;
    font.weight = 700;
    vp.DrawTextW(-40, 70, "Part 1 Hg", font);
    vp.SwapBuffers();
    // The pixels are copied out here, because the picture belongs to vp and vp ends with this
    // function.
    return CairoPixels(vp.GetMemDC()->GetMemBMP());
}

TEST(GplusViewPortTarget, PreviewsOnTwoThreadsEqualOneAlone)
{
    const CairoPixels alone = BuildPreview();
    // Guards the comparisons below: empty pictures would also compare equal.
    ASSERT_EQ(alone.Width(), 180);
    CairoPixels first, second;
    // Each thread writes its own result, read only after both joins. Repeating the round gives the
    // threads more chances to overlap.
    for (int round = 0; round < 3; ++round) {
        std::thread a([&] { first = BuildPreview(); });
        std::thread b([&] { second = BuildPreview(); });
        a.join();
        b.join();
        EXPECT_TRUE(first == alone);
        EXPECT_TRUE(second == alone);
    }
}

// ---- window mode, on a window of the test's own ----------------------------------------------

class TestWindow : public PictureWindow {
public:
    int width = 40;
    int height = 30;
    // Makes both overrides fail, as if the window had been closed.
    bool gone = false;
    CairoPixels shown;
    // Counts the calls that got past the gone check, whether or not the copy succeeded.
    int presents = 0;

    bool GetClientSize(int& w, int& h) const override
    {
        if (gone)
            return false;
        w = width;
        h = height;
        return true;
    }
    bool Present(cairo_surface_t* picture, int w, int h) override
    {
        if (gone)
            return false;
        // A fresh surface of the requested size makes shown record the w and h passed in, even if
        // the picture itself is larger.
        cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        const bool ok = DrawTarget::OnSurface(copy).CopyPicture(picture, w, h);
        shown = CairoPixels(copy);
        cairo_surface_destroy(copy);
        ++presents;
        return ok;
    }
};

TEST(GplusViewPortWindow, DrawsTheClientSizeAndGrowsWithTheWindow)
{
    // The test keeps its own pointer so that it can resize or close the window while the view port
    // uses it.
    auto window = std::make_shared<TestWindow>();
    GplusViewPort vp;
    ASSERT_EQ(vp.Initialize(window), 1);
    EXPECT_EQ(vp.GetMemDC()->Width(), 40);
    EXPECT_EQ(vp.GetMemDC()->Height(), 30);
    DrawCross(vp, 40, 30);
    ASSERT_EQ(vp.SwapBuffers(), 1);
    EXPECT_EQ(window->shown.Width(), 40);
    EXPECT_EQ(window->shown.Count(kRed), 40 + 30 - 1);

    // A larger client: the next frame's picture grows to it.
    window->width = 70;
    window->height = 50;
    DrawCross(vp, 70, 50);
    ASSERT_EQ(vp.SwapBuffers(), 1);
    EXPECT_EQ(vp.GetMemDC()->Width(), 70);
    EXPECT_EQ(window->shown.Height(), 50);
    // 3500 pixels less the cross of 70 + 50 - 1 = 119.
    EXPECT_EQ(window->shown.Count(kGreen), 70 * 50 - 119);

    // A window that is gone: clearing and swapping fail.
    window->gone = true;
    EXPECT_EQ(vp.ClearScreen(), 0);
    EXPECT_EQ(vp.SwapBuffers(), 0);
    // Two frames were shown; the failed swap did not reach the counter.
    EXPECT_EQ(window->presents, 2);

    GplusViewPort lost;
    EXPECT_EQ(lost.Initialize(window), 0);
    // The memory DC object is still there after the failure, but holds no Cairo context.
    EXPECT_EQ(lost.GetMemDC()->GetMemDC(), nullptr);
}

} // namespace
} // namespace Quorvant
