/*
 * Brings a newly built chain into the list at the place of the sequence that cut its loop, then
 * leads the way to that loop around the parts. The successor's id is noted at construction and
 * turned into an index only inside Do. The search for the way comes last, since it depends on the
 * chain's place in the list.
 */
#include "cutsequence/editor/AddChainCutSequenceCommand.h"

#include "cutsequence/SequenceCorner.h"
#include "utility/DebugWarner.h"

namespace Quorvant {

// The chain is copied to the base and not moved, because the next argument reads it as well and
// the order in which arguments are evaluated is not fixed.
AddChainCutSequenceCommand::AddChainCutSequenceCommand(EditorData editorData, CutSequenceListPtr cutSeqs,
                                                       ConfigDataPtr configData, PartPlacementListPtr placements,
                                                       PartInstanceListPtr partInsts, LoopInstanceListPtr outerLoops,
                                                       ChainCutSequencePtr chain, boost::shared_ptr<LoopPt> loopPt)
    : ChainLoopCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData),
                           std::move(placements), std::move(partInsts), std::move(outerLoops), chain,
                           chain ? chain->GetFstLoopInst() : LoopInstancePtr(), loopPt)
{
    if (ICutPartSequencePtr const old =
            m_pLoop ? m_pCutSeqs->GetCutSequenceByLoopInstance(m_pLoop.get()) : ICutPartSequencePtr())
        m_iNextSeqID = m_pCutSeqs->GetNextCutSequenceID(old);
}

AddChainCutSequenceCommand::~AddChainCutSequenceCommand() = default;

void AddChainCutSequenceCommand::Do()
{
    if (!m_pChainSeq || !m_pChainSeq->GetChainNodes())
        return;
    m_pOutLoopAdder->DeleteOutLoopSeq();
    // Looked up after the old sequence has left: from A, old, B the successor B is now at 1, and
    // the list becomes A, chain, B.
    InsertSeq(m_pCutSeqs->GetCutSequenceIndex_2(m_iNextSeqID), m_pChainSeq);
    m_pOutLoopAdder->InsertInnerLoopSeqs();
    // Moved before the way is sought, so that the way leads to the point where the loop will be
    // cut.
    MoveStartPt();
    AvoidAtHead();
    ListChanged();
}

void AddChainCutSequenceCommand::UnDo()
{
    if (!m_pChainSeq || !m_pChainSeq->GetChainNodes())
        return;
    m_pOutLoopAdder->DeleteInnerLoopSeqs();
    DeleteSeq(m_pChainSeq);
    m_pOutLoopAdder->RestoreOutLoopSeq();
    RestoreStartPt();
    m_avoidance.Remove(*m_pChainSeq->GetChainNodes());
    ListChanged();
}

void AddChainCutSequenceCommand::AvoidAtHead()
{
    ChainNodeList& nodes = *m_pChainSeq->GetChainNodes();
    // A new chain ends with its loop; the test for empty comes first because back() needs an
    // element.
    auto const loopNode = nodes.empty() ? ChainLoopNodePtr() : boost::dynamic_pointer_cast<ChainLoopNode>(nodes.back());
    if (!loopNode)
        return;
    // Only the last stretch is treated: with the points P0 and P1 and then the loop, the node at 3
    // - 2 = 1 is P1, and the way starts there.
    if (nodes.size() >= 2) {
        auto const freePt = boost::dynamic_pointer_cast<ChainPtNode>(nodes[nodes.size() - 2]);
        if (!freePt) {
            DebugWarner::Warn(NoFreePointText);
            return;
        }
        m_avoidance.InsertFromPoint(nodes, freePt->GetPt(), loopNode, true);
        return;
    }
    int const at = m_pCutSeqs->GetCutSequenceIndex(m_pChainSeq);
    // A loop without points is approached from the sheet corner, but only when nothing is cut
    // before it. Inner-loop sequences that Do has just put in front count too.
    if (at >= 0 && m_pCutSeqs->GetPreCutSequences(at)->empty() && m_pConfigData)
        m_avoidance.InsertFromPoint(nodes, SequenceCorner::SheetCorner(*m_pConfigData), loopNode, false);
}

} // namespace Quorvant
