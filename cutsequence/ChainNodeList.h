#pragma once
// The nodes of a chain in cutting order; nodes are compared by id and shared with every list
// built from this one. Not a data object (no id).
#include "cutsequence/IChainNode.h"

#include <vector>

namespace Quorvant {

class ChainNodeList;
using ChainNodeListPtr = boost::shared_ptr<ChainNodeList>;

class ChainNodeList : public std::vector<IChainNodePtr> {
public:
    using std::vector<IChainNodePtr>::vector;

    bool IncludeNode(int64_t id) const;
    // The index of the first node with the node's id, -1 when none.
    int GetNodeIndex(const IChainNode* node) const;
    // Erases the first node with the id.
    void DeleteNodeByID(int64_t id);
    // Before the first node with beforeId; -1 appends, an id not in the list does nothing.
    void InsertNode(int64_t beforeId, IChainNodePtr node);
    // The nodes, in their order, before the first node with before's id; nothing when none.
    void InsertNodes(const IChainNode* before, const ChainNodeListPtr& nodes);
    // The nearest node, the front one of equal distances; empty for an empty list.
    IChainNodePtr GetClosestNode(const Point2D& pt) const;
    // The id of the node after the node; -1 after the last and for a node not in the list.
    int64_t GetNextNodeID(const IChainNode* node) const;
};

} // namespace Quorvant
