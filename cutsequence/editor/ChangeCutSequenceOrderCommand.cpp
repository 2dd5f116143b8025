/*
 * Moves a group of sequences within the list and back again. The constructor fixes the group and
 * its old indices, and Do and UnDo both lift the whole group out before inserting it elsewhere, so
 * the two can alternate on the same stored data.
 */
#include "cutsequence/editor/ChangeCutSequenceOrderCommand.h"

#include "cutsequence/editor/SeqListDedupe.h"

#include <algorithm>

namespace Quorvant {

// The group is filtered against the base's m_pCutSeqs, because the cutSeqs parameter has already
// been moved from.
ChangeCutSequenceOrderCommand::ChangeCutSequenceOrderCommand(EditorData editorData, CutSequenceListPtr cutSeqs,
                                                             ConfigDataPtr configData,
                                                             const CutSequenceListPtr& seqsToMove,
                                                             ICutSequencePtr reference, PartInstanceListPtr partInsts)
    : SequenceCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData)),
      m_pMoveSeqs(SeqListDedupe::InListOnce(seqsToMove.get(), *m_pCutSeqs)), m_pRefSeq(std::move(reference)),
      m_pPartInsts(std::move(partInsts))
{
    // The reference must stay in the list while the group is out, or it would have no index to
    // insert behind. It is recognised by its ID.
    if (m_pRefSeq)
        m_pMoveSeqs->erase(std::remove_if(m_pMoveSeqs->begin(), m_pMoveSeqs->end(),
                                          [&](ICutSequencePtr const& s) { return s->GetID() == m_pRefSeq->GetID(); }),
                           m_pMoveSeqs->end());
    // Taken after the filtering, so that each index pairs with the sequence at the same position
    // in the group.
    m_oldIndices = IndicesOf(*m_pMoveSeqs);
}

ChangeCutSequenceOrderCommand::~ChangeCutSequenceOrderCommand() = default;

void ChangeCutSequenceOrderCommand::Do()
{
    DeleteSeqs(*m_pMoveSeqs);
    // The index is read after the removal. Moving A and B behind C in A B C D leaves C D, so C is
    // at 0, first is 1 and the result is C A B D.
    int const first = m_pRefSeq ? m_pCutSeqs->GetCutSequenceIndex(m_pRefSeq) + 1 : 0;
    for (size_t i = 0; i < m_pMoveSeqs->size(); ++i)
        InsertSeq(first + static_cast<int>(i), m_pMoveSeqs->at(i));
    ListChanged();
}

void ChangeCutSequenceOrderCommand::UnDo()
{
    DeleteSeqs(*m_pMoveSeqs);
    // The old indices count places in the full list, so the group must be out before they are
    // used.
    InsertSeqsAt(*m_pMoveSeqs, m_oldIndices);
    ListChanged();
}

} // namespace Quorvant
