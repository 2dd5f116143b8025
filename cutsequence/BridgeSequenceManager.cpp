/*
 * Builds, re-roots, checks and copies bridge trees. A bridge is stored on the child: its out point
 * lies on the parent's loop and its in point on the child's own loop, and every change to the tree
 * has to keep that so. New sequences start as a root with one child, and re-rooting reverses the
 * links on the way up to the old root. The operations that follow a changed or copied layout walk
 * the tree node by node and adjust its loop instances or the pattern ids of its bridge points.
 */
#include "cutsequence/BridgeSequenceManager.h"

#include "cutsequence/SequenceUpkeep.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/PatInstManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

int BridgeSequenceManager::TwoLoopCanBdge(const CutSequenceList& sequences, const LoopInstance* loop1,
                                          const LoopInstance* loop2)
{
    const ICutPartSequencePtr s1 = sequences.GetCutSequenceByLoopInstance(loop1);
    const ICutPartSequencePtr s2 = sequences.GetCutSequenceByLoopInstance(loop2);
    // Two loops of one bridge sequence are already connected, and another bridge between them
    // would close a ring, which a tree cannot hold. Loops in different sequences, or in none, give
    // 1.
    if (s1 && s2 && s1->GetCutSequenceType() == CUTSEQ_BRIDGE_SEQUENCE &&
        s2->GetCutSequenceType() == CUTSEQ_BRIDGE_SEQUENCE && s1->GetID() == s2->GetID())
        return 0;
    return 1;
}

BridgePtPtr BridgeSequenceManager::BuildBdgePt(const LoopInstancePtr& loopInst, int nodeIndex, const Point2D& pt)
{
    const IPatternLoopPtr loop = loopInst ? loopInst->CachedLoop() : IPatternLoopPtr();
    const IPatternPtr pattern = loop ? loop->GetPatByNodeIdx(nodeIndex) : IPatternPtr();
    // When the node index leads to no pattern, the point is still made, with -1 as its pattern id.
    return boost::make_shared<BridgePt>(pattern ? pattern->GetID() : -1, PatInstManager::GetPatPosition(loopInst, nodeIndex, pt));
}

BridgeSequencePtr BridgeSequenceManager::BuildBdgeSeq(const LoopInstancePtr& loop1, const BridgePtPtr& pt1,
                                                      const LoopInstancePtr& loop2, const BridgePtPtr& pt2, double width)
{
    auto sequence = boost::make_shared<BridgeSequence>();
    auto child = boost::make_shared<BridgeNode>(loop2);
    child->SetBridgeLink(boost::make_shared<BridgeLink>(pt1, pt2, width));
    auto root = boost::make_shared<BridgeNode>(loop1);
    root->GetSubBridgeNodes()->push_back(child);
    child->SetParentBdgeNode(root);
    // The child refers to its parent only weakly, so the sequence has to take the root before the
    // local pointer goes away.
    sequence->SetRootBdgeNode(root);
    return sequence;
}

void BridgeSequenceManager::SetAsParent(const BridgeNodePtr& node)
{
    const BridgeNodePtr parent = node ? node->GetParentBdgeNode() : BridgeNodePtr();
    if (!parent)
        return;
    // The parent is made the root first, because its own link is overwritten below and must have
    // been turned round by then. In a chain A, B, C a call on C first puts A under B, then B under
    // C.
    SetAsParent(parent);
    const BridgeLinkPtr link = node->GetBridgeLink();
    // The link moves to the former parent, which is now the child, so the two ends change places.
    // A new link is made, so a node copy sharing the old one does not see the swap.
    parent->SetBridgeLink(link ? boost::make_shared<BridgeLink>(link->GetInBdgePt(), link->GetOutBdgePt(), link->GetBdgeWidth())
                               : BridgeLinkPtr());
    node->ResetBdgeLink();
    parent->SetParentBdgeNode(node);
    node->ResetParentNode();
    // From here the old parent's list no longer owns the node, so the caller must hold it. No
    // sequence is touched either: the caller sets the node as the new root there.
    parent->GetSubBridgeNodes()->RemoveNodeByLoopInst(node->GetLoopInst().get());
    node->GetSubBridgeNodes()->push_back(parent);
}

BridgeNodePtr BridgeSequenceManager::GetRootBdgeNode(const BridgeNodePtr& node)
{
    BridgeNodePtr root = node;
    while (root) {
        BridgeNodePtr parent = root->GetParentBdgeNode();
        if (!parent)
            break;
        // The parent is locked into a strong pointer before the current node is let go, so the
        // climb never stands on a released node.
        root = std::move(parent);
    }
    return root;
}

int BridgeSequenceManager::IsBdgeSeqInvalid(const BridgeSequencePtr& sequence, const PartInstanceListPtr& instances)
{
    if (!sequence || !instances)
        return 1;
    const LoopInstanceListPtr loops = sequence->GetLoopInstList();
    // The fit to the layout is checked first; the direction check runs only on loops that passed
    // it.
    if (!SequenceUpkeep::LoopsFitLayout(*loops, *instances))
        return 1;
    // The helper's result is turned round, since 1 means invalid here.
    return LoopInstManager::CloseLoopSameDir(loops) ? 0 : 1;
}

BridgeSequencePtr BridgeSequenceManager::ProcessOffset(const BridgeSequencePtr& sequence, const PartPlacementListPtr&,
                                                       const PartInstanceListPtr& instances)
{
    if (!sequence)
        return BridgeSequencePtr();
    auto copy = boost::dynamic_pointer_cast<BridgeSequence>(sequence->Clone());
    // The clone has its own id; putting the old one back lets the copy stand for the same sequence
    // wherever it is looked up by id.
    copy->SetID(sequence->GetID());
    if (instances && copy->GetRootBdgeNode())
        ReplacePartInst(copy->GetRootBdgeNode(), *instances);
    return copy;
}

void BridgeSequenceManager::ReplacePartInst(const BridgeNodePtr& node, const PartInstanceList& instances)
{
    // The node's own loop instance is handled before its sub-nodes, and the tree's shape and links
    // stay untouched.
    SequenceUpkeep::ReplaceByID(node->GetLoopInst(), instances);
    for (const BridgeNodePtr& sub : *node->GetSubBridgeNodes())
        ReplacePartInst(sub, instances);
}

void BridgeSequenceManager::UpdateBdgeSeq(const BridgeNodePtr& node, const PartInstanceListPtr& source,
                                          const PartInstanceListPtr& target)
{
    if (!node || !source || !target)
        return;
    PartPtr from, into;
    // The two parts are used only when the mapping succeeds. A node whose loop is not mapped keeps
    // its pattern ids, but its sub-nodes are still visited below.
    if (SequenceUpkeep::MapToCopy(node->GetLoopInst(), *source, *target, &from, &into)) {
        // The in point lies on this node's loop, the sub-nodes' out points too.
        if (const BridgeLinkPtr link = node->GetBridgeLink(); link && link->GetInBdgePt())
            SequenceUpkeep::MapPatternID(link->GetInBdgePt()->m_iPatternID, from, into);
        // The list is new but its points are the links' own objects, so the ids written here reach
        // the tree. Each link is thus updated in two visits: its out point with the parent's
        // parts, its in point with the child's.
        const BridgePtListPtr outs = node->GetOutBridgePts();
        for (const BridgePtPtr& out : *outs) {
            if (out)
                SequenceUpkeep::MapPatternID(out->m_iPatternID, from, into);
        }
    }
    for (const BridgeNodePtr& sub : *node->GetSubBridgeNodes())
        UpdateBdgeSeq(sub, source, target);
}

} // namespace Quorvant
