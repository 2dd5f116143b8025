#pragma once
// The edges of one edge loop in loop order, or a selection of them.
#include "cutsequence/IEdge.h"

#include <vector>

namespace Quorvant {

class EdgeList : public std::vector<IEdgePtr> {
public:
    using std::vector<IEdgePtr>::vector;

    // The edge whose start point is nearest to pt; the first one on ties; empty for no edges.
    IEdgePtr GetClosestEdge(const Point2D& pt) const;
    // The same among the edges that are not common edges.
    IEdgePtr GetClosestNonComEdge(const Point2D& pt) const;
    // A new list of the edges not cut yet, in list order.
    boost::shared_ptr<EdgeList> GetUncutEdges() const;
};

using EdgeListPtr = boost::shared_ptr<EdgeList>;

} // namespace Quorvant
