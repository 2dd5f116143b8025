#pragma once
// Lookups by id over the lists of the template model: vectors of shared pointers to data
// objects, searched from the front, order kept.
#include <algorithm>
#include <cstdint>
#include <iterator>

namespace Quorvant::IdLookup {

template <class List>
typename List::value_type FindById(const List& list, int64_t id)
{
    auto it = std::find_if(list.begin(), list.end(), [id](const auto& e) { return e && e->GetID() == id; });
    return it == list.end() ? typename List::value_type() : *it;
}

// Removes the first element with the id; nothing when there is none.
template <class List>
void EraseFirstById(List& list, int64_t id)
{
    auto it = std::find_if(list.begin(), list.end(), [id](const auto& e) { return e && e->GetID() == id; });
    if (it != list.end())
        list.erase(it);
}

// Appends to out, in order, the elements the predicate keeps.
template <class List, class Out, class Keep>
void CopyIf(const List& list, Out& out, Keep keep)
{
    std::copy_if(list.begin(), list.end(), std::back_inserter(out), [&keep](const auto& e) { return e && keep(*e); });
}

} // namespace Quorvant::IdLookup
