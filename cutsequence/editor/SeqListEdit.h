#pragma once
// Deleting and inserting one sequence of a sheet's list with the rules in force (the material
// size and the sequencing rule of the ConfigData, either of which may be absent): the one way
// the sequence editor's commands and undo helpers change a list, so the rapid moves of the
// sequences next to the change are recomputed as sequencing would. Neither marks the list
// modified nor notifies its observers.
#include "cutsequence/ConfigData.h"
#include "cutsequence/CutSequenceList.h"

namespace Quorvant {

struct SeqListEdit {
    // A sequence not in the list changes nothing.
    static void Delete(const CutSequenceListPtr& list, const ConfigData* config, const ICutSequencePtr& seq);
    // At the index; -1 (or past the end) appends.
    static void Insert(const CutSequenceListPtr& list, const ConfigData* config, int index, const ICutSequencePtr& seq);
    // In front of the sequence with the id; appended when no sequence has it (-1 included).
    static void InsertBefore(const CutSequenceListPtr& list, const ConfigData* config, int64_t successorID,
                             const ICutSequencePtr& seq);
};

} // namespace Quorvant
