#pragma once
// Makes a loop the new root of an existing bridge tree ("Insert Bridge Sequence", 15755): the
// tree is re-rooted at the node of the loop it is bridged to and hung under a new node of the
// loop, so the bridge cut starts there.
//
// Built with the tree's node of the second loop and the bridge points on both loops. At
// construction: whether the loops run in different directions (then Do reverses the tree's
// loops to the new one's direction and UnDo back), the former root, and the two undo aids:
// the OutLoopAdder that swaps the first loop's own sequence for sequences of its part's inner
// loops (in front of the bridge), the HostSeqMover that moves the bridge to the place of that
// own sequence when the bridge came earlier. UnDo gives the tree back in the exact shape it
// had. Do and UnDo end with ListChanged: the list's membership changes.
#include "cutsequence/editor/BridgeCommandBase.h"
#include "cutsequence/editor/HostSeqMover.h"
#include "cutsequence/editor/OutLoopAdder.h"

namespace Quorvant {

class InsertBridgeNodeCommand : public BridgeCommandBase {
public:
    static constexpr int NameText = 15755;

    InsertBridgeNodeCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                            const PartInstanceListPtr& partInsts, BridgeSequencePtr bridgeSeq, BridgeNodePtr secondNode,
                            BridgePtPtr secondPt, LoopInstancePtr firstLoop, BridgePtPtr firstPt);
    ~InsertBridgeNodeCommand() override;

    void Do() override;
    void UnDo() override;

    BridgeNodePtr GetNewRootNode() const { return m_pNewRoot; }

private:
    BridgeSequencePtr m_pBdgeSeq;
    BridgeNodePtr m_pSecondNode;
    BridgePtPtr m_pSecondPt;
    LoopInstancePtr m_pFirstLoop;
    BridgePtPtr m_pFirstPt;
    int m_iReverse = 0;
    BridgeNodePtr m_pFormerRoot;
    OutLoopAdderPtr m_pOutLoopAdder;
    HostSeqMoverPtr m_pHostSeqMover;
    // Made once, so a redo brings back the same node.
    BridgeNodePtr m_pNewRoot;
    BridgeTreeShape m_formerShape;
};

} // namespace Quorvant
