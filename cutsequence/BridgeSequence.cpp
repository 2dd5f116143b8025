/*
 * Answers questions about a bridge sequence by handing them to its tree of nodes. The collecting
 * queries start with an empty list and let the root fill it, so a sequence without a root gives an
 * empty list rather than null. The lead, the first point and the last point all come from the
 * root's loop, so changing the root changes where the cut starts and ends.
 */
#include "cutsequence/BridgeSequence.h"

#include "cutsequence/PartIDs.h"
#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

IDataPtr BridgeSequence::Clone() const
{
    auto copy = boost::make_shared<BridgeSequence>();
    copy->CopyTracePtsFrom(*this);
    copy->SetTracePtState(GetTracePtState());
    // Cloning the root copies every node below it, so later edits to either tree leave the other
    // alone.
    if (m_rootNode)
        copy->m_rootNode = boost::dynamic_pointer_cast<BridgeNode>(m_rootNode->Clone());
    return copy;
}

Point2D BridgeSequence::GetFirstCutPt() const
{
    const LoopInstancePtr loop = GetLoopHasLead();
    return loop ? LoopInstManager::GetPiercePt(loop.get()) : Point2D();
}

Point2D BridgeSequence::GetLastCutPt() const
{
    const LoopInstancePtr loop = GetLoopHasLead();
    // The run comes back to the root's loop after the last bridge, so its end is found on the same
    // loop as its start.
    return loop ? LoopInstManager::GetUnPiercePt(loop.get(), 1) : Point2D();
}

int BridgeSequence::LoopHasBeenCut(const LoopInstance* loopInst) const
{
    return GetLoopInstList()->IncludeLoopInst(loopInst);
}

LoopInstanceListPtr BridgeSequence::GetLoopInstList() const
{
    auto loops = boost::make_shared<LoopInstanceList>();
    if (m_rootNode)
        m_rootNode->GetAllLoopInsts(*loops);
    return loops;
}

LoopInstancePtr BridgeSequence::GetLoopHasLead() const
{
    return m_rootNode ? m_rootNode->GetLoopInst() : LoopInstancePtr();
}

PartInstanceListPtr BridgeSequence::GetPartInsts() const
{
    auto instances = boost::make_shared<PartInstanceList>();
    if (m_rootNode)
        m_rootNode->GetAllPartInsts(*instances);
    return instances;
}

BridgeNodePtr BridgeSequence::GetBdgeNodeByLoopInst(const LoopInstance* loopInst) const
{
    if (!m_rootNode)
        return BridgeNodePtr();
    // The root is tested here because the search below it never compares the node it starts on.
    if (m_rootNode->CutsSameLoop(loopInst))
        return m_rootNode;
    return m_rootNode->GetSubNodeByLoopInst(loopInst);
}

int BridgeSequence::IncludeBdgeNode(const BridgeNode* node) const
{
    if (!m_rootNode || !node)
        return 0;
    // The condition of the ternary is the whole "or" expression, so a match on the root or below
    // it gives 1.
    return m_rootNode->GetID() == node->GetID() || m_rootNode->IncludeBdgeNode(node) ? 1 : 0;
}

IntegerListPtr BridgeSequence::GetAllPartIDs() const
{
    return PartIDs::Of(*GetPartInsts());
}

} // namespace Quorvant
