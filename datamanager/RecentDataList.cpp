/*
 * Looks entries up by their own id, not the data id, with a linear search that returns the first
 * match.
 */
#include "datamanager/RecentDataList.h"

#include <algorithm>

namespace Quorvant {

namespace {
// A template, so const and non-const lists each get their own iterator type; null entries are
// skipped.
template <class List>
auto FindID(List& list, int64_t id)
{
    return std::find_if(list.begin(), list.end(), [id](const RecentDataPtr& item) { return item && item->GetID() == id; });
}
} // namespace

RecentDataPtr RecentDataList::GetItemByID(int64_t id) const
{
    const auto it = FindID(*this, id);
    return it == end() ? RecentDataPtr() : *it;
}

bool RecentDataList::RemoveItemByID(int64_t id)
{
    const auto it = FindID(*this, id);
    if (it == end())
        return false;
    erase(it);
    return true;
}

} // namespace Quorvant
