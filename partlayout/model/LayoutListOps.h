#pragma once
// The list rules that every layout list shares: removal by moving the last element into the
// freed slot, lookups by data-object id, and the modified state gathered from the elements.
#include "geometryfeature/SwapRemoval.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Quorvant::LayoutListOps {

// Removal by moving the last element into the slot of every element that pred picks, the slot
// examined again (the drawing's lists remove the same way).
using ::Quorvant::RemoveBySwappingLast;

// The first element that pred picks is replaced by the last one; its former position, or
// the list's size when none was picked.
template <typename List, typename Pred>
std::size_t RemoveFirstBySwappingLast(List& list, Pred pred)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (pred(list[i])) {
            list[i] = list.back();
            list.pop_back();
            return i;
        }
    }
    return list.size();
}

// The position of the first element with the id, -1 when none.
template <typename List>
int IndexOfID(const List& list, int64_t id)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] && list[i]->GetID() == id)
            return static_cast<int>(i);
    }
    return -1;
}

// Appends the element unless one with its id is there already; true when it was appended.
template <typename List, typename Item>
bool AppendOnceByID(List& list, const Item& item)
{
    if (!item || IndexOfID(list, item->GetID()) >= 0)
        return false;
    list.push_back(item);
    return true;
}

template <typename List>
int AnyModified(const List& list)
{
    return std::any_of(list.begin(), list.end(), [](const auto& item) { return item && item->IsModified(); }) ? 1 : 0;
}

template <typename List>
int64_t LatestStamp(const List& list, int64_t own)
{
    for (const auto& item : list) {
        if (item)
            own = std::max(own, item->GetLatestModifyTimeStamp());
    }
    return own;
}

} // namespace Quorvant::LayoutListOps
