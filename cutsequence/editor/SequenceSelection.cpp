/*
 * Filters a selection against the sheet by sequence id rather than by pointer, skipping null
 * entries in both lists.
 */
#include "cutsequence/editor/SequenceSelection.h"

#include <boost/make_shared.hpp>

#include <set>

namespace Quorvant {

CutSequenceListPtr SequenceSelection::Clean(const CutSequenceList* selection, const CutSequenceList* sheet)
{
    auto clean = boost::make_shared<CutSequenceList>();
    if (!selection || !sheet)
        return clean;
    std::set<std::int64_t> inSheet;
    for (ICutSequencePtr const& sequence : *sheet)
        if (sequence)
            inSheet.insert(sequence->GetID());
    std::set<std::int64_t> taken;
    // With sheet ids 1, 2, 3 and a selection 3, 7, 3, 1, the result is 3, 1: 7 is not in the
    // sheet, and the second insert of 3 fails.
    for (ICutSequencePtr const& sequence : *selection)
        if (sequence && inSheet.count(sequence->GetID()) && taken.insert(sequence->GetID()).second)
            clean->push_back(sequence);
    return clean;
}

} // namespace Quorvant
