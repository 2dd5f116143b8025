/*
 * Re-roots a bridge tree under a new loop and adjusts the cut list to match. The constructor
 * prepares the helpers while the loop's own sequence is still in the list; Do and UnDo then change
 * the tree and the list in a fixed order.
 */
#include "cutsequence/editor/InsertBridgeNodeCommand.h"

#include "cutsequence/BridgeSequenceManager.h"
#include "cutsequence/LoopSequenceManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

InsertBridgeNodeCommand::InsertBridgeNodeCommand(EditorData editorData, CutSequenceListPtr cutSeqs,
                                                 ConfigDataPtr configData, const PartInstanceListPtr& partInsts,
                                                 BridgeSequencePtr bridgeSeq, BridgeNodePtr secondNode,
                                                 BridgePtPtr secondPt, LoopInstancePtr firstLoop, BridgePtPtr firstPt)
    : BridgeCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData)),
      m_pBdgeSeq(std::move(bridgeSeq)), m_pSecondNode(std::move(secondNode)), m_pSecondPt(std::move(secondPt)),
      m_pFirstLoop(std::move(firstLoop)), m_pFirstPt(std::move(firstPt))
{
    m_iReverse = DirectionsDiffer(m_pSecondNode->GetLoopInst(), m_pFirstLoop);
    m_pFormerRoot = BridgeSequenceManager::GetRootBdgeNode(m_pSecondNode);
    CutSequenceListPtr const innerSeqs =
        LoopSequenceManager::GenLoopSeqs_4_innerLoops(m_pCutSeqs, m_pFirstLoop->GetPartInstance(), partInsts,
                                                      m_pConfigData.get());
    // The loop's own sequence is looked up here because Do takes it out of the list.
    m_pOutLoopAdder = boost::make_shared<OutLoopAdder>(m_pCutSeqs, m_pCutSeqs->GetCutSequenceByLoopInstance(m_pFirstLoop.get()),
                                                       innerSeqs, m_pBdgeSeq->GetID(), m_pConfigData);
    m_pHostSeqMover = boost::make_shared<HostSeqMover>(m_pCutSeqs, m_pBdgeSeq, m_pFirstLoop, m_pConfigData);
}

InsertBridgeNodeCommand::~InsertBridgeNodeCommand() = default;

void InsertBridgeNodeCommand::Do()
{
    // Runs while the sequence still has its former root, so the new loop, which sets the
    // direction, is not reversed itself.
    if (m_iReverse)
        ReverseCutDirs(*m_pBdgeSeq);
    // Must be taken before HangUnder changes the tree, since UnDo rebuilds from it.
    m_formerShape = BridgeTreeShape::Of(m_pFormerRoot);
    m_pOutLoopAdder->DeleteOutLoopSeq();
    if (!m_pNewRoot)
        m_pNewRoot = boost::make_shared<BridgeNode>(m_pFirstLoop);
    // The node is kept between runs, so it starts each one without children.
    m_pNewRoot->GetSubBridgeNodes()->clear();
    HangUnder(m_pNewRoot, m_pSecondNode, m_pFirstPt, m_pSecondPt);
    m_pBdgeSeq->SetRootBdgeNode(m_pNewRoot);
    // The bridge takes its final place first, because the inner loops' sequences go in front of
    // it.
    m_pHostSeqMover->MoveHostSeq();
    m_pOutLoopAdder->InsertInnerLoopSeqs();
    ListChanged();
}

void InsertBridgeNodeCommand::UnDo()
{
    m_pOutLoopAdder->DeleteInnerLoopSeqs();
    // Comes before RestoreHostSeq, which may need this very sequence as the successor to insert in
    // front of.
    m_pOutLoopAdder->RestoreOutLoopSeq();
    TakeOff(m_pNewRoot, m_pSecondNode, m_formerShape);
    m_pBdgeSeq->SetRootBdgeNode(m_pFormerRoot);
    m_pHostSeqMover->RestoreHostSeq();
    // Reversed only after the former root is back, so the first loop again stays out of it.
    if (m_iReverse)
        ReverseCutDirs(*m_pBdgeSeq);
    ListChanged();
}

} // namespace Quorvant
