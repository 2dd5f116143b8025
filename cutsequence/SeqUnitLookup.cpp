/*
 * Indexes a sequence list by id once, then finds single sequences or gathers a selection from the
 * index; sequences added to the list later are not seen.
 */
#include "cutsequence/SeqUnitLookup.h"

#include <boost/make_shared.hpp>

#include <unordered_set>

namespace Quorvant {

SeqUnitLookup::SeqUnitLookup(const CutSequenceList* list)
{
    if (!list)
        return;
    m_byId.reserve(list->size());
    // The last sequence of an id wins, as the list's own GetCutSequenceByID has it.
    for (const auto& seq : *list)
        if (seq)
            m_byId[seq->GetID()] = seq;
}

ICutSequencePtr SeqUnitLookup::Find(int64_t id) const
{
    auto const it = m_byId.find(id);
    return it == m_byId.end() ? ICutSequencePtr() : it->second;
}

CutSequenceListPtr SeqUnitLookup::Collect(const std::vector<int64_t>& ids) const
{
    auto selection = boost::make_shared<CutSequenceList>();
    std::unordered_set<int64_t> taken;
    taken.reserve(ids.size());
    for (int64_t const id : ids) {
        auto seq = Find(id);
        // Ids 5, 9, 5 with 9 not in the list give one sequence: 9 fails the first test and the
        // second 5 fails the insert.
        if (seq && taken.insert(id).second)
            selection->push_back(std::move(seq));
    }
    return selection;
}

} // namespace Quorvant
