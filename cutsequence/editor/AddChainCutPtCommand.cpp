/*
 * Puts one free point into a chain and takes it out again, touching nothing but the chain's nodes
 * and the list's modified mark.
 */
#include "cutsequence/editor/AddChainCutPtCommand.h"

namespace Quorvant {

AddChainCutPtCommand::AddChainCutPtCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                                           ChainCutSequencePtr chain, ChainPtNodePtr newNode, int64_t insertBeforeID)
    : SequenceCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData)),
      m_pChainSeq(std::move(chain)), m_pNewNode(std::move(newNode)), m_iInsertBeforeID(insertBeforeID)
{
}

AddChainCutPtCommand::~AddChainCutPtCommand() = default;

void AddChainCutPtCommand::Do()
{
    if (!m_pChainSeq || !m_pChainSeq->GetChainNodes() || !m_pNewNode)
        return;
    // Every redo inserts the same node object, so UnDo can find it by its id.
    m_pChainSeq->GetChainNodes()->InsertNode(m_iInsertBeforeID, m_pNewNode);
    m_pCutSeqs->SetModified(1);
}

void AddChainCutPtCommand::UnDo()
{
    if (!m_pChainSeq || !m_pChainSeq->GetChainNodes() || !m_pNewNode)
        return;
    m_pChainSeq->GetChainNodes()->DeleteNodeByID(m_pNewNode->GetID());
    // Undoing is a change too, so the mark is set again and not cleared.
    m_pCutSeqs->SetModified(1);
}

} // namespace Quorvant
