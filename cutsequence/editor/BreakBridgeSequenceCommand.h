#pragma once
// Breaks one bridge of a bridge sequence ("Break Bridge Sequence", 15757): the node below the
// bridge leaves its parent, which splits the tree into the part that keeps the root and the
// part under the node. A part of two or more loops stays (or becomes) a bridge sequence, a
// single loop is left without one. Each Do decides anew, from the two sub-node lists after the
// node left, what happens to the list:
//
//   kind  root has sub-nodes  node has sub-nodes  the list
//   1     no                  yes                 the sequence replaced at its index by one
//                                                 rooted at the node
//   2     no                  no                  the sequence deleted
//   3     yes                 no                  unchanged
//   4     yes                 yes                 a sequence rooted at the node directly
//                                                 behind the sequence
//
// UnDo hangs the node back as its parent's last sub-node with its former link and undoes the
// list change of the last Do. The sequence rooted at the node is made once, so a redo brings
// back the same sequence (its id too), which later commands on the redo stack may hold. Do and
// UnDo end with ListChanged: kinds 1, 2 and 4 change the list's members.
#include "cutsequence/BridgeSequence.h"
#include "cutsequence/editor/SequenceCommandBase.h"

namespace Quorvant {

class BreakBridgeSequenceCommand : public SequenceCommandBase {
public:
    static constexpr int NameText = 15757;
    enum SplitKind { NotDone = 0, RootMoves = 1, BothBare = 2, LeafLeaves = 3, TreeSplits = 4 };

    // The node must hang under a parent in the sequence's tree.
    BreakBridgeSequenceCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                               BridgeSequencePtr bridgeSeq, BridgeNodePtr node);
    ~BreakBridgeSequenceCommand() override;

    void Do() override;
    void UnDo() override;

    // The kind of the last Do (NotDone before the first).
    int GetSplitKind() const { return m_iSplitKind; }
    // The sequence rooted at the node (kinds 1 and 4), else empty.
    BridgeSequencePtr GetNewSequence() const { return m_iSplitKind == RootMoves || m_iSplitKind == TreeSplits ? m_pNewSeq : BridgeSequencePtr(); }

private:
    void InsertNewSeq(int index);

    int m_iSplitKind = NotDone;
    BridgeSequencePtr m_pBdgeSeq;
    BridgeNodePtr m_pNode;
    BridgeNodePtr m_pParent;
    BridgeLinkPtr m_pLink;
    int m_iIndex = -1;
    BridgeSequencePtr m_pNewSeq;
};

} // namespace Quorvant
