/*
 * Passes single list changes to CutSequenceManager together with the material size and sequencing
 * rule, with null for both when there is no configuration.
 */
#include "cutsequence/editor/SeqListEdit.h"

#include "cutsequence/CutSequenceManager.h"

namespace Quorvant {

void SeqListEdit::Delete(const CutSequenceListPtr& list, const ConfigData* config, const ICutSequencePtr& seq)
{
    CutSequenceManager::DeleteCutSeq(list, seq, config ? config->GetMatSize() : nullptr,
                                     config ? config->GetSeqConfigItem() : nullptr);
}

void SeqListEdit::Insert(const CutSequenceListPtr& list, const ConfigData* config, int index, const ICutSequencePtr& seq)
{
    CutSequenceManager::InsertCutSeq(list, index, seq, config ? config->GetMatSize() : nullptr,
                                     config ? config->GetSeqConfigItem() : nullptr);
}

void SeqListEdit::InsertBefore(const CutSequenceListPtr& list, const ConfigData* config, int64_t successorID,
                               const ICutSequencePtr& seq)
{
    // The successor's index is looked up at the time of the call, so the id stays usable after
    // other edits have shifted positions. An unknown id gives -1, which Insert takes as append.
    Insert(list, config, list->GetCutSequenceIndex_2(successorID), seq);
}

} // namespace Quorvant
