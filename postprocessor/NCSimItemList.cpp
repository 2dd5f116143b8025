/*
 * Keeps the items and a row id map for lookups; edits end in Changed(), since a stale map could
 * return a removed item.
 */
#include "postprocessor/NCSimItemList.h"

#include <stdexcept>

namespace Quorvant {

void NCSimItemList::Add(NCSimItemPtr item)
{
    m_items.push_back(std::move(item));
    Changed();
}

void NCSimItemList::Insert(size_t index, NCSimItemPtr item)
{
    // An index equal to the size is valid and appends.
    if (index > m_items.size())
        throw std::out_of_range("NCSimItemList::Insert: index beyond the end");
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    Changed();
}

void NCSimItemList::Remove(size_t index)
{
    if (index >= m_items.size())
        throw std::out_of_range("NCSimItemList::Remove: no such item");
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    Changed();
}

void NCSimItemList::Clear()
{
    m_items.clear();
    Changed();
}

NCSimItemPtr NCSimItemList::GetItemByNCRowID(int rowId) const
{
    // For A with ids 5, 6 before B with 6, 7, A overwrites B's entry for 6. This const call fills
    // the map, so concurrent lookups need a lock.
    if (m_byRowId.empty() && !m_items.empty()) {
        // Walking backwards leaves each id with its first item.
        for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
            if (*it)
                for (int id : (*it)->GetRowIDs())
                    m_byRowId[id] = *it;
    }
    auto found = m_byRowId.find(rowId);
    return found != m_byRowId.end() ? found->second : NCSimItemPtr();
}

} // namespace Quorvant
