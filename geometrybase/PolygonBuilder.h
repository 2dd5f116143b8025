#pragma once

#include "geometrybase/Poly2DList.h"
#include "geometrybase/Polygon2D.h"
#include "geometrybase/Segment2D.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

class Arc2D;
class Line2D;
class Line2DList;
class LineArc2DList;
class Point2DList;

// How an arc is replaced by polygon vertices.
enum BuildPolyFromArc_Policy {
    // A counter-clockwise arc by tangent points outside it, a clockwise arc by chord points on
    // it: the polygon of a counter-clockwise loop then covers the whole region of the loop.
    POLY_FROM_ARC_TANGENT = 0,
    // Every arc by chord points on it.
    POLY_FROM_ARC_CHORD = 1
};

// Static builders of polygons from exact geometry. tol is the largest distance between an arc
// and its replacement (0.0052 for ordinary work, 5.2e-6 where an area must be precise); a tol
// of 0 or below is taken as 5.2e-6. Every result is new and has its own id.
//
// Note the argument orders: (policy, tol) for the first two builders, (tol, policy) for the
// two that start from loose curves.
class PolygonBuilder {
public:
    PolygonBuilder() = delete;

    // The arc's start point, its inner points and, when addEnd is set, its end point; turned
    // counter-clockwise when makeCCW is set. n = floor(|s| / sqrt(8 tol / r)) + 1 segments,
    // at least 2, or 3 for a sweep above pi/2. An arc of radius 0 gives its start point (and
    // its end point with addEnd).
    static boost::shared_ptr<Polygon2D> BuildPolyFromArc(boost::shared_ptr<Arc2D> const& arc,
                                                         BuildPolyFromArc_Policy policy, double tol, int addEnd,
                                                         int makeCCW);
    // The same points into out (cleared first), from the arc's base angle and sweep as
    // Arc2D::GetBaseAndSweepAngle gives them.
    static void ArcPoints(Arc2D const& arc, double baseAngle, double sweep, BuildPolyFromArc_Policy policy, double tol,
                          int addEnd, int makeCCW, Point2DList& out);
    // The polygon of one closed, connected loop: a line gives its start, an arc its start and
    // inner points. With adjustCCW set a clockwise loop is first reversed in place, in the
    // caller's list. Curves of one closed loop that do not follow one another in list order
    // (a polygon loop's cache) are first chained on a copy from the first curve as it runs;
    // the caller's list then stays as it was.
    static boost::shared_ptr<Polygon2D> BuildPolyFromLineArc(boost::shared_ptr<LineArc2DList> const& loop,
                                                             BuildPolyFromArc_Policy policy, double tol,
                                                             int adjustCCW);
    // One counter-clockwise polygon for each closed chain of the curves (ends nearer than
    // 1e-4 chain, and the gap is closed), in the order the chains close. The caller's curves
    // are not changed; open chains and polygons of 2 vertices or fewer are dropped.
    static boost::shared_ptr<Poly2DList> BuildPolyListFromLineArc(boost::shared_ptr<LineArc2DList> const& curves,
                                                                  double tol, BuildPolyFromArc_Policy policy);
    // The convex hull, counter-clockwise, without points on its edges. An empty list gives an
    // empty polygon, coinciding points one vertex, points on one line their two ends.
    static boost::shared_ptr<Polygon2D> BuildHullFromPtList(Point2DList const* points);
    // The hull of the curves' end points and arc vertices; an empty pointer when fewer than 3
    // points were gathered.
    static boost::shared_ptr<Polygon2D> BuildHullFromLineArc(boost::shared_ptr<LineArc2DList> const& curves, double tol,
                                                             BuildPolyFromArc_Policy policy);

    // Tracing through directed lines (LineGraph), such as the edges of counter-clockwise
    // polygons cut at their crossings; the region to keep lies left of every line. The input
    // lines are never changed.
    //
    // The outer boundary, walked counter-clockwise from the lowest-left vertex by the
    // sharpest right turn, replaces poly's vertices. 1 when it closed without jumping a gap;
    // 0 when a gap over 1e-4 was jumped (to the nearest vertex), when the vertices ran out
    // (poly keeps the open path) or when there are no lines (poly empty).
    static int BuildPolyFromLine(boost::shared_ptr<Line2DList> const& lines, boost::shared_ptr<Polygon2D> const& poly);
    // The same over segments held by value.
    static int BuildPolyFromLine(std::vector<Segment2D> const& lines, Polygon2D& poly);
    // The same walk, always through the ordered map of LineGraph. BuildPolyFromLine walks a
    // table of the vertices instead where the banded point order is strict on the lines' ends
    // (BandedPointClasses), which answers as the map does; this is the walk it stands for.
    // Crossings that the cut finds apart but within 1e-4 of each other, as where several moved
    // edges pass close by one mitre tip or a sliver crosses an edge, fall into one vertex of the
    // tracers' graph; its walk tells the points of a face apart more finely (|dx| + |dy| <
    // 1e-4), so it can miss the face closing there and lose the piece, or walk such a short line
    // and turn back on itself. Every line is put onto the vertices its ends fall into (those of
    // LineGraph), and the lines that then start and end in one vertex, which bound nothing, are
    // dropped.
    static void SnapToVertices(Line2DList& lines);
    // The same through the ordered map; SnapToVertices stands in for it by the classes of the
    // banded order where that is strict on the lines' ends.
    static void SnapToVerticesInMap(Line2DList& lines);
    // SnapToVertices, then BuildPolyFromLine on the snapped lines (their classes known from the
    // snap).
    static int SnapAndBuildPolyFromLine(boost::shared_ptr<Line2DList> const& lines, boost::shared_ptr<Polygon2D> const& poly);
    // The same over segments held by value; lines receives the snapped ones.
    static int SnapAndBuildPolyFromLine(std::vector<Segment2D>& lines, Polygon2D& poly);
    // The snap and the outer walk of SnapAndBuildPolyFromLine with the vertices found through a
    // grid of the ends rather than the banded order: a start joins the first vertex made before
    // it within 1e-4 in x and in y, an end the first vertex within 1e-4 of it; the walk starts
    // at the vertex lowest in x. The same outline within 1e-4 where the order is strict, at a
    // cost that grows with the lines alone where it is not. lines receives the snapped ones;
    // false, with nothing done, where an end is no finite point.
    static bool SnapAndBuildOuterOnGrid(std::vector<Segment2D>& lines, Polygon2D& poly);
    static int BuildPolyFromLineInMap(boost::shared_ptr<Line2DList> const& lines, boost::shared_ptr<Polygon2D> const& poly);
    // Every closed counter-clockwise face, walked by the sharpest left turn from the
    // lowest-left vertex left; a kept face removes every vertex of its walk with the lines
    // still there. A line that runs exactly back along the line just walked is appended to
    // overlapLines. With debug set, the installed visualiser follows the walk.
    static boost::shared_ptr<Poly2DList> BuildPolyListFromLine(Line2DList const* lines,
                                                               std::vector<boost::shared_ptr<Line2D>>& overlapLines,
                                                               int debug);
    // Appends to out the counter-clockwise face that begins at the vertex within 1e-4 of
    // start; 1 when out then holds vertices. 0 for no lines or a start on no line.
    static int FindBoundaryPoly(boost::shared_ptr<Line2DList> const& lines, Point2D const& start,
                                boost::shared_ptr<Polygon2D> const& out);
    // The first face from the lowest-left vertex by the left rule, ending with its repeated
    // first point; nothing is tested, so it may be an open path. Empty for no lines.
    static boost::shared_ptr<Polygon2D> FindInnerBoundary(boost::shared_ptr<Line2DList> const& lines, int debug);
};

} // namespace Quorvant
