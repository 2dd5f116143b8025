/*
 * Removes one node from a chain's node list in place and puts the same object back on undo. Do and
 * UnDo look the node up by pointer on each call, so the index stored at construction serves only
 * as the insert position and as the sign that there is a node to work on.
 */
#include "cutsequence/editor/DeleteChainCutNodeCommand.h"

#include <algorithm>

namespace Quorvant {

DeleteChainCutNodeCommand::DeleteChainCutNodeCommand(EditorData editorData, CutSequenceListPtr cutSeqs,
                                                     ConfigDataPtr configData, ChainCutSequencePtr chain,
                                                     IChainNodePtr node)
    : SequenceCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData)),
      m_pChainSeq(std::move(chain)), m_pChainNode(std::move(node))
{
    // A null chain, node list or node leaves the index at -1, which turns Do and UnDo into no-ops.
    if (m_pChainSeq && m_pChainSeq->GetChainNodes() && m_pChainNode)
        m_iNodeIndex = m_pChainSeq->GetChainNodes()->GetNodeIndex(m_pChainNode.get());
}

DeleteChainCutNodeCommand::~DeleteChainCutNodeCommand() = default;

void DeleteChainCutNodeCommand::Do()
{
    if (m_iNodeIndex < 0)
        return;
    ChainNodeListPtr const nodes = m_pChainSeq->GetChainNodes();
    int const at = nodes->GetNodeIndex(m_pChainNode.get());
    if (at >= 0)
        nodes->erase(nodes->begin() + at);
    m_pCutSeqs->SetModified(1);
}

void DeleteChainCutNodeCommand::UnDo()
{
    if (m_iNodeIndex < 0)
        return;
    ChainNodeListPtr const nodes = m_pChainSeq->GetChainNodes();
    // The position is capped at the list's size: index 4 in a list shrunk to 3 nodes appends. A
    // node that is already present is not inserted twice.
    if (nodes->GetNodeIndex(m_pChainNode.get()) < 0)
        nodes->insert(nodes->begin() + std::min<ptrdiff_t>(m_iNodeIndex, static_cast<ptrdiff_t>(nodes->size())),
                      m_pChainNode);
    m_pCutSeqs->SetModified(1);
}

} // namespace Quorvant
