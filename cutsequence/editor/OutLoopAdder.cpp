/*
 * Trades one sequence of a list for a group of others and back, with each list change going
 * through SeqListEdit. The constructor fixes what is needed to find the places again, and the four
 * calls form two opposite pairs over that state.
 */
#include "cutsequence/editor/OutLoopAdder.h"

#include "cutsequence/editor/SeqListEdit.h"

namespace Quorvant {

OutLoopAdder::OutLoopAdder(CutSequenceListPtr list, ICutPartSequencePtr outLoopSeq, CutSequenceListPtr innerLoopSeqs,
                           int64_t insertBeforeID, ConfigDataPtr config)
    : m_list(std::move(list)), m_outLoopSeq(std::move(outLoopSeq)), m_innerLoopSeqs(std::move(innerLoopSeqs)),
      m_insertBeforeID(insertBeforeID), m_config(std::move(config))
{
    if (m_outLoopSeq && m_list->GetCutSequenceIndex(m_outLoopSeq) < 0)
        m_outLoopSeq.reset();
    // Read while the sequence is still listed, because its successor cannot be looked up once it
    // has been deleted.
    if (m_outLoopSeq)
        m_outLoopSeqNextID = m_list->GetNextCutSequenceID(m_outLoopSeq);
}

void OutLoopAdder::DeleteOutLoopSeq()
{
    if (m_outLoopSeq)
        SeqListEdit::Delete(m_list, m_config.get(), m_outLoopSeq);
}

void OutLoopAdder::InsertInnerLoopSeqs()
{
    if (!m_innerLoopSeqs)
        return;
    int const index = m_list->GetCutSequenceIndex_2(m_insertBeforeID);
    // Going backwards at one fixed index keeps the order: for A, B, C at index 4, C goes in first,
    // then B pushes it to 5, then A pushes both on, leaving A, B, C at 4, 5, 6.
    for (auto it = m_innerLoopSeqs->rbegin(); it != m_innerLoopSeqs->rend(); ++it)
        SeqListEdit::Insert(m_list, m_config.get(), index, *it);
}

void OutLoopAdder::DeleteInnerLoopSeqs()
{
    if (!m_innerLoopSeqs)
        return;
    for (ICutSequencePtr const& seq : *m_innerLoopSeqs)
        SeqListEdit::Delete(m_list, m_config.get(), seq);
}

void OutLoopAdder::RestoreOutLoopSeq()
{
    if (m_outLoopSeq)
        SeqListEdit::InsertBefore(m_list, m_config.get(), m_outLoopSeqNextID, m_outLoopSeq);
}

} // namespace Quorvant
