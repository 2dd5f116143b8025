#pragma once

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Line2DList.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Point2DList.h"
#include "geometrybase/Segment2D.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

// Static operations over curves and curve lists. No state: safe on any thread for distinct
// objects. A curve meets another when its GetCrossPt(other, 1e-4) gives a point; 4294967295.0
// stands for a distance that was not found.
class LineArcProcessor {
public:
    LineArcProcessor() = delete;

    // Splits every line at its crossings with the other lines, in place: the list comes back
    // ordered by the left end points (x, then y) with every line replaced by its pieces.
    // Crossings are taken within percents (-1e-4, 1.0001) on both lines, and a line is split
    // only strictly inside (1e-9, 0.999999999), so a crossing at one line's end splits only
    // the other. Collinear overlaps are not split. The inner scan stops at the first line that
    // starts more than 1e-4 right of the current one's right end.
    static void CutLineByCross(boost::shared_ptr<Line2DList> const& lines);
    // The same over segments held by value: the same pieces, in the same order.
    static void CutLineByCross(std::vector<Segment2D>& lines);
    // The arc as a chain of lines along its tangent polygon (policy 0, end included, turned
    // counter-clockwise); an empty list for a sweep below 1e-9.
    static boost::shared_ptr<Line2DList> DevideArcToLine(boost::shared_ptr<Arc2D> const& arc, double tol);
    // The same lines appended to out.
    static void DevideArcToLine(Arc2D const& arc, double tol, Line2DList& out);
    static void DevideArcToLine(Arc2D const& arc, double tol, std::vector<Segment2D>& out);
    // 1 when the closed list was clockwise (GeomLoop::GetDirection) and has been reversed in
    // place; else 0 with the list untouched.
    static int AdjustLoopToCCW(boost::shared_ptr<LineArc2DList> const& list);
    // The algebraic least-squares arc through the points, from the first to the last, in the
    // direction the second point shows; dev receives the largest distance of the inner points
    // (and with withMidpoints of the midpoints of consecutive points) from it. A whole circle
    // whose first and last points coincide gives the full circle. When no arc fits (fewer
    // than 3 points, points on one line, no cyclic order) the result is a default arc with
    // dev = 4294967295.0, so that callers reject it.
    static boost::shared_ptr<Arc2D> BuildPts2Arc(boost::shared_ptr<Point2DList> const& points, double& dev,
                                                 int withMidpoints);
    // The points within 1e-4 of the curve, by distance from its start (the straight distance
    // for an arc).
    static boost::shared_ptr<Point2DList> SortPtsOnLine(boost::shared_ptr<Line2D> const& line,
                                                        boost::shared_ptr<Point2DList> const& points);
    static boost::shared_ptr<Point2DList> SortPtsOnArc(boost::shared_ptr<Arc2D> const& arc,
                                                       boost::shared_ptr<Point2DList> const& points);
    // 1 when some curve of a meets some curve of b.
    static int TwoGeomListCross(boost::shared_ptr<LineArc2DList> const& a, boost::shared_ptr<LineArc2DList> const& b);
    // 1 when two curves cross away from their ends (percents in (1e-4, 0.9999) on both).
    static int TwoGeomListCross_2(LineArc2DList const* a, LineArc2DList const* b);
    // 1 when the list meets the curve at a point other than the curve's two ends.
    static int GeomIsCutByGeoms(boost::shared_ptr<ILineArc2D> const& geom, boost::shared_ptr<LineArc2DList> const& list);
    // Smallest distances: 0 when the curves meet, else taken from the end points (and for
    // arcs the perpendicular foot or the centre line), capped at 4294967295.0.
    static double GetTwoLineDis(boost::shared_ptr<Line2D> const& a, boost::shared_ptr<Line2D> const& b);
    static double GetLineArcDis(boost::shared_ptr<Line2D> const& line, boost::shared_ptr<Arc2D> const& arc);
    static double GetTwoArcDis(boost::shared_ptr<Arc2D> const& a, boost::shared_ptr<Arc2D> const& b);
    static double GetTwoGeomDis(boost::shared_ptr<ILineArc2D> const& a, boost::shared_ptr<ILineArc2D> const& b);
    // Over all pairs; 4294967295.0 when either list is empty.
    static double GetTwoGeomsDis(boost::shared_ptr<LineArc2DList> const& a, boost::shared_ptr<LineArc2DList> const& b);
    // Replaces a one-line list (or a straight arc) by the four sides of a rectangle 2e-7
    // wide around it: the two long sides, then the short sides at the start and at the end,
    // not chained. A curved arc, a zero-length line or an empty list is left unchanged.
    static void ExpandLineArcToRect(boost::shared_ptr<LineArc2DList> const& list);
};

} // namespace Quorvant
