#pragma once
// Sequences of a list by their ids: one pass over the list makes an id -> sequence map, and the
// ids are then resolved in the order given, each sequence once (a repeated id adds nothing)
// and ids the list does not hold skipped.
#include "cutsequence/CutSequenceList.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Quorvant {

class SeqUnitLookup {
public:
    explicit SeqUnitLookup(const CutSequenceList* list);

    ICutSequencePtr Find(int64_t id) const;
    CutSequenceListPtr Collect(const std::vector<int64_t>& ids) const;

private:
    std::unordered_map<int64_t, ICutSequencePtr> m_byId;
};

} // namespace Quorvant
