#pragma once
// A free point of the path between two loops of a chain, in sheet coordinates.
#include "cutsequence/ChainNodeBase.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

class ChainPtNode : public ChainNodeBase {
public:
    ChainPtNode() = default;
    explicit ChainPtNode(const Point2D& pt) : m_pt(pt) {}

    // A new node (new id) on a copy of the point.
    IDataPtr Clone() const override { return boost::make_shared<ChainPtNode>(m_pt); }

    ChainNodeType GetChainNodeType() const override { return CHAIN_PT_NODE; }
    double DistanceTo(const Point2D& pt) const override { return m_pt.DistanceTo(pt); }

    Point2D GetPt() const { return m_pt; }

private:
    Point2D m_pt;
};

using ChainPtNodePtr = boost::shared_ptr<ChainPtNode>;

} // namespace Quorvant
