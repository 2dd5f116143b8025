#pragma once
// An arc of the path between two loops of a chain, in sheet coordinates, held by value.
#include "cutsequence/ChainNodeBase.h"
#include "geometrybase/Arc2D.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

class ChainArcNode : public ChainNodeBase {
public:
    ChainArcNode() = default;
    explicit ChainArcNode(const Arc2D& arc) : m_arc(arc) {}

    // A new node (new id) on a copy of the arc.
    IDataPtr Clone() const override { return boost::make_shared<ChainArcNode>(m_arc); }

    ChainNodeType GetChainNodeType() const override { return CHAIN_ARC_NODE; }
    double DistanceTo(const Point2D& pt) const override { return m_arc.Distance(pt); }

    Arc2D GetArc() const { return m_arc; }

private:
    Arc2D m_arc;
};

using ChainArcNodePtr = boost::shared_ptr<ChainArcNode>;

} // namespace Quorvant
