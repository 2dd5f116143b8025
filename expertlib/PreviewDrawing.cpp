/*
 * Walks a list of preview primitives in order, sets the pen for each and makes the draw call that
 * fits its kind. The two overloads do the same for the two viewport classes, except that only the
 * GplusViewPort one sets line caps; a new kind needs a case in both. Later primitives are painted
 * over earlier ones.
 */
#include "expertlib/PreviewDrawing.h"

#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/GplusViewPort.h"

namespace Quorvant {

void PreviewDrawing::Draw(GlViewPort& viewPort, const std::vector<PreviewPrimitive>& primitives)
{
    for (const PreviewPrimitive& p : primitives) {
        viewPort.SetDrawColor(p.colour);
        viewPort.SetLineWidth(p.width);
        switch (p.kind) {
        case PreviewPrimitive::LINE: viewPort.DrawLinePoint2D(p.x1, p.y1, p.x2, p.y2); break;
        case PreviewPrimitive::ARC: viewPort.DrawArc2D(p.cx, p.cy, p.radius, p.start, p.sweep); break;
        case PreviewPrimitive::POINT: viewPort.DrawRoundPoint2D(p.x1, p.y1, p.radius, 1); break;
        }
    }
}

void PreviewDrawing::Draw(GplusViewPort& viewPort, const std::vector<PreviewPrimitive>& primitives)
{
    for (const PreviewPrimitive& p : primitives) {
        viewPort.SetDrawColor(p.colour);
        viewPort.SetLineWidth(p.width);
        // Set anew for each primitive, so that one element's arrow does not carry over to the
        // next.
        viewPort.SetLineCap(static_cast<tagMSDrawLineCap>(p.startCap), static_cast<tagMSDrawLineCap>(p.endCap));
        switch (p.kind) {
        case PreviewPrimitive::LINE: viewPort.DrawLinePoint2D(p.x1, p.y1, p.x2, p.y2); break;
        case PreviewPrimitive::ARC: viewPort.DrawArc2D(p.cx, p.cy, p.radius, p.start, p.sweep); break;
        case PreviewPrimitive::POINT: viewPort.DrawRoundPoint2D(p.x1, p.y1, p.radius, 1); break;
        }
    }
}

} // namespace Quorvant
