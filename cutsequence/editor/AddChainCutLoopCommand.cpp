/*
 * Fits another loop into an existing chain: the loop's start point and direction are adapted
 * first, then its own sequence is traded for a chain node, and last the way from the node before
 * is led around obstacles. Do and UnDo give up on the same condition, so a Do that changed nothing
 * is matched by an UnDo that changes nothing.
 */
#include "cutsequence/editor/AddChainCutLoopCommand.h"

#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

// The base class is initialised before the members, so newNode still holds its node when the loop
// is read from it and is moved from only afterwards.
AddChainCutLoopCommand::AddChainCutLoopCommand(EditorData editorData, CutSequenceListPtr cutSeqs,
                                               ConfigDataPtr configData, PartPlacementListPtr placements,
                                               PartInstanceListPtr partInsts, LoopInstanceListPtr outerLoops,
                                               ChainCutSequencePtr chain, ChainLoopNodePtr newNode,
                                               int64_t insertBeforeID, boost::shared_ptr<LoopPt> loopPt)
    : ChainLoopCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData),
                           std::move(placements), std::move(partInsts), std::move(outerLoops), std::move(chain),
                           newNode ? newNode->GetLoopInst() : LoopInstancePtr(), loopPt),
      m_pNewNode(std::move(newNode)), m_iInsertBeforeID(insertBeforeID)
{
    m_pHostSeqMover = boost::make_shared<HostSeqMover>(m_pCutSeqs, m_pChainSeq, m_pLoop, m_pConfigData);
    LoopInstancePtr const first = m_pChainSeq ? m_pChainSeq->GetFstLoopInst() : LoopInstancePtr();
    // The flag is set only when a start cut exists, which is why Do and UnDo can pass the cached
    // start cut on without testing it. A chain without a loop has no direction to follow.
    if (first && m_pLoop && m_pLoop->CachedStartCut() &&
        LoopInstManager::GetCloseLoopInstDir(first) != LoopInstManager::GetCloseLoopInstDir(m_pLoop))
        m_bReverseDir = 1;
}

AddChainCutLoopCommand::~AddChainCutLoopCommand() = default;

void AddChainCutLoopCommand::Do()
{
    if (!m_pChainSeq || !m_pChainSeq->GetChainNodes() || !m_pNewNode)
        return;
    MoveStartPt();
    if (m_bReverseDir)
        PatternLoopStartCutDataProcessor::ReverseCutDir(m_pLoop->CachedStartCut());
    m_pOutLoopAdder->DeleteOutLoopSeq();
    ChainNodeList& nodes = *m_pChainSeq->GetChainNodes();
    nodes.InsertNode(m_iInsertBeforeID, m_pNewNode);
    m_pHostSeqMover->MoveHostSeq();
    m_pOutLoopAdder->InsertInnerLoopSeqs();
    // Asked after the insertion: appended to a chain of two nodes, the new one is at 2 and its
    // predecessor at 1. At 0 there is no predecessor, and the test also keeps at - 1 from wrapping
    // round as a size_t.
    int const at = nodes.GetNodeIndex(m_pNewNode.get());
    if (at > 0)
        if (auto const previous = boost::dynamic_pointer_cast<ChainLoopNode>(nodes[static_cast<size_t>(at - 1)]))
            m_avoidance.InsertBetweenLoops(nodes, *previous, m_pNewNode);
    ListChanged();
}

void AddChainCutLoopCommand::UnDo()
{
    if (!m_pChainSeq || !m_pChainSeq->GetChainNodes() || !m_pNewNode)
        return;
    ChainNodeList& nodes = *m_pChainSeq->GetChainNodes();
    // The link's nodes were added last and go first, while the chain is still as Do left it.
    m_avoidance.Remove(nodes);
    nodes.DeleteNodeByID(m_pNewNode->GetID());
    m_pHostSeqMover->RestoreHostSeq();
    m_pOutLoopAdder->DeleteInnerLoopSeqs();
    m_pOutLoopAdder->RestoreOutLoopSeq();
    if (m_bReverseDir)
        PatternLoopStartCutDataProcessor::ReverseCutDir(m_pLoop->CachedStartCut());
    RestoreStartPt();
    ListChanged();
}

} // namespace Quorvant
