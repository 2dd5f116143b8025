#pragma once
// Removal that moves the last entry into each freed place: the lists of a drawing remove tens
// of thousands of entries at a time, and the order this leaves is the order the part keeps.
#include <cstddef>
#include <utility>

namespace Quorvant {

// Walks from the front, moving the last entry into the place of every entry that pred chooses
// and examining that place again.
template <typename Vector, typename Pred>
void RemoveBySwappingLast(Vector& v, Pred pred)
{
    std::size_t i = 0;
    while (i < v.size()) {
        if (!pred(v[i])) {
            ++i;
            continue;
        }
        if (i + 1 < v.size())
            std::swap(v[i], v.back());
        v.pop_back();
    }
}

} // namespace Quorvant
