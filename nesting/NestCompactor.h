#pragma once
// Inside the nesting library only: the compaction of a sheet's layout after the search. A
// compactor takes a feasible sheet, shortens its used length toward the rule's start corner
// and separates the copies the shrink made overlap by moves and turns that lower a weighted
// sum of penetration depths (how far a copy's position lies inside a neighbour's no-fit
// polygon), the neighbours found by a grid index over the copies.
#include "nesting/NestEngineData.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

namespace Quorvant {

namespace NestInternal {

// The copies of one sheet during compaction, with a collision index: a grid of cells over the
// sheet's region, each holding the copies whose grown box meets it.
struct EngineCompactCopy {
    int part = 0;
    int shape = 0;
    cInt x = 0, y = 0;
};

class EngineCollisionIndex {
public:
    void Reset(const IBox& region, cInt cell, size_t copies)
    {
        m_x0 = region.x0;
        m_y0 = region.y0;
        m_cell = std::max<cInt>(1, cell);
        m_nx = static_cast<int>(std::clamp<cInt>((region.x1 - region.x0) / m_cell + 1, 1, 512));
        m_ny = static_cast<int>(std::clamp<cInt>((region.y1 - region.y0) / m_cell + 1, 1, 512));
        m_cellScale = 1.0 / double(m_cell);
        m_cells.assign(static_cast<size_t>(m_nx) * static_cast<size_t>(m_ny), {});
        ++m_version;
        m_boxes.assign(copies, IBox());
        m_tracking = false;
        m_changed.assign(copies, 0);
        m_changedList.clear();
    }
    void Insert(size_t copy, const IBox& box)
    {
        ++m_version;
        m_boxes[copy] = box;
        const Span span = SpanOf(box);
        const Entry entry{box, static_cast<int>(copy), static_cast<std::int16_t>(span.i0),
                          static_cast<std::int16_t>(span.j0)};
        ForCells(span, [&](std::vector<Entry>& c) {
            c.push_back(entry);
            Touch(c);
        });
    }
    void Remove(size_t copy)
    {
        ++m_version;
        Cells(m_boxes[copy], [&](std::vector<Entry>& c) {
            Touch(c);
            auto it = std::find_if(c.begin(), c.end(), [&](const Entry& e) { return e.copy == static_cast<int>(copy); });
            if (it != c.end()) {
                *it = c.back();
                c.pop_back();
            }
        });
    }
    // From now on the index notes the copies whose look-ups may give another result: those
    // that share a cell with a box taken out or put in (the neighbours a copy finds, and their
    // order, follow from the lists of the cells its box meets). Every copy counts as changed
    // at the start.
    void Track()
    {
        m_tracking = true;
        m_changed.assign(m_boxes.size(), 1);
        m_changedList.resize(m_boxes.size());
        for (size_t i = 0; i < m_boxes.size(); ++i)
            m_changedList[i] = static_cast<int>(i);
    }
    // The copies changed since the last call, in no particular order; none afterwards.
    template <class F>
    void TakeChanged(F f)
    {
        for (int k : m_changedList) {
            m_changed[static_cast<size_t>(k)] = 0;
            f(static_cast<size_t>(k));
        }
        m_changedList.clear();
    }
    // The copies (other than `self`) whose boxes meet the box, in the order of the cells the
    // box meets (row by row) and of each cell's list, each where it is first met.
    [[gnu::always_inline]] void Query(const IBox& box, size_t self, std::vector<int>& out)
    {
        const Memo& memo = MemoOf(box, self);
        // Without a branch per copy: each is written, and kept where its box meets.
        out.resize(memo.copies.size());
        size_t kept = 0;
        for (const Memo::Copy& c : memo.copies) {
            out[kept] = c.copy;
            kept += EngineBoxesMeet(box, c.box) ? 1 : 0;
        }
        out.resize(kept);
    }
    // The copies Query gives, in its order, each handed to `f` as it is found until `f`
    // returns false; the index must not change meanwhile.
    // Where the span's copies are not kept, they are read from the cells as they are
    // gathered and kept only when the walk reaches the end (one stopped early keeps nothing
    // and takes no kept span's place).
    template <class F>
    [[gnu::always_inline]] void ForEachMeeting(const IBox& box, size_t self, F f)
    {
        const Span span = SpanOf(box);
        if (const Memo* memo = Kept(span, self)) {
            for (const Memo::Copy& c : memo->copies)
                if (EngineBoxesMeet(box, c.box) && !f(c.copy))
                    return;
            return;
        }
        m_gathering.copies.clear();
        const bool whole = Gather(span, self, m_gathering, [&](const Entry& e) { return !EngineBoxesMeet(box, e.box) || f(e.copy); });
        if (whole)
            Keep(span, self);
    }

private:
    // A copy in a cell's list: its box and the first column and row of the cells it meets
    // (the grid has at most 512 of each).
    struct Entry {
        IBox box;
        int copy;
        std::int16_t i0, j0;
    };
    void Touch(const std::vector<Entry>& cell)
    {
        if (!m_tracking)
            return;
        for (const Entry& e : cell)
            if (const int k = e.copy; !m_changed[static_cast<size_t>(k)]) {
                m_changed[static_cast<size_t>(k)] = 1;
                m_changedList.push_back(k);
            }
    }
    // The cells a box meets: columns i0..i1, rows j0..j1.
    struct Span {
        int i0 = 0, i1 = -1, j0 = 0, j1 = -1;
        bool operator==(const Span& o) const { return i0 == o.i0 && i1 == o.i1 && j0 == o.j0 && j1 == o.j1; }
    };
    // The column or row of an offset from the grid's corner: its quotient by the cell's side,
    // clamped to the grid (the quotient by a multiplication, set right by one where rounding
    // put it off).
    [[gnu::always_inline]] int CellIndex(cInt offset, int count) const
    {
        if (offset < 0)
            return 0;
        const double q = double(offset) * m_cellScale;
        if (q >= double(count))
            return count - 1;
        cInt k = static_cast<cInt>(q);
        if (k * m_cell > offset)
            --k;
        else if ((k + 1) * m_cell <= offset)
            ++k;
        return std::min(static_cast<int>(k), count - 1);
    }
    [[gnu::always_inline]] Span SpanOf(const IBox& b) const
    {
        return {CellIndex(b.x0 - m_x0, m_nx), CellIndex(b.x1 - m_x0, m_nx), CellIndex(b.y0 - m_y0, m_ny),
                CellIndex(b.y1 - m_y0, m_ny)};
    }
    template <class F>
    void ForCells(const Span& s, F f)
    {
        for (int j = s.j0; j <= s.j1; ++j)
            for (int i = s.i0; i <= s.i1; ++i)
                f(m_cells[static_cast<size_t>(j) * static_cast<size_t>(m_nx) + static_cast<size_t>(i)]);
    }
    template <class F>
    void Cells(const IBox& b, F f)
    {
        ForCells(SpanOf(b), f);
    }
    struct Memo {
        struct Copy {
            IBox box;
            int copy;
        };
        std::uint64_t version = 0; // 0: empty
        size_t self = 0;
        Span span;
        std::vector<Copy> copies;
    };
    // The copies of the span's cells, in that order, are kept for the last few spans asked
    // for (a move looks at many places in the same cells) until the index changes.
    const Memo* Kept(const Span& span, size_t self) const
    {
        for (const Memo& m : m_memos)
            if (m.version == m_version && m.self == self && m.span == span)
                return &m;
        return nullptr;
    }
    // The span's copies other than `self`, in the order of the cells (row by row) and of each
    // cell's list, each where it is first met, appended to the memo and handed to `f` until it
    // returns false; true where every one was.
    template <class F>
    [[gnu::always_inline]] bool Gather(const Span& span, size_t self, Memo& memo, F f)
    {
        // A copy is met first in the cell of the span's row and column where its own cells
        // start (or the span's first, where its cells start before the span): kept there
        // only, no mark per copy to read or clear.
        for (int j = span.j0; j <= span.j1; ++j)
            for (int i = span.i0; i <= span.i1; ++i) {
                const std::vector<Entry>& c = m_cells[static_cast<size_t>(j) * static_cast<size_t>(m_nx) + static_cast<size_t>(i)];
                const bool firstColumn = i == span.i0, firstRow = j == span.j0;
                for (const Entry& e : c)
                    if ((firstColumn || e.i0 == i) && (firstRow || e.j0 == j) && static_cast<size_t>(e.copy) != self) {
                        memo.copies.push_back({e.box, e.copy});
                        if (!f(e))
                            return false;
                    }
            }
        return true;
    }
    // The gathered copies kept for the span, in the place of the oldest kept.
    void Keep(const Span& span, size_t self)
    {
        Memo& memo = m_memos[m_memoNext];
        m_memoNext = (m_memoNext + 1) % m_memos.size();
        std::swap(memo.copies, m_gathering.copies);
        memo.version = m_version;
        memo.self = self;
        memo.span = span;
    }
    [[gnu::always_inline]] const Memo& MemoOf(const IBox& box, size_t self)
    {
        const Span span = SpanOf(box);
        if (const Memo* memo = Kept(span, self))
            return *memo;
        m_gathering.copies.clear();
        Gather(span, self, m_gathering, [](const Entry&) { return true; });
        Keep(span, self);
        return m_memos[(m_memoNext + m_memos.size() - 1) % m_memos.size()];
    }
    std::array<Memo, 4> m_memos;
    Memo m_gathering; // the copies of a span being gathered
    size_t m_memoNext = 0;
    std::uint64_t m_version = 1; // raised by every change of the cells
    double m_cellScale = 1.0;
    cInt m_x0 = 0, m_y0 = 0, m_cell = 1;
    int m_nx = 1, m_ny = 1;
    std::vector<std::vector<Entry>> m_cells;
    std::vector<IBox> m_boxes;
    bool m_tracking = false;
    std::vector<char> m_changed;
    std::vector<int> m_changedList;
};

// The weights of pairs of copies by key (1 for a pair not held), in a table of open addressing:
// the sums look one up for every depth inside a neighbour's polygon, without a division or a
// node to follow.
class EnginePairWeights {
public:
    void Clear()
    {
        std::fill(m_keys.begin(), m_keys.end(), kEmpty);
        m_count = 0;
    }
    float Get(std::uint64_t key) const
    {
        if (m_count == 0)
            return 1.0f;
        for (size_t s = Slot(key);; s = (s + 1) & m_mask) {
            if (m_keys[s] == key)
                return m_values[s];
            if (m_keys[s] == kEmpty)
                return 1.0f;
        }
    }
    // The pair's weight, held from now on (at 1 when it was not).
    float& At(std::uint64_t key)
    {
        if ((m_count + 1) * 2 > m_keys.size())
            Grow();
        for (size_t s = Slot(key);; s = (s + 1) & m_mask) {
            if (m_keys[s] == key)
                return m_values[s];
            if (m_keys[s] == kEmpty) {
                m_keys[s] = key;
                m_values[s] = 1.0f;
                ++m_count;
                return m_values[s];
            }
        }
    }
    // Every weight held multiplied by `factor`; those that come to 1 or below are dropped.
    void Decay(float factor)
    {
        m_kept.clear();
        for (size_t s = 0; s < m_keys.size(); ++s)
            if (m_keys[s] != kEmpty) {
                const float w = m_values[s] * factor;
                if (!(w <= 1.0f))
                    m_kept.push_back({m_keys[s], w});
            }
        Clear();
        for (const auto& [key, w] : m_kept)
            At(key) = w;
    }
    size_t Size() const { return m_count; }

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t(0);
    size_t Slot(std::uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> m_shift); }
    void Grow()
    {
        std::vector<std::uint64_t> keys = std::move(m_keys);
        std::vector<float> values = std::move(m_values);
        const size_t size = std::max<size_t>(16, keys.size() * 2);
        m_keys.assign(size, kEmpty);
        m_values.assign(size, 1.0f);
        m_mask = size - 1;
        m_shift = 64;
        for (size_t n = size; n > 1; n >>= 1)
            --m_shift;
        m_count = 0;
        for (size_t s = 0; s < keys.size(); ++s)
            if (keys[s] != kEmpty)
                At(keys[s]) = values[s];
    }
    std::vector<std::uint64_t> m_keys;
    std::vector<float> m_values;
    std::vector<std::pair<std::uint64_t, float>> m_kept;
    size_t m_count = 0, m_mask = 0;
    int m_shift = 64;
};

} // namespace NestInternal

// One worker of the compaction: the copies of the last sheet, shrunk along the nesting
// direction and separated by moves and turns that lower a weighted sum of penetration depths.
class NestEngine::Data::Compactor {
public:
    Compactor(const Data& d, int type, std::uint64_t seed)
        : m_d(d), m_type(&d.types[static_cast<size_t>(type)]), m_typeId(type), m_rng(seed)
    {
        const size_t n = d.shapes.size();
        if (n * n <= (size_t(1) << 20))
            m_pairs.assign(n * n, nullptr);
        // Each part's share of a pair's penetration: the fourth root of its area over the
        // parts' mean area.
        double mean = 0;
        for (double a : d.partArea)
            mean += a;
        mean /= double(std::max<size_t>(1, d.partArea.size()));
        for (double a : d.partArea)
            m_sizes.push_back(mean > 0 ? std::pow(std::max(a, 1e-12 * mean) / mean, 0.25) : 1.0);
    }

    double rate = 0.01; // the share of the length the next shrink takes off
    // Where the last separation gave up: the least sum of the copies' penetration depths it
    // reached (grid units).
    double overlapLeft = 0;
    // Whether a band laid again is every other time a region at the far end instead; the
    // rounds that compact earlier sheets before laying the last one's copies into them keep
    // to bands along the whole length.
    bool farEndRegions = true;

    // From a feasible sheet, the shortest feasible one reached within `attempts` shrinks and
    // as many more as begin before `until`; false when none was shorter.
    bool Run(const EngineSheetState& start, int attempts, std::chrono::steady_clock::time_point until,
             EngineSheetState& out);
    // Takes more copies (of these parts) into a feasible sheet's free room over the sheet's
    // whole length: each starts at the least crowded of sampled places and turns, then the
    // overlaps are separated; false when they do not separate. The sheet may be of another
    // size than the compactor's own.
    bool Absorb(const EngineSheetState& sheet, const std::vector<int>& parts, EngineSheetState& out);

private:
    // The sheet state of the copies, its extent measured.
    void Store(const std::vector<EngineCompactCopy>& copies, EngineSheetState& out) const;
    // The length of the whole region along the nesting direction.
    cInt FullLength() const;
    // Copy i's turn and place of the least weighted penetration among `samples` places per
    // turn over the region within the length (the shape -1 when no turn fits), sampling
    // ending at a place free of overlap.
    EngineCompactCopy LeastCrowded(size_t i, cInt length, int samples);
    void Load(const EngineSheetState& s);
    // The used length along the nesting direction.
    cInt Length(const std::vector<EngineCompactCopy>& copies) const;
    // The positions of the shape's origin that keep it in the region within the length.
    IBox Window(int shapeId, cInt length) const;
    // Every copy brought inside the shorter length (another turn where its own no longer fits).
    bool Shrink(cInt length);
    // The layout of the given length cut across at a random place, the copies beyond the cut
    // moved toward the start corner by `by`: the shrink's overlaps spread along the cut
    // instead of piling up at the far end.
    void Split(cInt length, cInt by);
    // Whether the start edge is the region's low side along the nesting direction, and how
    // far the centre of a copy's box lies from that edge along it.
    bool FromLow() const;
    cInt FromStart(const EngineCompactCopy& c) const;
    IBox GrownBox(int shapeId, cInt x, cInt y) const
    {
        const IBox& b = m_d.shapes[static_cast<size_t>(shapeId)].box;
        return {b.x0 + x, b.y0 + y, b.x1 + x, b.y1 + y};
    }
    // The penetration of copy i as shape s at (x, y): against its neighbours (weighted) and
    // the sheet's obstacles. The sum stops growing once it reaches `bound` (the place is then
    // no better than one known already).
    double Penetration(size_t i, int s, cInt x, cInt y, bool weighted,
                       double bound = std::numeric_limits<double>::infinity());
    // The no-fit polygon of the moving shape around the fixed one, and of the sheet's
    // obstacles, kept by the worker after the first look into the shared cache (nullptr at
    // the limit).
    const NfpCache::Entry* Pair(int fixed, int moving) { return Pair(PairRow(moving), fixed, moving); }
    // The table's row of the moving shape (null where the worker keeps no table): by the moving
    // shape first, as a sum asks for one moving shape against many fixed ones.
    const NfpCache::Entry** PairRow(int moving)
    {
        return m_pairs.empty() ? nullptr : m_pairs.data() + static_cast<size_t>(moving) * m_d.shapes.size();
    }
    [[gnu::always_inline]] const NfpCache::Entry* Pair(const NfpCache::Entry** row, int fixed, int moving)
    {
        if (!row)
            return SharedPair(fixed, moving);
        const NfpCache::Entry*& slot = row[fixed];
        if (!slot)
            slot = SharedPair(fixed, moving);
        return slot;
    }
    const NfpCache::Entry* SharedPair(int fixed, int moving) const;
    const NfpCache::Entry* Obstacles(int moving);
    // The weights of the overlapping pairs grow by a factor between 1.2 and 2 after their
    // depth (relative to the deepest pair), the others fall back toward 1; false at the limit.
    bool RaiseWeights(const std::vector<size_t>& colliding);
    // The overlapping copies are moved until none overlaps, or gives up.
    bool Separate(cInt length);
    // The best position and turn of copy i found by samples around it and over the sheet,
    // then refined by shrinking steps.
    void Move(size_t i, cInt length);
    // From where a move's steps ended inside its neighbours' no-fit polygons: copy i as
    // `chosen` pushed out of the polygons it lies in, each time onto (just past) the nearest
    // point of one's boundary, while that lowers the weighted penetration `best`. The steps
    // of a move stop short of a place the neighbours leave only a point or a line for; the
    // boundary itself is such a place.
    void Snap(size_t i, cInt length, EngineCompactCopy& chosen, double& best);
    // The copies a shrink left beyond the length (and a band's), largest first, each to the
    // free place nearest the start corner within the length among the others (by no-fit
    // polygons, every turn), else to its least crowded place; `attempts` orders tried (the
    // later ones by randomly weighed areas), the one leaving the least area out kept.
    void Reinsert(cInt length, int attempts = 1);
    // The free place of the part nearest the start corner among the copies laid, within the
    // length, in its best turn (the shape -1 when there is none).
    EnginePlaced FreePlace(EngineSheetState& laid, int part, cInt length) const;
    // After a shrink: the copies whose centre lies in a band along the whole length (the one
    // with the most free area among a few drawn), or every other time in a region at the far
    // end, added to those to be laid again; false when there are none.
    bool Band(cInt length);
    // Copy i to the place and turn given, in the index too.
    void Put(size_t i, const EngineCompactCopy& at);
    // A long-range move: copy i to the least crowded place and turn over the whole length,
    // where that overlaps less than where it is.
    void Relocate(size_t i, cInt length);
    // Copy i and one of another kind exchange their places (each centred where the other
    // was, in its best turn), where that lowers their overlaps.
    void Exchange(size_t i, cInt length);

    const Data& m_d;
    const EngineSheetType* m_type;
    int m_typeId = 0;
    std::mt19937_64 m_rng;
    std::vector<EngineCompactCopy> m_copies;
    // The weights of the pairs that overlapped lately (1 for every other pair).
    static std::uint64_t PairKey(size_t a, size_t b)
    {
        return (static_cast<std::uint64_t>(std::min(a, b)) << 32) | static_cast<std::uint64_t>(std::max(a, b));
    }
    float Weight(size_t a, size_t b) const
    {
        return m_weights.Get(PairKey(a, b));
    }
    EnginePairWeights m_weights;
    // What a pair's penetration weighs in the moves beside its weight: more between large
    // copies than where a small one lies on a large one, so that the small copies give way
    // into the gaps while the large ones settle (the overlap a move looks at is the copy's
    // own, alike for every place it tries; its neighbours' sizes tell the places apart).
    double SizeFactor(size_t a, size_t b) const
    {
        return m_sizes[static_cast<size_t>(m_copies[a].part)] * m_sizes[static_cast<size_t>(m_copies[b].part)];
    }
    std::vector<double> m_sizes; // per part
    EngineCollisionIndex m_index;
    std::vector<int> m_near;
    cInt m_cellSize = 1;
    // The copies a shrink left beyond the new length, and whether the separation takes them
    // to their least crowded places first.
    std::vector<size_t> m_outside;
    bool m_relocateOutside = false;
    // Whether the shrink lays a band of copies again, and the shrinks failed in a row.
    bool m_band = false;
    int m_failed = 0;
    long m_shrinks = 0;
    // How long a separation goes on before it gives up, in units of its base patience:
    // doubled by every failed shrink, halved by every one that succeeds.
    int m_effort = 1;
    // When a separation of a timed round gives up, whatever its patience: once the round has
    // gone on for twice its length (the other workers wait for the last one at its end).
    std::chrono::steady_clock::time_point m_giveUp = std::chrono::steady_clock::time_point::max();
    // The worker's own table of the no-fit polygons it has looked up, by pair of shapes (empty
    // for too many shapes: the shared cache is asked each time), and of the obstacles' by
    // shape for the sheet size m_obstacleType.
    std::vector<const NfpCache::Entry*> m_pairs;
    std::vector<const NfpCache::Entry*> m_obstacles;
    int m_obstacleType = -1;
};

} // namespace Quorvant
