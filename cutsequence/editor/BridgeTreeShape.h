#pragma once
// The shape of a bridge tree as it stands: every node's parent, link and sub-nodes in their
// order. Re-rooting a tree and rooting it back keeps its nodes and links but moves the former
// parents to the end of the sub-node lists, which changes the order the tree is cut in; a
// command that re-roots takes the shape first and restores it on undo, so the tree comes back
// exactly, the same link objects included.
#include "cutsequence/BridgeNode.h"

#include <vector>

namespace Quorvant {

class BridgeTreeShape {
public:
    BridgeTreeShape() = default;
    // The tree under the node (the node itself its top, whatever its parent).
    static BridgeTreeShape Of(const BridgeNodePtr& top);

    void Restore() const;
    bool IsEmpty() const { return m_nodes.empty(); }

private:
    struct NodeShape {
        BridgeNodePtr node;
        BridgeNodePtr parent;
        BridgeLinkPtr link;
        BridgeNodeList subNodes;
    };
    void Add(const BridgeNodePtr& node);

    std::vector<NodeShape> m_nodes;
};

} // namespace Quorvant
