#pragma once
// Turns a chain sequence (points, arcs and loops cut in one run with a single pierce) into its
// cut nodes. The steps below shape the run: the chain un-pierce, the entry pierce and exit
// un-pierce a chained loop gives up, the tool selection moved before the run's pierce, and the
// reset instructions placed where the run passes a reset point.
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/CutNodeList.h"
#include "geometrybase/Point2DList.h"

namespace Quorvant {

class ChainCutSequenceCutter {
public:
    explicit ChainCutSequenceCutter(boost::shared_ptr<ChainCutSequence> sequence) : m_sequence(std::move(sequence)) {}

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
