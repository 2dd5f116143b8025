// The preview's picture on an off-screen surface: background, layer order and colours, the
// dashed layer's stipple, the initial fit and the wheel zoom.
#include "geometrybase/LineArc2DPreview.h"

#include "drawwrapper/EglSurface.h"
#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DList.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace Quorvant {
namespace {

using Testing::PixelImage;

constexpr int kW = 200;
constexpr int kH = 100;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kSteelBlue = RGB(0, 128, 192);
constexpr COLORREF kPreviewBlack = RGB(0, 0, 0);

// Gives the layer line objects of its own, so the temporaries in the callers' argument lists may
// go away after the call.
boost::shared_ptr<LineArc2DList> ListOf(std::vector<Line2D> const& lines)
{
    auto list = boost::make_shared<LineArc2DList>();
    for (Line2D const& line : lines)
        list->push_back(boost::make_shared<Line2D>(line));
    return list;
}

// A preview of 200 x 100 pixels mapped one world unit per pixel, (0, 0) at the bottom left.
class PreviewTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the viewport
    // without checking it.
    void SetUp() override
    {
        ASSERT_TRUE(preview.InitViewPort(boost::make_shared<EglSurface>(kW, kH), Rect2D(0, 100, 0, 50)));
        // Line stipple belongs to the compatibility profile of OpenGL; in a core profile the
        // dashed layer could not be tested.
        ASSERT_TRUE(Testing::CurrentGlVersion().find("Compatibility") != std::string::npos);
        // Replaces the fit made by InitViewPort, so it has to come after it. A width of 200 world
        // units over 200 pixels makes world and pixel coordinates agree in the tests below.
        preview.GetViewPort()->SetDrawingArea(kW, kW, kH, 0, 0);
    }
    PixelImage Paint()
    {
        preview.Paint();
        return PixelImage::Read(kW, kH);
    }

    LineArc2DPreview preview;
};

TEST_F(PreviewTest, WithoutCurvesOnlyTheBackgroundIsDrawn)
{
    const PixelImage image = Paint();
    EXPECT_EQ(image.Count(LineArc2DPreview::kBackground), kW * kH);
}

TEST_F(PreviewTest, LayersDrawInOrderWithTheirColours)
{
    // The half units run the lines through pixel centres: y = 80.5 fills row 80. The selected line
    // covers the left half of the dashed one, so the two layers compete for the same pixels.
    preview.SetSolidLineArc2Ds(ListOf({Line2D(Point2D(10.5, 80.5), Point2D(190.5, 80.5))}));
    preview.SetDashLineArc2Ds(ListOf({Line2D(Point2D(10.5, 50.5), Point2D(190.5, 50.5))}));
    preview.SetSelectedLineArc2Ds(ListOf({Line2D(Point2D(10.5, 50.5), Point2D(100.5, 50.5))}));
    const PixelImage image = Paint();
    EXPECT_EQ(image.At(50, 80), kPreviewBlack);
    // Red without a gap shows two things: the selected layer is drawn after the dashed one, and
    // the stipple is off again by then. The range stays clear of the line's ends, where coverage
    // may vary.
    for (int x = 20; x < 95; ++x)
        ASSERT_EQ(image.At(x, 50), kRed) << "selected over dashed at x = " << x;
    EXPECT_GT(image.Count(kSteelBlue), 20) << "the rest of the dashed line";
    // The second row of a 2 pixel line may fall on either side, so both neighbours are accepted.
    EXPECT_EQ(image.At(50, 49) == kRed || image.At(50, 51) == kRed, true) << "2 pixels wide";
}

TEST_F(PreviewTest, TheDashedLayerShowsTheStipplePattern)
{
    // Spans the whole width, so the pattern repeats about 50 times.
    preview.SetDashLineArc2Ds(ListOf({Line2D(Point2D(0.5, 50.5), Point2D(199.5, 50.5))}));
    const PixelImage image = Paint();
    // 0xCCCC from its least significant bit: 2 pixels off, 2 on, along the line.
    std::vector<int> runs;
    // Collects the lengths of stretches of one colour. A run is stored when the colour changes, so
    // the last one, which may be cut off, is not stored.
    COLORREF last = image.At(2, 50);
    int run = 0;
    for (int x = 2; x < 198; ++x) {
        const COLORREF c = image.At(x, 50);
        ASSERT_TRUE(c == kSteelBlue || c == LineArc2DPreview::kBackground) << x;
        if (c == last) {
            ++run;
        } else {
            runs.push_back(run);
            run = 1;
            last = c;
        }
    }
    // Guards the loop below: without colour changes there would be nothing to compare and it would
    // pass.
    ASSERT_GT(runs.size(), 40u);
    // Starts at 1 because the first run may begin in the middle of a dash or gap.
    for (size_t i = 1; i < runs.size(); ++i)
        EXPECT_EQ(runs[i], 2) << "run " << i;
}

TEST_F(PreviewTest, TheStippleIsSetBackAsItWas)
{
    // Painting has to use the stipple for this test to mean something, hence a dashed line.
    preview.SetDashLineArc2Ds(ListOf({Line2D(Point2D(0, 50), Point2D(200, 50))}));
    GlViewPort& vp = *preview.GetViewPort();
    struct Case {
        bool on;
        int factor;
        unsigned short pattern;
    };
    // Goes from off to on and back, so restoring has to handle both states after each other.
    // Factor and pattern are compared just while the stipple is on.
    for (const Case& c : {Case{false, 1, 0xFFFF}, Case{true, 3, 0xF0F0}, Case{false, 1, 0xFFFF}}) {
        vp.SetLineStipple(c.on, c.factor, c.pattern);
        Paint();
        // Start values differ from the expected ones, so an output that is not written shows up.
        bool on = !c.on;
        int factor = -1;
        unsigned short pattern = 0;
        ASSERT_TRUE(vp.GetLineStipple(on, factor, pattern));
        EXPECT_EQ(on, c.on);
        if (c.on) {
            EXPECT_EQ(factor, c.factor);
            EXPECT_EQ(pattern, c.pattern);
        }
    }
}

TEST(LineArc2DPreview, InitViewPortClearsTheLayersAndFitsWithRoomRightAndAbove)
{
    LineArc2DPreview preview;
    preview.Paint(); // no viewport yet: nothing happens
    ASSERT_TRUE(preview.InitViewPort(boost::make_shared<EglSurface>(kW, kH), Rect2D(0, 10, 0, 10)));
    // The layers are filled first, so that the second InitViewPort has something to clear.
    preview.SetSolidLineArc2Ds(ListOf({Line2D(Point2D(0, 0), Point2D(1, 1))}));
    preview.SetDashLineArc2Ds(ListOf({Line2D(Point2D(0, 0), Point2D(1, 1))}));
    preview.SetSelectedLineArc2Ds(ListOf({Line2D(Point2D(0, 0), Point2D(1, 1))}));
    const auto first = preview.GetViewPort();

    ASSERT_TRUE(preview.InitViewPort(boost::make_shared<EglSurface>(kW, kH), Rect2D(0, 100, 0, 50)));
    EXPECT_NE(preview.GetViewPort(), first) << "a new viewport";
    EXPECT_FALSE(preview.GetSolidLineArc2Ds());
    EXPECT_FALSE(preview.GetDashLineArc2Ds());
    EXPECT_FALSE(preview.GetSelectedLineArc2Ds());

    // Fit with margin 1.2 in 200 x 100: world width 120, corner (-10, -5); shown 1.1 x 120.
    double x0 = 0, y0 = 0;
    const double fitted = GlViewPort::GetFitAllParam(kW, kH, 0, 100, 0, 50, 1.2, x0, y0);
    EXPECT_DOUBLE_EQ(fitted, 120);
    // A reference, so the checks after FitRect read the changed mapping of the same viewport.
    const ViewMapping& m = preview.GetViewPort()->Mapping();
    EXPECT_DOUBLE_EQ(m.LeftX(), x0);
    EXPECT_DOUBLE_EQ(m.BottomY(), y0);
    // 120 * 1.1 = 132 world units are shown while the corner stays at (-10, -5). The extra room
    // therefore goes to the right and above: the view reaches x = 122 instead of 110.
    EXPECT_NEAR(m.Scale() * kW, 132, 1e-9);

    // FitRect uses the margin 1.1 and centres: the width is 110 and the left edge 50 - 55 = -5.
    preview.FitRect(Rect2D(0, 100, 0, 50));
    EXPECT_NEAR(m.Scale() * kW, 110, 1e-9);
    EXPECT_NEAR(m.LeftX(), -5, 1e-9);

    // The comma operator paints first and then reads the pixels.
    const PixelImage image = (preview.Paint(), PixelImage::Read(kW, kH));
    EXPECT_EQ(image.Count(LineArc2DPreview::kBackground), kW * kH) << "the cleared layers draw nothing";
}

TEST_F(PreviewTest, TheWheelZoomsAboutTheMousePixel)
{
    GlViewPort& vp = *preview.GetViewPort();
    struct Case {
        short delta;
        double factor;
    };
    // The scale is world units per pixel, so 0.8 zooms in and 1.25 out. A delta of 0 counts as
    // zooming out. The cases build on each other: the scale goes 1, 1.25, 1, 1.25.
    for (const Case& c : {Case{0, 1.25}, Case{120, 0.8}, Case{-120, 1.25}}) {
        const double scale = vp.Mapping().Scale();
        // The world point under the mouse is taken before the zoom. Mapped back afterwards it must
        // land on pixel (37, 21) again, which is what zooming about the mouse means.
        double wx = 37, wy = 21;
        vp.DToW(wx, wy);
        preview.Zoom(c.delta, 37, 21);
        EXPECT_NEAR(vp.Mapping().Scale(), scale * c.factor, 1e-12) << c.delta;
        double px = wx, py = wy;
        vp.WToD(px, py);
        EXPECT_NEAR(px, 37, 1e-9);
        EXPECT_NEAR(py, 21, 1e-9);
    }
}

} // namespace
} // namespace Quorvant
