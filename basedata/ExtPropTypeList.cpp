/*
 * Finds and erases entries by a linear scan for the first exact name match, skipping empty
 * pointers.
 */
#include "basedata/ExtPropTypeList.h"

#include <algorithm>

namespace Quorvant {

namespace {
auto ByName(const std::string& name)
{
    // Captures the name by reference, so the predicate must not outlive the caller's string.
    return [&name](const ExtPropTypePtr& type) { return type && type->GetName() == name; };
}
} // namespace

ExtPropTypePtr ExtPropTypeList::GetItemByName(const std::string& name) const
{
    auto it = std::find_if(begin(), end(), ByName(name));
    return it == end() ? ExtPropTypePtr() : *it;
}

void ExtPropTypeList::DeleteItemByName(const std::string& name)
{
    auto it = std::find_if(begin(), end(), ByName(name));
    if (it != end())
        erase(it);
}

} // namespace Quorvant
