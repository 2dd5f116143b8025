#pragma once
// The search of the free space for a rapid move that the path finder's routes over the box of
// the loops in its way cannot plan, such as a move that starts in a notch of a part just cut:
// a visibility graph whose nodes are the convex corners of the loops' outlines grown by the
// clearance, searched shortest first, within a rectangle and a time budget. Every leg of a
// path found crosses no loop (the same test as the finder's) and every bend lies in the
// rectangle. Loops that hold the start or the end point are no obstacles: the move must leave
// or enter them anyway.
#include "geometrybase/GeomLoopList.h"
#include "geometrybase/Point2DList.h"
#include "geometrybase/Rect2D.h"

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <cstddef>

namespace Quorvant {

class AvoidDetourSearch {
public:
    // The legs tested before a search gives up, and a time limit behind it.
    static constexpr size_t MaxLegTests = 40000;
    static constexpr std::chrono::milliseconds DefaultBudget{500};

    // clearance: how far the bends keep from the outlines (a small default when it is not
    // positive).
    AvoidDetourSearch(boost::shared_ptr<GeomLoopList> loops, Rect2D const& region, double clearance,
                      std::chrono::microseconds budget = DefaultBudget);

    // Start, the bends, end; empty when no path was found within the budget. Two points when
    // the straight move is free.
    boost::shared_ptr<Point2DList> Find(Point2D const& start, Point2D const& end) const;

    // The clearance a search uses for an avoid distance.
    static double ClearanceOf(double avoidDistance);

private:
    // keepContourLoops: a loop on whose contour an end lies stays in the way (else it is left
    // out with the loops that hold an end).
    boost::shared_ptr<Point2DList> Find(Point2D const& start, Point2D const& end, bool keepContourLoops) const;
    // How far the outlines of chords may stray from the loops.
    double OutlineTolerance() const;

    boost::shared_ptr<GeomLoopList> m_loops;
    Rect2D m_region;
    double m_clearance;
    std::chrono::microseconds m_budget;
};

} // namespace Quorvant
