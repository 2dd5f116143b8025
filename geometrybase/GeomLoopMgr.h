#pragma once

#include "geometrybase/GeomLoopList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Quorvant {

class Line2D;

// Static operations that build loops from loose curves, group and pick loops, and cut a loop
// at two points.
class GeomLoopMgr {
public:
    GeomLoopMgr() = delete;

    // Chains the loose elements greedily into closed loops, in place: the list is reordered
    // and elements matched by their end are reversed; the loops share the element objects.
    // Ends chain within tol + 1e-4; a chain closes only when its end is strictly nearer to
    // its own start than to every candidate. Open chains and loops of one single line are
    // dropped (a single full-circle arc is kept); each loop's first element keeps its input
    // direction. An empty list gives an empty result.
    static boost::shared_ptr<GeomLoopList> BuildGeomLoop(boost::shared_ptr<LineArc2DList> const& elements, double tol);
    // Groups of two or more loops joined by shared lines (GeomLoop::AdjacentWith).
    static std::vector<boost::shared_ptr<GeomLoopList>> FindAdjacentLoopsList(boost::shared_ptr<GeomLoopList> const& loops,
                                                                              double tol);
    // The index of the loop with the largest bounding-box area (> 0; the first of equal
    // ones), or -1.
    static int GetOuterGeomLoop(boost::shared_ptr<GeomLoopList> const& loops);
    // The line's crossings with the loop's elements, in element order, without points
    // within 1e-4 of an earlier one.
    static boost::shared_ptr<Point2DList> GetCrossPts_with_line(Line2D const& line, GeomLoop const* loop);
    // A new loop of new elements with a node at pt: the elements within 1e-4 of pt are cut
    // there, pieces of 1e-4 or less dropped, so a point near a node moves the node.
    static boost::shared_ptr<GeomLoop> SplitNode_at_pt(GeomLoop const* loop, Point2D const& pt);
    // The two paths of the closed loop from start to end: the first along the loop (its
    // elements from a split copy), the second against it (its own elements). The same node for both
    // points gives the whole loop twice. A point farther than 1e-4 from every element gives
    // two empty lists.
    static std::vector<boost::shared_ptr<LineArc2DList>> CutGeomLoop_at_startEndPt(GeomLoop const* loop,
                                                                                   Point2D const& start,
                                                                                   Point2D const& end);

private:
    static int FindGeomLoop(std::vector<boost::shared_ptr<GeomLoopList>> groups, std::int64_t id);
};

} // namespace Quorvant
