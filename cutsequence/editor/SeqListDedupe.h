#pragma once
// The targets of a sequence command, each once: repeats (by id) and sequences that the list
// does not hold are dropped, the others kept in their given order.
#include "cutsequence/CutSequenceList.h"

namespace Quorvant {

struct SeqListDedupe {
    static CutSequenceListPtr InListOnce(const CutSequenceList* targets, const CutSequenceList& list);
};

} // namespace Quorvant
