/*
 * Switches the root of one bridge sequence and can switch it back. The constructor notes the
 * sequence's index and present root, so it must run before the tree is changed. Do and UnDo first
 * put the node links right and then share Reinsert to refresh the sequence's place in the list.
 */
#include "cutsequence/editor/ChangeBridgeStartNodeCommand.h"

#include "cutsequence/BridgeSequenceManager.h"

namespace Quorvant {

ChangeBridgeStartNodeCommand::ChangeBridgeStartNodeCommand(EditorData editorData, CutSequenceListPtr cutSeqs,
                                                           ConfigDataPtr configData, BridgeSequencePtr bridgeSeq,
                                                           BridgeNodePtr newStartNode)
    : SequenceCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData)),
      m_pBdgeSeq(std::move(bridgeSeq)), m_pNewStartNode(std::move(newStartNode))
{
    m_iIndex = m_pCutSeqs->GetCutSequenceIndex(m_pBdgeSeq);
    m_pOldStartNode = m_pBdgeSeq->GetRootBdgeNode();
}

ChangeBridgeStartNodeCommand::~ChangeBridgeStartNodeCommand() = default;

void ChangeBridgeStartNodeCommand::Do()
{
    // The shape has to be taken before SetAsParent alters the links. It is taken again at every
    // Do, so a redo also leaves UnDo a current shape.
    m_oldShape = BridgeTreeShape::Of(m_pOldStartNode);
    BridgeSequenceManager::SetAsParent(m_pNewStartNode);
    Reinsert(m_pNewStartNode);
}

void ChangeBridgeStartNodeCommand::UnDo()
{
    m_oldShape.Restore();
    Reinsert(m_pOldStartNode);
}

void ChangeBridgeStartNodeCommand::Reinsert(const BridgeNodePtr& root)
{
    // The root is set before the sequence goes back in, so that the insertion sees the new first
    // cut point.
    m_pBdgeSeq->SetRootBdgeNode(root);
    DeleteSeq(m_pBdgeSeq);
    InsertSeq(m_iIndex, m_pBdgeSeq);
    m_pCutSeqs->SetModified(1);
}

} // namespace Quorvant
