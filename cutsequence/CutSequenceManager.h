#pragma once
// Upkeep of a sheet's cut-sequence list.
//
// Not built yet: UpdateCache refreshes nothing so far.
#include "cutsequence/CutSequenceList.h"

namespace Quorvant {

class CutSequenceManager {
public:
    CutSequenceManager() = delete;

    // Refreshes the cached geometry of the sequences of the list.
    static void UpdateCache(const CutSequenceListPtr& sequences);
};

} // namespace Quorvant
