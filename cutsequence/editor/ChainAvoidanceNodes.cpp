/*
 * Turns a computed avoidance path into chain nodes in front of a loop node and takes those nodes
 * out again. Both public inserts collect the part instances the path finder needs, ask
 * ChainCutSequenceManager for the path and pass it to Insert, which keeps the resulting nodes in
 * m_nodes. Remove works from that same member, so one object looks after one inserted path at a
 * time.
 */
#include "cutsequence/editor/ChainAvoidanceNodes.h"

#include "cutsequence/ChainCutSequenceManager.h"
#include "partlayout/calc/PartPmtManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

bool SameArc(const Arc2D& a, const Arc2D& b)
{
    // The midpoint is needed besides the ends: the upper and lower half of one circle share both
    // end points and differ only there.
    return a.GetStartPoint() == b.GetStartPoint() && a.GetEndPoint() == b.GetEndPoint() &&
           a.GetPointByPercent(0.5) == b.GetPointByPercent(0.5);
}

bool SameNode(const IChainNodePtr& a, const IChainNodePtr& b)
{
    if (!a || !b || a->GetChainNodeType() != b->GetChainNodeType())
        return false;
    // The equal node types checked above are what lets the cast of b be used without a null test.
    if (auto const pa = boost::dynamic_pointer_cast<ChainPtNode>(a))
        return pa->GetPt() == boost::dynamic_pointer_cast<ChainPtNode>(b)->GetPt();
    if (auto const aa = boost::dynamic_pointer_cast<ChainArcNode>(a))
        return SameArc(aa->GetArc(), boost::dynamic_pointer_cast<ChainArcNode>(b)->GetArc());
    // Nodes that are neither points nor arcs count as different, so a path holding one is taken as
    // new.
    return false;
}

bool SameNodes(const ChainNodeList& a, const ChainNodeList& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameNode(a[i], b[i]))
            return false;
    return true;
}

} // namespace

ChainAvoidanceNodes::ChainAvoidanceNodes(LoopInstanceListPtr outerLoops, PartInstanceListPtr partInsts,
                                         ConfigDataPtr config)
    : m_outerLoops(std::move(outerLoops)), m_partInsts(std::move(partInsts)), m_config(std::move(config)),
      m_nodes(boost::make_shared<ChainNodeList>())
{
}

void ChainAvoidanceNodes::InsertFromPoint(ChainNodeList& chainNodes, const Point2D& start,
                                          const ChainLoopNodePtr& loopNode, bool skipFirst)
{
    if (!loopNode)
        return;
    // The start is a plain point, so only the target loop's part instance can need an offset copy.
    PartInstanceListPtr const instances = PathInstances({loopNode->GetLoopInst().get()});
    Insert(chainNodes, loopNode,
           ChainCutSequenceManager::Calc_avoidPath_1(start, loopNode->GetLoopInst().get(), m_outerLoops.get(),
                                                     instances.get(), Rule()),
           skipFirst);
}

void ChainAvoidanceNodes::InsertBetweenLoops(ChainNodeList& chainNodes, const ChainLoopNode& previous,
                                             const ChainLoopNodePtr& loopNode)
{
    if (!loopNode)
        return;
    PartInstanceListPtr const instances = PathInstances({previous.GetLoopInst().get(), loopNode->GetLoopInst().get()});
    Insert(chainNodes, loopNode,
           ChainCutSequenceManager::Calc_avoidPath_2(previous.GetLoopInst().get(), loopNode->GetLoopInst().get(),
                                                     m_outerLoops.get(), instances.get(), Rule()),
           true);
}

void ChainAvoidanceNodes::Insert(ChainNodeList& chainNodes, const ChainLoopNodePtr& loopNode,
                                 const boost::shared_ptr<LineArc2DList>& path, bool skipFirst)
{
    Remove(chainNodes); // a Do without the UnDo before it puts in one path, not two
    ChainNodeListPtr const fresh =
        path ? ChainCutSequenceManager::CutPath_2_ChainNodes(path, skipFirst) : boost::make_shared<ChainNodeList>();
    // m_nodes may be replaced only after the Remove above, which needs the old node ids to find
    // the nodes in the chain. A missing path gives an empty list here, so nothing is inserted.
    if (!SameNodes(*fresh, *m_nodes))
        m_nodes = fresh;
    chainNodes.InsertNodes(loopNode.get(), m_nodes);
}

void ChainAvoidanceNodes::Remove(ChainNodeList& chainNodes) const
{
    // m_nodes stays filled after the removal, because the next Insert compares its new path with
    // it.
    for (IChainNodePtr const& node : *m_nodes)
        chainNodes.DeleteNodeByID(node->GetID());
}

PartInstanceListPtr ChainAvoidanceNodes::PathInstances(std::initializer_list<const LoopInstance*> loops) const
{
    auto offset = boost::make_shared<PartInstanceList>();
    // The result is an empty list, not null, so the callers can pass its raw pointer on in either
    // case.
    if (!Rule() || !Rule()->IsSoftwareOffset() || !m_partInsts)
        return offset;
    // The copies of the loops' own part instances and placements: the path finder reads no
    // other, and a copy depends only on its placement.
    auto placements = boost::make_shared<PartPlacementList>();
    auto instances = boost::make_shared<PartInstanceList>();
    for (const LoopInstance* loop : loops) {
        PartInstancePtr const instance =
            loop ? m_partInsts->GetPartInstanceByID(loop->GetPartInstanceID()) : PartInstancePtr();
        // Both loops may lie on one part instance; the second is then skipped, leaving one
        // instance to copy.
        if (!instance || instances->GetPartInstanceByID(instance->GetID()))
            continue;
        instances->push_back(instance);
        PartPlacementPtr const placement = instance->GetPartPlacement();
        // Instances can share a placement, which is listed once.
        if (placement && !placements->GetPartPlacementByID(placement->GetID()))
            placements->push_back(placement);
    }
    auto outPlacements = boost::make_shared<PartPlacementList>();
    // Clearing drops copies made before the failure, so the path finder gets either the full set
    // or none.
    if (!PartPmtManager::OffsetPartPmts(placements.get(), instances.get(), outPlacements, offset))
        offset->clear(); // the event log names the part; the sheet's own loops are taken
    return offset;
}

} // namespace Quorvant
