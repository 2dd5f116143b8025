#pragma once
// The edge loops of one common-cut group, one per part instance, the start loop first. Built
// anew for every generation run and never stored; loops are compared by id.
#include "cutsequence/EdgeLoop.h"

#include <vector>

namespace Quorvant {

class EdgeLoopList : public std::vector<EdgeLoopPtr> {
public:
    using std::vector<EdgeLoopPtr>::vector;

    // The first loop of that part instance; empty when none.
    EdgeLoopPtr GetEdgeLoopByPartInstID(int64_t partInstID) const;
    // The loop nearest to pt (EdgeLoop::DistanceTo); the first one on ties.
    EdgeLoopPtr GetClosestEdgeLoop(const Point2D& pt) const;
    Rect2D GetRectBox() const;
    // Moves the loop with that loop's id to the front.
    void MoveToFront(const EdgeLoopPtr& loop);
    // The number of edges of all loops.
    size_t GetEdgeCount() const;
};

using EdgeLoopListPtr = boost::shared_ptr<EdgeLoopList>;

} // namespace Quorvant
