#pragma once
// Plans one rapid move of the cutting head so that it crosses no contour of the loops given:
// the straight move, a move with one bend, a walk around the box of the loops in the way, or
// a route over the corners of that box. Made on the stack, filled by Init and asked once;
// copies share the loop list.
#include "cutsequence/AvoidRectInfo.h"
#include "geometrybase/GeomLoopList.h"
#include "geometrybase/Point2DList.h"
#include "geometrybase/Rect2D.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class AvoidPathFinder {
public:
    AvoidPathFinder() = default;

    // The move from start to end, the contours it must not cross (in sheet coordinates), the
    // rectangle every bend must lie in, and the margin by which the box of the loops in the
    // way is grown.
    void Init(Point2D const& start, Point2D const& end, boost::shared_ptr<GeomLoopList> loops, Rect2D const& searchRect,
              double avoidDistance);

    // Never null. Empty when no detour was found; else from start to end with the bends in
    // between, two points when the straight move is free (the search rectangle is consulted
    // only for bends).
    boost::shared_ptr<Point2DList> FindTracePath() const;

private:
    friend class AvoidPathFinderSeam; // the tests' access to the single steps

    using Crossed = boost::shared_ptr<GeomLoopList>;

    // 1 when the segment crosses a loop (a touch at one of its own ends does not count); the
    // loops met join crossed.
    bool Blocked(Point2D const& a, Point2D const& b, Crossed const& crossed) const;
    // Both ends in the search rectangle and the segment free.
    bool LegFree(Point2D const& a, Point2D const& b, Crossed const& crossed) const;

    // The bend of a free two-leg move from s to e, or null.
    boost::shared_ptr<Point2D> FindCornerPath(Point2D const& s, Point2D const& e, Crossed const& crossed) const;
    boost::shared_ptr<Point2DList> FindRandomPath(Point2D const& p1, Point2D const& p2, AvoidRectInfoPtr const& info,
                                                  Crossed const& crossed) const;
    boost::shared_ptr<Point2DList> FindSurroundRegionPath(Point2D const& p1, Point2D const& p2, AvoidRectInfoPtr const& info,
                                                          Crossed const& crossed) const;
    boost::shared_ptr<Point2DList> FindCenterRegionPath(Point2D const& p1, Point2D const& p2, AvoidRectInfoPtr const& info,
                                                        Crossed const& crossed) const;
    // Drops bends that do not turn and puts the list in the direction of the move.
    static void ProcessPtList(boost::shared_ptr<Point2DList> const& list, Point2D const& start);
    static AvoidRectInfoPtr CalcAvoidRectInfo(GeomLoopList const& crossed, double avoidDistance);

    Point2D m_start;
    Point2D m_end;
    boost::shared_ptr<GeomLoopList> m_loops;
    Rect2D m_searchRect;
    double m_avoidDistance = 0.0;
};

} // namespace Quorvant
