#pragma once
// A set of object ids for membership questions, filled once: an open addressed table in one
// array (a hash set of the standard library allocates a node for every id, and the lists of
// a drawing remove tens of thousands of patterns and loops at a time).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quorvant {

class IdSet {
public:
    // Room for n ids without growing past half full.
    explicit IdSet(std::size_t n)
    {
        std::size_t slots = 16;
        while (slots < 2 * n)
            slots *= 2;
        m_mask = slots - 1;
        m_ids.assign(slots, 0);
        m_used.assign(slots, 0);
    }

    void Insert(std::int64_t id)
    {
        if (m_count * 2 >= m_ids.size())
            Grow();
        std::size_t s = SlotOf(id);
        for (; m_used[s]; s = (s + 1) & m_mask) {
            if (m_ids[s] == id)
                return;
        }
        m_used[s] = 1;
        m_ids[s] = id;
        ++m_count;
    }

    bool Contains(std::int64_t id) const
    {
        for (std::size_t s = SlotOf(id); m_used[s]; s = (s + 1) & m_mask) {
            if (m_ids[s] == id)
                return true;
        }
        return false;
    }

private:
    std::size_t SlotOf(std::int64_t id) const
    {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull) >> 29) & m_mask;
    }

    void Grow()
    {
        std::vector<std::int64_t> const ids = m_ids;
        std::vector<char> const used = m_used;
        *this = IdSet(ids.size());
        for (std::size_t s = 0; s < ids.size(); ++s) {
            if (used[s])
                Insert(ids[s]);
        }
    }

    std::vector<std::int64_t> m_ids;
    std::vector<char> m_used;
    std::size_t m_mask = 0;
    std::size_t m_count = 0;
};

} // namespace Quorvant
