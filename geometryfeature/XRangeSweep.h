#pragma once
// Pairs of boxes whose x ranges meet, found by sorting and sweeping instead of walking every
// pair. The duplicate and containment tests of polylines and loops all require the boxes to
// agree or include each other within 1e-4, so a pair whose x ranges lie farther apart can
// never match and is not visited.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

namespace Quorvant {

struct XRange {
    double lo = 0;
    double hi = 0;
};

// Calls visit(i, j), i < j (indexes into ranges), for every pair whose ranges come within
// slack of each other, in no particular order. The bounds may come in either order. An
// entry with a bound that is no number meets every other entry, so nothing is missed.
template <typename Visit>
void ForPairsOfMeetingRanges(std::vector<XRange> const& ranges, double slack, Visit&& visit)
{
    std::vector<std::size_t> sorted, odd;
    std::vector<XRange> r(ranges.size());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        double const a = ranges[i].lo, b = ranges[i].hi;
        if (std::isnan(a) || std::isnan(b)) {
            odd.push_back(i);
            continue;
        }
        r[i] = XRange{std::min(a, b), std::max(a, b)};
        sorted.push_back(i);
    }
    std::sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) {
        return r[a].lo < r[b].lo || (r[a].lo == r[b].lo && a < b);
    });
    for (std::size_t p = 0; p < sorted.size(); ++p) {
        std::size_t const a = sorted[p];
        double const reach = r[a].hi + slack;
        for (std::size_t q = p + 1; q < sorted.size(); ++q) {
            std::size_t const b = sorted[q];
            if (!(r[b].lo <= reach))
                break;
            visit(std::min(a, b), std::max(a, b));
        }
    }
    for (std::size_t k = 0; k < odd.size(); ++k) {
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            bool const alsoOdd = std::isnan(ranges[i].lo) || std::isnan(ranges[i].hi);
            if (i == odd[k] || (alsoOdd && i < odd[k]))
                continue;
            visit(std::min(i, odd[k]), std::max(i, odd[k]));
        }
    }
}

} // namespace Quorvant

namespace Quorvant {

// A box as four bounds: x min, x max, y min, y max.
using BoxBounds = std::array<double, 4>;

// Calls visit(i, j), i < j, for every pair of boxes whose four bounds each lie within slack of
// the other's (and for more pairs), in no particular order: each box gets the cells, slack
// wide, of its four bounds, and only boxes whose four cells each lie within one of the other's
// are paired. The boxes are sorted by their cells, so a box finds its partners among the runs
// of the three neighbouring cells of its first two bounds by a binary search each, and reads
// the sorted cells in place (no hash probe a neighbour cell). A box with a bound that is no
// finite number meets every other box, so nothing is missed.
template <typename Visit>
void ForPairsOfAgreeingBoxes(std::vector<BoxBounds> const& boxes, double slack, Visit&& visit)
{
    using Cell = std::array<std::int64_t, 4>;
    // Far cells share the last one: more pairs, never fewer.
    constexpr double kFar = 4.0e18;
    auto cellOf = [&](double v) {
        double const c = std::floor(v / slack);
        return static_cast<std::int64_t>(std::clamp(c, -kFar, kFar));
    };
    struct Entry {
        Cell cell;
        std::size_t index;
    };
    std::vector<Entry> sorted;
    sorted.reserve(boxes.size());
    std::vector<std::size_t> odd;
    std::vector<char> isOdd(boxes.size(), 0);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        bool finite = true;
        for (double v : boxes[i])
            finite = finite && std::isfinite(v);
        if (!finite) {
            odd.push_back(i);
            isOdd[i] = 1;
            continue;
        }
        Entry e{{}, i};
        for (int k = 0; k < 4; ++k)
            e.cell[k] = cellOf(boxes[i][k]);
        sorted.push_back(e);
    }
    auto const before = [](Entry const& a, Entry const& b) {
        return a.cell < b.cell || (a.cell == b.cell && a.index < b.index);
    };
    std::sort(sorted.begin(), sorted.end(), before);
    auto const near = [](std::int64_t a, std::int64_t b) { return a - b <= 1 && b - a <= 1; };
    for (Entry const& e : sorted) {
        for (std::int64_t d0 = -1; d0 <= 1; ++d0) {
            // The run of the entries whose first cell is e's plus d0 and whose second lies
            // within one of e's.
            Entry const from{{e.cell[0] + d0, e.cell[1] - 1, std::numeric_limits<std::int64_t>::min(),
                              std::numeric_limits<std::int64_t>::min()},
                             0};
            auto it = std::lower_bound(sorted.begin(), sorted.end(), from, before);
            for (; it != sorted.end() && it->cell[0] == e.cell[0] + d0 && it->cell[1] <= e.cell[1] + 1; ++it) {
                if (it->index > e.index && near(it->cell[2], e.cell[2]) && near(it->cell[3], e.cell[3]))
                    visit(e.index, it->index);
            }
        }
    }
    for (std::size_t k = 0; k < odd.size(); ++k)
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (i != odd[k] && (!isOdd[i] || i > odd[k]))
                visit(std::min(i, odd[k]), std::max(i, odd[k]));
}

// The entries grouped by equal keys: each class's entries ascending, the classes by their
// first entry. A key is a sequence of integers; the classes are found in entry order through an
// open addressed table of the keys met so far.
template <typename Key>
std::vector<std::vector<std::size_t>> ClassesOfCopies(std::vector<Key> const& keys)
{
    std::size_t slots = 16;
    while (slots < 2 * keys.size())
        slots *= 2;
    std::size_t const mask = slots - 1;
    constexpr std::size_t kFree = ~std::size_t{0};
    std::vector<std::size_t> table(slots, kFree);
    std::vector<std::vector<std::size_t>> classes;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ keys[k].size();
        for (auto const w : keys[k]) {
            h ^= static_cast<std::uint64_t>(w) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
            h *= 0xff51afd7ed558ccdULL;
        }
        std::size_t s = static_cast<std::size_t>(h ^ (h >> 33)) & mask;
        while (table[s] != kFree && keys[classes[table[s]].front()] != keys[k])
            s = (s + 1) & mask;
        if (table[s] == kFree) {
            table[s] = classes.size();
            classes.emplace_back();
        }
        classes[table[s]].push_back(k);
    }
    return classes;
}

// The entries j for which some entry i < j passes matched(i, j), for a test that depends on
// the entries' content alone and holds only for boxes that agree within slack: the answer of
// testing every pair. Entries with equal keys are copies (equal content, so equal boxes): a
// class of copies is tested through its first entry, once against itself and once each way
// against every other class whose box agrees with its own, so that thousands of copies on top
// of each other, or thousands of boxes that all overlap, cost a sort and a grid, not a test
// per pair.
template <typename Key, typename Matched>
std::vector<char> LaterOnesMatched(std::vector<Key> const& keys, std::vector<BoxBounds> const& boxes, double slack,
                                   Matched&& matched)
{
    std::vector<std::vector<std::size_t>> const classes = ClassesOfCopies(keys);
    std::vector<char> gone(keys.size(), 0);
    // The entries of `to` after the first of `from` go when that first entry matches them.
    auto later = [&](std::vector<std::size_t> const& from, std::vector<std::size_t> const& to) {
        auto const after = std::upper_bound(to.begin(), to.end(), from.front());
        if (after == to.end() || !matched(from.front(), *after))
            return;
        for (auto it = after; it != to.end(); ++it)
            gone[*it] = 1;
    };
    std::vector<BoxBounds> firsts;
    firsts.reserve(classes.size());
    for (std::vector<std::size_t> const& c : classes) {
        if (c.size() > 1 && matched(c[0], c[1]))
            for (std::size_t k = 1; k < c.size(); ++k)
                gone[c[k]] = 1;
        firsts.push_back(boxes[c.front()]);
    }
    ForPairsOfAgreeingBoxes(firsts, slack, [&](std::size_t a, std::size_t b) {
        later(classes[a], classes[b]);
        later(classes[b], classes[a]);
    });
    return gone;
}

} // namespace Quorvant
