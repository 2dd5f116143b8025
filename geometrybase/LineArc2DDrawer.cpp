/*
 * Maps lines, arcs, triangles and points through a matrix and passes the resulting numbers to a
 * shared viewport. A list goes element by element through a switch on the curve's type, and
 * LineEnds or SpanOf then works out what the viewport call takes. Two helpers convert rectangles
 * between window pixels and world coordinates through the same viewport. Without a viewport the
 * draw calls do nothing.
 */
#include "geometrybase/LineArc2DDrawer.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Triangle2D.h"
#include "utility/MathEx.h"

#include <utility>

namespace Quorvant {

LineArc2DDrawer::LineArc2DDrawer(boost::shared_ptr<GlViewPort> viewPort) : m_viewPort(std::move(viewPort)) {}

void LineArc2DDrawer::DrawLineArc2Ds(LineArc2DList const* list, Matrix2D mat) const
{
    if (list == nullptr)
        return;
    for (auto const& curve : *list)
        DrawLineArc2D(curve.get(), mat);
}

void LineArc2DDrawer::DrawLineArc2D(ILineArc2D const* curve, Matrix2D mat) const
{
    if (curve == nullptr)
        return;
    // The casts rest on the reported type alone, so a curve that answers LINE_2D must be a Line2D
    // and one that answers ARC_2D an Arc2D.
    switch (curve->GetType()) {
    case LINE_2D:
        DrawLine(static_cast<Line2D const*>(curve), mat);
        break;
    case ARC_2D:
        DrawArc(static_cast<Arc2D const*>(curve), mat);
        break;
    default:
        break;
    }
}

std::pair<Point2D, Point2D> LineArc2DDrawer::LineEnds(Line2D const& line, Matrix2D const& mat)
{
    Point2D start = line.GetBasePoint();
    start *= mat;
    // The vector is mapped apart from the point, so a shift counts once, through the start: start
    // (1, 0) with vector (2, 0) moved by (5, 0) gives the ends (6, 0) and (8, 0).
    Vector2D direction = line.GetBaseVector();
    direction *= mat;
    Point2D end = start;
    end.Transfer(direction);
    return {start, end};
}

LineArc2DDrawer::ArcSpan LineArc2DDrawer::SpanOf(Arc2D const& arc, Matrix2D const& mat)
{
    Point2D centre = arc.GetBasePoint();
    centre *= mat;
    Vector2D start = arc.GetBaseVector();
    start *= mat;
    Vector2D mid = arc.GetMidVector();
    mid *= mat;
    // The angle from start to mid is half the sweep, so it is doubled: a quarter arc from (1, 0)
    // to (0, 1) has its mid at 45 degrees and gives 90. A circle skips this and gets a positive
    // full turn, also under a mirror.
    const double sweep =
        arc.IsCircle() ? MathEx::TWO_PI : 2 * MathEx::GetSignedAng(start.AngleTo(mid), MathEx::TOLERANCE);
    return {centre, start.Length(), start.Angle(), sweep};
}

void LineArc2DDrawer::DrawLine(Line2D const* line, Matrix2D mat) const
{
    if (line == nullptr || !m_viewPort)
        return;
    const auto [start, end] = LineEnds(*line, mat);
    m_viewPort->DrawLinePoint2D(start.X(), start.Y(), end.X(), end.Y());
}

void LineArc2DDrawer::DrawArc(Arc2D const* arc, Matrix2D mat) const
{
    if (arc == nullptr || !m_viewPort)
        return;
    const ArcSpan span = SpanOf(*arc, mat);
    m_viewPort->DrawArc2D(span.centre.X(), span.centre.Y(), span.radius, span.start, span.sweep);
}

void LineArc2DDrawer::DrawTriangle(boost::shared_ptr<Triangle2D> triangle, Matrix2D mat) const
{
    if (!triangle || !m_viewPort)
        return;
    Point2D a, b, apex;
    triangle->GetVertexes(a, b, apex);
    a *= mat;
    b *= mat;
    apex *= mat;
    m_viewPort->DrawTriangle(a.X(), a.Y(), b.X(), b.Y(), apex.X(), apex.Y());
}

void LineArc2DDrawer::DrawPoint(Point2D const& point, Matrix2D mat) const
{
    if (!m_viewPort)
        return;
    Point2D p = point;
    p *= mat;
    m_viewPort->DrawPoint(p.X(), p.Y(), 1);
}

Rect2D LineArc2DDrawer::GetClientAreaRect() const
{
    if (!m_viewPort)
        return Rect2D();
    // Window y grows downwards, so the world's lower left corner is pixel (0, height): a window of
    // 800 by 600 converts (0, 600) and (800, 0), each pair overwritten in place.
    double left = 0.0;
    double bottom = m_viewPort->Mapping().ClientHeight();
    double right = m_viewPort->Mapping().ClientWidth();
    double top = 0.0;
    m_viewPort->DToW(left, bottom);
    m_viewPort->DToW(right, top);
    return Rect2D(left, right, bottom, top);
}

Rect2D LineArc2DDrawer::RectWToD(Rect2D rect) const
{
    // Without a viewport the rectangle comes back unconverted, still in world units.
    if (!m_viewPort)
        return rect;
    double x1 = rect.GetXMin();
    double y1 = rect.GetYMin();
    double x2 = rect.GetXMax();
    double y2 = rect.GetYMax();
    m_viewPort->WToD(x1, y1);
    m_viewPort->WToD(x2, y2);
    // Window y grows downwards: the world's upper edge is the smaller pixel y.
    return Rect2D(x1, x2, y2, y1);
}

} // namespace Quorvant
