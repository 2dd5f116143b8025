#pragma once

#include "geometrybase/Matrix2D.h"
#include "geometrybase/Rect2D.h"

#include <boost/shared_ptr.hpp>

#include <utility>

namespace Quorvant {

class Arc2D;
class GlViewPort;
class ILineArc2D;
class Line2D;
class LineArc2DList;
class Triangle2D;

// Draws kernel curves, triangles and points on a GlViewPort after a transform, so that
// geometry can be drawn where it is placed without being copied: the matrix is taken by
// value and applied to copies of the points and vectors, never to the geometry.
//
// The drawing state (colour, width, stipple, raster operation) is the caller's: the drawer
// sets none of it. Copies share the viewport. Null geometry draws nothing.
class LineArc2DDrawer {
public:
    explicit LineArc2DDrawer(boost::shared_ptr<GlViewPort> viewPort);
    LineArc2DDrawer(LineArc2DDrawer const&) = default;
    LineArc2DDrawer& operator=(LineArc2DDrawer const&) = default;
    ~LineArc2DDrawer() = default;

    boost::shared_ptr<GlViewPort> GetDrawer() const { return m_viewPort; }

    // Every element in list order.
    void DrawLineArc2Ds(LineArc2DList const* list, Matrix2D mat) const;
    // By kind: lines and arcs; any other kind draws nothing.
    void DrawLineArc2D(ILineArc2D const* curve, Matrix2D mat) const;
    // The start moves as a point and the line's vector as a displacement.
    void DrawLine(Line2D const* line, Matrix2D mat) const;
    // The centre moves as a point, the start and mid vectors as displacements; the sweep
    // comes from the transformed vectors, so a mirror reverses the direction.
    void DrawArc(Arc2D const* arc, Matrix2D mat) const;
    // What DrawLine and DrawArc hand the viewport: the ends of a line, and an arc's centre,
    // radius, start angle and sweep, after the transform. Callers that gather vertices for
    // the viewport's arrays get the same vertices as the drawing.
    struct ArcSpan {
        Point2D centre;
        double radius = 0.0;
        double start = 0.0;
        double sweep = 0.0;
    };
    static std::pair<Point2D, Point2D> LineEnds(Line2D const& line, Matrix2D const& mat);
    static ArcSpan SpanOf(Arc2D const& arc, Matrix2D const& mat);
    // The closed outline of the three vertices.
    void DrawTriangle(boost::shared_ptr<Triangle2D> triangle, Matrix2D mat) const;
    // One OpenGL point of size 1.
    void DrawPoint(Point2D const& point, Matrix2D mat) const;

protected:
    // The world rectangle visible in the viewport's window.
    Rect2D GetClientAreaRect() const;
    // A world rectangle in window pixels, y ordered (the minimum is the upper edge).
    Rect2D RectWToD(Rect2D rect) const;

private:
    boost::shared_ptr<GlViewPort> m_viewPort;
};

} // namespace Quorvant
