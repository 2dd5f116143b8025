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
#include <span>
#include <utility>
#include <vector>

namespace Quorvant {

struct XRange {
    double lo = 0;
    double hi = 0;
};

template <typename Visit>
void ForMeetingPairsInXOrder(std::vector<std::array<double, 4>> const& boxes, double slack, Visit&& visit);

// Calls visit(i, j), i < j (indexes into xs), for every pair whose x ranges come within slack
// of each other and, with ys, whose y ranges do too, in no particular order. The x bounds may
// come in either order, the y bounds come lowest first. An entry with an x bound that is no
// number meets every other entry in x, and a y bound that is no number is never apart, so
// nothing is missed. The sweep reads the bounds from one array in x order; with ys, and every
// bound a finite number within a million million slacks of 0, the boxes are read through
// strips along y (ForMeetingPairsInXOrder, at twice the slack, each pair then tested as here):
// a box of a long column of a drawing meets only the boxes of its own strips, not every box of
// the column.
template <typename Visit>
void ForPairsOfMeetingBoxes(std::vector<XRange> const& xs, std::vector<XRange> const* ys, double slack, Visit&& visit)
{
    // Bounds whose rounding comes near the slack (beyond a million million times it) would
    // let the wider sweep's sums round past the pairs tested here.
    double const bound = slack * 1e12;
    auto moderate = [&](double v) { return std::isfinite(v) && std::fabs(v) <= bound; };
    bool strips = ys && xs.size() >= 64 && slack > 0 && std::isfinite(slack);
    for (std::size_t i = 0; strips && i < xs.size(); ++i)
        strips = moderate(xs[i].lo) && moderate(xs[i].hi) && moderate((*ys)[i].lo) && moderate((*ys)[i].hi) &&
                 (*ys)[i].lo <= (*ys)[i].hi;
    if (strips) {
        std::vector<std::size_t> order(xs.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        auto lo = [&](std::size_t i) { return std::min(xs[i].lo, xs[i].hi); };
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return lo(a) < lo(b) || (lo(a) == lo(b) && a < b);
        });
        std::vector<std::array<double, 4>> boxes;
        boxes.reserve(order.size());
        for (std::size_t i : order)
            boxes.push_back({lo(i), std::max(xs[i].lo, xs[i].hi), (*ys)[i].lo, (*ys)[i].hi});
        ForMeetingPairsInXOrder(boxes, 2 * slack, [&](std::size_t p, std::size_t q) {
            std::array<double, 4> const& a = boxes[p];
            std::array<double, 4> const& b = boxes[q];
            // The tests of the plain sweep below, a coming first in x.
            if (b[0] <= a[1] + slack && !(a[2] - b[3] > slack || b[2] - a[3] > slack))
                visit(std::min(order[p], order[q]), std::max(order[p], order[q]));
            return true;
        });
        return;
    }
    struct Entry {
        double lo, hi, yLo, yHi;
        std::size_t index;
    };
    auto yApart = [&](double aLo, double aHi, double bLo, double bHi) {
        return ys && (aLo - bHi > slack || bLo - aHi > slack);
    };
    std::vector<Entry> sorted;
    sorted.reserve(xs.size());
    std::vector<std::size_t> odd;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        double const a = xs[i].lo, b = xs[i].hi;
        if (std::isnan(a) || std::isnan(b)) {
            odd.push_back(i);
            continue;
        }
        XRange const y = ys ? (*ys)[i] : XRange{};
        sorted.push_back(Entry{std::min(a, b), std::max(a, b), y.lo, y.hi, i});
    }
    std::sort(sorted.begin(), sorted.end(),
              [](Entry const& a, Entry const& b) { return a.lo < b.lo || (a.lo == b.lo && a.index < b.index); });
    for (std::size_t p = 0; p < sorted.size(); ++p) {
        Entry const& a = sorted[p];
        double const reach = a.hi + slack;
        for (std::size_t q = p + 1; q < sorted.size(); ++q) {
            Entry const& b = sorted[q];
            if (!(b.lo <= reach))
                break;
            if (yApart(a.yLo, a.yHi, b.yLo, b.yHi))
                continue;
            visit(std::min(a.index, b.index), std::max(a.index, b.index));
        }
    }
    for (std::size_t k = 0; k < odd.size(); ++k) {
        for (std::size_t i = 0; i < xs.size(); ++i) {
            bool const alsoOdd = std::isnan(xs[i].lo) || std::isnan(xs[i].hi);
            if (i == odd[k] || (alsoOdd && i < odd[k]))
                continue;
            if (ys && yApart((*ys)[i].lo, (*ys)[i].hi, (*ys)[odd[k]].lo, (*ys)[odd[k]].hi))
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
// of the three neighbouring cells of its first two bounds, whose starts only move on as the
// boxes come in that order, and reads the sorted cells in place (no hash probe a neighbour
// cell). A box with a bound that is no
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
    // Where each of the three runs begins: the entries come in order, and so do the runs'
    // lowest entries, so each start only moves on (a binary search for each took most of the
    // pass).
    std::array<std::size_t, 3> runStart{0, 0, 0};
    for (Entry const& e : sorted) {
        for (std::int64_t d0 = -1; d0 <= 1; ++d0) {
            // The run of the entries whose first cell is e's plus d0 and whose second lies
            // within one of e's.
            Entry const from{{e.cell[0] + d0, e.cell[1] - 1, std::numeric_limits<std::int64_t>::min(),
                              std::numeric_limits<std::int64_t>::min()},
                             0};
            std::size_t& at = runStart[static_cast<std::size_t>(d0 + 1)];
            while (at < sorted.size() && before(sorted[at], from))
                ++at;
            auto it = sorted.begin() + static_cast<std::ptrdiff_t>(at);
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

// Classes of entries, flat: class c holds entries[starts[c]] .. entries[starts[c + 1] - 1].
struct CopyClasses {
    std::vector<std::size_t> entries;
    std::vector<std::size_t> starts{0};

    std::size_t size() const { return starts.size() - 1; }
    std::span<std::size_t const> operator[](std::size_t c) const
    {
        return {entries.data() + starts[c], starts[c + 1] - starts[c]};
    }
};

// The entries grouped by equal keys: each class's entries ascending, the classes by their
// first entry. For n entries whose keys need not be held: hashOf(k) is a hash of key k (equal
// keys, equal hashes) and same(a, b) whether keys a and b are equal, asked only of entries
// whose hashes agree. The classes are found in entry order through an open addressed table of
// the keys met so far; the hash only orders the table, the classes do not depend on it.
template <typename Hash, typename Same>
CopyClasses ClassesOfCopiesBy(std::size_t n, Hash&& hashOf, Same&& same)
{
    std::size_t slots = 16;
    while (slots < 2 * n)
        slots *= 2;
    std::size_t const mask = slots - 1;
    constexpr std::size_t kFree = ~std::size_t{0};
    std::vector<std::size_t> table(slots, kFree);
    std::vector<std::size_t> firstOf; // each class's first entry
    std::vector<std::uint64_t> hashOfClass;
    std::vector<std::size_t> classOf(n);
    for (std::size_t k = 0; k < n; ++k) {
        std::uint64_t const h = hashOf(k);
        std::size_t s = static_cast<std::size_t>(h ^ (h >> 33)) & mask;
        while (table[s] != kFree && !(hashOfClass[table[s]] == h && same(firstOf[table[s]], k)))
            s = (s + 1) & mask;
        if (table[s] == kFree) {
            table[s] = firstOf.size();
            firstOf.push_back(k);
            hashOfClass.push_back(h);
        }
        classOf[k] = table[s];
    }
    CopyClasses classes;
    classes.starts.assign(firstOf.size() + 1, 0);
    for (std::size_t const c : classOf)
        ++classes.starts[c + 1];
    std::partial_sum(classes.starts.begin(), classes.starts.end(), classes.starts.begin());
    classes.entries.resize(n);
    std::vector<std::size_t> fill(classes.starts.begin(), classes.starts.end() - 1);
    for (std::size_t k = 0; k < n; ++k)
        classes.entries[fill[classOf[k]]++] = k;
    return classes;
}

// A hash of a sequence of integers, one word after another: Add each, then Value.
class WordHash {
public:
    void Add(std::uint64_t w)
    {
        m_h ^= w + 0x9e3779b97f4a7c15ULL + (m_h << 6) + (m_h >> 2);
        m_h *= 0xff51afd7ed558ccdULL;
        ++m_count;
    }
    std::uint64_t Value() const { return m_h ^ m_count; }

private:
    std::uint64_t m_h = 0x9e3779b97f4a7c15ULL;
    std::uint64_t m_count = 0;
};

// The same for keys held: a key is a sequence of integers (keys[k] a range of them).
template <typename Keys>
CopyClasses ClassesOfCopies(Keys const& keys)
{
    return ClassesOfCopiesBy(
        keys.size(),
        [&](std::size_t k) {
            WordHash h;
            for (auto const w : keys[k])
                h.Add(static_cast<std::uint64_t>(w));
            return h.Value();
        },
        [&](std::size_t a, std::size_t b) {
            auto const& x = keys[a];
            auto const& y = keys[b];
            return std::equal(std::begin(x), std::end(x), std::begin(y), std::end(y));
        });
}

// The entries j for which some entry i < j passes matched(i, j), for a test that depends on
// the entries' content alone and holds only for boxes that agree within slack: the answer of
// testing every pair. Entries with equal keys are copies (equal content, so equal boxes): a
// class of copies is tested through its first entry, once against itself and once each way
// against every other class whose box agrees with its own, so that thousands of copies on top
// of each other, or thousands of boxes that all overlap, cost a sort and a grid, not a test
// per pair.
// The classes of copies are given (ClassesOfCopies, ClassesOfCopiesBy).
template <typename Matched>
std::vector<char> LaterOnesMatched(CopyClasses const& classes, std::vector<BoxBounds> const& boxes, double slack,
                                   Matched&& matched)
{
    std::vector<char> gone(classes.entries.size(), 0);
    // The entries of `to` after the first of `from` go when that first entry matches them.
    auto later = [&](std::span<std::size_t const> from, std::span<std::size_t const> to) {
        auto const after = std::upper_bound(to.begin(), to.end(), from.front());
        if (after == to.end() || !matched(from.front(), *after))
            return;
        for (auto it = after; it != to.end(); ++it)
            gone[*it] = 1;
    };
    std::vector<BoxBounds> firsts;
    firsts.reserve(classes.size());
    for (std::size_t k = 0; k < classes.size(); ++k) {
        std::span<std::size_t const> const c = classes[k];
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

template <typename Keys, typename Matched>
std::vector<char> LaterOnesMatched(Keys const& keys, std::vector<BoxBounds> const& boxes, double slack,
                                   Matched&& matched)
{
    return LaterOnesMatched(ClassesOfCopies(keys), boxes, slack, std::forward<Matched>(matched));
}

// Calls visit(i, j) for every pair i < j of boxes (x min, x max, y min, y max; sorted by
// x min) whose ranges come within slack of each other in x and in y, in the order of the plain
// sweep: i ascending, and for each i the j ascending, from i + 1 while the x min of j lies
// within slack of the x max of i. visit returns false to stop. The boxes are put in strips
// along y, so each box reads only the boxes of its own strips within its x reach instead of
// every box of its x reach (a long box meets a whole column of a drawing in x); where a bound
// is no finite number the plain sweep runs.
template <typename Visit>
void ForMeetingPairsInXOrder(std::vector<BoxBounds> const& boxes, double slack, Visit&& visit)
{
    std::size_t const n = boxes.size();
    auto yApart = [&](BoxBounds const& a, BoxBounds const& b) { return b[2] > a[3] + slack || a[2] > b[3] + slack; };
    double yLow = std::numeric_limits<double>::infinity(), yHigh = -yLow;
    bool finite = true;
    std::vector<double> heights;
    heights.reserve(n);
    for (BoxBounds const& b : boxes) {
        for (double v : b)
            finite = finite && std::isfinite(v);
        yLow = std::min(yLow, b[2]);
        yHigh = std::max(yHigh, b[3]);
        heights.push_back(b[3] - b[2]);
    }
    double const extent = yHigh - yLow;
    if (!finite || n < 64 || !(extent > 0)) {
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 1; j < n && boxes[j][0] <= boxes[i][1] + slack; ++j)
                if (!yApart(boxes[i], boxes[j]) && !visit(i, j))
                    return;
        return;
    }
    // Strips about twice as high as the common box, at most 4096 of them, fewer where tall
    // boxes would sit in too many.
    std::nth_element(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(n / 2), heights.end());
    double height = std::max(2 * heights[n / 2] + 4 * slack, extent / 4096);
    std::vector<std::size_t> begin, members;
    std::size_t strips = 0;
    auto stripOf = [&](double y) {
        double const s = std::floor((y - yLow) / height);
        return static_cast<std::size_t>(std::clamp(s, 0.0, static_cast<double>(strips - 1)));
    };
    for (;;) {
        strips = static_cast<std::size_t>(std::min(std::ceil(extent / height) + 1, 4097.0));
        std::size_t spans = 0;
        for (BoxBounds const& b : boxes)
            spans += stripOf(b[3]) - stripOf(b[2]) + 1;
        if (spans <= 8 * n || strips <= 1)
            break;
        height *= 2;
    }
    begin.assign(strips + 1, 0);
    for (BoxBounds const& b : boxes)
        for (std::size_t s = stripOf(b[2]), last = stripOf(b[3]); s <= last; ++s)
            ++begin[s + 1];
    for (std::size_t s = 0; s < strips; ++s)
        begin[s + 1] += begin[s];
    members.resize(begin[strips]);
    {
        std::vector<std::size_t> fill(begin.begin(), begin.end() - 1);
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t s = stripOf(boxes[j][2]), last = stripOf(boxes[j][3]); s <= last; ++s)
                members[fill[s]++] = j; // ascending within each strip
    }
    std::vector<std::size_t> partners;
    for (std::size_t i = 0; i < n; ++i) {
        BoxBounds const& a = boxes[i];
        double const reach = a[1] + slack;
        // Widened by twice the slack, so that no partner the exact test keeps lies beyond.
        std::size_t const first = stripOf(a[2] - 2 * slack), last = stripOf(a[3] + 2 * slack);
        partners.clear();
        for (std::size_t s = first; s <= last; ++s) {
            auto const from = members.begin() + static_cast<std::ptrdiff_t>(begin[s]);
            auto const to = members.begin() + static_cast<std::ptrdiff_t>(begin[s + 1]);
            for (auto it = std::upper_bound(from, to, i); it != to && boxes[*it][0] <= reach; ++it)
                if (!yApart(a, boxes[*it]))
                    partners.push_back(*it);
        }
        if (last > first) {
            std::sort(partners.begin(), partners.end());
            partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
        }
        for (std::size_t j : partners)
            if (!visit(i, j))
                return;
    }
}

} // namespace Quorvant
