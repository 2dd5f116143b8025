#pragma once
// Turns a chain sequence (points, arcs and loops cut in one run with a single pierce) into its
// cut nodes: the rapid moves to the first node, then chain lines (beam on) from node to node,
// each loop cut whole without the entry pierce and exit un-pierce the chain replaces, one tool
// selection and one loop information for the run, and reset instructions wherever the run
// passes a reset point. The run pierces at its first node and ends at its last, an arc node
// included. A chain without a loop node gives no nodes and a warning naming the sequence.
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/CutNodeList.h"
#include "geometrybase/Point2DList.h"
#include "partlayout/model/LoopInstanceList.h"

namespace Quorvant {

class ChainCutSequenceCutter {
public:
    explicit ChainCutSequenceCutter(boost::shared_ptr<ChainCutSequence> sequence) : m_sequence(std::move(sequence)) {}

    // The run from start; every node has the sequence's id as parent. The sequence's loops
    // join cutLoops.
    CutNodeListPtr ChainSeq2CutNodes(Point2D start, const LoopInstanceListPtr& cutLoops) const;

    // The chain's pierce at the point, with the cut side of the chain's first loop (on the
    // contour without one): the head is dropped, the pierce is real, no fly cut starts.
    CutNodeListPtr GenChainDoPierceNodes(const Point2D& pt) const;
    // The chain's un-pierce at the point: the head is raised, no fly cut ends.
    static CutNodeListPtr GenChainUnPierceNodes(const Point2D& pt);
    // A loop cut inside the chain: drops its entry pierce (the first pierce of the list) and
    // its exit un-pierce (the last un-pierce). The un-pierce, rapid move and pierce of the
    // loop's micro-joints stay, so the beam stays off across each joint.
    static void DropEntryAndExit(CutNodeList& loopCut, int dropEntry, int dropExit);
    // When the run's first pierce precedes its select-tool node, moves the select-tool node and
    // then the loop-information node to the pierce's place: select tool, loop information,
    // pierce.
    static void MoveToolBeforePierce(CutNodeList& run);
    // The run with every cut line and arc split at the reset points within 1e-4 of it, in its
    // direction: a clone per stretch longer than 1e-4, a reset instruction after each point
    // unless the run already ends with one. Rapid moves and other kinds stay as they are.
    static CutNodeList SplitAtResetPts(const CutNodeList& run, const boost::shared_ptr<Point2DList>& resetPts);

private:
    boost::shared_ptr<ChainCutSequence> m_sequence;
};

} // namespace Quorvant
