#pragma once
// The open queries of a connection, by handle (used by the connections themselves). A new
// query takes the lowest free handle, and a handle stays valid until its own query is
// released, whatever happens to the others.
#include "dbwrapper/DBException.h"

#include <memory>
#include <vector>

namespace Quorvant {

template <class Query>
class QuerySlots {
public:
    int Add(std::unique_ptr<Query> query)
    {
        for (size_t i = 0; i < m_slots.size(); ++i)
            if (!m_slots[i]) {
                m_slots[i] = std::move(query);
                return static_cast<int>(i);
            }
        m_slots.push_back(std::move(query));
        return static_cast<int>(m_slots.size() - 1);
    }

    Query& At(int handle) const
    {
        if (handle < 0 || static_cast<size_t>(handle) >= m_slots.size() || !m_slots[handle])
            throw DBException::BadHandle(handle);
        return *m_slots[handle];
    }

    void Release(int handle)
    {
        if (handle < 0 || static_cast<size_t>(handle) >= m_slots.size())
            return;
        m_slots[handle].reset();
        while (!m_slots.empty() && !m_slots.back())
            m_slots.pop_back();
    }

    void Clear() { m_slots.clear(); }

private:
    std::vector<std::unique_ptr<Query>> m_slots;
};

} // namespace Quorvant
