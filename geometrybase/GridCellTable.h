#pragma once
// The cells of a hash grid as one sorted table: the items filed under each cell key, read
// back by binary search. Built once; two flat arrays instead of a container per cell, so
// building, asking and freeing stay cheap for large grids.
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
        m_keys.reserve(entries.size());
        m_items.reserve(entries.size());
        for (auto const& [key, item] : entries) {
            m_keys.push_back(key);
            m_items.push_back(item);
        }
    }

    // Calls f(item) for every item filed under key.
    template <typename F>
    void ForEach(std::uint64_t key, F&& f) const
    {
        auto const range = std::equal_range(m_keys.begin(), m_keys.end(), key);
        for (auto it = range.first; it != range.second; ++it)
            f(m_items[static_cast<std::size_t>(it - m_keys.begin())]);
    }

private:
    std::vector<std::uint64_t> m_keys;
    std::vector<std::size_t> m_items;
};

} // namespace Quorvant
