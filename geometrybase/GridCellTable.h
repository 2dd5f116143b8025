#pragma once
// The cells of a hash grid as one sorted table: the items filed under each cell key, in
// ascending order. Built once; flat arrays instead of a container per cell, so building,
// asking and freeing stay cheap for large grids. A question finds its cell through an open
// addressed table of the distinct keys (one probe or two, where a binary search over every
// entry walked a long way through memory).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Quorvant {

// The key of a cell: both cell numbers mixed into one 64-bit value. Equal keys of different
// cells only hand more candidates to the caller's exact test.
inline std::uint64_t GridCellKey(std::int64_t x, std::int64_t y)
{
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(y) + 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    return h;
}

class GridCellTable {
public:
    // (cell key, item) pairs in any order; an item may be filed under several keys.
    explicit GridCellTable(std::vector<std::pair<std::uint64_t, std::size_t>> entries)
    {
        std::sort(entries.begin(), entries.end());
        m_items.reserve(entries.size());
        std::size_t keys = 0;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            keys += k == 0 || entries[k].first != entries[k - 1].first ? 1 : 0;
            m_items.push_back(entries[k].second);
        }

        // At most half the slots taken, so that a probe sequence ends soon.
        std::size_t slots = 16;
        while (slots < 2 * keys)
            slots *= 2;
        m_mask = slots - 1;
        m_cells.assign(slots, Cell{});
        for (std::size_t k = 0; k < entries.size();) {
            std::size_t end = k + 1;
            while (end < entries.size() && entries[end].first == entries[k].first)
                ++end;
            std::size_t s = SlotOf(entries[k].first);
            while (m_cells[s].end != 0)
                s = (s + 1) & m_mask;
            m_cells[s] = Cell{entries[k].first, k, end};
            k = end;
        }
    }

    // Calls f(item) for every item filed under key, in ascending order.
    template <typename F>
    void ForEach(std::uint64_t key, F&& f) const
    {
        for (std::size_t s = SlotOf(key);; s = (s + 1) & m_mask) {
            Cell const& c = m_cells[s];
            if (c.end == 0)
                return;
            if (c.key == key) {
                for (std::size_t k = c.first; k < c.end; ++k)
                    f(m_items[k]);
                return;
            }
        }
    }

    // The entries filed under key as positions [first, end) into Item's order (first == end
    // where none is); a caller that keeps its own data by entry reads it there in one run.
    std::pair<std::size_t, std::size_t> Range(std::uint64_t key) const
    {
        for (std::size_t s = SlotOf(key);; s = (s + 1) & m_mask) {
            Cell const& c = m_cells[s];
            if (c.end == 0)
                return {0, 0};
            if (c.key == key)
                return {c.first, c.end};
        }
    }
    // Starts reading the slot a question for key looks at first, so that the questions for
    // several keys wait for memory together instead of one after the other.
    void Prefetch(std::uint64_t key) const { __builtin_prefetch(&m_cells[SlotOf(key)]); }
    std::size_t EntryCount() const { return m_items.size(); }
    std::size_t Item(std::size_t entry) const { return m_items[entry]; }

private:
    // A key's items are m_items[first, end); an empty slot has end 0 (a key has an item).
    struct Cell {
        std::uint64_t key = 0;
        std::size_t first = 0;
        std::size_t end = 0;
    };

    std::size_t SlotOf(std::uint64_t key) const
    {
        // The keys are mixed already; one more multiply brings their high bits down.
        return static_cast<std::size_t>((key * 0xD6E8FEB86659FD93ull) >> 29) & m_mask;
    }

    // The items, grouped by key in ascending order of key and item.
    std::vector<std::size_t> m_items;
    std::vector<Cell> m_cells;
    std::size_t m_mask = 0;
};

} // namespace Quorvant
