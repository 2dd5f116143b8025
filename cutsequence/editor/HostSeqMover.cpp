/*
 * Decides once, at construction, whether the host must move, and remembers places as successor
 * IDs, not indices, because other edits of the list shift indices between the calls.
 */
#include "cutsequence/editor/HostSeqMover.h"

#include "cutsequence/editor/SeqListEdit.h"

namespace Quorvant {

HostSeqMover::HostSeqMover(CutSequenceListPtr list, ICutSequencePtr host, LoopInstancePtr loop, ConfigDataPtr config)
    : m_list(std::move(list)), m_host(std::move(host)), m_loop(std::move(loop)), m_config(std::move(config))
{
    ICutSequencePtr const loopSeq = m_list->GetCutSequenceByLoopInstance(m_loop.get());
    int const hostIndex = m_list->GetCutSequenceIndex(m_host);
    // A negative hostIndex means that the host is not in the list.
    if (loopSeq && hostIndex >= 0 && hostIndex < m_list->GetCutSequenceIndex(loopSeq)) {
        m_move = 1;
        // If the host stands directly in front of the loop's sequence, this is that sequence's ID,
        // so it must be back in the list before RestoreHostSeq.
        m_hostNextID = m_list->GetNextCutSequenceID(m_host);
        m_loopSeqNextID = m_list->GetNextCutSequenceID(loopSeq);
    }
}

void HostSeqMover::MoveHostSeq()
{
    if (m_move)
        PutHostBefore(m_loopSeqNextID);
}

void HostSeqMover::RestoreHostSeq()
{
    if (m_move)
        PutHostBefore(m_hostNextID);
}

void HostSeqMover::PutHostBefore(int64_t successorID)
{
    SeqListEdit::Delete(m_list, m_config.get(), m_host);
    SeqListEdit::InsertBefore(m_list, m_config.get(), successorID, m_host);
}

} // namespace Quorvant
