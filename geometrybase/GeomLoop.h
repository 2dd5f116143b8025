#pragma once

#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Point2DList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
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
    // 1 when the line crosses the loop. With endCheck set, a single crossing at one of the
    // line's own ends is decided by a 10000-long probe from that end (along the line from S,
    // against it from E): it counts when the probe crosses more than once and rejectEndTouch
    // is 0.
    int IntersectWithLine(boost::shared_ptr<Line2D> const& line, int endCheck, int rejectEndTouch) const;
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
