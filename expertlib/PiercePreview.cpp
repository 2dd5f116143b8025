/*
 * Builds the pierce picture as a list of primitives, draws it, and turns a mouse click into an
 * angle. Primitives takes the elements from Outline, sets their caps for the cut direction and
 * appends the marker that MarkerPoint places; Render sets up the viewport and passes that list to
 * PreviewDrawing. Outline and MarkerPoint each work out the shape's geometry for themselves, so a
 * change to a shape's dimensions in one must be made in the other too.
 */
#include "expertlib/PiercePreview.h"

#include "expertlib/PreviewDrawing.h"
#include "utility/ColorSelector.h"

#include <cmath>
#include <numbers>

namespace Quorvant {

namespace {

constexpr double s = PiercePreview::Size;
constexpr double d = s / 2;
const double kSin45 = std::sin(std::numbers::pi / 4);
const double kCos45 = std::cos(std::numbers::pi / 4);

PreviewPrimitive Line(double x1, double y1, double x2, double y2)
{
    return PreviewPrimitive::Line(PiercePreview::OutlineColour, PiercePreview::OutlineWidth, x1, y1, x2, y2);
}

PreviewPrimitive Arc(double cx, double cy, double radius, double start, double sweep)
{
    return PreviewPrimitive::Arc(PiercePreview::OutlineColour, PiercePreview::OutlineWidth, cx, cy, radius, start, sweep);
}

// A closed polygon through the points, in their order.
std::vector<PreviewPrimitive> Polygon(const std::vector<std::pair<double, double>>& points)
{
    std::vector<PreviewPrimitive> out;
    for (size_t i = 0; i < points.size(); ++i) {
        const auto& a = points[i];
        const auto& b = points[(i + 1) % points.size()];
        out.push_back(Line(a.first, a.second, b.first, b.second));
    }
    return out;
}

// Whether the angle is a multiple of the step (within the tolerance of a snapped angle).
bool MultipleOf(double angle, double step)
{
    // For a step of pi/2, the angle pi gives k = 2 and passes, while 3pi/4 gives 1.5 and does not.
    const double k = angle / step;
    return std::fabs(k - std::round(k)) < 1e-6;
}

// Compares an angle in radians with a direction in degrees; there is no wrap-around, so 2pi is not
// 0 degrees.
bool Is(double angle, double degrees)
{
    return std::fabs(angle - degrees * std::numbers::pi / 180) < 1e-6;
}

// The y of the triangle's base that centres an equilateral triangle of side 100 vertically: its
// height is 86.6, so the base lies at 50 - 43.3 = 6.7 and the tip at 93.3.
double TriangleBase()
{
    return d - (d / std::tan(std::numbers::pi / 6)) / 2;
}

} // namespace

std::vector<PreviewPrimitive> PiercePreview::Outline(tagPIERCE_SHAPETYPE shape)
{
    switch (shape) {
    case PIERCE_SHAPE_ROUND_HOLE:
        // Four quarter arcs instead of one circle, because caps belong to an element: this way the
        // circle shows four arrows.
        return {Arc(d, d, d, 0, std::numbers::pi / 2), Arc(d, d, d, std::numbers::pi / 2, std::numbers::pi / 2), Arc(d, d, d, std::numbers::pi, std::numbers::pi / 2),
                Arc(d, d, d, 3 * std::numbers::pi / 2, std::numbers::pi / 2)};
    case PIERCE_SHAPE_RECT_HOLE: return Polygon({{0, 0}, {s, 0}, {s, s}, {0, s}});
    case PIERCE_SHAPE_OBROUND: {
        // With q = 25 the straight sides run from x = 25 to 75 at y = 25 and y = 75, and the end
        // arcs reach out to x = 0 and x = 100.
        const double q = s / 4;
        return {Line(q, q, 3 * q, q), Arc(3 * q, d, q, -std::numbers::pi / 2, std::numbers::pi), Line(3 * q, 3 * q, q, 3 * q),
                Arc(q, d, q, std::numbers::pi / 2, std::numbers::pi)};
    }
    case PIERCE_SHAPE_DOUBLE_D: {
        const double fx = d * kCos45;
        const double fy = d * kSin45;
        return {Arc(d, d, d, -std::numbers::pi / 4, std::numbers::pi / 2), Line(d + fx, d + fy, d - fx, d + fy), Arc(d, d, d, 3 * std::numbers::pi / 4, std::numbers::pi / 2),
                Line(d - fx, d - fy, d + fx, d - fy)};
    }
    case PIERCE_SHAPE_SINGLE_D: {
        const double fx = d * kCos45;
        const double fy = d * kSin45;
        // One arc of 270 degrees from the flat's right end over the top to its left end; the flat
        // lies at y = 50 - 35.4 = 14.6.
        return {Arc(d, d, d, -std::numbers::pi / 4, 3 * std::numbers::pi / 2), Line(d - fx, d - fy, d + fx, d - fy)};
    }
    case PIERCE_SHAPE_TRIANGLE: {
        const double base = TriangleBase();
        return Polygon({{0, base}, {s, base}, {d, base + s * std::sin(std::numbers::pi / 3)}});
    }
    case PIERCE_SHAPE_RAD_RECT: {
        const double r = s / 10;
        return {Line(r, 0, s - r, 0),     Arc(s - r, r, r, -std::numbers::pi / 2, std::numbers::pi / 2), Line(s, r, s, s - r),
                Arc(s - r, s - r, r, 0, std::numbers::pi / 2), Line(s - r, s, r, s),         Arc(r, s - r, r, std::numbers::pi / 2, std::numbers::pi / 2),
                Line(0, s - r, 0, r),     Arc(r, r, r, std::numbers::pi, std::numbers::pi / 2)};
    }
    case PIERCE_SHAPE_RADIUS_SLOT: {
        // The band lies between radius 50 and radius 20, so its end caps have radius 15 and
        // centres 35 from the middle, at x = 15 and x = 85. The inner arc sweeps by -pi, since a
        // counter-clockwise walk around the whole slot passes its inner edge clockwise.
        const double cap = 0.3 * d;
        return {Arc(d, d, d, 0, std::numbers::pi), Arc(d - 0.7 * d, d, cap, std::numbers::pi, std::numbers::pi), Arc(d, d, 0.4 * d, std::numbers::pi, -std::numbers::pi),
                Arc(d + 0.7 * d, d, cap, std::numbers::pi, std::numbers::pi)};
    }
    case PIERCE_SHAPE_INSIDE_CUTOUT:
    case PIERCE_SHAPE_OUTSIDE_PERIMETER: {
        // The corner radius of an octagon whose sides are 50 from the centre: 50 / cos(22.5
        // degrees) = 54.1. The corners start at 22.5 degrees, so the side midpoints lie on the
        // multiples of 45 degrees.
        const double r = d / std::cos(std::numbers::pi / 8);
        std::vector<std::pair<double, double>> corners;
        for (int k = 0; k < 8; ++k) {
            const double a = std::numbers::pi / 8 + k * std::numbers::pi / 4;
            corners.emplace_back(d + r * std::cos(a), d + r * std::sin(a));
        }
        return Polygon(corners);
    }
    default: return {};
    }
}

// Goes from the centre along the angle by a radius chosen for the shape, or straight to a fixed
// point where the ray would miss the wanted spot. The result lies on the outline for the angles
// that NormalizeAngle returns for the shape; other angles fall through to a radius that need not
// fit.
void PiercePreview::MarkerPoint(tagPIERCE_SHAPETYPE shape, double angle, double& x, double& y)
{
    double radius = d;
    auto at = [&](double px, double py) {
        x = px;
        y = py;
    };
    switch (shape) {
    // Side midpoints are 50 away; any other angle is taken as a diagonal, whose corner is 50 /
    // cos(45 degrees) = 70.7 away.
    case PIERCE_SHAPE_RECT_HOLE: radius = MultipleOf(angle, std::numbers::pi / 2) ? d : d / kCos45; break;
    case PIERCE_SHAPE_OBROUND:
        if (Is(angle, 90) || Is(angle, 270))
            radius = s / 4;
        break;
    case PIERCE_SHAPE_DOUBLE_D:
        if (Is(angle, 90) || Is(angle, 270))
            radius = d * kSin45;
        break;
    case PIERCE_SHAPE_SINGLE_D:
        if (Is(angle, 270))
            radius = d * kSin45;
        break;
    case PIERCE_SHAPE_TRIANGLE:
        // Up to the tip and down to the base are both 43.3. At mid-height the triangle is 50 wide,
        // hence 25 to either side.
        if (Is(angle, 90) || Is(angle, 270))
            radius = (d / std::tan(std::numbers::pi / 6)) / 2;
        else if (Is(angle, 0) || Is(angle, 180))
            radius = d / 2;
        else if (Is(angle, 225))
            return at(0, TriangleBase());
        else if (Is(angle, 315))
            return at(s, TriangleBase());
        break;
    case PIERCE_SHAPE_RAD_RECT:
        // The corner arc's centre is 40 off in x and y, or 56.6 along the diagonal; the arc's
        // radius of 10 makes 66.6.
        if (!MultipleOf(angle, std::numbers::pi / 2))
            radius = 4 * (s / 10) / kCos45 + s / 10;
        break;
    case PIERCE_SHAPE_RADIUS_SLOT:
        // The slot bends around the centre, so the angles stand for spots on it: the outer top
        // (50, 100), the inner edge (50, 70), and the bottoms of the right cap (85, 35) and the
        // left cap (15, 35).
        if (Is(angle, 90))
            return at(d, s);
        if (Is(angle, 270))
            return at(d, d + 0.4 * d);
        if (Is(angle, 0))
            return at(d + 0.7 * d, d - 0.3 * d);
        if (Is(angle, 180))
            return at(d - 0.7 * d, d - 0.3 * d);
        break;
    case PIERCE_SHAPE_INSIDE_CUTOUT:
    case PIERCE_SHAPE_OUTSIDE_PERIMETER:
        if (!MultipleOf(angle, std::numbers::pi / 4))
            radius = d / std::cos(std::numbers::pi / 8);
        break;
    default: break;
    }
    at(d + radius * std::cos(angle), d + radius * std::sin(angle));
}

std::vector<PreviewPrimitive> PiercePreview::Primitives(tagPIERCE_SHAPETYPE shape, double angle, tagDirection direction)
{
    std::vector<PreviewPrimitive> out = Outline(shape);
    // Any value other than DIRECTION_CCW is shown as clockwise. The elements keep their
    // counter-clockwise order; only the arrow changes ends.
    const bool ccw = direction == DIRECTION_CCW;
    for (PreviewPrimitive& p : out) {
        p.startCap = ccw ? MSDrawLineCapFlat : MSDrawLineCapArrow;
        p.endCap = ccw ? MSDrawLineCapArrow : MSDrawLineCapFlat;
    }
    if (angle >= 0 && !out.empty()) {
        double x = 0;
        double y = 0;
        MarkerPoint(shape, angle, x, y);
        // Added last, so that it is painted over the outline.
        out.push_back(PreviewPrimitive::Point(ColorSelector::GetColor(COLOR_LIGHT_RED), x, y, MarkerRadius));
    }
    return out;
}

double PiercePreview::ClickAngle(int x, int y, int width, int height)
{
    const int cx = width / 2;
    const int cy = height / 2;
    const double dx = x - cx;
    const double dy = y - cy;
    // Straight above or below the centre; a click on the centre itself counts as below and gives
    // 3pi/2.
    if (dx == 0)
        return y < cy ? std::numbers::pi / 2 : 3 * std::numbers::pi / 2;
    // The swapped arguments measure the angle from straight down, so a quarter-turn offset is
    // needed, and the branch keeps the result in range. A click to the right has a = pi/2 and
    // gives 0; one to the left has a = -pi/2 and gives pi.
    const double a = std::atan2(dx, dy);
    return y > cy || x <= cx ? a + 3 * std::numbers::pi / 2 : a - std::numbers::pi / 2;
}

bool PiercePreview::Render(GplusViewPort& viewPort, int width, int height, tagPIERCE_SHAPETYPE shape, double angle,
                           tagDirection direction)
{
    if (width <= 0 || height <= 0 || !viewPort.Initialize(DrawTarget(), width, height, 0))
        return false;
    viewPort.SetViewPort(s, width, height, 0, 0);
    viewPort.SetPointMap(width / 2.0, height / 2.0, d, d);
    viewPort.SetSmoothingMode(MSDrawSmoothingModeHighQuality);
    viewPort.SetBackGroundColor(Background);
    viewPort.SetDrawColor(FrameColour);
    viewPort.SetLineWidth(1);
    viewPort.SetLineCap(MSDrawLineCapFlat, MSDrawLineCapFlat);
    bool ok = viewPort.ClearScreen() == 1;
    // The draw call stands before && ok so that the remaining sides are still drawn after one
    // fails.
    for (const PreviewPrimitive& side : Polygon({{0, 0}, {s, 0}, {s, s}, {0, s}}))
        ok = viewPort.DrawLinePoint2D(side.x1, side.y1, side.x2, side.y2) == 1 && ok;
    // The wider world range shrinks only what is drawn from here on: at 260 pixels width the
    // frame's square spans 260 pixels and the outline's 200.
    viewPort.SetViewPort(Zoom * s, width, height, 0, 0);
    viewPort.SetPointMap(width / 2.0, height / 2.0, d, d);
    PreviewDrawing::Draw(viewPort, Primitives(shape, angle, direction));
    return viewPort.SwapBuffers() == 1 && ok;
}

} // namespace Quorvant
