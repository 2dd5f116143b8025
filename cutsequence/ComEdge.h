#pragma once
// The stretch of a loop that coincides, within the group's tool width, with a stretch of a
// neighbour's loop. The partner is the common edge of the same stretch in the adjacent loop
// (running the other way). Both are held weakly: the edge-loop list owns the loops and the loops
// own their edges, so the list is freed whole when its last owner goes; an empty pointer comes
// back once the partner or the loop is gone.
#include "cutsequence/EdgeBase.h"

#include <boost/weak_ptr.hpp>

namespace Quorvant {

class EdgeLoop;

class ComEdge : public EdgeBase {
public:
    ComEdge(boost::shared_ptr<ILineArc2D> lineArc, const boost::shared_ptr<EdgeLoop>& adjacentLoop)
        : EdgeBase(std::move(lineArc)), m_adjacentLoop(adjacentLoop)
    {
    }

    int GetEdgeType() const override { return EDGE_COMMON; }

    IEdgePtr GetPartnerEdge() const { return m_partner.lock(); }
    void SetPartnerEdge(const IEdgePtr& partner) { m_partner = partner; }
    boost::shared_ptr<EdgeLoop> GetAdjacentLoop() const { return m_adjacentLoop.lock(); }

private:
    boost::weak_ptr<IEdge> m_partner;
    boost::weak_ptr<EdgeLoop> m_adjacentLoop;
};

using ComEdgePtr = boost::shared_ptr<ComEdge>;

} // namespace Quorvant
