/*
 * Removes a fixed set of sequences and restores them, with targets and indices both settled at
 * construction, while the sequences are still in the list.
 */
#include "cutsequence/editor/DeleteCutSequenceCommand.h"

#include "cutsequence/editor/SeqListDedupe.h"

namespace Quorvant {

// The initialisers read m_pCutSeqs because cutSeqs has already been moved from, and m_indices
// depends on m_pDelSeqs being declared before it.
DeleteCutSequenceCommand::DeleteCutSequenceCommand(EditorData editorData, CutSequenceListPtr cutSeqs,
                                                   ConfigDataPtr configData, const CutSequenceListPtr& seqsToDelete)
    : SequenceCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData)),
      m_pDelSeqs(SeqListDedupe::InListOnce(seqsToDelete.get(), *m_pCutSeqs)), m_indices(IndicesOf(*m_pDelSeqs))
{
}

DeleteCutSequenceCommand::~DeleteCutSequenceCommand() = default;

void DeleteCutSequenceCommand::Do()
{
    DeleteSeqs(*m_pDelSeqs);
    ListChanged();
}

void DeleteCutSequenceCommand::UnDo()
{
    InsertSeqsAt(*m_pDelSeqs, m_indices);
    ListChanged();
}

} // namespace Quorvant
