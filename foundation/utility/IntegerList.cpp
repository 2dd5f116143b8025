/*
 * Keeps ids in a plain vector and does list operations by linear search, so comparing or
 * subtracting two lists costs the product of their sizes. Operations on another list accept a null
 * pointer and treat it as an empty list. Those that change this list first copy the other's ids,
 * because both may be the same object.
 */
#include "utility/IntegerList.h"

#include <algorithm>
#include <stdexcept>

namespace Quorvant {

int64_t IntegerList::at(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_ids.size())
        throw std::out_of_range("invalid vector<T> subscript");
    return m_ids[static_cast<size_t>(index)];
}

void IntegerList::InsertIntList(const IntegerListPtr& other)
{
    if (other) {
        const std::vector<int64_t> ids = other->m_ids; // the other list may be this one
        m_ids.insert(m_ids.begin(), ids.begin(), ids.end());
    }
}

void IntegerList::AppendIntList(const IntegerListPtr& other)
{
    if (other) {
        // Appending a list to itself would otherwise read from storage that the insertion may
        // move: 1, 2 becomes 1, 2, 1, 2.
        const std::vector<int64_t> ids = other->m_ids;
        m_ids.insert(m_ids.end(), ids.begin(), ids.end());
    }
}

int IntegerList::Include(int64_t id) const
{
    return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end() ? 1 : 0;
}

int IntegerList::Include(const IntegerListPtr& other) const
{
    if (!other)
        return 1;
    for (int64_t id : other->m_ids)
        if (!Include(id))
            return 0;
    return 1;
}

int IntegerList::SameWith(const IntegerListPtr& other) const
{
    // A missing list counts as size 0, so it is the same as an empty list.
    const size_t otherSize = other ? other->m_ids.size() : 0;
    return otherSize == m_ids.size() && Include(other) ? 1 : 0;
}

void IntegerList::RemoveInt(int64_t id)
{
    m_ids.erase(std::remove(m_ids.begin(), m_ids.end(), id), m_ids.end());
}

void IntegerList::RemoveIntList(const IntegerListPtr& other)
{
    if (!other)
        return;
    // Without the copy, removing a list from itself would search ids that remove_if is already
    // shifting.
    const std::vector<int64_t> ids = other->m_ids;
    m_ids.erase(std::remove_if(m_ids.begin(), m_ids.end(),
                               [&ids](int64_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }),
                m_ids.end());
}

} // namespace Quorvant
