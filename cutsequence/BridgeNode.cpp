/*
 * Implements the deep copy of a bridge tree and the walks over it. Each method recurses through
 * the sub-node lists, so a call on the root reaches the whole tree and a call further down reaches
 * only that branch. The two collecting walks include the node they start on; the two searches look
 * below it only, so a caller tests the starting node itself.
 */
#include "cutsequence/BridgeNode.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

BridgeNode::BridgeNode() : m_subNodes(boost::make_shared<BridgeNodeList>()) {}

BridgeNode::BridgeNode(LoopInstancePtr loopInst)
    : m_loopInst(std::move(loopInst)), m_subNodes(boost::make_shared<BridgeNodeList>())
{
}

IDataPtr BridgeNode::Clone() const
{
    auto copy = boost::make_shared<BridgeNode>();
    if (m_loopInst)
        copy->m_loopInst = boost::dynamic_pointer_cast<LoopInstance>(m_loopInst->Clone());
    if (m_link) {
        // Each point is copied because its pattern id can be rewritten in place, and a shared
        // point would carry that change into the original tree. A missing end stays null.
        auto const copied = [](const BridgePtPtr& pt) { return pt ? boost::make_shared<BridgePt>(*pt) : BridgePtPtr(); };
        copy->m_link = boost::make_shared<BridgeLink>(copied(m_link->GetOutBdgePt()), copied(m_link->GetInBdgePt()),
                                                      m_link->GetBdgeWidth());
    }
    for (const BridgeNodePtr& sub : *m_subNodes) {
        auto subCopy = boost::dynamic_pointer_cast<BridgeNode>(sub->Clone());
        // The back reference is weak, so parent and child do not keep each other alive.
        subCopy->m_parent = copy;
        copy->m_subNodes->push_back(subCopy);
    }
    return copy;
}

void BridgeNode::GetAllLoopInsts(LoopInstanceList& loops) const
{
    if (m_loopInst)
        loops.push_back(m_loopInst);
    for (const BridgeNodePtr& sub : *m_subNodes)
        sub->GetAllLoopInsts(loops);
}

void BridgeNode::GetAllPartInsts(PartInstanceList& instances) const
{
    if (m_loopInst && m_loopInst->GetPartInstance())
        instances.push_back(m_loopInst->GetPartInstance());
    for (const BridgeNodePtr& sub : *m_subNodes)
        sub->GetAllPartInsts(instances);
}

BridgePtListPtr BridgeNode::GetOutBridgePts() const
{
    auto points = boost::make_shared<BridgePtList>();
    for (const BridgeNodePtr& sub : *m_subNodes) {
        const BridgeLinkPtr link = sub->GetBridgeLink();
        // The null placeholder keeps entry i matched to sub-node i, which callers rely on when
        // they index both lists.
        points->push_back(link ? link->GetOutBdgePt() : BridgePtPtr());
    }
    return points;
}

bool BridgeNode::CutsSameLoop(const LoopInstance* loopInst) const
{
    return loopInst && m_loopInst && m_loopInst->SameLoopAs(*loopInst);
}

BridgeNodePtr BridgeNode::GetSubNodeByLoopInst(const LoopInstance* loopInst) const
{
    BridgeNodePtr found;
    for (const BridgeNodePtr& sub : *m_subNodes) {
        if (sub->CutsSameLoop(loopInst))
            return sub;
        // A deeper match is only remembered: a later direct sub-node still wins, and among deeper
        // matches the last branch wins.
        if (BridgeNodePtr deeper = sub->GetSubNodeByLoopInst(loopInst))
            found = deeper;
    }
    return found;
}

int BridgeNode::IncludeBdgeNode(const BridgeNode* node) const
{
    if (!node)
        return 0;
    for (const BridgeNodePtr& sub : *m_subNodes) {
        if (sub->GetID() == node->GetID() || sub->IncludeBdgeNode(node))
            return 1;
    }
    return 0;
}

} // namespace Quorvant
