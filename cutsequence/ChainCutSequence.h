#pragma once
// Loops of several part instances cut in one run: loop nodes and, between them, the path
// through the scrap as point and arc nodes, in cutting order; with the reset points (sheet
// coordinates) at which the machine gets a reset instruction.
//
// Copies keep the id and share the node list and the reset list; Clone shares nothing. The
// default constructor has no node list (Clone and the loader set one): every operation treats
// an absent list as empty.
#include "cutsequence/ChainArcNode.h"
#include "cutsequence/ChainLoopNode.h"
#include "cutsequence/ChainNodeList.h"
#include "cutsequence/ChainPtNode.h"
#include "cutsequence/CutPartSequenceBase.h"
#include "utility/IntegerList.h"

namespace Quorvant {

class ChainCutSequence : public CutPartSequenceBase {
public:
    ChainCutSequence();
    // Uses the list itself, not a copy.
    explicit ChainCutSequence(ChainNodeListPtr nodes);
    ChainCutSequence(const ChainCutSequence& other) = default;
    ChainCutSequence& operator=(const ChainCutSequence& other) = default;
    ~ChainCutSequence() override = default;

    // A new id, the trace points and state copied, clones of every node (new ids, loop nodes
    // on cloned loop instances) and copies of the reset points.
    IDataPtr Clone() const override;

    ChainNodeListPtr GetChainNodes() const { return m_nodes; }
    void SetChainNodes(ChainNodeListPtr nodes) { m_nodes = std::move(nodes); }
    boost::shared_ptr<Point2DList> GetResetPtList() const { return m_resetPts; }
    void SetResetPtList(boost::shared_ptr<Point2DList> points) { m_resetPts = std::move(points); }

    CutSequenceType GetCutSequenceType() const override { return CUTSEQ_CHAIN_CUT_SEQUENCE; }
    // By the first node: a point node's point, a loop's pierce point, an arc's start point;
    // (0, 0) without nodes.
    Point2D GetFirstCutPt() const override;
    // By the last node: a point node's point, a loop's un-pierce point, an arc's end point;
    // (0, 0) without nodes.
    Point2D GetLastCutPt() const override;

    int LoopHasBeenCut(const LoopInstance* loopInst) const override;
    // One entry per loop node, in node order.
    LoopInstanceListPtr GetLoopInstList() const override;
    // Always empty: a chain cuts no loop with the loop's own leads.
    LoopInstancePtr GetLoopHasLead() const override { return LoopInstancePtr(); }
    // One entry per loop node, in node order.
    PartInstanceListPtr GetPartInsts() const override;

    // The loop instance of the first loop node; empty (no warning) without one.
    LoopInstancePtr GetFstLoopInst() const;
    // The ids of the loop nodes' parts, each once, in the order of first appearance.
    IntegerListPtr GetAllPartIDs() const;

    // Loop-node navigation. A state that should not occur is warned with its code and gives
    // an empty pointer; the loop node after the last and the one before the first are empty
    // without a warning.
    ChainLoopNodePtr GetFirst_chainLoopNode() const;
    ChainLoopNodePtr GetLast_chainLoopNode() const;
    ChainLoopNodePtr GetNext_chainLoopNode(const ChainLoopNode* node) const;
    ChainLoopNodePtr GetPrevious_chainLoopNode(const ChainLoopNode* node) const;

private:
    // The loop node at the position, empty for another kind.
    ChainLoopNodePtr LoopNodeAt(size_t index) const;
    // The cut point of a point, loop or arc node; at the start or at the end.
    static Point2D CutPointOf(const IChainNodePtr& node, bool atStart);

    ChainNodeListPtr m_nodes;
    boost::shared_ptr<Point2DList> m_resetPts;
};

using ChainCutSequencePtr = boost::shared_ptr<ChainCutSequence>;

} // namespace Quorvant
