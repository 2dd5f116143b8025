/*
 * Records a bridge tree from the top down and writes it back node by node. Add saves each node
 * before descending into its sub-nodes, and Restore replays the entries without walking the live
 * tree, which may have changed by then.
 */
#include "cutsequence/editor/BridgeTreeShape.h"

namespace Quorvant {

BridgeTreeShape BridgeTreeShape::Of(const BridgeNodePtr& top)
{
    BridgeTreeShape shape;
    if (top)
        shape.Add(top);
    return shape;
}

void BridgeTreeShape::Add(const BridgeNodePtr& node)
{
    BridgeNodeListPtr const subNodes = node->GetSubBridgeNodes();
    // The sub-node list is copied, so later changes to the live list leave the record alone.
    m_nodes.push_back({node, node->GetParentBdgeNode(), node->GetBridgeLink(), subNodes ? *subNodes : BridgeNodeList()});
    if (subNodes)
        for (BridgeNodePtr const& sub : *subNodes)
            if (sub)
                Add(sub);
}

void BridgeTreeShape::Restore() const
{
    for (NodeShape const& shape : m_nodes) {
        if (shape.parent)
            shape.node->SetParentBdgeNode(shape.parent);
        else
            shape.node->ResetParentNode();
        shape.node->SetBridgeLink(shape.link);
        if (BridgeNodeListPtr const subNodes = shape.node->GetSubBridgeNodes())
            *subNodes = shape.subNodes;
        else
            shape.node->SetSubBridgeNodes(boost::make_shared<BridgeNodeList>(shape.subNodes));
    }
}

} // namespace Quorvant
