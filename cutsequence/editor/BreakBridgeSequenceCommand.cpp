/*
 * Takes one node out of a bridge tree and hangs it back, keeping the sequence list in step. The
 * constructor records the parent, link and list index while the node still has them; Do unhooks
 * the node, classifies the two parts and edits the list, and UnDo reverses that edit by the kind
 * Do stored. Each UnDo therefore needs a Do before it.
 */
#include "cutsequence/editor/BreakBridgeSequenceCommand.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

BreakBridgeSequenceCommand::BreakBridgeSequenceCommand(EditorData editorData, CutSequenceListPtr cutSeqs,
                                                       ConfigDataPtr configData, BridgeSequencePtr bridgeSeq,
                                                       BridgeNodePtr node)
    : SequenceCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData)),
      m_pBdgeSeq(std::move(bridgeSeq)), m_pNode(std::move(node))
{
    // Do resets both on the node, so UnDo can get them back only from these copies.
    m_pParent = m_pNode->GetParentBdgeNode();
    m_pLink = m_pNode->GetBridgeLink();
    m_iIndex = m_pCutSeqs->GetCutSequenceIndex(m_pBdgeSeq);
}

BreakBridgeSequenceCommand::~BreakBridgeSequenceCommand() = default;

void BreakBridgeSequenceCommand::Do()
{
    m_pParent->GetSubBridgeNodes()->RemoveNodeByID(m_pNode->GetID());
    m_pNode->ResetBdgeLink();
    m_pNode->ResetParentNode();

    // Must be read after the removal: a root whose sole sub-node was the broken one is bare only
    // now.
    bool const rootBare = m_pBdgeSeq->GetRootBdgeNode()->GetSubBridgeNodes()->empty();
    bool const nodeBare = m_pNode->GetSubBridgeNodes()->empty();
    if (rootBare)
        m_iSplitKind = nodeBare ? BothBare : RootMoves;
    else
        m_iSplitKind = nodeBare ? LeafLeaves : TreeSplits;

    switch (m_iSplitKind) {
    case RootMoves:
        DeleteSeq(m_pBdgeSeq);
        // The old sequence has already left index 2, say, so the new one goes in at 2; TreeSplits
        // keeps the old one and inserts at 3.
        InsertNewSeq(m_iIndex);
        break;
    case BothBare: DeleteSeq(m_pBdgeSeq); break;
    case TreeSplits: InsertNewSeq(m_iIndex + 1); break;
    default: break;
    }
    ListChanged();
}

void BreakBridgeSequenceCommand::InsertNewSeq(int index)
{
    if (!m_pNewSeq)
        m_pNewSeq = boost::make_shared<BridgeSequence>();
    m_pNewSeq->SetRootBdgeNode(m_pNode);
    InsertSeq(index, m_pNewSeq);
}

void BreakBridgeSequenceCommand::UnDo()
{
    m_pParent->GetSubBridgeNodes()->push_back(m_pNode);
    m_pNode->SetParentBdgeNode(m_pParent);
    m_pNode->SetBridgeLink(m_pLink);

    switch (m_iSplitKind) {
    case RootMoves:
        DeleteSeq(m_pNewSeq);
        InsertSeq(m_iIndex, m_pBdgeSeq);
        break;
    case BothBare: InsertSeq(m_iIndex, m_pBdgeSeq); break;
    case TreeSplits: DeleteSeq(m_pNewSeq); break;
    default: break;
    }
    ListChanged();
}

} // namespace Quorvant
