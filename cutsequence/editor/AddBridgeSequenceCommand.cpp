/*
 * Swaps the separate sequences of two loops for one bridge sequence and back. The constructor
 * builds the bridge and notes the surroundings of the old sequences as ids instead of indices,
 * since indices shift while sequences leave and enter the list. Do empties the old places before
 * it fills the new one, and UnDo goes the other way, with the order of its last two steps fixed by
 * a flag from construction.
 */
#include "cutsequence/editor/AddBridgeSequenceCommand.h"

#include "cutsequence/BridgeSequenceManager.h"
#include "cutsequence/LoopSequenceManager.h"
#include "cutsequence/editor/SeqListEdit.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

AddBridgeSequenceCommand::AddBridgeSequenceCommand(EditorData editorData, CutSequenceListPtr cutSeqs,
                                                   ConfigDataPtr configData, const PartInstanceListPtr& partInsts,
                                                   LoopInstancePtr firstLoop, BridgePtPtr firstPt,
                                                   LoopInstancePtr secondLoop, BridgePtPtr secondPt)
    : BridgeCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData)),
      m_pFirstLoop(std::move(firstLoop)), m_pFirstPt(std::move(firstPt)), m_pSecondLoop(std::move(secondLoop)),
      m_pSecondPt(std::move(secondPt)), m_pInnerSeqs(boost::make_shared<CutSequenceList>())
{
    m_pBdgeSeq = BridgeSequenceManager::BuildBdgeSeq(m_pFirstLoop, m_pFirstPt, m_pSecondLoop, m_pSecondPt,
                                                     BridgeWidthOf(m_pConfigData.get()));
    // The inner sequences of both parts are gathered in one list because a single adder inserts
    // them; a part that yields no list adds nothing.
    for (LoopInstancePtr const& loop : {m_pFirstLoop, m_pSecondLoop}) {
        CutSequenceListPtr const inner = LoopSequenceManager::GenLoopSeqs_4_innerLoops(
            m_pCutSeqs, loop->GetPartInstance(), partInsts, m_pConfigData.get());
        if (inner)
            m_pInnerSeqs->insert(m_pInnerSeqs->end(), inner->begin(), inner->end());
    }
    m_iBdgeSeqID = m_pBdgeSeq->GetID();
    m_iReverse = DirectionsDiffer(m_pFirstLoop, m_pSecondLoop);

    // Only sequences the list holds count as old ones.
    auto oldSeqOf = [this](const LoopInstancePtr& loop) {
        ICutPartSequencePtr seq = m_pCutSeqs->GetCutSequenceByLoopInstance(loop.get());
        if (seq && m_pCutSeqs->GetCutSequenceIndex(seq) < 0)
            seq.reset();
        return seq;
    };
    ICutPartSequencePtr const firstOld = oldSeqOf(m_pFirstLoop);
    ICutPartSequencePtr secondOld = oldSeqOf(m_pSecondLoop);
    int const firstIndex = firstOld ? m_pCutSeqs->GetCutSequenceIndex(firstOld) : -1;
    int const secondIndex = secondOld ? m_pCutSeqs->GetCutSequenceIndex(secondOld) : -1;
    int64_t const firstNextID = firstOld ? m_pCutSeqs->GetNextCutSequenceID(firstOld) : -1;
    int64_t const secondNextID = secondOld ? m_pCutSeqs->GetNextCutSequenceID(secondOld) : -1;
    // In a list A B C D with the first loop cut by C and the second by A, 2 > 0 picks C's
    // successor, and the result is B, bridge, D. The earlier sequence's successor would not do: it
    // may be the later sequence itself, which Do takes out.
    if (firstOld && secondOld)
        m_iPositionID = firstIndex > secondIndex ? firstNextID : secondNextID;
    else if (firstOld)
        m_iPositionID = firstNextID;
    else if (secondOld)
        m_iPositionID = secondNextID;
    // With A B, A cutting the first loop and B the second, A's noted successor is B, so A finds
    // its place again only once B is back.
    m_bSecondBehindFirst = firstOld && secondOld && secondOld != firstOld && firstNextID == secondOld->GetID();
    // The first adder alone handles a shared sequence, so it is not taken out or put back twice.
    // When both are null the reset changes nothing.
    if (secondOld == firstOld)
        secondOld.reset();

    // Only this adder gets the inner sequences, which already cover both parts; the second gets a
    // null list so that none goes in twice.
    m_pFirstAdder = boost::make_shared<OutLoopAdder>(m_pCutSeqs, firstOld, m_pInnerSeqs, m_iBdgeSeqID, m_pConfigData);
    m_pSecondAdder =
        boost::make_shared<OutLoopAdder>(m_pCutSeqs, secondOld, CutSequenceListPtr(), m_iBdgeSeqID, m_pConfigData);
}

AddBridgeSequenceCommand::~AddBridgeSequenceCommand() = default;

void AddBridgeSequenceCommand::Do()
{
    if (m_iReverse)
        ReverseCutDir(m_pSecondLoop);
    m_pFirstAdder->DeleteOutLoopSeq();
    m_pSecondAdder->DeleteOutLoopSeq();
    SeqListEdit::InsertBefore(m_pCutSeqs, m_pConfigData.get(), m_iPositionID, m_pBdgeSeq);
    // Placed relative to the bridge's id, so the bridge has to be in the list by now.
    m_pFirstAdder->InsertInnerLoopSeqs();
    ListChanged();
}

void AddBridgeSequenceCommand::UnDo()
{
    if (m_iReverse)
        ReverseCutDir(m_pSecondLoop);
    m_pFirstAdder->DeleteInnerLoopSeqs();
    // The bridge leaves before the old sequences return, so that the list does not hold two
    // sequences for the same loop.
    DeleteSeq(m_pBdgeSeq);
    if (m_bSecondBehindFirst) {
        m_pSecondAdder->RestoreOutLoopSeq();
        m_pFirstAdder->RestoreOutLoopSeq();
    } else {
        m_pFirstAdder->RestoreOutLoopSeq();
        m_pSecondAdder->RestoreOutLoopSeq();
    }
    ListChanged();
}

} // namespace Quorvant
