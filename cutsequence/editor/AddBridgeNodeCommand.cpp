/*
 * Turns a loop that stands alone in the list into a sub-node of an existing bridge tree, and back
 * again. The constructor settles from the unedited list what must be swapped, moved and turned; Do
 * and UnDo only carry that out. So each Do expects the list and the tree to be as they were at
 * construction, which holds as long as commands are undone and redone in order.
 */
#include "cutsequence/editor/AddBridgeNodeCommand.h"

#include "cutsequence/LoopSequenceManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

AddBridgeNodeCommand::AddBridgeNodeCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                                           const PartInstanceListPtr& partInsts, BridgeSequencePtr bridgeSeq,
                                           BridgeNodePtr parentNode, BridgePtPtr parentPt, LoopInstancePtr newLoop,
                                           BridgePtPtr newPt)
    : BridgeCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData)),
      m_pBdgeSeq(std::move(bridgeSeq)), m_pParentNode(std::move(parentNode)), m_pParentPt(std::move(parentPt)),
      m_pNewLoop(std::move(newLoop)), m_pNewPt(std::move(newPt))
{
    CutSequenceListPtr const innerSeqs = LoopSequenceManager::GenLoopSeqs_4_innerLoops(
        m_pCutSeqs, m_pNewLoop->GetPartInstance(), partInsts, m_pConfigData.get());
    m_pOutLoopAdder =
        boost::make_shared<OutLoopAdder>(m_pCutSeqs, m_pCutSeqs->GetCutSequenceByLoopInstance(m_pNewLoop.get()),
                                         innerSeqs, m_pBdgeSeq->GetID(), m_pConfigData);
    m_pHostSeqMover = boost::make_shared<HostSeqMover>(m_pCutSeqs, m_pBdgeSeq, m_pNewLoop, m_pConfigData);
    // Compared before Do turns the loop, so that Do and UnDo act on one and the same answer.
    m_iReverse = DirectionsDiffer(m_pParentNode->GetLoopInst(), m_pNewLoop);
}

AddBridgeNodeCommand::~AddBridgeNodeCommand() = default;

void AddBridgeNodeCommand::Do()
{
    if (m_iReverse)
        ReverseCutDir(m_pNewLoop);
    m_pOutLoopAdder->DeleteOutLoopSeq();
    if (!m_pNewNode)
        m_pNewNode = boost::make_shared<BridgeNode>(m_pNewLoop);
    HangUnder(m_pParentNode, m_pNewNode, m_pParentPt, m_pNewPt);
    // The bridge goes to its final place before the inner sequences are inserted, because they
    // belong directly in front of it and would otherwise be left at its former place.
    m_pHostSeqMover->MoveHostSeq();
    m_pOutLoopAdder->InsertInnerLoopSeqs();
    ListChanged();
}

void AddBridgeNodeCommand::UnDo()
{
    // Turning is its own inverse, so a second reversal gives the old direction back.
    if (m_iReverse)
        ReverseCutDir(m_pNewLoop);
    m_pOutLoopAdder->DeleteInnerLoopSeqs();
    m_pOutLoopAdder->RestoreOutLoopSeq();
    // Only the tree lets go of the node here; m_pNewNode still owns it for the redo.
    m_pParentNode->GetSubBridgeNodes()->RemoveNodeByLoopInst(m_pNewLoop.get());
    // Off the tree: the redo hangs it again as it was made, not re-rooting the parent's tree.
    m_pNewNode->ResetParentNode();
    m_pNewNode->ResetBdgeLink();
    m_pHostSeqMover->RestoreHostSeq();
    ListChanged();
}

} // namespace Quorvant
