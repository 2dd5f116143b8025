// Geometry, state and text of GplusViewPort on image surfaces. Smoothing is off (mode 1)
// unless a test turns it on; one world unit is one pixel with world (0, 0) at the
// bottom-left corner, and geometry runs through pixel centres.
#include "drawwrapper/GplusViewPort.h"
#include "drawwrapper/tests/support/CairoPixels.h"
#include "utility/MathEx.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Quorvant {
namespace {

using Testing::CairoPixels;
using Testing::InkBox;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A W x H preview picture, cleared to black, drawing in white with a 1 px pen.
struct Picture {
    GplusViewPort vp;
    int w;
    int h;

    Picture(int width, int height) : w(width), h(height)
    {
        EXPECT_EQ(vp.Initialize(DrawTarget(), w, h, 0), 1);
        vp.SetViewPort(w, w, h, 0, 0);
        vp.SetBackGroundColor(kBlack);
        vp.SetDrawColor(kWhite);
        vp.SetLineWidth(1);
        EXPECT_EQ(vp.ClearScreen(), 1);
    }
    CairoPixels Pixels() { return CairoPixels(vp.GetMemDC()->GetMemBMP()); }
    // The world y of the centre of pixel row `row`.
    double RowY(int row) const { return h - row - 0.5; }
};

TEST(GplusViewPort, StartsWithTheDocumentedState)
{
    GplusViewPort vp;
    EXPECT_EQ(vp.Mapping().MinScale(), 1e-5);
    EXPECT_EQ(vp.Mapping().MaxScale(), 10000.0);
    // Before Initialize there is no picture: drawing fails, state changes are kept.
    EXPECT_EQ(vp.DrawLinePoint2D(0, 0, 10, 10), 0);
    EXPECT_EQ(vp.ClearScreen(), 0);
    EXPECT_EQ(vp.SwapBuffers(), 0);
    EXPECT_EQ(vp.SetDrawColor(RGB(1, 2, 3)), 1);
    EXPECT_EQ(vp.GetMemDC()->GetMemDC(), nullptr);

    // The pen starts opaque white.
    GplusViewPort fresh;
    ASSERT_EQ(fresh.Initialize(DrawTarget(), 20, 20, 0), 1);
    fresh.SetViewPort(20, 20, 20, 0, 0);
    ASSERT_EQ(fresh.DrawLinePoint2D(0, 10.5, 20, 10.5), 1);
    EXPECT_EQ(CairoPixels(fresh.GetMemDC()->GetMemBMP()).Count(kWhite), 20);
    EXPECT_EQ(CairoPixels(fresh.GetMemDC()->GetMemBMP()).Alpha(5, 9), 255);
}

TEST(GplusViewPort, SetViewPortClampsTheScale)
{
    struct Case {
        double worldWidth, w, h, scale;
    } cases[] = {
        {300, 150, 100, 2.0},  {1e-9, 100, 100, 1e-5}, {1e9, 10, 10, 10000.0},
        {50, 0, 0, 1.0},       {50, 0, 80, 1.0},       // no width: scale 1
    };
    for (const Case& c : cases) {
        GplusViewPort vp;
        EXPECT_EQ(vp.SetViewPort(c.worldWidth, c.w, c.h, 3, 4), 1);
        EXPECT_DOUBLE_EQ(vp.Mapping().Scale(), c.scale) << c.worldWidth << " / " << c.w;
        EXPECT_EQ(vp.Mapping().LeftX(), 3);
    }
}

TEST(GplusViewPort, PointMapCentresTheWorldPoint)
{
    Picture p(120, 80);
    p.vp.SetViewPort(240, 120, 80, 0, 0); // 2 world units per pixel
    EXPECT_EQ(p.vp.SetPointMap(60, 40, 1000, -500), 1);
    double x = 1000, y = -500;
    p.vp.WToD(x, y);
    EXPECT_DOUBLE_EQ(x, 60);
    EXPECT_DOUBLE_EQ(y, 40);
    p.vp.DToW(x, y);
    EXPECT_DOUBLE_EQ(x, 1000);
    EXPECT_DOUBLE_EQ(y, -500);

    ASSERT_EQ(p.vp.DrawRoundPoint2D(1000, -500, 5, 1), 1);
    const InkBox box = InkBox::Of(p.Pixels(), kBlack);
    ASSERT_FALSE(box.Empty());
    EXPECT_DOUBLE_EQ((box.x0 + box.x1 + 1) / 2.0, 60);
    EXPECT_DOUBLE_EQ((box.y0 + box.y1 + 1) / 2.0, 40);
    EXPECT_EQ(box.x1 - box.x0 + 1, 10); // radius in pixels, not world units

    // Not filled: the outline only, the centre stays clean.
    Picture q(40, 40);
    ASSERT_EQ(q.vp.DrawRoundPoint2D(20, 20, 8, 0), 1);
    const CairoPixels outline = q.Pixels();
    EXPECT_EQ(outline.Ink(kBlack, 17, 17, 23, 23), 0);
    EXPECT_GT(outline.Ink(kBlack), 30);
}

TEST(GplusViewPort, ArcsRunCounterClockwiseForAPositiveSweep)
{
    struct Case {
        double start, sweep;
        std::vector<int> inked; // probe angles (degrees) with ink; the others stay clean
    } cases[] = {
        {0, MathEx::PI / 2, {0, 45, 90}},
        {0, -MathEx::PI / 2, {0, 315, 270}},
        {MathEx::PI / 2, MathEx::PI, {90, 135, 180, 225, 270}},
        {MathEx::PI, -MathEx::PI / 2, {180, 135, 90}},
        {0, 2 * MathEx::PI, {0, 45, 90, 135, 180, 225, 270, 315}},
    };
    const double cx = 50, cy = 50, r = 30;
    for (const Case& c : cases) {
        Picture p(100, 100);
        ASSERT_EQ(p.vp.DrawArc2D(cx, cy, r, c.start, c.sweep), 1);
        const CairoPixels pixels = p.Pixels();
        for (int deg = 0; deg < 360; deg += 45) {
            // The vertex rule of the OpenGL viewport: cx + r cos a, cy + r sin a.
            double x = cx + r * std::cos(deg * MathEx::PI / 180), y = cy + r * std::sin(deg * MathEx::PI / 180);
            p.vp.WToD(x, y);
            const bool expected =
                std::find(c.inked.begin(), c.inked.end(), deg) != c.inked.end();
            EXPECT_EQ(pixels.InkNear(kBlack, static_cast<int>(std::floor(x)),
                                     static_cast<int>(std::floor(y))),
                      expected)
                << "start " << c.start << " sweep " << c.sweep << " probe " << deg;
        }
    }
}

TEST(GplusViewPort, ArcRadiusIsScaledToPixels)
{
    Picture p(100, 100);
    p.vp.SetViewPort(50, 100, 100, 0, 0); // half a world unit per pixel
    ASSERT_EQ(p.vp.DrawArc2D(25, 25, 20, 0, 2 * MathEx::PI), 1);
    const InkBox box = InkBox::Of(p.Pixels(), kBlack);
    EXPECT_NEAR(box.x1 - box.x0 + 1, 81, 1); // 2 * 40 px and the pen
    // A circle without radius draws nothing.
    Picture q(20, 20);
    EXPECT_EQ(q.vp.DrawArc2D(10, 10, 0, 0, MathEx::PI), 1);
    EXPECT_EQ(q.Pixels().Ink(kBlack), 0);
}

TEST(GplusViewPort, StippleGivesTheDashArrayFromTheTopBit)
{
    struct Case {
        int factor;
        unsigned short pattern;
        std::vector<double> dashes;
    } cases[] = {
        {1, 0xCCCC, {2, 2, 2, 2, 2, 2, 2, 2}},
        {2, 0x0F0F, {0, 8, 8, 8, 8}},
        {1, 0xFFFF, {16}},
        {1, 0x8001, {1, 14, 1}},
        {3, 0x0000, {0, 48}},
        {0, 0xF0F0, {4, 4, 4, 4}},          // factor 0 counts as 1
        {1000, 0xFF00, {2048, 2048}},       // and at most 256
        {1, 0x5555, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, // 17 entries
    };
    for (const Case& c : cases)
        EXPECT_EQ(GplusViewPort::StippleDashes(c.factor, c.pattern), c.dashes)
            << std::hex << c.pattern << " factor " << c.factor;
}

// (lit, length) runs along pixel row `row` from x0 to x1.
std::vector<std::pair<bool, int>> Runs(const CairoPixels& pixels, int row, int x0, int x1)
{
    std::vector<std::pair<bool, int>> runs;
    for (int x = x0; x < x1; ++x) {
        const bool lit = pixels.At(x, row) != kBlack;
        if (runs.empty() || runs.back().first != lit)
            runs.emplace_back(lit, 0);
        ++runs.back().second;
    }
    return runs;
}

// `count` alternating runs of `length` px, the first lit or not, the last `last` px long.
std::vector<std::pair<bool, int>> Alternating(bool firstLit, int count, int length, int last)
{
    std::vector<std::pair<bool, int>> runs;
    for (int i = 0; i < count; ++i)
        runs.emplace_back(firstLit == (i % 2 == 0), i + 1 == count ? last : length);
    return runs;
}

TEST(GplusViewPort, DashesFollowThePatternInPenWidths)
{
    using Runs_ = std::vector<std::pair<bool, int>>;
    struct Case {
        unsigned short pattern;
        int factor, width;
        Runs_ runs; // along the first 64 px of the line
    } cases[] = {
        {0xCCCC, 1, 1, Alternating(true, 32, 2, 2)},
        {0xCCCC, 1, 3, Alternating(true, 11, 6, 4)},
        {0x0F0F, 2, 1, Alternating(false, 8, 8, 8)}, // period 32
        {0xFFFF, 1, 1, {{true, 64}}},
        {0x8001, 1, 1, {{true, 1}, {false, 14}, {true, 2}, {false, 14}, {true, 2}, {false, 14},
                        {true, 2}, {false, 14}, {true, 1}}},
        {0x0000, 1, 1, {{false, 64}}},
    };
    for (const Case& c : cases) {
        Picture p(100, 20);
        p.vp.SetLineWidth(c.width);
        ASSERT_EQ(p.vp.SetLineStipple(1, c.factor, c.pattern), 1);
        ASSERT_EQ(p.vp.DrawLinePoint2D(10, p.RowY(10), 74, p.RowY(10)), 1);
        EXPECT_EQ(Runs(p.Pixels(), 10, 10, 74), c.runs) << std::hex << c.pattern;
    }

    // The width of the draw scales the dashes, whenever the pattern was set.
    Picture later(100, 20);
    later.vp.SetLineStipple(1, 1, 0xCCCC);
    later.vp.SetLineWidth(3);
    ASSERT_EQ(later.vp.DrawLinePoint2D(10, later.RowY(10), 22, later.RowY(10)), 1);
    EXPECT_EQ(Runs(later.Pixels(), 10, 10, 22), (Runs_{{true, 6}, {false, 6}}));

    // Off: solid again.
    Picture off(100, 20);
    off.vp.SetLineStipple(1, 1, 0xCCCC);
    off.vp.SetLineStipple(0, 1, 0xCCCC);
    ASSERT_EQ(off.vp.DrawLinePoint2D(10, off.RowY(10), 74, off.RowY(10)), 1);
    EXPECT_EQ(Runs(off.Pixels(), 10, 10, 74), (Runs_{{true, 64}}));
}

TEST(GplusViewPort, ArrowCapsSitAtTheChosenEnds)
{
    struct Case {
        tagMSDrawLineCap start, end;
        bool atStart, atEnd;
    } cases[] = {
        {MSDrawLineCapFlat, MSDrawLineCapArrow, false, true},
        {MSDrawLineCapArrow, MSDrawLineCapFlat, true, false},
        {MSDrawLineCapArrow, MSDrawLineCapArrow, true, true},
        {MSDrawLineCapFlat, MSDrawLineCapFlat, false, false},
    };
    for (const Case& c : cases) {
        Picture p(100, 40);
        ASSERT_EQ(p.vp.SetLineCap(c.start, c.end), 1);
        ASSERT_EQ(p.vp.DrawLinePoint2D(20, p.RowY(20), 80, p.RowY(20)), 1);
        const CairoPixels pixels = p.Pixels();
        // The line itself: row 20 from 20 to 79, nothing beyond its ends.
        EXPECT_EQ(pixels.Ink(kBlack, 20, 20, 80, 21), 60);
        EXPECT_EQ(pixels.Ink(kBlack, 81, 0, 100, 40), 0);
        EXPECT_EQ(pixels.Ink(kBlack, 0, 0, 19, 40), 0);
        // Beside the line (beyond its width) near each end.
        const int nearStart = pixels.Ink(kBlack, 19, 0, 30, 20) + pixels.Ink(kBlack, 19, 21, 30, 40);
        const int nearEnd = pixels.Ink(kBlack, 70, 0, 81, 20) + pixels.Ink(kBlack, 70, 21, 81, 40);
        const int middle = pixels.Ink(kBlack, 30, 0, 70, 20) + pixels.Ink(kBlack, 30, 21, 70, 40);
        EXPECT_EQ(nearStart > 0, c.atStart) << c.start << "/" << c.end;
        EXPECT_EQ(nearEnd > 0, c.atEnd) << c.start << "/" << c.end;
        EXPECT_EQ(middle, 0);
        if (c.atEnd) {
            // The chevron: 1.5 * 1.5 = 2.25 px to each side, 6 px long, notched at its back.
            EXPECT_GT(pixels.Ink(kBlack, 74, 18, 78, 19), 0);
            EXPECT_GT(pixels.Ink(kBlack, 74, 22, 78, 23), 0);
            EXPECT_EQ(pixels.Ink(kBlack, 70, 16, 81, 17), 0);
        }
    }

    // Along the line's direction: an arrow at the end of a line drawn right to left points
    // left.
    Picture back(100, 40);
    back.vp.SetLineCap(MSDrawLineCapFlat, MSDrawLineCapArrow);
    ASSERT_EQ(back.vp.DrawLinePoint2D(80, back.RowY(20), 20, back.RowY(20)), 1);
    const CairoPixels pixels = back.Pixels();
    EXPECT_GT(pixels.Ink(kBlack, 19, 0, 30, 20), 0);
    EXPECT_EQ(pixels.Ink(kBlack, 70, 0, 81, 20), 0);
}

TEST(GplusViewPort, SquareAndRoundCapsExtendHalfAWidth)
{
    for (tagMSDrawLineCap cap : {MSDrawLineCapSquare, MSDrawLineCapRound, MSDrawLineCapFlat,
                                 static_cast<tagMSDrawLineCap>(3)}) {
        Picture p(60, 30);
        p.vp.SetLineWidth(6);
        p.vp.SetLineCap(cap, cap);
        ASSERT_EQ(p.vp.DrawLinePoint2D(20, 15, 40, 15), 1);
        const InkBox box = InkBox::Of(p.Pixels(), kBlack);
        const int extra = (cap == MSDrawLineCapSquare || cap == MSDrawLineCapRound) ? 3 : 0;
        EXPECT_EQ(box.x0, 20 - extra) << cap;
        EXPECT_EQ(box.x1, 39 + extra) << cap;
    }
}

TEST(GplusViewPort, DrawLine2DRunsAlongTheAngle)
{
    Picture p(40, 40);
    p.vp.SetDrawColor(RGB(0, 255, 0));
    ASSERT_EQ(p.vp.DrawLine2D(10.5, 5, 20, MathEx::PI / 2), 1);
    const CairoPixels pixels = p.Pixels();
    EXPECT_EQ(pixels.Count(RGB(0, 255, 0), 10, 15, 11, 35), 20);
    EXPECT_EQ(pixels.Count(RGB(0, 255, 0)), 20);
}

TEST(GplusViewPort, SmoothingModeTwoBlendsEdges)
{
    for (tagMSDrawSmoothingMode mode : {MSDrawSmoothingModeHighSpeed, MSDrawSmoothingModeHighQuality,
                                        MSDrawSmoothingModeNone, MSDrawSmoothingModeAntiAlias}) {
        GplusViewPort vp;
        ASSERT_EQ(vp.Initialize(DrawTarget(), 100, 80, 0), 1);
        vp.SetViewPort(100, 100, 80, 0, 0);
        vp.SetLineWidth(2);
        ASSERT_EQ(vp.SetSmoothingMode(mode), 1);
        ASSERT_EQ(vp.DrawLinePoint2D(10, 10, 90, 60), 1); // on the transparent picture
        const CairoPixels pixels(vp.GetMemDC()->GetMemBMP());
        int partial = 0, full = 0;
        for (int y = 0; y < pixels.Height(); ++y)
            for (int x = 0; x < pixels.Width(); ++x) {
                partial += pixels.Alpha(x, y) > 0 && pixels.Alpha(x, y) < 255 ? 1 : 0;
                full += pixels.Alpha(x, y) == 255 ? 1 : 0;
            }
        const bool smooth = mode == MSDrawSmoothingModeHighQuality || mode == MSDrawSmoothingModeAntiAlias;
        EXPECT_EQ(partial > 0, smooth) << mode;
        EXPECT_GT(full, 50) << mode;
    }
}

TEST(GplusViewPort, ClearScreenFillsThePictureWithTheBackground)
{
    Picture p(30, 20);
    p.vp.SetBackGroundColor(RGB(10, 20, 30));
    p.vp.SetDrawColor(RGB(200, 0, 0));
    p.vp.DrawLinePoint2D(0, 10.5, 30, 10.5);
    ASSERT_EQ(p.vp.ClearScreen(), 1);
    EXPECT_EQ(p.Pixels().Count(RGB(10, 20, 30)), 30 * 20);
    EXPECT_EQ(p.Pixels().Alpha(0, 0), 255);
}

TEST(GplusViewPort, RefusesValuesThatAreNotFiniteAndRecoversFromAFailedContext)
{
    Picture p(20, 20);
    const double nan = std::nan("");
    EXPECT_EQ(p.vp.DrawLinePoint2D(nan, 0, 10, 10), 0);
    EXPECT_EQ(p.vp.DrawArc2D(10, 10, INFINITY, 0, 1), 0);
    EXPECT_EQ(p.vp.DrawRoundPoint2D(10, nan, 3, 1), 0);
    EXPECT_EQ(p.vp.DrawTextW(nan, 10, "x", LogFont()), 0);
    EXPECT_EQ(p.Pixels().Ink(kBlack), 0);

    // A context that Cairo put into a lasting error state is replaced at the next draw;
    // the picture keeps what was drawn.
    ASSERT_EQ(p.vp.DrawLinePoint2D(0, 2.5, 20, 2.5), 1);
    const double zeros[2] = {0, 0};
    cairo_set_dash(p.vp.GetMemDC()->GetMemDC(), zeros, 2, 0); // all-zero dashes: an error
    ASSERT_NE(cairo_status(p.vp.GetMemDC()->GetMemDC()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(p.vp.DrawLinePoint2D(0, 5.5, 20, 5.5), 1);
    EXPECT_EQ(p.Pixels().Ink(kBlack), 40);
}

// ---- text ---------------------------------------------------------------------------------

LogFont Font(int height, int weight = 400)
{
    LogFont font;
    font.SetFaceName("DejaVu Sans");
    font.height = height;
    font.weight = weight;
    return font;
}

CairoPixels Text(const LogFont& font, const std::string& text = "Hg")
{
    Picture p(200, 200);
    p.vp.SetDrawColor(RGB(255, 255, 0));
    EXPECT_EQ(p.vp.DrawTextW(50, 100, text, font), 1); // pixel (50, 100)
    return p.Pixels();
}

TEST(GplusViewPort, TextHangsFromTheAnchorHalfAHeightAway)
{
    const CairoPixels down = Text(Font(-20));
    EXPECT_GT(down.Count(RGB(255, 255, 0)), 20); // in the fill colour
    const InkBox below = InkBox::Of(down, kBlack);
    ASSERT_FALSE(below.Empty());
    EXPECT_GE(below.y0, 110); // the layout's top at 100 + 10: every pixel below the point
    EXPECT_GE(below.x0, 50);
    EXPECT_LE(below.y1, 110 + 26);
    EXPECT_GT(below.y1 - below.y0, 14); // about the size asked for

    // A positive height moves the text up: the layout's top 10 px above the point.
    const InkBox above = InkBox::Of(Text(Font(20)), kBlack);
    ASSERT_FALSE(above.Empty());
    EXPECT_EQ(above.y0, below.y0 - 20);
    EXPECT_LT(above.y0, 100);

    // Bold inks more than normal; an unknown face is substituted, not dropped.
    EXPECT_GT(Text(Font(-20, 700)).Ink(kBlack), Text(Font(-20, 400)).Ink(kBlack));
    LogFont unknown = Font(-20);
    unknown.SetFaceName("No Such Face");
    EXPECT_GT(Text(unknown).Ink(kBlack), 20);
}

TEST(GplusViewPort, TextStylesChangeTheInk)
{
    const CairoPixels plain = Text(Font(-20), "n");
    LogFont underline = Font(-20);
    underline.underline = 1;
    LogFont strike = Font(-20);
    strike.strikeOut = 1;
    LogFont italic = Font(-20);
    italic.italic = 1;
    EXPECT_GT(InkBox::Of(Text(underline, "n"), kBlack).y1, InkBox::Of(plain, kBlack).y1);
    EXPECT_GT(Text(strike, "n").Ink(kBlack), plain.Ink(kBlack));
    EXPECT_NE(Text(italic, "n"), plain);
    // No wrapping: a long text stays on one line.
    const InkBox line = InkBox::Of(Text(Font(-12), "one two three four five six"), kBlack);
    EXPECT_LT(line.y1 - line.y0, 16);
    // Bytes that are not UTF-8 are replaced; the text around them is drawn.
    const InkBox broken = InkBox::Of(Text(Font(-12), std::string("a\xff" "b")), kBlack);
    const InkBox sound = InkBox::Of(Text(Font(-12), "a?b"), kBlack);
    EXPECT_FALSE(broken.Empty());
    EXPECT_GT(broken.x1 - broken.x0, sound.x1 - sound.x0 - 4);
}

} // namespace
} // namespace Quorvant
