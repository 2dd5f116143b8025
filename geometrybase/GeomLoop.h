#pragma once

#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Point2DList.h"
#include "geometrybase/Polygon2D.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <span>
#include <utility>

namespace Quorvant {

class Arc2D;
class Line2D;

// The orientation of a closed contour.
enum tagDirection { DIRECTION_CW = 0, DIRECTION_CCW = 1 };

// One contour: an ordered chain of lines and arcs with an id. The loop holds its elements
// through a shared list (never null) that usually also lives elsewhere; copies share the list
// and the id, so a change through one holder (ReverseDirection) is seen by all of them. The
// chain is expected to run end to start, and operations that treat the loop as closed wrap
// from the last element to the first.
class GeomLoop {
public:
    // An empty list and a fresh id.
    GeomLoop();
    GeomLoop(GeomLoop const&) = default;
    GeomLoop& operator=(GeomLoop const&) = default;

    std::int64_t GetID() const { return m_id; }
    // The list itself, through which callers fill and edit the loop.
    boost::shared_ptr<LineArc2DList> GetLineArc2Ds() const { return m_elements; }
    // The start point of every element in order: the node polygon of the loop.
    boost::shared_ptr<Point2DList> GetPointList() const;

    // 1 when a line of other lies on a line of this loop (Line2D::CoincideWith); arcs never
    // make two loops adjacent.
    int AdjacentWith(boost::shared_ptr<GeomLoop> const& other, double tol) const;
    // 1 when the line crosses the loop; without endCheck, whenever it meets the loop at all.
    // With endCheck and rejectEndTouch set (the test of rapid-move avoidance) only a line that
    // passes over the loop's inside crosses it: a stretch of it between two of the points where
    // it meets the loop, or between such a point and an end of the line, lies inside the loop
    // by more than 1e-4; the line from an end on the loop to an end inside it, meeting the loop
    // nowhere else, does not count. So a line that touches the loop only at a point (a vertex
    // passed from outside, a tangent), that starts or ends on the loop (at a vertex or on an
    // element) and leaves on the outside, or that runs along an element does not cross it.
    // With endCheck set and rejectEndTouch 0, two points or more cross, and a single one at one
    // of the line's ends is decided by a 10000-long probe from that end (along the line from
    // S, against it from E): it counts when the probe crosses more than once.
    int IntersectWithLine(boost::shared_ptr<Line2D> const& line, int endCheck, int rejectEndTouch) const;
    // Where p lies against the closed lines and arcs: on them within tol, else inside or
    // outside by the parity of a ray's crossings (each arc exact, no polygon made). Neither
    // the elements' order nor their directions count: a loop's cache as it is stored (each
    // pattern in its drawn direction, an array's copies one after another) is read as it is.
    static PtPolygonPos GetPointPos(LineArc2DList const& elements, Point2D const& p, double tol);
    // The same over a stretch of a list (one copy of an array loop's cache, say).
    static PtPolygonPos GetPointPos(std::span<boost::shared_ptr<ILineArc2D> const> elements, Point2D const& p,
                                    double tol);
    // The orientation, from the turn at the leftmost node after refining the arcs where the
    // node polygon could mislead. An empty loop answers counter-clockwise.
    tagDirection GetDirection() const;
    // Reverses the element order and every element, in place on the shared list.
    void ReverseDirection();
    // Four lines with equal opposite sides (1e-4) and a right angle between lines 0 and 1.
    bool LoopIsRect() const;
    // One arc with a sweep within 1e-4 of +2pi.
    bool LoopIsRound() const;

private:
    int AdjacentWith(Line2D const* line, double tol) const;
    // (element i - 1, element i), the elements that meet at the start of element i.
    std::pair<boost::shared_ptr<ILineArc2D>, boost::shared_ptr<ILineArc2D>> GetTwo2DLineArcsAtConnectionPt(int index) const;
    // Temporary refined loops: a fresh id, the untouched elements shared with this loop.
    boost::shared_ptr<GeomLoop> SplitAllNodes() const;
    boost::shared_ptr<GeomLoop> SplitArcNodes() const;
    boost::shared_ptr<GeomLoop> SplitOneArcGeom_of_twoAdjacentGeoms(ILineArc2D const* arc) const;
    // Refinement stops after a fixed depth, so a degenerate loop (an arc and its own
    // reverse) still ends with a turn test instead of splitting forever.
    tagDirection GetDirection(int depth) const;

    boost::shared_ptr<LineArc2DList> m_elements;
    std::int64_t m_id;
};

} // namespace Quorvant
