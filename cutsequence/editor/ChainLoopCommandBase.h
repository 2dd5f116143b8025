#pragma once
// What the two commands that put a boundary loop into a chain share (the new chain, and a
// loop added to a chain): the chain; the loop's start-cut point moved to the picked point,
// when one is given, and back; the loop's own sequence taken out for the sequences of its
// part's inner loops in front of the chain, and back; the avoidance nodes put in front of the
// loop node, and out. All three helpers are built at construction, from the list as it is.
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/editor/ChainAvoidanceNodes.h"
#include "cutsequence/editor/OutLoopAdder.h"
#include "cutsequence/editor/SequenceCommandBase.h"
#include "cutsequence/editor/StartPtMover.h"
#include "geometryfeature/LoopPt.h"

namespace Quorvant {

class ChainLoopCommandBase : public SequenceCommandBase {
public:
    ~ChainLoopCommandBase() override;

    ChainCutSequencePtr GetChain() const { return m_pChainSeq; }
    // The nodes the last Do put in front of the loop node.
    ChainNodeListPtr GetAvoidanceNodes() const { return m_avoidance.GetNodes(); }

protected:
    // loopPt: in part coordinates, on the loop node its index names; null keeps the loop's
    // start-cut point. The placements are taken for the callers' sake: the offset copies of
    // the avoidance paths are made of the part instances' own placements.
    ChainLoopCommandBase(int nameTextID, EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                         PartPlacementListPtr placements, PartInstanceListPtr partInsts, LoopInstanceListPtr outerLoops,
                         ChainCutSequencePtr chain, LoopInstancePtr loop, const boost::shared_ptr<LoopPt>& loopPt);

    void MoveStartPt();
    void RestoreStartPt();

    ChainCutSequencePtr m_pChainSeq;
    LoopInstancePtr m_pLoop;
    StartPtMoverPtr m_pStartPtMover;
    OutLoopAdderPtr m_pOutLoopAdder;
    ChainAvoidanceNodes m_avoidance;
};

} // namespace Quorvant
