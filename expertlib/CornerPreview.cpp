/*
 * Works out the lines and arcs that picture one corner setting and puts them on a viewport.
 * Primitives needs no viewport, so the geometry can be computed without a drawing surface; Paint
 * draws the frame and then hands that result to PreviewDrawing. InitViewPort comes first, because
 * it gives the viewport its surface and the scale that the world coordinates rely on.
 */
#include "expertlib/CornerPreview.h"

#include "expertlib/PreviewDrawing.h"
#include "utility/ColorSelector.h"

#include <cmath>
#include <numbers>

namespace Quorvant {

namespace {

// The corner is the centre of the world square, so an edge 50 long that runs along an axis ends
// exactly on the border.
constexpr double kCx = 50.0;
constexpr double kCy = 50.0;

constexpr auto Line = &PreviewPrimitive::Line;
constexpr auto Arc = &PreviewPrimitive::Arc;

// A segment from the corner of the given length and direction.
CornerPrimitive Ray(COLORREF colour, int width, double length, double angle)
{
    return Line(colour, width, kCx, kCy, kCx + length * std::cos(angle), kCy + length * std::sin(angle));
}

} // namespace

std::vector<CornerPrimitive> CornerPreview::Primitives(tagCornerRangeType range, tagCornerType type, double value)
{
    std::vector<CornerPrimitive> out;
    if (type == CORNER_NONE || type < CORNER_NONE || type > CORNER_LOOP)
        return out;
    if (type != CORNER_RADIUS && value == 0.0)
        return out;
    const COLORREF shape = ColorSelector::GetColor(COLOR_LIGHT_RED);
    const double a = RangeCornerInfo::RangeAngle(range);
    // phi is the angle between the drawn edges and never exceeds pi. For a = 3pi/2 it is pi/2, and
    // the angle arc starts at pi/2 and sweeps 3pi/2, ending on the first edge.
    double phi = a <= std::numbers::pi ? a : 2 * std::numbers::pi - a;
    double start = a <= std::numbers::pi ? 0.0 : 2 * std::numbers::pi - a;
    if (type == CORNER_LOOP) {
        phi = 2 * std::numbers::pi - a;
        start = 2 * std::numbers::pi - a;
    }
    out.push_back(Arc(ArcColour, 1, kCx, kCy, 10.0, start, a));
    out.push_back(Ray(EdgeColour, 3, 50.0, 0.0));
    out.push_back(Ray(EdgeColour, 3, 50.0, phi));
    switch (type) {
    case CORNER_CROSS: {
        const CornerPrimitive second = Ray(shape, 2, 20.0, phi - std::numbers::pi);
        out.push_back(Ray(shape, 2, 20.0, std::numbers::pi));
        out.push_back(second);
        // Joins the ends of the two extensions; (30, 50) is the end of the ray drawn 20 long
        // toward pi.
        out.push_back(Line(shape, 2, 30.0, 50.0, second.x2, second.y2));
        break;
    }
    case CORNER_RADIUS: {
        // 2pi - 3pi/2 is not exactly pi/2 in doubles: compare within 1e-9.
        const double r = std::fabs(phi - std::numbers::pi / 2) <= 1e-9 ? 30.0 : (phi < std::numbers::pi / 2 ? 12.0 : 50.0);
        // The centre lies r above the first edge and r / tan(phi / 2) along it, which makes the
        // arc touch both edges. For phi = pi/2, r is 30, the centre is (80, 80), and the arc runs
        // from (50, 80) to (80, 50).
        out.push_back(Arc(shape, 2, kCx + r / std::tan(phi / 2), kCy + r, r, std::numbers::pi / 2 + phi, std::numbers::pi - phi));
        break;
    }
    case CORNER_TAB: {
        const CornerPrimitive end = Ray(shape, 2, 20.0, phi);
        out.push_back(Line(shape, 2, 70.0, 50.0, end.x2, end.y2));
        break;
    }
    case CORNER_LOOP: {
        const double d = 2 * std::numbers::pi - a;
        const double h = d / 2;
        // Chosen so that the far side of the ring is 50 from the corner: the centre is r / sin(h)
        // = 50 - r away. For a = 3pi/2, h is pi/4 and r and t are both about 20.7.
        const double r = 50.0 / (1.0 / std::sin(h) + 1.0);
        const double t = r / std::tan(h);
        out.push_back(Ray(EdgeColour, 3, t, std::numbers::pi));
        out.push_back(Ray(EdgeColour, 3, t, d + std::numbers::pi));
        out.push_back(Arc(shape, 2, kCx - (50.0 - r) * std::cos(h), kCy - (50.0 - r) * std::sin(h), r, std::numbers::pi / 2, d + std::numbers::pi));
        break;
    }
    default: break;
    }
    return out;
}

bool CornerPreview::InitViewPort(GlViewPort& viewPort, boost::shared_ptr<GlSurface> surface, int width, int height)
{
    if (!viewPort.InitEnv(std::move(surface), 1e-5, 10000))
        return false;
    viewPort.SetBackgroundColor(Background);
    viewPort.SetDrawColor(ColorSelector::GetColor(COLOR_LIGHT_RED));
    return viewPort.SetDrawingArea(WorldSize, width, height, 0, 0);
}

bool CornerPreview::Paint(GlViewPort& viewPort, const RangeCornerInfoPtr& setting)
{
    if (!viewPort.BindRendContext())
        return false;
    viewPort.ClearScreen();
    // Set on every paint, so the frame does not depend on the line state left by an earlier
    // drawing.
    viewPort.SetLineStipple(false, 1, 0xFFFF);
    viewPort.SetDrawColor(FrameColour);
    viewPort.SetLineWidth(1);
    const double lo = 0.5;
    const double hi = WorldSize - 0.5;
    viewPort.DrawLinePoint2D(lo, lo, hi, lo);
    viewPort.DrawLinePoint2D(hi, lo, hi, hi);
    viewPort.DrawLinePoint2D(hi, hi, lo, hi);
    viewPort.DrawLinePoint2D(lo, hi, lo, lo);
    if (setting)
        PreviewDrawing::Draw(viewPort, Primitives(setting->GetCornerRangeType(), setting->GetCornerType(), setting->GetCornerVal()));
    return viewPort.SwapBuffers();
}

} // namespace Quorvant
