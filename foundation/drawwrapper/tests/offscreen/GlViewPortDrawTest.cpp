// Primitives, pixel-size symbols and text of GlViewPort, on an off-screen context. One
// world unit is one pixel unless a test zooms; geometry runs through pixel centres.
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "utility/MathEx.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Quorvant {
namespace {

using Testing::CaptureFeedback;
using Testing::FeedbackPrimitive;
using Testing::MakeOffscreenViewPort;
using Testing::PixelImage;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

int Segments(const std::vector<FeedbackPrimitive>& prims)
{
    int n = 0;
    for (const FeedbackPrimitive& p : prims)
        n += (p.token == GL_LINE_TOKEN || p.token == GL_LINE_RESET_TOKEN) ? 1 : 0;
    return n;
}

// The ink's bounding box in window pixels.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
};
Box InkBox(const PixelImage& image)
{
    Box b;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.AtWindow(x, y) != kBlack) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

// Runs of window columns with ink, as (first, last).
std::vector<std::pair<int, int>> InkColumns(const PixelImage& image)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.Width(); ++x) {
        if (image.Count(kWhite, x, 0, x + 1, image.Height()) == 0)
            continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    return runs;
}

class GlViewPortDraw : public testing::Test {
protected:
    static constexpr int kW = 128;
    static constexpr int kH = 96;
    void SetUp() override
    {
        vp = MakeOffscreenViewPort(kW, kH);
        ASSERT_TRUE(vp);
    }
    PixelImage Picture() const { return PixelImage::Read(kW, kH); }
    boost::shared_ptr<GlViewPort> vp;
};

TEST_F(GlViewPortDraw, ArcSegmentCountsAndDirection)
{
    struct Case {
        double sweep;
        int segments;
    } cases[] = {
        {MathEx::PI / 2, 25}, {MathEx::PI / 2 + 0.001, 50}, {MathEx::PI, 50}, {MathEx::PI + 0.001, 75},
        {3 * MathEx::PI / 2, 75}, {3 * MathEx::PI / 2 + 0.001, 100}, {-MathEx::PI / 4, 25}, {-2 * MathEx::PI, 100},
    };
    for (const Case& c : cases) {
        const auto prims = CaptureFeedback([&] { vp->DrawArc2D(64, 48, 30, 0, c.sweep); });
        EXPECT_EQ(Segments(prims), c.segments) << c.sweep;
        ASSERT_FALSE(prims.empty());
        // From the start point (94, 48) towards the sweep's side of the x axis.
        const auto& first = prims.front().vertices;
        EXPECT_NEAR(first[0].first, 94, 1e-3);
        EXPECT_NEAR(first[0].second, 48, 1e-3);
        EXPECT_EQ(first[1].second > 48, c.sweep > 0) << c.sweep;
    }
    EXPECT_EQ(Segments(CaptureFeedback([&] { vp->DrawCircle2D(64, 48, 30); })), 100);
    EXPECT_EQ(Segments(CaptureFeedback([&] { vp->DrawEllipse2D(64, 48, 40, 20, 0.3); })), 100);
}

// Arcs of the same start and sweep share their vertex directions, whatever the centre and
// radius: more distinct arcs than are kept, drawn again in another order and elsewhere, give
// exactly the vertices of their first drawing, on their own circles.
TEST_F(GlViewPortDraw, ArcsDrawnAgainRepeatTheirVertices)
{
    struct Arc {
        double start;
        double sweep;
    };
    std::vector<Arc> arcs;
    for (int k = 0; k < 6; ++k)
        arcs.push_back({0.1 * k, MathEx::PI / 3}); // one sweep, several starts
    for (int k = 0; k < 6; ++k)
        arcs.push_back({0.5, -0.2 - 0.1 * k}); // one start, several sweeps of 25 segments
    arcs.push_back({0.5, 2 * MathEx::PI});
    const auto draw = [&](const Arc& a, double cx, double cy, double r) {
        return CaptureFeedback([&] { vp->DrawArc2D(cx, cy, r, a.start, a.sweep); });
    };
    std::vector<std::vector<FeedbackPrimitive>> first;
    for (const Arc& a : arcs)
        first.push_back(draw(a, 64, 48, 30));
    for (size_t i = arcs.size(); i-- > 0;) {
        const Arc& a = arcs[i];
        SCOPED_TRACE(i);
        const auto elsewhere = draw(a, 40.25, 50.5, 20);
        const auto again = draw(a, 64, 48, 30);
        ASSERT_EQ(again.size(), first[i].size());
        ASSERT_EQ(elsewhere.size(), first[i].size());
        const int n = static_cast<int>(first[i].size());
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(again[k].vertices, first[i][k].vertices) << k;
            const double angle = a.start + k * a.sweep / n;
            const auto [x, y] = elsewhere[k].vertices.at(0);
            EXPECT_NEAR(x, 40.25 + 20 * std::cos(angle), 1e-3) << k;
            EXPECT_NEAR(y, 50.5 + 20 * std::sin(angle), 1e-3) << k;
        }
    }
}

TEST_F(GlViewPortDraw, EllipseIsRotatedAboutItsCentre)
{
    const auto prims = CaptureFeedback([&] { vp->DrawEllipse2D(64, 48, 40, 20, MathEx::PI / 2); });
    ASSERT_FALSE(prims.empty());
    // The end of the x radius turned by a quarter: straight above the centre.
    EXPECT_NEAR(prims.front().vertices[0].first, 64, 1e-3);
    EXPECT_NEAR(prims.front().vertices[0].second, 88, 1e-3);
}

TEST_F(GlViewPortDraw, RoundSymbolHasFiftyVertices)
{
    const auto prims = CaptureFeedback([&] { vp->DrawRoundPoint2D(64, 48, 10, 0); });
    EXPECT_EQ(Segments(prims), 50);
}

TEST_F(GlViewPortDraw, ResultsAndLeftOverState)
{
    const double xs[] = {10.5, 30.5, 20.5};
    const double ys[] = {10.5, 10.5, 30.5};
    EXPECT_EQ(vp->DrawPolygon2D(xs, ys, 3), 0);
    EXPECT_EQ(vp->DrawTriangle(40.5, 10.5, 60.5, 10.5, 50.5, 30.5), 0);
    EXPECT_EQ(vp->DrawLine2D(0.5, 50.5, 10, 0), 1);
    EXPECT_EQ(vp->DrawArc2D(90, 60, 10, 0, 1), 1);
    EXPECT_EQ(vp->DrawRect(70.5, 10.5, 90.5, 30.5), 1);
    EXPECT_EQ(vp->DrawPoint(100.5, 80.5, 4), 1);
    GLfloat size = 0;
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 4); // the point size stays set
    GLint modes[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_FILL); // DrawRect put the fill mode back
    EXPECT_EQ(modes[1], GL_FILL);

    const PixelImage image = Picture();
    EXPECT_EQ(image.AtWindow(70, kH - 1 - 20), kWhite); // the rectangle's outline ...
    EXPECT_EQ(image.AtWindow(80, kH - 1 - 20), kBlack); // ... not its inside
    EXPECT_EQ(image.AtWindow(5, kH - 1 - 50), kWhite);  // DrawLine2D: 10 along angle 0
    EXPECT_EQ(image.AtWindow(12, kH - 1 - 50), kBlack);
}

TEST_F(GlViewPortDraw, LinesInPixelLengths)
{
    ASSERT_TRUE(vp->SetDrawingArea(kW * 0.25, kW, kH, 0, 0)); // s = 0.25
    vp->DrawLine2D2(0.125, 10.125, 20, 0);                    // 20 px, 5 world units
    EXPECT_EQ(Picture().Count(kWhite), 20);
}

TEST_F(GlViewPortDraw, SymbolsKeepTheirPixelSizeWhenZoomed)
{
    // Zooming about the symbol's own pixel keeps it in place: (64.5, 48.5) is window
    // pixel (64.5, 47.5).
    auto sizes = [&](auto draw) {
        std::vector<std::pair<int, int>> out;
        for (double factor : {1.0, 0.5, 4.0}) {
            EXPECT_TRUE(vp->ZoomViewPort(factor, 64.5, kH - 48.5));
            vp->ClearScreen();
            draw();
            const PixelImage image = Picture();
            out.emplace_back(InkBox(image).Width(), image.Count(kWhite));
        }
        return out;
    };
    vp->SetDrawingArea(kW, kW, kH, 0, 0);
    const auto squares = sizes([&] { vp->DrawRectPoint2D(64.5, 48.5, 10, 1); });
    for (const auto& [width, count] : squares) {
        EXPECT_EQ(width, 10);
        EXPECT_EQ(count, 100);
    }
    vp->SetDrawingArea(kW, kW, kH, 0, 0);
    const auto crosses = sizes([&] { vp->DrawCrossPoint2D(64.5, 48.5, 20, 0); });
    EXPECT_NEAR(crosses[0].first, 20, 1);
    for (const auto& s : crosses)
        EXPECT_EQ(s, crosses[0]);

    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(GlViewPortDraw, OutlinedSymbolsRestoreBothPolygonModes)
{
    glPolygonMode(GL_FRONT, GL_POINT);
    glPolygonMode(GL_BACK, GL_LINE);
    vp->DrawRectPoint2D(64.5, 48.5, 10, 0);
    vp->DrawRoundPoint2D(64.5, 48.5, 10, 1);
    GLint modes[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_POINT);
    EXPECT_EQ(modes[1], GL_LINE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    vp->ClearScreen();
    vp->DrawRectPoint2D(64, 48, 10, 0);
    const PixelImage image = Picture();
    EXPECT_EQ(image.AtWindow(64, kH - 1 - 48), kBlack); // outlined: the centre stays clear
    EXPECT_GT(image.Count(kWhite), 30);
}

TEST_F(GlViewPortDraw, CrossWidths)
{
    ASSERT_TRUE(vp->SetLineWidth(3));
    auto armThickness = [&] {
        // Ink across the right arm, 5 px from the centre.
        return Picture().Count(kWhite, 69, 0, 70, kH);
    };
    vp->DrawCrossPoint2D(64.5, 48.5, 20, 0);
    EXPECT_EQ(armThickness(), 1);
    EXPECT_EQ(vp->GetLineWidth(), 3);
    vp->ClearScreen();
    vp->DrawCrossPoint2DEx(64.5, 48.5, 20, 0);
    EXPECT_EQ(armThickness(), 3);

    // A turned cross: a quarter turn looks the same, an eighth puts the arms on diagonals.
    vp->ClearScreen();
    vp->SetLineWidth(1);
    vp->DrawCrossPoint2D(64.5, 48.5, 20, MathEx::PI / 4);
    EXPECT_LE(Picture().Count(kWhite, 0, kH - 1 - 48, kW, kH - 48), 2); // no horizontal arm
    EXPECT_EQ(Picture().AtWindow(64 + 5, kH - 1 - 48 - 5), kWhite);
}

TEST_F(GlViewPortDraw, TextGlyphsSitSideBySideOnOneBaseline)
{
    vp->DrawTextW("II", 20, 30);
    const PixelImage image = Picture();
    const auto columns = InkColumns(image);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_GE(columns[0].first, 20);
    // The same glyph twice: equal ink in each column run, on the same rows.
    const Box all = InkBox(image);
    EXPECT_EQ(all.y1, kH - 1 - 30); // standing on the baseline
    for (const auto& [x0, x1] : columns) {
        EXPECT_EQ(image.Count(kWhite, x0, 0, x1 + 1, kH), image.Count(kWhite, columns[0].first, 0,
                                                                    columns[0].second + 1, kH));
        EXPECT_EQ(image.Count(kWhite, x0, all.y0, x1 + 1, all.y0 + 1), x1 - x0 + 1);
    }
}

TEST_F(GlViewPortDraw, TextBeyondLatin1DrawsNothing)
{
    const PixelImage empty = Picture();
    vp->DrawTextW("\xE4\xB8\xAD", 20, 30); // a CJK character
    EXPECT_EQ(Picture(), empty);

    vp->DrawTextW("A\xE4\xB8\xAD" "B", 20, 30);
    const PixelImage mixed = Picture();
    EXPECT_EQ(InkColumns(mixed).size(), 2u);
    vp->ClearScreen();
    vp->DrawTextW("AB", 20, 30);
    EXPECT_EQ(Picture(), mixed);

    vp->ClearScreen();
    vp->DrawTextW("\xC3\xA9", 20, 30); // e acute, code 233, has a glyph
    EXPECT_GT(Picture().Count(kWhite), 0);
    vp->ClearScreen();
    vp->DrawTextW("\xFF\xC3", 20, 30); // malformed bytes
    EXPECT_EQ(Picture(), empty);
}

TEST_F(GlViewPortDraw, TextStartingOutsideTheViewDrawsNothing)
{
    const PixelImage empty = Picture();
    vp->DrawTextW("IIIIIIIIII", -5, 30);
    vp->DrawTextW("II", 20, -3);
    EXPECT_EQ(Picture(), empty);
}

TEST_F(GlViewPortDraw, TextTakesTheColourAtItsStart)
{
    vp->SetDrawColor(RGB(255, 0, 0));
    vp->DrawTextW("I", 20, 30);
    const PixelImage image = Picture();
    EXPECT_GT(image.Count(RGB(255, 0, 0)), 0);
    EXPECT_EQ(image.Count(kWhite), 0);
}

TEST_F(GlViewPortDraw, CoordinateSymbolLabels)
{
    // What a label looks like in the window-pixel rectangle beside an arm's end.
    auto label = [&](const char* text, double x, double y, int rx0, int ry0) {
        vp->ClearScreen();
        vp->DrawTextW(text, x, y);
        const PixelImage image = Picture();
        std::vector<COLORREF> pixels;
        for (int py = ry0; py < ry0 + 14; ++py)
            for (int px = rx0; px < rx0 + 10; ++px)
                pixels.push_back(image.AtWindow(px, py));
        return pixels;
    };
    const double x = 20.5, y = 20.5;
    // First label at the right arm's end (70.5, 20.5); the second 10 px left of the upper
    // arm's end (20.5, 70.5). The windows leave out the arms and their heads.
    const int firstX = 71, firstY = kH - 1 - 33;
    const int secondX = 10, secondY = kH - 1 - 83;
    const auto x1 = label("X", 70.5, 20.5, firstX, firstY);
    const auto y2 = label("Y", 10.5, 70.5, secondX, secondY);
    const auto y1 = label("Y", 70.5, 20.5, firstX, firstY);
    const auto x2 = label("X", 10.5, 70.5, secondX, secondY);
    ASSERT_NE(x1, y1);

    for (int swap : {0, 1}) {
        vp->ClearScreen();
        vp->SetLineWidth(2);
        vp->DrawCoordinate(x, y, 0, swap);
        EXPECT_EQ(vp->GetLineWidth(), 2);
        const PixelImage image = Picture();
        std::vector<COLORREF> first, second;
        for (int py = 0; py < 14; ++py)
            for (int px = 0; px < 10; ++px) {
                first.push_back(image.AtWindow(firstX + px, firstY + py));
                second.push_back(image.AtWindow(secondX + px, secondY + py));
            }
        EXPECT_EQ(first, swap ? y1 : x1) << swap;
        EXPECT_EQ(second, swap ? x2 : y2) << swap;
        // Arms 1 px wide and 50 px long.
        EXPECT_EQ(image.Count(kWhite, 40, 0, 41, kH), 1);
        EXPECT_EQ(image.AtWindow(69, kH - 1 - 20), kWhite);
        EXPECT_EQ(image.AtWindow(20, kH - 1 - 69), kWhite);
    }
}

} // namespace
} // namespace Quorvant
