#pragma once
// Hangs a loop that no bridge cuts yet under a node of an existing bridge tree ("Add Bridge
// Cut Node", 15753), joined by a link from the point on the node's loop to the point on the
// new loop with the rule's bridge width.
//
// At construction: the sequences for the unsequenced inner loops of the new loop's part,
// whether the new loop runs against the parent's (then Do turns it and UnDo back), and the two
// undo aids: the OutLoopAdder that swaps the new loop's own sequence for the inner sequences
// (in front of the bridge), the HostSeqMover that moves the bridge to the place of that own
// sequence when the bridge came earlier. The new node is made by the first Do and hung again
// by every redo, so the commands recorded after this one find the same node. Do and UnDo end
// with ListChanged: the list's membership changes.
#include "cutsequence/editor/BridgeCommandBase.h"
#include "cutsequence/editor/HostSeqMover.h"
#include "cutsequence/editor/OutLoopAdder.h"
#include "partlayout/model/PartInstanceList.h"

namespace Quorvant {

class AddBridgeNodeCommand : public BridgeCommandBase {
public:
    static constexpr int NameText = 15753;

    AddBridgeNodeCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                         const PartInstanceListPtr& partInsts, BridgeSequencePtr bridgeSeq, BridgeNodePtr parentNode,
                         BridgePtPtr parentPt, LoopInstancePtr newLoop, BridgePtPtr newPt);
    ~AddBridgeNodeCommand() override;

    void Do() override;
    void UnDo() override;

    // Null before the first Do.
    BridgeNodePtr GetNewNode() const { return m_pNewNode; }

private:
    BridgeSequencePtr m_pBdgeSeq;
    BridgeNodePtr m_pParentNode;
    BridgePtPtr m_pParentPt;
    LoopInstancePtr m_pNewLoop;
    BridgePtPtr m_pNewPt;
    int m_iReverse = 0;
    OutLoopAdderPtr m_pOutLoopAdder;
    HostSeqMoverPtr m_pHostSeqMover;
    BridgeNodePtr m_pNewNode;
};

} // namespace Quorvant
