#pragma once
// One loop of a bridge tree: the loop instance it cuts, its parent, the bridge to the parent
// and its sub-nodes. The root has neither parent nor link. The sub-node list is never empty
// as a pointer: every constructor makes a new one.
//
// The parent is held weakly: the root is owned by its sequence and every other node by its
// parent's sub-node list, so a discarded tree is released at once, while every node reachable
// from a live sequence still answers its parent. Whoever takes a node out of a tree (a
// re-rooting, a detached branch) holds it itself until it is attached again.
//
// Copies keep the id and share the four members; Clone copies the subtree.
#include "basedata/QvData.h"
#include "cutsequence/BridgeLink.h"
#include "cutsequence/BridgeNodeList.h"
#include "partlayout/model/LoopInstanceList.h"
#include "partlayout/model/PartInstanceList.h"

#include <boost/weak_ptr.hpp>

namespace Quorvant {

class BridgeNode : public QvData {
public:
    BridgeNode();
    explicit BridgeNode(LoopInstancePtr loopInst);
    BridgeNode(const BridgeNode& other) = default;
    BridgeNode& operator=(const BridgeNode& other) = default;
    ~BridgeNode() override = default;

    // A new node on a clone of the loop instance, a new link with copied points and the same
    // width, and clones of the sub-nodes whose parent is the new node; the result has no
    // parent. The cloned loop instances have empty caches until LoopInstManager::UpdateCache.
    IDataPtr Clone() const override;

    void SetLoopInst(LoopInstancePtr loopInst) { m_loopInst = std::move(loopInst); }
    LoopInstancePtr GetLoopInst() const { return m_loopInst; }
    void SetParentBdgeNode(const BridgeNodePtr& parent) { m_parent = parent; }
    BridgeNodePtr GetParentBdgeNode() const { return m_parent.lock(); }
    void ResetParentNode() { m_parent.reset(); }
    void SetBridgeLink(BridgeLinkPtr link) { m_link = std::move(link); }
    BridgeLinkPtr GetBridgeLink() const { return m_link; }
    void ResetBdgeLink() { m_link.reset(); }
    // The list object itself.
    void SetSubBridgeNodes(BridgeNodeListPtr subNodes) { m_subNodes = std::move(subNodes); }
    BridgeNodeListPtr GetSubBridgeNodes() const { return m_subNodes; }

    // Pre-order walks of the subtree (this node, then each sub-node's subtree in list order)
    // that append to the given list; part instances repeat for each of their loops.
    void GetAllLoopInsts(LoopInstanceList& loops) const;
    void GetAllPartInsts(PartInstanceList& instances) const;
    // A new list: the out point of each sub-node's link, in sub-node order.
    BridgePtListPtr GetOutBridgePts() const;
    // The descendant that cuts the same loop (part-instance id and pattern loop id); this
    // node itself is never compared.
    BridgeNodePtr GetSubNodeByLoopInst(const LoopInstance* loopInst) const;
    // 1 when a descendant has the node's id.
    int IncludeBdgeNode(const BridgeNode* node) const;
    // Whether this node cuts the same loop as the loop instance.
    bool CutsSameLoop(const LoopInstance* loopInst) const;

private:
    LoopInstancePtr m_loopInst;
    boost::weak_ptr<BridgeNode> m_parent;
    BridgeLinkPtr m_link;
    BridgeNodeListPtr m_subNodes;
};

} // namespace Quorvant
