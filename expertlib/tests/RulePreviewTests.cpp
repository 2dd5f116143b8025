// The pictures of the lead and pierce rule pages as pure functions, one off-screen picture of
// each, and the micro-joint picture tables.
#include "expertlib/LeadPreview.h"
#include "expertlib/MicroJointPicture.h"
#include "expertlib/PiercePreview.h"
#include "utility/MathEx.h"

#include "drawwrapper/EglSurface.h"
#include "drawwrapper/tests/support/CairoPixels.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "utility/ColorSelector.h"
#include "utility/DebugWarner.h"
#include "utility/HeadlessMessageSink.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace Quorvant;

namespace {

// The lead-in and the pierce marker are drawn in this colour, and the tests use it to pick them
// out.
const COLORREF kLightRed = ColorSelector::GetColor(COLOR_LIGHT_RED);

// Angles are in degrees. Which arguments count depends on the type: an arc is measured by its
// radius, so its length may be 0. Over-cut comes last, after the line split.
LeadInOutDataPtr Lead(tagLeadInOutType type, double length, double angle = 0, double radius = 0, double arcAngle = 0,
                      double split = 0, double overCut = 0)
{
    LeadInOutDataPtr lead(new LeadInOutData);
    lead->SetType(type);
    lead->SetLength(length);
    lead->SetAngle(angle);
    lead->SetArcRadius(radius);
    lead->SetArcAngle(arcAngle);
    lead->SetLineSplit(split);
    lead->SetOverCut(overCut);
    return lead;
}

// Checks the width as well as the colour, so only the strokes of a lead are returned, in drawing
// order.
std::vector<PreviewPrimitive> OfColour(const std::vector<PreviewPrimitive>& primitives, COLORREF colour)
{
    std::vector<PreviewPrimitive> out;
    for (const PreviewPrimitive& p : primitives)
        if (p.colour == colour && p.width == LeadPreview::LeadWidth)
            out.push_back(p);
    return out;
}

// Only meant for lines, since it reads the two end points and not the centre and radius of an arc.
double Length(const PreviewPrimitive& line)
{
    return std::hypot(line.x2 - line.x1, line.y2 - line.y1);
}

// Looks at the numbers of all kinds of primitive at once. A division by a zero length or radius
// would show up here as infinity or NaN.
bool Finite(const PreviewPrimitive& p)
{
    for (double v : {p.x1, p.y1, p.x2, p.y2, p.cx, p.cy, p.radius, p.start, p.sweep})
        if (!std::isfinite(v))
            return false;
    return true;
}

TEST(LeadPreview, TheLongerLeadIsDrawnFortyLong)
{
    const auto in = Lead(LEAD_LINE, 20, 90);
    const auto out = Lead(LEAD_LINE, 10, 45);
    const LeadPreview::Sizes sizes = LeadPreview::DrawnSizes(in.get(), out.get());
    // The longer lead, 20, is drawn 40 long, which makes the factor 2. The other one uses the same
    // factor, so 10 becomes 20 and their proportion is kept.
    EXPECT_DOUBLE_EQ(sizes.in, 40);
    EXPECT_DOUBLE_EQ(sizes.out, 20);
    const auto primitives = LeadPreview::Primitives(in, out);
    // Frame and loop edge first.
    ASSERT_GE(primitives.size(), 5u);
    // The first four primitives are the frame and the fifth is the loop edge from (10, 10) to (90,
    // 10). Both leads meet it in the middle, at (50, 10).
    EXPECT_EQ(primitives[4].x1, 10);
    EXPECT_EQ(primitives[4].x2, 90);
    EXPECT_EQ(primitives[4].y1, 10);
    const auto leadIn = OfColour(primitives, kLightRed);
    const auto leadOut = OfColour(primitives, LeadPreview::LeadOutColour);
    ASSERT_EQ(leadIn.size(), 1u);
    ASSERT_EQ(leadOut.size(), 1u);
    EXPECT_NEAR(Length(leadIn[0]), 40, 1e-9);
    EXPECT_NEAR(leadIn[0].x2, 50, 1e-9); // straight up: direction pi - 90 degrees
    EXPECT_NEAR(Length(leadOut[0]), 20, 1e-9);
    // The direction is pi minus the lead's angle, here 180 - 45 = 135 degrees, seen from the start
    // point (50, 10).
    EXPECT_NEAR(std::atan2(leadOut[0].y2 - 10, leadOut[0].x2 - 50), 3 * MathEx::PI / 4, 1e-9);
    // An arc lead-out is measured by its radius.
    const LeadPreview::Sizes arc = LeadPreview::DrawnSizes(in.get(), Lead(LEAD_ARC, 99, 0, 80).get());
    // The radius 80 is now the larger size and becomes 40, a factor of one half, so the lead-in of
    // 20 shrinks to 10. The length 99 of the arc plays no part.
    EXPECT_DOUBLE_EQ(arc.in, 10);
    EXPECT_DOUBLE_EQ(arc.out, 40);
}

TEST(LeadPreview, ArcsOfTheLineAndArcAndTheHook)
{
    // Line and arc at 90 degrees: R = Sin / 2, the arc ending at the start point.
    auto primitives = OfColour(LeadPreview::Primitives(Lead(LEAD_LINE_ARC, 20, 0, 0, 90), Lead(LEAD_NONE, 0)), kLightRed);
    ASSERT_EQ(primitives.size(), 2u);
    // This refers into the vector, so it must not be used once primitives is assigned again for
    // the hook.
    const PreviewPrimitive& arc = primitives[1];
    EXPECT_EQ(arc.kind, PreviewPrimitive::ARC);
    // The lead-in is drawn 40 long, so the radius is 40 / 2 = 20 and the centre lies 20 above the
    // edge, at (50, 30). The arc ends at 3 pi / 2, its lowest point, which is the start point (50,
    // 10).
    EXPECT_NEAR(arc.radius, 20, 1e-9);
    EXPECT_NEAR(arc.cx, 50, 1e-9);
    EXPECT_NEAR(arc.cy, 30, 1e-9);
    EXPECT_NEAR(arc.start + arc.sweep, 3 * MathEx::PI / 2, 1e-9);
    EXPECT_NEAR(primitives[0].x2, arc.cx + arc.radius * std::cos(arc.start), 1e-9); // the segment runs into it
    EXPECT_NEAR(primitives[0].y2, arc.cy + arc.radius * std::sin(arc.start), 1e-9);

    // Hook: R = arc radius x Sin / Lin.
    primitives = OfColour(LeadPreview::Primitives(Lead(LEAD_HOOK, 20, 0, 5), Lead(LEAD_LINE, 10)), kLightRed);
    ASSERT_EQ(primitives.size(), 2u);
    // The radius is 5 x 40 / 20 = 10. The line stands one radius to the left, at x = 50 - 10 = 40,
    // and reaches up to y = 10 + 40 = 50. The arc then turns from its leftmost point to its
    // lowest.
    EXPECT_NEAR(primitives[1].radius, 10, 1e-9);
    EXPECT_NEAR(primitives[0].x1, 40, 1e-9);
    EXPECT_NEAR(primitives[0].y2, 50, 1e-9);
    EXPECT_NEAR(primitives[1].start, MathEx::PI, 1e-12);
    EXPECT_NEAR(primitives[1].sweep, MathEx::PI / 2, 1e-12);

    // The over-cut shifts the lead-out: x0 = 50 + 2 x 20 / 10.
    const auto out = OfColour(LeadPreview::Primitives(Lead(LEAD_LINE, 20), Lead(LEAD_LINE, 10, 30, 0, 0, 0, 2)),
                              LeadPreview::LeadOutColour);
    ASSERT_EQ(out.size(), 1u);
    // The shift is 2 x 20 / 10 = 4 and runs along the edge only, so x becomes 54 and y stays at
    // 10.
    EXPECT_NEAR(out[0].x1, 54, 1e-9);
    EXPECT_NEAR(out[0].y1, 10, 1e-9);
    const auto arcOut = OfColour(LeadPreview::Primitives(Lead(LEAD_LINE, 20), Lead(LEAD_ARC, 0, 0, 10, 90, 0, -1)),
                                 LeadPreview::LeadOutColour);
    ASSERT_EQ(arcOut.size(), 1u);
    // A negative over-cut moves the lead-out the other way: 50 - 2 = 48. The arc starts at its
    // lowest point, which lies on the edge because the centre is one drawn radius of 20 above it.
    EXPECT_NEAR(arcOut[0].cx, 50 - 1 * 20.0 / 10, 1e-9); // Sout 20 of the radius 10
    EXPECT_NEAR(arcOut[0].cy, 30, 1e-9);
    EXPECT_NEAR(arcOut[0].radius, 20, 1e-9);
    EXPECT_NEAR(arcOut[0].start, 3 * MathEx::PI / 2, 1e-12);
}

TEST(LeadPreview, DegenerateLeadsAreLeftOutAndNothingIsNotFinite)
{
    struct Case {
        const char* what;
        LeadInOutDataPtr in, out;
        size_t leadIn, leadOut; // primitives expected of each
    };
    // Most of these leads are zero in the very size they are scaled by, and such a lead is left
    // out while the other one stays. A missing lead-out object is different: then the valid
    // lead-in is not drawn either. Two lines at 180 degrees would lie on the edge itself and are
    // dropped too.
    const Case cases[] = {
        {"both zero", Lead(LEAD_LINE, 0), Lead(LEAD_LINE, 0), 0, 0},
        {"lead-in zero", Lead(LEAD_LINE, 0), Lead(LEAD_LINE, 10), 0, 1},
        {"lead-out zero, its over-cut unused", Lead(LEAD_LINE, 10), Lead(LEAD_LINE, 0, 0, 0, 0, 0, 5), 1, 0},
        {"arc lead-out of radius zero", Lead(LEAD_LINE, 10), Lead(LEAD_ARC, 10, 0, 0, 90), 1, 0},
        {"hook of radius zero", Lead(LEAD_HOOK, 10, 0, 0), Lead(LEAD_LINE, 10), 0, 1},
        {"line and arc of angle zero", Lead(LEAD_LINE_ARC, 10, 0, 0, 0), Lead(LEAD_LINE_ARC, 10, 0, 0, 0), 0, 0},
        {"two lines along the edge", Lead(LEAD_TWO_LINES, 10, 180, 0, 0, 50), Lead(LEAD_NONE, 0), 0, 0},
        {"no lead-out", Lead(LEAD_LINE, 10), LeadInOutDataPtr(), 0, 0},
    };
    for (const Case& c : cases) {
        const auto primitives = LeadPreview::Primitives(c.in, c.out);
        for (const PreviewPrimitive& p : primitives)
            EXPECT_TRUE(Finite(p)) << c.what;
        EXPECT_EQ(OfColour(primitives, kLightRed).size(), c.leadIn) << c.what;
        EXPECT_EQ(OfColour(primitives, LeadPreview::LeadOutColour).size(), c.leadOut) << c.what;
        // The total also proves that a dropped lead leaves no stray primitive in some other colour
        // or width.
        EXPECT_EQ(primitives.size(), 5 + c.leadIn + c.leadOut) << c.what; // and the frame and edge always
    }
}

TEST(LeadPreview, PictureShowsBothLeadsInTheirColours)
{
    constexpr int kSize = 200; // two pixels per world unit
    GlViewPort viewPort;
    // The view port has to be tied to its off-screen surface before anything is painted. The
    // pixels are read only after Paint.
    ASSERT_TRUE(LeadPreview::InitViewPort(viewPort, boost::make_shared<EglSurface>(kSize, kSize), kSize, kSize));
    ASSERT_TRUE(LeadPreview::Paint(viewPort, Lead(LEAD_LINE, 20, 90), Lead(LEAD_LINE, 10, 45)));
    const Testing::PixelImage image = Testing::PixelImage::Read(kSize, kSize);
    EXPECT_EQ(image.At(100, 80), kLightRed); // (50, 40) on the vertical lead-in
    const double t = 10;                     // along the lead-out at 135 degrees
    // Ten units is half of the drawn lead-out, so the sample lies well away from both ends. The
    // point (42.9, 17.1) falls on pixel (86, 34).
    const int ox = static_cast<int>(std::lround(2 * (50 - t * std::cos(MathEx::PI / 4))));
    const int oy = static_cast<int>(std::lround(2 * (10 + t * std::sin(MathEx::PI / 4))));
    EXPECT_EQ(image.At(ox, oy), LeadPreview::LeadOutColour);
    // World point (75, 75), far from both leads, the edge and the frame.
    EXPECT_EQ(image.At(150, 150), LeadPreview::Background);
}

// ---- pierce preview ----------------------------------------------------------------------

TEST(PiercePreview, ClickAnglesAroundTheCentre)
{
    struct Case {
        int x, y;
        double angle;
    };
    // Pixel rows count downwards, so a click at y = 20 is above the centre and gives pi / 2. A
    // picture of 100 by 101 has its centre at (50, 50), because both halves are cut to whole
    // numbers.
    const Case cases[] = {
        {80, 50, 0},          {50, 20, MathEx::PI / 2},     {20, 50, MathEx::PI},         {50, 80, 3 * MathEx::PI / 2},
        {80, 20, MathEx::PI / 4},    {20, 20, 3 * MathEx::PI / 4}, {20, 80, 5 * MathEx::PI / 4}, {80, 80, 7 * MathEx::PI / 4},
        {50, 50, 3 * MathEx::PI / 2}, // the centre itself counts as below
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PiercePreview::ClickAngle(c.x, c.y, 100, 101), c.angle, 1e-12) << c.x << "," << c.y;
    // The centre is the integer half of an odd size.
    EXPECT_NEAR(PiercePreview::ClickAngle(50, 10, 101, 101), MathEx::PI / 2, 1e-12);
    // One pixel to the right of the centre column 50 is already less than straight up. With a
    // centre at 50.5, column 50 would not give exactly pi / 2 above.
    EXPECT_LT(PiercePreview::ClickAngle(51, 10, 101, 101), MathEx::PI / 2);
}

TEST(PiercePreview, SnappedClicksGiveThePositions)
{
    struct Case {
        tagPIERCE_SHAPETYPE shape;
        double degrees;
        tagPIERCE_POSITION position;
    };
    // Which angles a click can snap to depends on the shape, so the angle is normalised for its
    // shape before the position is looked up. For the rectangle, 22.5 lies halfway between 0 and
    // 45.
    const Case cases[] = {
        {PIERCE_SHAPE_ROUND_HOLE, 30, static_cast<tagPIERCE_POSITION>(1)},
        {PIERCE_SHAPE_ROUND_HOLE, 50, static_cast<tagPIERCE_POSITION>(5)},
        {PIERCE_SHAPE_RECT_HOLE, 22.5, static_cast<tagPIERCE_POSITION>(3)}, // a tie goes to the later one
        {PIERCE_SHAPE_TRIANGLE, 240, static_cast<tagPIERCE_POSITION>(11)},
        {PIERCE_SHAPE_INSIDE_CUTOUT, 24, static_cast<tagPIERCE_POSITION>(2)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PierceLocationInfo::AngleToPosition(PierceLocationInfo::NormalizeAngle(c.shape, c.degrees * MathEx::PI / 180)),
                  c.position)
            << c.shape << " " << c.degrees;
}

// The point where an element starts or ends.
std::pair<double, double> EndPoint(const PreviewPrimitive& p, bool end)
{
    if (p.kind == PreviewPrimitive::LINE)
        return end ? std::make_pair(p.x2, p.y2) : std::make_pair(p.x1, p.y1);
    // The sweep is added with its sign, so this holds for arcs running in either direction.
    const double a = end ? p.start + p.sweep : p.start;
    return {p.cx + p.radius * std::cos(a), p.cy + p.radius * std::sin(a)};
}

TEST(PiercePreview, OutlinesAreClosedCounterClockwiseLoopsInTheSquare)
{
    // Walks the shapes by number, which relies on the enum having no gaps between these two.
    for (int shape = PIERCE_SHAPE_ROUND_HOLE; shape <= PIERCE_SHAPE_OUTSIDE_PERIMETER; ++shape) {
        const auto outline = PiercePreview::Outline(static_cast<tagPIERCE_SHAPETYPE>(shape));
        ASSERT_FALSE(outline.empty()) << shape;
        // The sum is twice the signed area and is not halved, because only its sign matters:
        // positive means that the loop runs counter-clockwise.
        double area = 0; // shoelace over the elements, arcs sampled
        for (size_t i = 0; i < outline.size(); ++i) {
            const PreviewPrimitive& p = outline[i];
            const auto end = EndPoint(p, true);
            // The remainder leads from the last element back to the first, so the closing joint is
            // checked like the others.
            const auto next = EndPoint(outline[(i + 1) % outline.size()], false);
            EXPECT_NEAR(end.first, next.first, 1e-9) << shape << " element " << i;
            EXPECT_NEAR(end.second, next.second, 1e-9) << shape << " element " << i;
            // An arc is cut into 32 short chords, so a bulge beyond the square is noticed even
            // when both ends lie inside. A line needs one step.
            const int steps = p.kind == PreviewPrimitive::ARC ? 32 : 1;
            for (int k = 0; k < steps; ++k) {
                // Gives point j of the element. For a line, 0 is its start and anything else its
                // end. For an arc the sweep is multiplied first, so the division is not one of
                // whole numbers.
                auto at = [&](int j) {
                    if (p.kind == PreviewPrimitive::LINE)
                        return j == 0 ? EndPoint(p, false) : EndPoint(p, true);
                    const double a = p.start + p.sweep * j / steps;
                    return std::make_pair(p.cx + p.radius * std::cos(a), p.cy + p.radius * std::sin(a));
                };
                const auto a = at(k);
                const auto b = at(k + 1);
                area += a.first * b.second - b.first * a.second;
                for (const auto& q : {a, b}) {
                    EXPECT_GE(q.first, -1e-9) << shape;
                    EXPECT_LE(q.first, 100 + 1e-9) << shape;
                    EXPECT_GE(q.second, -1e-9) << shape;
                    EXPECT_LE(q.second, 100 + 1e-9) << shape;
                }
            }
            EXPECT_EQ(p.colour, PiercePreview::OutlineColour);
            EXPECT_EQ(p.width, 2);
        }
        EXPECT_GT(area, 0) << shape;
    }
    // A number that is none of the shapes gives an empty outline, not some default shape.
    EXPECT_TRUE(PiercePreview::Outline(static_cast<tagPIERCE_SHAPETYPE>(11)).empty());
}

TEST(PiercePreview, MarkersSitOnTheOutline)
{
    struct Case {
        tagPIERCE_SHAPETYPE shape;
        double degrees;
        double x, y;
    };
    // About 35.36, the sideways and upward distance of a point at 45 degrees on the circle of
    // radius 50. The flats of both D shapes lie this far from the centre.
    const double r45 = 50 * std::sin(MathEx::PI / 4);
    // Half the height of an equilateral triangle with side 100, about 43.3. The tip is therefore
    // at y = 93.3 and the base at y = 6.7.
    const double apex = 50 / std::tan(MathEx::PI / 6) / 2;
    // The distance from the centre to the middle of a rounded corner: 40 / cos 45 degrees to the
    // arc's centre at (90, 90), plus its radius of 10, about 66.57 in all.
    const double cornerArc = 4 * 10 / std::cos(MathEx::PI / 4) + 10;
    // The distance from the centre to a corner of an octagon whose sides are 50 away, about 54.12.
    const double octagon = 50 / std::cos(MathEx::PI / 8);
    const Case cases[] = {
        {PIERCE_SHAPE_ROUND_HOLE, 90, 50, 100},
        {PIERCE_SHAPE_RECT_HOLE, 0, 100, 50},
        {PIERCE_SHAPE_RECT_HOLE, 45, 100, 100},
        {PIERCE_SHAPE_OBROUND, 90, 50, 75},
        {PIERCE_SHAPE_OBROUND, 180, 0, 50},
        {PIERCE_SHAPE_DOUBLE_D, 270, 50, 50 - r45},
        {PIERCE_SHAPE_DOUBLE_D, 45, 50 + r45, 50 + r45},
        {PIERCE_SHAPE_SINGLE_D, 270, 50, 50 - r45},
        {PIERCE_SHAPE_SINGLE_D, 90, 50, 100},
        {PIERCE_SHAPE_TRIANGLE, 90, 50, 50 + apex},
        {PIERCE_SHAPE_TRIANGLE, 0, 75, 50},
        {PIERCE_SHAPE_TRIANGLE, 315, 100, 50 - apex},
        {PIERCE_SHAPE_RAD_RECT, 45, 50 + cornerArc * std::cos(MathEx::PI / 4), 50 + cornerArc * std::sin(MathEx::PI / 4)},
        {PIERCE_SHAPE_RADIUS_SLOT, 90, 50, 100},
        {PIERCE_SHAPE_RADIUS_SLOT, 270, 50, 70},
        {PIERCE_SHAPE_RADIUS_SLOT, 0, 85, 35},
        {PIERCE_SHAPE_OUTSIDE_PERIMETER, 22.5, 50 + octagon * std::cos(MathEx::PI / 8), 50 + octagon * std::sin(MathEx::PI / 8)},
        {PIERCE_SHAPE_INSIDE_CUTOUT, 45, 50 + r45, 50 + r45},
    };
    for (const Case& c : cases) {
        const auto primitives = PiercePreview::Primitives(c.shape, c.degrees * MathEx::PI / 180, DIRECTION_CCW);
        ASSERT_FALSE(primitives.empty());
        // The marker is the last primitive, so it is painted over the outline and can be found at
        // the end of the list.
        const PreviewPrimitive& marker = primitives.back();
        ASSERT_EQ(marker.kind, PreviewPrimitive::POINT) << c.shape;
        EXPECT_EQ(marker.colour, kLightRed);
        EXPECT_EQ(marker.radius, 4);
        EXPECT_NEAR(marker.x1, c.x, 1e-9) << c.shape << " " << c.degrees;
        EXPECT_NEAR(marker.y1, c.y, 1e-9) << c.shape << " " << c.degrees;
    }
    // No position, no marker.
    for (const PreviewPrimitive& p : PiercePreview::Primitives(PIERCE_SHAPE_ROUND_HOLE, -1, DIRECTION_CCW))
        EXPECT_NE(p.kind, PreviewPrimitive::POINT);
}

TEST(PiercePreview, CapsShowTheCutDirection)
{
    // The outline runs counter-clockwise, so an arrow at the end of an element points that way and
    // one at its start points clockwise. The angle -1 leaves out the marker, so only outline
    // elements are checked.
    for (tagDirection direction : {DIRECTION_CW, DIRECTION_CCW})
        for (const PreviewPrimitive& p : PiercePreview::Primitives(PIERCE_SHAPE_RAD_RECT, -1, direction)) {
            EXPECT_EQ(p.startCap, direction == DIRECTION_CW ? MSDrawLineCapArrow : MSDrawLineCapFlat);
            EXPECT_EQ(p.endCap, direction == DIRECTION_CW ? MSDrawLineCapFlat : MSDrawLineCapArrow);
        }
}

TEST(PiercePreview, PictureHoldsTheMarkerAndTheOutline)
{
    // The square of 100 units gets a border of 15 on each side. A world point maps to pixel (65 +
    // x - 50, 65 - (y - 50)), so the vertical axis is turned over.
    constexpr int kSize = 130; // the zoomed square: one world unit per pixel
    GplusViewPort viewPort;
    ASSERT_TRUE(PiercePreview::Render(viewPort, kSize, kSize, PIERCE_SHAPE_ROUND_HOLE, 0.0, DIRECTION_CCW));
    const Testing::CairoPixels pixels(viewPort.GetMemDC()->GetMemBMP());
    ASSERT_EQ(pixels.Width(), kSize);
    // The marker at world (100, 50): pixel (65 + 50, 65).
    EXPECT_EQ(pixels.At(115, 65), kLightRed);
    // The marker has a radius of 4, so a pixel one step off its centre must still be filled.
    EXPECT_EQ(pixels.At(116, 66), kLightRed);
    // The circle's top at world (50, 100): pixel (65, 15).
    EXPECT_GT(pixels.Count(PiercePreview::OutlineColour, 60, 12, 70, 18), 0);
    // The middle of the circle keeps the background colour, so the outline is drawn but not
    // filled.
    EXPECT_EQ(pixels.At(65, 65), PiercePreview::Background);
    // The frame of the unzoomed square runs along the picture's edges.
    EXPECT_GT(pixels.Ink(PiercePreview::Background, 0, 0, kSize, 1), kSize / 2);
}

// ---- micro-joint pictures ----------------------------------------------------------------

TEST(MicroJointPicture, BothTablesAndTheirWarnings)
{
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scoped(sink);

    // The index is the type, the entry its picture. Types 0, 2, 5, 8, 11 and 12 all use picture 0,
    // so a picture leads back to a type only together with the count.
    const int images[] = {0, 3, 0, 1, 2, 0, 1, 3, 0, 1, 2, 0, 0, 1};
    for (int type = 0; type <= 13; ++type)
        EXPECT_EQ(MicroJointPicture::ImageOfType(type), images[type]) << type;
    struct Pair {
        int count, image, type;
    };
    const Pair pairs[] = {{0, 0, 0}, {1, 0, 2}, {1, 1, 3}, {1, 2, 4},  {1, 3, 1},  {2, 0, 5},  {2, 1, 6},
                          {3, 0, 8}, {3, 1, 9}, {3, 2, 10}, {3, 3, 7}, {4, 0, 11}, {6, 0, 12}, {6, 1, 13}};
    for (const Pair& p : pairs) {
        // For example, count 1 with picture 2 gives type 4, and type 4 gives picture 2 again.
        EXPECT_EQ(MicroJointPicture::TypeOfImage(p.count, p.image), p.type) << p.count << "/" << p.image;
        // Both tables agree: each type's image leads back to it within its count.
        EXPECT_EQ(MicroJointPicture::ImageOfType(p.type), p.image);
    }
    // Nothing valid may warn. This also makes the single message expected after the next call
    // certain to come from that call.
    EXPECT_TRUE(sink->Messages().empty());

    // Type 14 is the first one past the table. It falls back to picture 3 and gives one warning.
    EXPECT_EQ(MicroJointPicture::ImageOfType(14), 3);
    ASSERT_EQ(sink->Messages().size(), 1u);
    EXPECT_EQ(sink->LastText(), DebugWarner::Text(MicroJointPicture::TypeWarning));
    // Counts 5 and 7 have no pictures, count 2 has only pictures 0 and 1, count 0 only picture 0,
    // and a picture number may not be negative. All of these fall back to type 2.
    for (const Pair& p : {Pair{5, 0, 2}, Pair{7, 0, 2}, Pair{2, 2, 2}, Pair{0, 1, 2}, Pair{4, -1, 2}}) {
        // Cleared before each pair, so the text checked below cannot be left over from the pair
        // before.
        sink->Clear();
        EXPECT_EQ(MicroJointPicture::TypeOfImage(p.count, p.image), 2) << p.count << "/" << p.image;
        EXPECT_EQ(sink->LastText(), DebugWarner::Text(MicroJointPicture::PairWarning));
    }
    // Agrees with the table above, where count 1 has the four pictures 0 to 3 and count 5 does not
    // occur.
    EXPECT_EQ(MicroJointPicture::ImageCount(1), 4);
    EXPECT_EQ(MicroJointPicture::ImageCount(5), 0);
    EXPECT_EQ(MicroJointPicture::BitmapOfCount(6), 605);
}

} // namespace
