#pragma once
// Makes another loop of a bridge sequence its start ("Bridge Start Loop", 15758): the tree is
// re-rooted at the loop's node, and the sequence is taken out and put back at its index, so the
// rapid moves into it and into its successor follow the new first cut point. The list is
// marked modified.
//
// Re-rooting back alone would move the former parents to the end of their sub-node lists and
// so change the order the tree is cut in: Do takes the tree's shape first and UnDo restores it,
// the former root, links and sub-node order exactly.
#include "cutsequence/BridgeSequence.h"
#include "cutsequence/editor/BridgeTreeShape.h"
#include "cutsequence/editor/SequenceCommandBase.h"

namespace Quorvant {

class ChangeBridgeStartNodeCommand : public SequenceCommandBase {
public:
    static constexpr int NameText = 15758;

    ChangeBridgeStartNodeCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                                 BridgeSequencePtr bridgeSeq, BridgeNodePtr newStartNode);
    ~ChangeBridgeStartNodeCommand() override;

    void Do() override;
    void UnDo() override;

private:
    // The sequence's root set to the node and the sequence put back at its index.
    void Reinsert(const BridgeNodePtr& root);

    BridgeSequencePtr m_pBdgeSeq;
    BridgeNodePtr m_pNewStartNode;
    int m_iIndex = -1;
    BridgeNodePtr m_pOldStartNode;
    BridgeTreeShape m_oldShape;
};

} // namespace Quorvant
