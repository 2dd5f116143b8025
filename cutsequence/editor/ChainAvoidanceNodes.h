#pragma once
// The rapid-move avoidance nodes that a chain command puts into a chain in front of a loop
// node, and takes out again on undo: the path into the loop from a point (a free point before
// it, or the sheet's start corner) or from the loop cut before it, turned into point and arc
// nodes.
//
// With software offset the path finder takes the pierce and un-pierce points of the two ends
// from offset copies, made for each path of the ends' part instances only (the copy of an
// instance depends on its placement alone); without it no copy is read and none is made.
//
// A path found again equal to the one of the previous insert (same kinds and geometry) keeps
// the earlier node objects, so that a redo puts back the chain of the first Do, node ids
// included; a layout changed between undo and redo gets the new path.
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/ConfigData.h"
#include "geometrybase/LineArc2DList.h"
#include "partlayout/model/LoopInstanceList.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"

#include <initializer_list>

namespace Quorvant {

class ChainAvoidanceNodes {
public:
    ChainAvoidanceNodes(LoopInstanceListPtr outerLoops, PartInstanceListPtr partInsts, ConfigDataPtr config);

    // From the point to the loop's pierce point; skipFirst as CutPath_2_ChainNodes takes it
    // (set after a free point, which stands in the chain already).
    void InsertFromPoint(ChainNodeList& chainNodes, const Point2D& start, const ChainLoopNodePtr& loopNode,
                         bool skipFirst);
    // From the previous loop's end of cut to the loop node's pierce point.
    void InsertBetweenLoops(ChainNodeList& chainNodes, const ChainLoopNode& previous, const ChainLoopNodePtr& loopNode);
    // Every node of the last insert out of the chain (by id).
    void Remove(ChainNodeList& chainNodes) const;

    // The nodes of the last insert (empty before the first).
    ChainNodeListPtr GetNodes() const { return m_nodes; }

private:
    void Insert(ChainNodeList& chainNodes, const ChainLoopNodePtr& loopNode,
                const boost::shared_ptr<LineArc2DList>& path, bool skipFirst);
    // With software offset the offset copies of the loops' part instances, else an empty list.
    PartInstanceListPtr PathInstances(std::initializer_list<const LoopInstance*> loops) const;
    const CutSequenceGenerationRule* Rule() const { return m_config ? m_config->GetSeqConfigItem() : nullptr; }

    LoopInstanceListPtr m_outerLoops;
    PartInstanceListPtr m_partInsts;
    ConfigDataPtr m_config;
    ChainNodeListPtr m_nodes;
};

using ChainAvoidanceNodesPtr = boost::shared_ptr<ChainAvoidanceNodes>;

} // namespace Quorvant
