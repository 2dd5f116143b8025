/*
 * Turns a lead-in and lead-out pair into lines and arcs in a small world square and paints them.
 * Primitives scales both leads with DrawnSizes, lets LeadInElements and LeadOutElements build the
 * shapes for each kind, and drops a lead whose shapes hold a number that is not finite.
 * InitViewPort prepares the viewport that Paint then draws on. The geometry needs no viewport, and
 * nothing is kept here between calls.
 */
#include "expertlib/LeadPreview.h"

#include "expertlib/PreviewDrawing.h"
#include "utility/ColorSelector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorvant {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// An arc lead-out is drawn with the scaled size as its radius, so the radius is what has to be
// compared with the lead-in's length.
double ReferenceSize(const LeadInOutData& leadOut)
{
    return leadOut.GetType() == LEAD_ARC ? leadOut.GetArcRadius() : leadOut.GetLength();
}

bool AllFinite(const std::vector<PreviewPrimitive>& primitives)
{
    return std::all_of(primitives.begin(), primitives.end(), [](const PreviewPrimitive& p) {
        for (double v : {p.x1, p.y1, p.x2, p.y2, p.cx, p.cy, p.radius, p.start, p.sweep})
            if (!std::isfinite(v))
                return false;
        return true;
    });
}

// The line-and-arc lead of drawn size `size` and arc angle theta (radians) at x0: the arc
// ends at (x0, 10) on the edge and the segment runs into its other end; the lead-in's arc
// lies left of x0, the lead-out's right of it.
std::vector<PreviewPrimitive> LineAndArc(COLORREF colour, double x0, double size, double theta, bool leadIn)
{
    // At 90 degrees the general formula for r is 0 times a huge tangent; its limit, size / 2, is
    // used instead, and the segment shrinks to a point on top of a half circle.
    const bool right = std::fabs(theta - std::numbers::pi / 2) < 1e-12;
    // This r makes the whole lead exactly `size` high. For size 40 and theta 30 degrees, r is
    // 13.33, y0 is 30 and h is 23.09, so the segment starts at y = 30 + 23.09 x 0.866 = 50, which
    // is 40 above the edge.
    const double r = right ? size / 2 : std::tan((std::numbers::pi / 2 - theta) / 2) * std::tan(theta) * size;
    // Written as a negation so that NaN is turned away too; an arc angle of 0 gives r = 0 and
    // draws nothing.
    if (!(r >= LeadPreview::MinSize))
        return {};
    const double h = right ? 0.0 : r / std::tan(theta);
    const double y0 = LeadPreview::EdgeY + r + r * std::sin(theta);
    const double side = leadIn ? -1.0 : 1.0;
    return {PreviewPrimitive::Line(colour, LeadPreview::LeadWidth, x0, y0 + h * std::cos(theta),
                                   x0 + side * r * std::cos(theta), y0),
            PreviewPrimitive::Arc(colour, LeadPreview::LeadWidth, x0, LeadPreview::EdgeY + r, r,
                                  leadIn ? std::numbers::pi - theta : 3 * std::numbers::pi / 2, theta + std::numbers::pi / 2)};
}

std::vector<PreviewPrimitive> LeadInElements(const LeadInOutData& lead, double size)
{
    const COLORREF colour = ColorSelector::GetColor(COLOR_LIGHT_RED);
    const double x = LeadPreview::StartX;
    const double y = LeadPreview::EdgeY;
    const double a = lead.GetAngle() * kDegree;
    switch (lead.GetType()) {
    case LEAD_LINE:
        // The angle opens from the leftward edge: 0 lies along it, and 90 goes straight up, from
        // (50, 10) to (50, 50) at size 40.
        return {PreviewPrimitive::Line(colour, LeadPreview::LeadWidth, x, y, x + size * std::cos(std::numbers::pi - a),
                                       y + size * std::sin(std::numbers::pi - a))};
    case LEAD_TWO_LINES: {
        // The split is the percentage of the height left to the second line. With size 40, split
        // 25 and angle 45, d is 30, the bend lies at (20, 40) and the second line ends straight
        // above the start at (50, 50).
        const double d = (1 - lead.GetLineSplit() / 100) * size;
        const double bx = x + d / std::tan(std::numbers::pi - a);
        const double by = y + d;
        return {PreviewPrimitive::Line(colour, LeadPreview::LeadWidth, x, y, bx, by),
                PreviewPrimitive::Line(colour, LeadPreview::LeadWidth, bx, by, x, y + size)};
    }
    case LEAD_LINE_ARC: return LineAndArc(colour, x, size, lead.GetArcAngle() * kDegree, true);
    case LEAD_HOOK: {
        // The radius is scaled by the same factor as the length: radius 5 with length 20 drawn 40
        // long gives 10.
        const double r = lead.GetArcRadius() * size / lead.GetLength();
        if (!(r >= LeadPreview::MinSize))
            return {};
        return {PreviewPrimitive::Line(colour, LeadPreview::LeadWidth, x - r, y + r, x - r, 50.0),
                PreviewPrimitive::Arc(colour, LeadPreview::LeadWidth, x, y + r, r, std::numbers::pi, std::numbers::pi / 2)};
    }
    default: return {};
    }
}

std::vector<PreviewPrimitive> LeadOutElements(const LeadInOutData& lead, double size, double x0)
{
    const COLORREF colour = LeadPreview::LeadOutColour;
    const double y = LeadPreview::EdgeY;
    switch (lead.GetType()) {
    case LEAD_LINE: {
        const double a = lead.GetAngle() * kDegree;
        return {PreviewPrimitive::Line(colour, LeadPreview::LeadWidth, x0, y, x0 + size * std::cos(std::numbers::pi - a),
                                       y + size * std::sin(std::numbers::pi - a))};
    }
    case LEAD_ARC:
        return {PreviewPrimitive::Arc(colour, LeadPreview::LeadWidth, x0, y + size, size, 3 * std::numbers::pi / 2,
                                      lead.GetArcAngle() * kDegree)};
    case LEAD_LINE_ARC: return LineAndArc(colour, x0, size, lead.GetArcAngle() * kDegree, false);
    default: return {};
    }
}

// The elements of one lead, or none when any of them would not be finite.
std::vector<PreviewPrimitive> Checked(std::vector<PreviewPrimitive> elements)
{
    // One bad element drops the whole lead, so half a lead is not shown.
    return AllFinite(elements) ? elements : std::vector<PreviewPrimitive>();
}

} // namespace

LeadPreview::Sizes LeadPreview::DrawnSizes(const LeadInOutData* leadIn, const LeadInOutData* leadOut)
{
    Sizes sizes;
    if (!leadIn || !leadOut)
        return sizes;
    const double lin = leadIn->GetLength();
    const double rout = ReferenceSize(*leadOut);
    // Lin 10 and Rout 20 give Sin 20 and Sout 40. Equal sizes, even two zeros, both give 40.
    sizes.in = lin >= rout ? DrawnLength : lin * DrawnLength / rout;
    sizes.out = rout >= lin ? DrawnLength : rout * DrawnLength / lin;
    if (!std::isfinite(sizes.in))
        sizes.in = 0.0;
    if (!std::isfinite(sizes.out))
        sizes.out = 0.0;
    return sizes;
}

std::vector<PreviewPrimitive> LeadPreview::Primitives(const LeadInOutDataPtr& leadIn, const LeadInOutDataPtr& leadOut)
{
    std::vector<PreviewPrimitive> out = {
        PreviewPrimitive::Line(FrameColour, 1, 1, 1, 99, 1), PreviewPrimitive::Line(FrameColour, 1, 99, 1, 99, 99),
        PreviewPrimitive::Line(FrameColour, 1, 99, 99, 1, 99), PreviewPrimitive::Line(FrameColour, 1, 1, 99, 1, 1),
        PreviewPrimitive::Line(FrameColour, 1, 10, EdgeY, 90, EdgeY)};
    if (!leadIn || !leadOut)
        return out;
    const Sizes sizes = DrawnSizes(leadIn.get(), leadOut.get());
    // The real length is tested as well, because two zero lengths are still scaled to 40; the test
    // also keeps the hook from dividing by a zero length.
    if (leadIn->GetLength() >= MinSize && sizes.in >= MinSize)
        for (const PreviewPrimitive& p : Checked(LeadInElements(*leadIn, sizes.in)))
            out.push_back(p);
    const double rout = ReferenceSize(*leadOut);
    if (rout >= MinSize && sizes.out >= MinSize) {
        // An over-cut of 2 with Rout 20 drawn 40 long moves the start to 54; a shift that is not
        // finite falls back to 50.
        const double x0 = StartX + leadOut->GetOverCut() * sizes.out / rout;
        for (const PreviewPrimitive& p : Checked(LeadOutElements(*leadOut, sizes.out, std::isfinite(x0) ? x0 : StartX)))
            out.push_back(p);
    }
    return out;
}

bool LeadPreview::InitViewPort(GlViewPort& viewPort, boost::shared_ptr<GlSurface> surface, int width, int height)
{
    if (!viewPort.InitEnv(std::move(surface), 1e-5, 10000))
        return false;
    viewPort.SetBackgroundColor(Background);
    return viewPort.SetDrawingArea(WorldSize, width, height, 0, 0);
}

bool LeadPreview::Paint(GlViewPort& viewPort, const LeadInOutDataPtr& leadIn, const LeadInOutDataPtr& leadOut)
{
    // Binding comes first because the drawing calls act on the current context. The result is that
    // of the swap, so false can also mean that the finished picture was not presented.
    if (!viewPort.BindRendContext())
        return false;
    viewPort.ClearScreen();
    viewPort.SetLineStipple(false, 1, 0xFFFF);
    PreviewDrawing::Draw(viewPort, Primitives(leadIn, leadOut));
    return viewPort.SwapBuffers();
}

} // namespace Quorvant
