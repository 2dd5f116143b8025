#pragma once
// Merges a second bridge sequence into a first one ("Merge Bridge Sequence", 15756): the
// second tree is re-rooted at the node of the picked loop and hung under the first tree's
// picked node; the second sequence leaves the list and the merged tree is cut where the first
// sequence stands.
//
// At construction: whether the two loops run in different directions (then Do reverses the
// second tree's loops and UnDo back), the second sequence's index and root. UnDo gives the
// second sequence back at that index with its tree in the exact shape it had, links included.
// Do and UnDo end with ListChanged: the list's membership changes.
#include "cutsequence/editor/BridgeCommandBase.h"

namespace Quorvant {

class LinkBridgeSequenceCommand : public BridgeCommandBase {
public:
    static constexpr int NameText = 15756;

    LinkBridgeSequenceCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                              BridgeSequencePtr firstSeq, BridgeNodePtr firstNode, BridgePtPtr firstPt,
                              BridgeSequencePtr secondSeq, BridgeNodePtr secondNode, BridgePtPtr secondPt);
    ~LinkBridgeSequenceCommand() override;

    void Do() override;
    void UnDo() override;

private:
    BridgeSequencePtr m_pFirstSeq;
    BridgeNodePtr m_pFirstNode;
    BridgePtPtr m_pFirstPt;
    BridgeSequencePtr m_pSecondSeq;
    BridgeNodePtr m_pSecondNode;
    BridgePtPtr m_pSecondPt;
    int m_iReverse = 0;
    int m_iSecondIndex = -1;
    BridgeNodePtr m_pSecondRoot;
    BridgeTreeShape m_secondShape;
};

} // namespace Quorvant
