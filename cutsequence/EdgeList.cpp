/*
 * Picks edges out of a list without changing it. Both nearest-edge queries share one scan that
 * measures to start points and passes over edges without geometry, and the uncut selection shares
 * its edge objects with the source list.
 */
#include "cutsequence/EdgeList.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

IEdgePtr ClosestByStart(const EdgeList& edges, const Point2D& pt, bool skipCommon)
{
    IEdgePtr best;
    double bestDistance = 0.0;
    for (const IEdgePtr& edge : edges) {
        if (!edge || !edge->GetLineArc() || (skipCommon && edge->GetEdgeType() == EDGE_COMMON))
            continue;
        double const d = edge->GetLineArc()->GetStartPoint().DistanceTo(pt);
        // The first candidate is taken whatever its distance, so the initial 0.0 is never
        // compared.
        if (!best || d < bestDistance) {
            best = edge;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

IEdgePtr EdgeList::GetClosestEdge(const Point2D& pt) const
{
    return ClosestByStart(*this, pt, false);
}

IEdgePtr EdgeList::GetClosestNonComEdge(const Point2D& pt) const
{
    return ClosestByStart(*this, pt, true);
}

EdgeListPtr EdgeList::GetUncutEdges() const
{
    auto uncut = boost::make_shared<EdgeList>();
    for (const IEdgePtr& edge : *this) {
        if (edge && edge->IsCut() == 0)
            uncut->push_back(edge);
    }
    return uncut;
}

} // namespace Quorvant
