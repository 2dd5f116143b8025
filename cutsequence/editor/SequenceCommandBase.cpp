/*
 * Gives the derived commands their edits of the shared sequence list. A command that removes
 * sequences and later restores them takes IndicesOf before DeleteSeqs and hands the same sequences
 * and indices to InsertSeqsAt. The helpers leave ListChanged to the command, which can so make
 * several edits and announce them once.
 */
#include "cutsequence/editor/SequenceCommandBase.h"

#include "basedata/DataText.h"
#include "cutsequence/editor/SeqListEdit.h"

#include <algorithm>
#include <numeric>

namespace Quorvant {

SequenceCommandBase::SequenceCommandBase(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData)
    : CommandBase(std::string(), std::move(editorData)), m_pCutSeqs(std::move(cutSeqs)),
      m_pConfigData(std::move(configData))
{
}

SequenceCommandBase::SequenceCommandBase(int nameTextID, EditorData editorData, CutSequenceListPtr cutSeqs,
                                         ConfigDataPtr configData)
    : CommandBase(DataText::TranslateString(nameTextID), std::move(editorData)), m_pCutSeqs(std::move(cutSeqs)),
      m_pConfigData(std::move(configData))
{
}

void SequenceCommandBase::ListChanged()
{
    // Marked before the observers are told, so that one looking at the list during the call finds
    // it already modified.
    m_pCutSeqs->SetModified(1);
    m_pCutSeqs->NotifyAllObserver(-1);
}

void SequenceCommandBase::DeleteSeq(const ICutSequencePtr& seq)
{
    SeqListEdit::Delete(m_pCutSeqs, m_pConfigData.get(), seq);
}

void SequenceCommandBase::InsertSeq(int index, const ICutSequencePtr& seq)
{
    SeqListEdit::Insert(m_pCutSeqs, m_pConfigData.get(), index, seq);
}

void SequenceCommandBase::DeleteSeqs(const CutSequenceList& seqs)
{
    for (ICutSequencePtr const& seq : seqs)
        DeleteSeq(seq);
}

std::vector<int> SequenceCommandBase::IndicesOf(const CutSequenceList& seqs) const
{
    std::vector<int> indices;
    for (ICutSequencePtr const& seq : seqs)
        indices.push_back(m_pCutSeqs->GetCutSequenceIndex(seq));
    return indices;
}

void SequenceCommandBase::InsertSeqsAt(const CutSequenceList& seqs, const std::vector<int>& indices)
{
    // Ascending order keeps each index true: with B and D taken from A B C D (indices 1 and 3), B
    // goes into A C at 1 first, and only then does 3 exist for D. Sequences or indices without a
    // partner are left out.
    std::vector<size_t> order(std::min(seqs.size(), indices.size()));
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return indices[a] < indices[b]; });
    for (size_t const i : order)
        InsertSeq(indices[i], seqs[i]);
}

} // namespace Quorvant
