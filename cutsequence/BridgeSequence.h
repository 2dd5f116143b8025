#pragma once
// Loops of several parts joined by bridges (uncut strips) and cut as one path from a single
// pierce, as a tree of bridge nodes. The cut starts and ends on the root's loop, which carries
// the sequence's lead. Every walk is pre-order; "the same loop" is the same part-instance id
// and pattern loop id. Every operation but the root's accessors and Clone expects a root.
// Copies keep the id and share the root; Clone copies the tree.
#include "cutsequence/BridgeNode.h"
#include "cutsequence/CutPartSequenceBase.h"
#include "utility/IntegerList.h"

namespace Quorvant {

class BridgeSequence : public CutPartSequenceBase {
public:
    BridgeSequence() = default;
    BridgeSequence(const BridgeSequence& other) = default;
    BridgeSequence& operator=(const BridgeSequence& other) = default;
    ~BridgeSequence() override = default;

    // A new id, the trace points copied point by point, the state, a clone of the root.
    IDataPtr Clone() const override;

    void SetRootBdgeNode(BridgeNodePtr root) { m_rootNode = std::move(root); }
    BridgeNodePtr GetRootBdgeNode() const { return m_rootNode; }

    CutSequenceType GetCutSequenceType() const override { return CUTSEQ_BRIDGE_SEQUENCE; }
    // The pierce point of the root's loop.
    Point2D GetFirstCutPt() const override;
    // The un-pierce point of the root's loop.
    Point2D GetLastCutPt() const override;

    int LoopHasBeenCut(const LoopInstance* loopInst) const override;
    // New lists of the whole tree, in pre-order.
    LoopInstanceListPtr GetLoopInstList() const override;
    LoopInstancePtr GetLoopHasLead() const override;
    PartInstanceListPtr GetPartInsts() const override;

    // The root when it cuts the same loop, else the descendant that does.
    BridgeNodePtr GetBdgeNodeByLoopInst(const LoopInstance* loopInst) const;
    // 1 when the root or a descendant has the node's id.
    int IncludeBdgeNode(const BridgeNode* node) const;
    // The ids of the parts of the tree's part instances, each once, in pre-order.
    IntegerListPtr GetAllPartIDs() const;

private:
    BridgeNodePtr m_rootNode;
};

using BridgeSequencePtr = boost::shared_ptr<BridgeSequence>;

} // namespace Quorvant
