/*
 * Answers questions about a run of point, loop and arc nodes by walking its node list. The loop,
 * part and id queries build on one another: the part instances come from the loop list and the ids
 * from the part instances, so a loop node without a loop instance drops out of all of them.
 * Navigation works on the nodes themselves and still finds such a node. Results are built anew at
 * each call and nothing is cached, so a change to a shared node list shows at once.
 */
#include "cutsequence/ChainCutSequence.h"

#include "cutsequence/PartIDs.h"
#include "partlayout/model/LoopInstManager.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

ChainCutSequence::ChainCutSequence() : m_resetPts(boost::make_shared<Point2DList>()) {}

ChainCutSequence::ChainCutSequence(ChainNodeListPtr nodes)
    : m_nodes(std::move(nodes)), m_resetPts(boost::make_shared<Point2DList>())
{
}

// Node clones come back as plain data pointers, hence the cast to the node interface. A source
// without a node list gives a copy with an empty one.
IDataPtr ChainCutSequence::Clone() const
{
    auto copy = boost::make_shared<ChainCutSequence>();
    copy->CopyTracePtsFrom(*this);
    copy->SetTracePtState(GetTracePtState());
    copy->m_nodes = boost::make_shared<ChainNodeList>();
    if (m_nodes) {
        for (const IChainNodePtr& node : *m_nodes)
            copy->m_nodes->push_back(boost::dynamic_pointer_cast<IChainNode>(node->Clone()));
    }
    if (m_resetPts)
        copy->m_resetPts->assign(m_resetPts->begin(), m_resetPts->end());
    return copy;
}

Point2D ChainCutSequence::CutPointOf(const IChainNodePtr& node, bool atStart)
{
    if (!node)
        return Point2D();
    // The type picks the cast, so a node class that returns one of these types has to be, or
    // derive from, the class cast to.
    switch (node->GetChainNodeType()) {
    case CHAIN_PT_NODE:
        return boost::dynamic_pointer_cast<ChainPtNode>(node)->GetPt();
    case CHAIN_LOOP_NODE: {
        const LoopInstancePtr loop = boost::dynamic_pointer_cast<ChainLoopNode>(node)->GetLoopInst();
        if (!loop)
            return Point2D();
        return atStart ? LoopInstManager::GetPiercePt(loop.get()) : LoopInstManager::GetUnPiercePt(loop.get(), 1);
    }
    case CHAIN_ARC_NODE: {
        const Arc2D arc = boost::dynamic_pointer_cast<ChainArcNode>(node)->GetArc();
        return atStart ? arc.GetStartPoint() : arc.GetEndPoint();
    }
    }
    return Point2D();
}

Point2D ChainCutSequence::GetFirstCutPt() const
{
    return m_nodes && !m_nodes->empty() ? CutPointOf(m_nodes->front(), true) : Point2D();
}

Point2D ChainCutSequence::GetLastCutPt() const
{
    return m_nodes && !m_nodes->empty() ? CutPointOf(m_nodes->back(), false) : Point2D();
}

int ChainCutSequence::LoopHasBeenCut(const LoopInstance* loopInst) const
{
    return GetLoopInstList()->IncludeLoopInst(loopInst);
}

// Needs a node list and an index inside it; the callers' loops ensure both.
ChainLoopNodePtr ChainCutSequence::LoopNodeAt(size_t index) const
{
    const IChainNodePtr& node = (*m_nodes)[index];
    if (!node || node->GetChainNodeType() != CHAIN_LOOP_NODE)
        return ChainLoopNodePtr();
    return boost::dynamic_pointer_cast<ChainLoopNode>(node);
}

LoopInstanceListPtr ChainCutSequence::GetLoopInstList() const
{
    auto loops = boost::make_shared<LoopInstanceList>();
    for (size_t i = 0; m_nodes && i < m_nodes->size(); ++i) {
        const ChainLoopNodePtr node = LoopNodeAt(i);
        if (node && node->GetLoopInst())
            loops->push_back(node->GetLoopInst());
    }
    return loops;
}

PartInstanceListPtr ChainCutSequence::GetPartInsts() const
{
    auto instances = boost::make_shared<PartInstanceList>();
    const LoopInstanceListPtr loops = GetLoopInstList();
    for (const LoopInstancePtr& loop : *loops) {
        if (loop->GetPartInstance())
            instances->push_back(loop->GetPartInstance());
    }
    return instances;
}

// The first loop node decides even when its loop instance is empty; later nodes are not looked at
// then.
LoopInstancePtr ChainCutSequence::GetFstLoopInst() const
{
    for (size_t i = 0; m_nodes && i < m_nodes->size(); ++i) {
        if (const ChainLoopNodePtr node = LoopNodeAt(i))
            return node->GetLoopInst();
    }
    return LoopInstancePtr();
}

IntegerListPtr ChainCutSequence::GetAllPartIDs() const
{
    return PartIDs::Of(*GetPartInsts());
}

ChainLoopNodePtr ChainCutSequence::GetFirst_chainLoopNode() const
{
    for (size_t i = 0; m_nodes && i < m_nodes->size(); ++i) {
        if (ChainLoopNodePtr node = LoopNodeAt(i))
            return node;
    }
    DebugWarner::Warn("321027");
    return ChainLoopNodePtr();
}

ChainLoopNodePtr ChainCutSequence::GetLast_chainLoopNode() const
{
    // The test reads the index before the decrement, so the unsigned value cannot wrap inside the
    // body: three nodes are visited as 2, 1, 0, and an absent or empty list ends at once.
    for (size_t i = m_nodes ? m_nodes->size() : 0; i-- > 0;) {
        if (ChainLoopNodePtr node = LoopNodeAt(i))
            return node;
    }
    DebugWarner::Warn("697402");
    return ChainLoopNodePtr();
}

ChainLoopNodePtr ChainCutSequence::GetNext_chainLoopNode(const ChainLoopNode* node) const
{
    const int index = m_nodes ? m_nodes->GetNodeIndex(node) : -1;
    if (index == -1) {
        DebugWarner::Warn("210238");
        return ChainLoopNodePtr();
    }
    // An absent list gave -1 above, so m_nodes is set here.
    for (size_t i = index + 1; i < m_nodes->size(); ++i) {
        if (ChainLoopNodePtr next = LoopNodeAt(i))
            return next;
    }
    return ChainLoopNodePtr();
}

ChainLoopNodePtr ChainCutSequence::GetPrevious_chainLoopNode(const ChainLoopNode* node) const
{
    const int index = m_nodes ? m_nodes->GetNodeIndex(node) : -1;
    if (index == -1) {
        DebugWarner::Warn("541328");
        return ChainLoopNodePtr();
    }
    // The decrement comes before the first look, so the search starts at the node in front: index
    // 3 visits 2, 1, 0, index 0 nothing.
    for (size_t i = index; i-- > 0;) {
        if (ChainLoopNodePtr previous = LoopNodeAt(i))
            return previous;
    }
    return ChainLoopNodePtr();
}

} // namespace Quorvant
