#pragma once
// A selection of sequences holds each sequence once and only sequences of the sheet's list.
#include "cutsequence/CutSequenceList.h"

namespace Quorvant {

struct SequenceSelection {
    // A new list with the selection's sequences in their order, a repeated id dropped, and
    // those whose id is no longer in the sheet's list dropped; never null.
    static CutSequenceListPtr Clean(const CutSequenceList* selection, const CutSequenceList* sheet);
};

} // namespace Quorvant
