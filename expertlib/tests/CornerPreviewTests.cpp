// The corner preview: its primitives as a table of cases, and one off-screen picture.
#include "expertlib/CornerPreview.h"
#include "utility/MathEx.h"

#include "drawwrapper/EglSurface.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "utility/ColorSelector.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace Quorvant;

namespace {

const CornerPrimitive* Shape(const std::vector<CornerPrimitive>& primitives)
{
    for (const CornerPrimitive& p : primitives)
        if (p.colour == ColorSelector::GetColor(COLOR_LIGHT_RED))
            return &p;
    return nullptr;
}

TEST(CornerPreview, FilletOfARightAngle)
{
    for (tagCornerRangeType range : {CORNER_RANGE_90, CORNER_RANGE_270}) {
        const auto primitives = CornerPreview::Primitives(range, CORNER_RADIUS, 0.0); // drawn even at 0
        const CornerPrimitive* fillet = Shape(primitives);
        ASSERT_NE(fillet, nullptr);
        EXPECT_EQ(fillet->kind, CornerPrimitive::ARC);
        EXPECT_DOUBLE_EQ(fillet->radius, 30.0) << range;
        EXPECT_EQ(fillet->width, 2);
        if (range != CORNER_RANGE_90)
            continue;
        EXPECT_NEAR(fillet->cx, 80.0, 1e-9);
        EXPECT_NEAR(fillet->cy, 80.0, 1e-9);
        // From (50, 80) to (80, 50).
        EXPECT_NEAR(fillet->cx + 30 * std::cos(fillet->start), 50.0, 1e-9);
        EXPECT_NEAR(fillet->cy + 30 * std::sin(fillet->start), 80.0, 1e-9);
        const double end = fillet->start + fillet->sweep;
        EXPECT_NEAR(fillet->cx + 30 * std::cos(end), 80.0, 1e-9);
        EXPECT_NEAR(fillet->cy + 30 * std::sin(end), 50.0, 1e-9);
    }
    EXPECT_DOUBLE_EQ(Shape(CornerPreview::Primitives(CORNER_RANGE_0_90, CORNER_RADIUS, 1))->radius, 12.0);
    EXPECT_DOUBLE_EQ(Shape(CornerPreview::Primitives(CORNER_RANGE_90_180, CORNER_RADIUS, 1))->radius, 50.0);
}

TEST(CornerPreview, ArcEdgesAndHiddenShapes)
{
    // Range 5 (315 degrees): the second edge at 45 degrees, the arc from 45 sweeping 315.
    for (tagCornerType type : {CORNER_CROSS, CORNER_RADIUS, CORNER_TAB}) {
        const auto primitives = CornerPreview::Primitives(CORNER_RANGE_270_360, type, 2.0);
        ASSERT_GE(primitives.size(), 4u) << type;
        const CornerPrimitive& arc = primitives[0];
        EXPECT_EQ(arc.colour, CornerPreview::ArcColour);
        EXPECT_EQ(arc.width, 1);
        EXPECT_DOUBLE_EQ(arc.radius, 10.0);
        EXPECT_NEAR(arc.start, MathEx::PI / 4, 1e-12);
        EXPECT_NEAR(arc.sweep, 7 * MathEx::PI / 4, 1e-12);
        const CornerPrimitive& first = primitives[1];
        const CornerPrimitive& second = primitives[2];
        EXPECT_EQ(second.colour, 0xFF0000u); // blue in COLORREF byte order
        EXPECT_EQ(second.width, 3);
        EXPECT_NEAR(first.x2, 100.0, 1e-9);
        EXPECT_NEAR(first.y2, 50.0, 1e-9);
        EXPECT_NEAR(std::atan2(second.y2 - 50, second.x2 - 50), MathEx::PI / 4, 1e-12);
        EXPECT_NEAR(std::hypot(second.x2 - 50, second.y2 - 50), 50.0, 1e-9);
    }
    // A tab, cross or loop of value 0, and type none, draw nothing beyond the frame.
    for (tagCornerType type : {CORNER_CROSS, CORNER_TAB, CORNER_LOOP})
        EXPECT_TRUE(CornerPreview::Primitives(CORNER_RANGE_90, type, 0.0).empty()) << type;
    EXPECT_TRUE(CornerPreview::Primitives(CORNER_RANGE_90, CORNER_NONE, 3.0).empty());

    // The tab cuts the corner 20 from it along both edges.
    const auto tabPrimitives = CornerPreview::Primitives(CORNER_RANGE_90, CORNER_TAB, 1);
    const CornerPrimitive* tab = Shape(tabPrimitives);
    ASSERT_NE(tab, nullptr);
    EXPECT_NEAR(tab->x1, 70, 1e-9);
    EXPECT_NEAR(tab->x2, 50, 1e-9);
    EXPECT_NEAR(tab->y2, 70, 1e-9);
    // The loop corner of range 4: a ring tangent to both edge extensions.
    const auto loop = CornerPreview::Primitives(CORNER_RANGE_270, CORNER_LOOP, 1);
    ASSERT_EQ(loop.size(), 6u);
    const CornerPrimitive& ring = loop.back();
    EXPECT_EQ(ring.kind, CornerPrimitive::ARC);
    EXPECT_NEAR(ring.start, MathEx::PI / 2, 1e-12);
    EXPECT_NEAR(ring.sweep, 3 * MathEx::PI / 2, 1e-12);
    EXPECT_NEAR(std::fabs(ring.cy - 50.0), ring.radius, 1e-9); // tangent to the extension along -X
}

TEST(CornerPreview, PictureHoldsTheBlueEdgeAndTheGreenArc)
{
    constexpr int kSize = 200;
    GlViewPort viewPort;
    ASSERT_TRUE(CornerPreview::InitViewPort(viewPort, boost::make_shared<EglSurface>(kSize, kSize), kSize, kSize));
    RangeCornerInfoPtr setting(new RangeCornerInfo(CORNER_RANGE_90, CORNER_RADIUS, 1.0));
    ASSERT_TRUE(CornerPreview::Paint(viewPort, setting));
    const Testing::PixelImage image = Testing::PixelImage::Read(kSize, kSize);
    // Two pixels per world unit: the first edge runs along y = 50 from x = 50 to 100.
    EXPECT_EQ(image.At(160, 100), CornerPreview::EdgeColour);
    // The angle arc of radius 10 at 45 degrees.
    const int ax = static_cast<int>(std::lround(2 * (50 + 10 * std::cos(MathEx::PI / 4))));
    const int ay = static_cast<int>(std::lround(2 * (50 + 10 * std::sin(MathEx::PI / 4))));
    EXPECT_GT(image.Count(CornerPreview::ArcColour, ax - 2, kSize - ay - 2, ax + 3, kSize - ay + 3), 0);
    EXPECT_EQ(image.At(20, 150), CornerPreview::Background);
}

} // namespace
