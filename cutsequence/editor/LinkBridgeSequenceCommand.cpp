/*
 * The constructor reads what stays fixed: the reversal flag, the second sequence's index and its
 * root. The tree's shape is read on each Do instead. UnDo then runs Do's steps in the opposite
 * order, so each one meets the state its counterpart left.
 */
#include "cutsequence/editor/LinkBridgeSequenceCommand.h"

namespace Quorvant {

LinkBridgeSequenceCommand::LinkBridgeSequenceCommand(EditorData editorData, CutSequenceListPtr cutSeqs,
                                                     ConfigDataPtr configData, BridgeSequencePtr firstSeq,
                                                     BridgeNodePtr firstNode, BridgePtPtr firstPt,
                                                     BridgeSequencePtr secondSeq, BridgeNodePtr secondNode,
                                                     BridgePtPtr secondPt)
    : BridgeCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData)),
      m_pFirstSeq(std::move(firstSeq)), m_pFirstNode(std::move(firstNode)), m_pFirstPt(std::move(firstPt)),
      m_pSecondSeq(std::move(secondSeq)), m_pSecondNode(std::move(secondNode)), m_pSecondPt(std::move(secondPt))
{
    // Both nodes and the second sequence are dereferenced here, so none of them may be null. The
    // index and root must be read before the first Do, which takes the sequence off the list and
    // re-hangs its tree.
    m_iReverse = DirectionsDiffer(m_pFirstNode->GetLoopInst(), m_pSecondNode->GetLoopInst());
    m_iSecondIndex = m_pCutSeqs->GetCutSequenceIndex(m_pSecondSeq);
    m_pSecondRoot = m_pSecondSeq->GetRootBdgeNode();
}

LinkBridgeSequenceCommand::~LinkBridgeSequenceCommand() = default;

void LinkBridgeSequenceCommand::Do()
{
    if (m_iReverse)
        ReverseCutDirs(*m_pSecondSeq);
    // Has to come before HangUnder, which changes the links that TakeOff later rebuilds from this
    // record.
    m_secondShape = BridgeTreeShape::Of(m_pSecondRoot);
    DeleteSeq(m_pSecondSeq);
    HangUnder(m_pFirstNode, m_pSecondNode, m_pFirstPt, m_pSecondPt);
    ListChanged();
}

void LinkBridgeSequenceCommand::UnDo()
{
    TakeOff(m_pFirstNode, m_pSecondNode, m_secondShape);
    // The sequence gets its root back before it rejoins the list and before ReverseCutDirs works
    // on it.
    m_pSecondSeq->SetRootBdgeNode(m_pSecondRoot);
    InsertSeq(m_iSecondIndex, m_pSecondSeq);
    if (m_iReverse)
        ReverseCutDirs(*m_pSecondSeq);
    ListChanged();
}

} // namespace Quorvant
