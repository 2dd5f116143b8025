#include "nesting/NfpCache.h"

#include "geometrybase/PolygonProcessor.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>

#include <emmintrin.h>

namespace Quorvant::NestInternal {

namespace {

// The kernel's no-fit polygon of two convex outlines on the integer grid; empty when the
// trace gives none.
Paths KernelNfp(const Path& fixed, const Path& moving)
{
    Polygon2D a, b;
    for (const IntPoint& p : fixed)
        a.push_back(Point2D(double(p.X), double(p.Y)));
    for (const IntPoint& p : moving)
        b.push_back(Point2D(double(p.X), double(p.Y)));
    boost::shared_ptr<Polygon2D> out = boost::make_shared<Polygon2D>();
    PolygonProcessor::BuildNFP(&a, &b, out, 0);
    if (!out || out->size() < 3)
        return {};
    Path ring;
    for (const Point2D& p : *out)
        ring.emplace_back(static_cast<cInt>(std::llround(p.X())), static_cast<cInt>(std::llround(p.Y())));
    if (!ClipperLib::Orientation(ring))
        ClipperLib::ReversePath(ring);
    return Paths{ring};
}

std::uint64_t PairKey(int fixedId, int movingId)
{
    return (std::uint64_t(std::uint32_t(fixedId)) << 32) | std::uint32_t(movingId);
}

} // namespace

const NfpCache::Entry* NfpCache::Find(std::uint64_t key, const std::function<bool(Entry&)>& make) const
{
    {
        std::shared_lock<std::shared_mutex> lock(m_mutex);
        auto it = m_entries.find(key);
        if (it != m_entries.end() && it->second->ready)
            return &it->second->entry;
    }
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    bool counted = false;
    for (;;) {
        auto it = m_entries.find(key);
        if (it == m_entries.end())
            break;
        if (it->second->ready)
            return &it->second->entry;
        // Another thread computes it: wait for it, looking at the limit every few
        // milliseconds.
        if (m_atLimit && m_atLimit())
            return nullptr;
        if (!counted) {
            ++m_waits;
            counted = true;
        }
        m_done.wait_for(lock, std::chrono::milliseconds(5));
    }
    if (m_atLimit && m_atLimit())
        return nullptr;
    // This thread computes it, outside the lock; the slot's address stays put as others are
    // added. A computation that throws or is cut short at the limit leaves no slot: the next
    // thread to ask computes it again.
    Slot* slot = m_entries.emplace(key, std::make_unique<Slot>()).first->second.get();
    lock.unlock();
    auto drop = [&] {
        lock.lock();
        m_entries.erase(key);
        lock.unlock();
        m_done.notify_all();
    };
    Entry entry;
    try {
        if (!make(entry)) {
            drop();
            return nullptr;
        }
        entry.box = BoxOf(entry.paths);
    } catch (...) {
        drop();
        throw;
    }
    if (!entry.mirrorOf)
        ++m_computed;
    lock.lock();
    slot->entry = std::move(entry);
    slot->ready = true;
    lock.unlock();
    m_done.notify_all();
    return &slot->entry;
}

const NfpCache::Entry* NfpCache::Get(int fixedId, const Paths& fixed, int movingId, const Paths& moving) const
{
    if (fixedId > movingId)
        return Find(PairKey(fixedId, movingId), [&](Entry& out) {
            const Entry* reverse = Get(movingId, moving, fixedId, fixed);
            if (!reverse)
                return false;
            out.paths = reverse->paths;
            for (Path& ring : out.paths)
                for (IntPoint& p : ring) {
                    p.X = -p.X;
                    p.Y = -p.Y;
                }
            out.mirrorOf = reverse;
            return true;
        });
    return Find(PairKey(fixedId, movingId), [&](Entry& entry) {
        Paths& out = entry.paths;
        Paths exact;
        if (!NoFitPolygon(fixed, moving, m_atLimit, exact))
            return false;
        if (fixed.size() == 1 && moving.size() == 1 && IsConvex(fixed[0]) && IsConvex(moving[0]) && exact.size() == 1) {
            // Two convex outlines: the kernel's trace, where it agrees with the sum's area.
            // A trace with the sum's area but elsewhere (another reference point) would put
            // copies on each other: its box must be the sum's too.
            Paths traced = KernelNfp(fixed[0], moving[0]);
            const double a = AreaOf(exact);
            const IBox te = BoxOf(traced), ee = BoxOf(exact);
            const cInt slack = 2 + (ee.x1 - ee.x0 + ee.y1 - ee.y0) / 1000000;
            const bool sameBox = std::llabs(te.x0 - ee.x0) <= slack && std::llabs(te.y0 - ee.y0) <= slack &&
                                 std::llabs(te.x1 - ee.x1) <= slack && std::llabs(te.y1 - ee.y1) <= slack;
            if (!traced.empty() && a > 0 && sameBox && std::fabs(AreaOf(traced) - a) <= 1e-6 * a) {
                ++m_fromKernel;
                out = std::move(traced);
                return true;
            }
        }
        out = std::move(exact);
        return true;
    });
}

bool NfpCache::Has(int fixedId, int movingId) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return m_entries.count(PairKey(fixedId, movingId)) != 0 ||
           m_entries.count(PairKey(std::min(fixedId, movingId), std::max(fixedId, movingId))) != 0;
}

const NfpCache::Entry* NfpCache::Obstacle(int sheetType, const Paths& obstacles, int movingId, const Paths& moving) const
{
    // Obstacle keys have the top bit set.
    const std::uint64_t key = (std::uint64_t(1) << 63) | (std::uint64_t(std::uint32_t(sheetType)) << 32) | std::uint32_t(movingId);
    return Find(key, [&](Entry& out) { return NoFitPolygon(obstacles, moving, m_atLimit, out.paths); });
}

namespace {

using NfpIndex = NfpCache::Entry::Index;
constexpr int kFine = NfpIndex::kFine;
// The records' unit: their offsets count 16-byte steps from the cells.
constexpr size_t kUnit = 16;
static_assert(sizeof(NfpIndex::Cell) == 64 && sizeof(NfpIndex::Block) == 3 * kUnit && sizeof(NfpIndex::RowEdge) == kUnit);

// The row or column of a coordinate, `scale` the parts per unit: the same function builds
// the index and finds a position's part (the cells' candidates have a unit of slack).
int CellOf(double v, double origin, double scale, int count)
{
    const double k = (v - origin) * scale;
    return k <= 0 ? 0 : k >= count - 1 ? count - 1 : static_cast<int>(k);
}

// Whether the edge passes on the right of the position at its height: an odd count of such
// edges puts the position inside.
[[gnu::always_inline]] inline bool CrossesRight(const NfpCache::Entry::Edge& g, cInt px, cInt py)
{
    if ((g.ay > py) == (g.by > py) || std::max(g.ax, g.bx) < px)
        return false;
    if (std::min(g.ax, g.bx) > px)
        return true; // it crosses the height at or beyond its near end
    const __int128 lhs = static_cast<__int128>(px - g.ax) * (g.by - g.ay);
    const __int128 rhs = static_cast<__int128>(py - g.ay) * (g.bx - g.ax);
    return g.by > g.ay ? lhs < rhs : lhs > rhs;
}

// The same for an edge and a position in offsets from the box's corner (below 2^31 each: the
// products fit 64 bits).
[[gnu::always_inline]] inline bool CrossesRight(const NfpIndex::RowEdge& g, std::int64_t px, std::int64_t py)
{
    if ((g.ay > py) == (g.by > py) || std::max(g.ax, g.bx) < px)
        return false;
    if (std::min(g.ax, g.bx) > px)
        return true;
    const std::int64_t lhs = (px - g.ax) * (std::int64_t(g.by) - g.ay);
    const std::int64_t rhs = (py - g.ay) * (std::int64_t(g.bx) - g.ax);
    return g.by > g.ay ? lhs < rhs : lhs > rhs;
}

const char* RecordOf(const NfpIndex& ix, const NfpIndex::Cell& cell)
{
    return reinterpret_cast<const char*>(ix.cells) + size_t(cell.record) * kUnit;
}

// Whether the position (offsets from the box's corner) in the cell's row of parts `b` lies
// inside: the row's bit and the crossings of its edges on the position's right, counted up to
// the first edge that ends before it.
[[gnu::always_inline]] inline bool InsideByRow(const NfpIndex::Cell& cell, const char* record, int b, std::int64_t rx,
                                               std::int64_t ry)
{
    const auto* edges = reinterpret_cast<const NfpIndex::RowEdge*>(record + size_t(cell.blocks) * sizeof(NfpIndex::Block));
    bool inside = (cell.rowEnd[b] & ~NfpIndex::Cell::kCount) != 0;
    for (std::uint32_t k = b == 0 ? 0 : cell.rowEnd[b - 1] & NfpIndex::Cell::kCount, end = cell.rowEnd[b] & NfpIndex::Cell::kCount;
         k < end; ++k) {
        const NfpIndex::RowEdge& g = edges[k];
        if (std::max(g.ax, g.bx) < rx)
            break; // it ends before the position, and so does every edge after it
        if (CrossesRight(g, rx, ry))
            inside = !inside;
    }
    return inside;
}

// The distance (squared) from the position to the edge from (ax, ay) along (dx, dy), its
// length squared l2: the projection's parameter clamped to the edge, the quotient only where
// it lies inside (the same value as the clamped quotient everywhere).
[[gnu::always_inline]] inline double SegmentDistance2(double x, double y, double ax, double ay, double dx, double dy,
                                                      double l2)
{
    const double along = (x - ax) * dx + (y - ay) * dy;
    const double t = along <= 0.0 ? 0.0 : along >= l2 ? 1.0 : along / l2;
    const double ex = ax + t * dx - x, ey = ay + t * dy - y;
    return ex * ex + ey * ey;
}

double SegmentDistance2(double x, double y, const NfpCache::Entry::Edge& g)
{
    const double ax = double(g.ax), ay = double(g.ay), dx = double(g.bx) - ax, dy = double(g.by) - ay;
    return SegmentDistance2(x, y, ax, ay, dx, dy, dx * dx + dy * dy);
}

// The least of the distances (squared) from the position to the segments of the blocks
// [b, e), the box's corner at (x0, y0): two at a time, each lane computed as SegmentDistance2
// computes it (the offsets added to the corner give the coordinates exactly).
double NearestDistance2(const NfpIndex::Block* b, const NfpIndex::Block* e, double x, double y, double x0, double y0)
{
    const __m128d px = _mm_set1_pd(x), py = _mm_set1_pd(y), zero = _mm_setzero_pd(), one = _mm_set1_pd(1.0);
    const __m128d bx = _mm_set1_pd(x0), by = _mm_set1_pd(y0);
    __m128d least = _mm_set1_pd(std::numeric_limits<double>::infinity());
    for (; b < e; ++b) {
        const __m128i at = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b->at));
        const __m128i along4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b->along));
        const __m128d ax = _mm_add_pd(bx, _mm_cvtepi32_pd(at)), ay = _mm_add_pd(by, _mm_cvtepi32_pd(_mm_srli_si128(at, 8)));
        const __m128d dx = _mm_cvtepi32_pd(along4), dy = _mm_cvtepi32_pd(_mm_srli_si128(along4, 8));
        const __m128d l2 = _mm_loadu_pd(b->l2);
        const __m128d along = _mm_add_pd(_mm_mul_pd(_mm_sub_pd(px, ax), dx), _mm_mul_pd(_mm_sub_pd(py, ay), dy));
        const __m128d beyond = _mm_cmpge_pd(along, l2);
        __m128d t = _mm_or_pd(_mm_and_pd(beyond, one), _mm_andnot_pd(beyond, _mm_div_pd(along, l2)));
        t = _mm_andnot_pd(_mm_cmple_pd(along, zero), t);
        const __m128d ex = _mm_sub_pd(_mm_add_pd(ax, _mm_mul_pd(t, dx)), px);
        const __m128d ey = _mm_sub_pd(_mm_add_pd(ay, _mm_mul_pd(t, dy)), py);
        least = _mm_min_pd(least, _mm_add_pd(_mm_mul_pd(ex, ex), _mm_mul_pd(ey, ey)));
    }
    return std::min(_mm_cvtsd_f64(least), _mm_cvtsd_f64(_mm_unpackhi_pd(least, least)));
}

// The least distance (squared) from the rectangle to the edge: 0 where the edge meets it.
double RectDistance2(double x0, double y0, double x1, double y1, const NfpCache::Entry::Edge& g)
{
    const double ax = double(g.ax), ay = double(g.ay), dx = double(g.bx) - ax, dy = double(g.by) - ay;
    // The edge clipped to the rectangle (parameters t0..t1 of the edge within it).
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy}, q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
    bool meets = true;
    for (int k = 0; k < 4 && meets; ++k) {
        if (p[k] == 0) {
            meets = q[k] >= 0;
        } else {
            const double t = q[k] / p[k];
            if (p[k] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            meets = t0 <= t1;
        }
    }
    if (meets)
        return 0.0;
    const auto toRect = [&](double x, double y) {
        const double ex = std::max({x0 - x, 0.0, x - x1}), ey = std::max({y0 - y, 0.0, y - y1});
        return ex * ex + ey * ey;
    };
    return std::min({toRect(ax, ay), toRect(ax + dx, ay + dy), SegmentDistance2(x0, y0, g), SegmentDistance2(x1, y0, g),
                     SegmentDistance2(x0, y1, g), SegmentDistance2(x1, y1, g)});
}

// The edges of the rings, those of no length left out.
std::vector<NfpCache::Entry::Edge> EdgesOf(const Paths& paths)
{
    std::vector<NfpCache::Entry::Edge> edges;
    for (const Path& ring : paths)
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
            if (ring[j] != ring[i])
                edges.push_back({ring[j].X, ring[j].Y, ring[i].X, ring[i].Y});
    return edges;
}

// Where each of `count` parts begins along an axis of `span` units: the least offset in
// 0..span whose part (as CellOf finds it) is at least k, span + 1 past the last.
std::vector<std::int64_t> PartStarts(std::int64_t span, double scale, int count)
{
    std::vector<std::int64_t> first(static_cast<size_t>(count) + 1, span + 1);
    for (int k = 0; k < count; ++k) {
        std::int64_t lo = 0, hi = span + 1; // the part of hi is at least k
        while (lo < hi) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            if (CellOf(double(mid), 0.0, scale, count) >= k)
                hi = mid;
            else
                lo = mid + 1;
        }
        first[static_cast<size_t>(k)] = lo;
    }
    return first;
}

} // namespace

void NfpCache::BuildIndexOnce(const Entry& entry)
{
    std::call_once(*entry.once, [&entry] {
        if (entry.mirrorOf) {
            // The mirrored polygon's index, read at the negated position.
            Entry::Index shared = IndexOf(*entry.mirrorOf);
            shared.built.done.store(false);
            shared.mirrored = true;
            entry.index = shared;
        } else {
            BuildIndex(entry, entry.index);
        }
        entry.index.built.done.store(true, std::memory_order_release);
    });
}

void NfpCache::BuildIndex(const Entry& entry, Entry::Index& e)
{
    entry.storage = std::make_unique<Entry::Index::Storage>();
    Entry::Index::Storage& st = *entry.storage;
    const std::vector<Entry::Edge> edges = EdgesOf(entry.paths);
    if (edges.empty() || entry.box.Empty())
        return;
    constexpr cInt kOffsetLimit = std::numeric_limits<std::int32_t>::max();
    if (entry.box.x1 - entry.box.x0 >= kOffsetLimit || entry.box.y1 - entry.box.y0 >= kOffsetLimit) {
        e.wide = true;
        return;
    }
    const auto offset = [](cInt v, cInt from) { return static_cast<std::int32_t>(v - from); };
    const double n = double(edges.size());
    const double w = std::max(1.0, double(entry.box.x1 - entry.box.x0)), h = std::max(1.0, double(entry.box.y1 - entry.box.y0));
    const double x0 = double(entry.box.x0), y0 = double(entry.box.y0);
    // Square cells, about as many as edges and at most 256: each cell's candidates are
    // worked out against every edge once, when the polygon is made.
    const double side = std::sqrt(w * h / std::min(n, 256.0));
    const int cols = static_cast<int>(std::clamp(std::round(w / side), 1.0, 256.0));
    const int cellRows = static_cast<int>(std::clamp(std::round(h / side), 1.0, 256.0));
    const double cellW = w / cols, cellH = h / cellRows;
    const double colScale = 1.0 / cellW, cellRowScale = 1.0 / cellH;
    const int partCols = cols * kFine, partRows = cellRows * kFine;
    // Times a power of two: a position's part lies in its cell's parts (as if the cell were
    // found by the cells' own scale).
    e.partColScale = colScale * kFine;
    e.partRowScale = cellRowScale * kFine;
    const size_t cellCount = static_cast<size_t>(cols) * static_cast<size_t>(cellRows);

    // The offsets of the edges from the box's corner.
    std::vector<Entry::Index::RowEdge> offsets;
    offsets.reserve(edges.size());
    for (const Entry::Edge& g : edges)
        offsets.push_back({offset(g.ax, entry.box.x0), offset(g.ay, entry.box.y0), offset(g.bx, entry.box.x0),
                           offset(g.by, entry.box.y0)});
    // The crossings of each cell's rows of parts, over the offsets a position in the box can
    // have (0 .. the box's width and height): of the edges that meet the row's heights and
    // reach the cell's columns, those crossing every height of the row wholly beyond the cell
    // give the row's bit, the others are listed.
    const std::int64_t spanX = entry.box.x1 - entry.box.x0, spanY = entry.box.y1 - entry.box.y0;
    const std::vector<std::int64_t> colStart = PartStarts(spanX, e.partColScale, partCols);
    const std::vector<std::int64_t> rowStart = PartStarts(spanY, e.partRowScale, partRows);
    std::vector<std::vector<std::uint32_t>> rowLists(cellCount * kFine);
    std::vector<std::uint8_t> rowBits(cellCount * kFine, 0);
    {
        std::vector<std::uint32_t> band;
        for (int pr = 0; pr < partRows; ++pr) {
            const std::int64_t vlo = rowStart[static_cast<size_t>(pr)], vhi = rowStart[static_cast<size_t>(pr) + 1] - 1;
            if (vlo > vhi)
                continue; // no position's row
            band.clear();
            for (std::uint32_t k = 0; k < offsets.size(); ++k) {
                const Entry::Index::RowEdge& g = offsets[k];
                const std::int64_t ylo = std::min(g.ay, g.by), yhi = std::max(g.ay, g.by);
                // Crossed at the heights ylo .. yhi - 1 (none for a level edge).
                if (yhi > vlo && ylo <= vhi)
                    band.push_back(k);
            }
            for (int c = 0; c < cols; ++c) {
                const std::int64_t ulo = colStart[static_cast<size_t>(c * kFine)], uhi = colStart[static_cast<size_t>(c * kFine + kFine)] - 1;
                if (ulo > uhi)
                    continue;
                const size_t at = (static_cast<size_t>(pr / kFine) * static_cast<size_t>(cols) + static_cast<size_t>(c)) * kFine +
                                  static_cast<size_t>(pr % kFine);
                std::vector<std::uint32_t>& list = rowLists[at];
                for (std::uint32_t k : band) {
                    const Entry::Index::RowEdge& g = offsets[k];
                    if (std::max(g.ax, g.bx) < ulo)
                        continue; // ends before every position of the cell
                    if (std::min(g.ax, g.bx) > uhi && std::min(g.ay, g.by) <= vlo && std::max(g.ay, g.by) > vhi)
                        rowBits[at] ^= 1;
                    else
                        list.push_back(k);
                }
                std::stable_sort(list.begin(), list.end(), [&](std::uint32_t a, std::uint32_t b) {
                    return std::max(offsets[a].ax, offsets[a].bx) > std::max(offsets[b].ax, offsets[b].bx);
                });
            }
        }
    }
    // Whether a position (offsets) lies inside, by the rows' lists.
    const auto inside = [&](std::int64_t u, std::int64_t v) {
        const int pr = CellOf(double(v), 0.0, e.partRowScale, partRows), pc = CellOf(double(u), 0.0, e.partColScale, partCols);
        const size_t at = (static_cast<size_t>(pr / kFine) * static_cast<size_t>(cols) + static_cast<size_t>(pc / kFine)) * kFine +
                          static_cast<size_t>(pr % kFine);
        bool in = rowBits[at] != 0;
        for (std::uint32_t k : rowLists[at])
            in = CrossesRight(offsets[k], u, v) ? !in : in;
        return in;
    };

    // The parts' depths before they are counted in quanta: -1 near the boundary, 0 outside.
    std::vector<double> partDepth(cellCount * kFine * kFine, -1.0);
    const double partW = cellW / kFine, partH = cellH / kFine;
    std::vector<std::vector<Entry::Index::Block>> blocks(cellCount);
    std::vector<const Entry::Edge*> near;
    std::vector<double> nearest(edges.size());
    for (int r = 0; r < cellRows; ++r)
        for (int c = 0; c < cols; ++c) {
            const size_t cell = static_cast<size_t>(r * cols + c);
            const double cx0 = x0 + c * cellW, cy0 = y0 + r * cellH, cx1 = cx0 + cellW, cy1 = cy0 + cellH;
            double bound = std::numeric_limits<double>::infinity();
            for (size_t k = 0; k < edges.size(); ++k) {
                const Entry::Edge& g = edges[k];
                // The farthest distance from the cell to the edge is at one of its corners.
                bound = std::min(bound, std::max({SegmentDistance2(cx0, cy0, g), SegmentDistance2(cx1, cy0, g),
                                                  SegmentDistance2(cx0, cy1, g), SegmentDistance2(cx1, cy1, g)}));
                nearest[k] = RectDistance2(cx0, cy0, cx1, cy1, g);
            }
            // A unit of slack for rounding (a position's cell and the cell's bounds).
            const double reach = std::sqrt(bound) + 2.0;
            near.clear();
            for (size_t k = 0; k < edges.size(); ++k)
                if (nearest[k] <= reach * reach)
                    near.push_back(&edges[k]);
            // The cell's parts, each with a unit of slack all round (a position's rounding into
            // its part): where no candidate comes within three units, the side of the part's
            // centre and the least distance of its candidates hold for every position in it.
            for (int b = 0; b < kFine; ++b)
                for (int a = 0; a < kFine; ++a) {
                    const double px0 = cx0 + a * partW - 1.0, py0 = cy0 + b * partH - 1.0;
                    const double px1 = cx0 + (a + 1) * partW + 1.0, py1 = cy0 + (b + 1) * partH + 1.0;
                    double partClear = std::numeric_limits<double>::infinity();
                    for (const Entry::Edge* g : near)
                        partClear = std::min(partClear, RectDistance2(px0, py0, px1, py1, *g));
                    if (!(partClear > 9.0))
                        continue;
                    const cInt mx = std::clamp<cInt>(static_cast<cInt>(std::llround(0.5 * (px0 + px1))), entry.box.x0, entry.box.x1);
                    const cInt my = std::clamp<cInt>(static_cast<cInt>(std::llround(0.5 * (py0 + py1))), entry.box.y0, entry.box.y1);
                    // Half a unit below the distance, for its rounding.
                    partDepth[cell * kFine * kFine + static_cast<size_t>(b * kFine + a)] =
                        inside(mx - entry.box.x0, my - entry.box.y0) ? std::sqrt(partClear) - 0.5 : 0.0;
                }
            if (near.size() % 2 == 1)
                near.push_back(near.back());
            for (size_t k = 0; k < near.size(); k += 2) {
                Entry::Index::Block& block = blocks[cell].emplace_back();
                for (size_t lane = 0; lane < 2; ++lane) {
                    const Entry::Edge& g = *near[k + lane];
                    const double dx = double(g.bx) - double(g.ax), dy = double(g.by) - double(g.ay);
                    block.at[lane] = offset(g.ax, entry.box.x0);
                    block.at[2 + lane] = offset(g.ay, entry.box.y0);
                    block.along[lane] = static_cast<std::int32_t>(g.bx - g.ax);
                    block.along[2 + lane] = static_cast<std::int32_t>(g.by - g.ay);
                    block.l2[lane] = dx * dx + dy * dy;
                }
            }
        }
    const double deepest = *std::max_element(partDepth.begin(), partDepth.end());
    const double quantum = std::max(1.0, deepest / 65000.0);

    // The cells, then each cell's record from a cache line's start: its blocks, then its rows'
    // edges.
    constexpr size_t kLine = sizeof(Entry::Index::Cell);
    std::vector<size_t> recordAt(cellCount);
    size_t bytes = cellCount * kLine;
    for (size_t cell = 0; cell < cellCount; ++cell) {
        recordAt[cell] = bytes;
        size_t listed = 0;
        for (int b = 0; b < kFine; ++b)
            listed += rowLists[cell * kFine + static_cast<size_t>(b)].size();
        const size_t size = blocks[cell].size() * sizeof(Entry::Index::Block) + listed * sizeof(Entry::Index::RowEdge);
        bytes += (size + kLine - 1) / kLine * kLine;
    }
    Entry::Index::Cell* cells = static_cast<Entry::Index::Cell*>(::operator new[](bytes, std::align_val_t(kLine)));
    st.cells.reset(cells);
    char* base = reinterpret_cast<char*>(cells);
    std::memset(base, 0, bytes);
    for (size_t cell = 0; cell < cellCount; ++cell) {
        Entry::Index::Cell& head = *new (cells + cell) Entry::Index::Cell();
        for (size_t k = 0; k < size_t(kFine * kFine); ++k) {
            const double d = partDepth[cell * kFine * kFine + k];
            head.parts[k] = d < 0 ? 1 : d == 0 ? 0 : static_cast<std::uint16_t>(2 + std::min(65533.0, std::floor(d / quantum)));
        }
        head.quantum = quantum;
        head.record = static_cast<std::uint32_t>(recordAt[cell] / kUnit);
        head.blocks = static_cast<std::uint32_t>(blocks[cell].size());
        char* at = base + recordAt[cell];
        std::memcpy(at, blocks[cell].data(), blocks[cell].size() * sizeof(Entry::Index::Block));
        at += blocks[cell].size() * sizeof(Entry::Index::Block);
        std::uint32_t end = 0;
        for (int b = 0; b < kFine; ++b) {
            const size_t row = cell * kFine + static_cast<size_t>(b);
            for (std::uint32_t k : rowLists[row]) {
                std::memcpy(at, &offsets[k], sizeof(Entry::Index::RowEdge));
                at += sizeof(Entry::Index::RowEdge);
            }
            end += static_cast<std::uint32_t>(rowLists[row].size());
            head.rowEnd[b] = end | (rowBits[row] ? ~Entry::Index::Cell::kCount : 0u);
        }
    }
    e.cells = cells;
    e.partCols = static_cast<std::int16_t>(partCols);
    e.partRows = static_cast<std::int16_t>(partRows);
}

namespace {

// Whether the position lies on a ring's boundary: the depth is 0 there.
bool OnBoundary(const NfpCache::Entry& nfp, cInt px, cInt py)
{
    const IntPoint pt(px, py);
    for (const Path& ring : nfp.paths)
        if (ClipperLib::PointInPolygon(pt, ring) < 0)
            return true;
    return false;
}

// The depth of a polygon too wide for the index, over every edge.
double WideDepth(const NfpCache::Entry& nfp, cInt px, cInt py)
{
    bool inside = false;
    double best = std::numeric_limits<double>::infinity();
    for (const Path& ring : nfp.paths)
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const NfpCache::Entry::Edge g{ring[j].X, ring[j].Y, ring[i].X, ring[i].Y};
            if (CrossesRight(g, px, py))
                inside = !inside;
            best = std::min(best, SegmentDistance2(double(px), double(py), g));
        }
    if (!inside || (best < 4.0 && OnBoundary(nfp, px, py)))
        return 0.0;
    return std::max(1.0, std::sqrt(best));
}

} // namespace

double NfpDepthInBox(const NfpCache::Entry& nfp, cInt atX, cInt atY, double enough)
{
    const NfpIndex& ix = NfpCache::IndexOf(nfp);
    if (ix.partCols == 0)
        return ix.wide ? WideDepth(nfp, atX, atY) : 0.0;
    // A mirror reads the index of the polygon it mirrors, at the negated position (its
    // boundary test reads its own paths, at the position itself).
    IBox box = nfp.box;
    cInt px = atX, py = atY;
    if (ix.mirrored) {
        box = {-nfp.box.x1, -nfp.box.y1, -nfp.box.x0, -nfp.box.y0};
        px = -atX;
        py = -atY;
    }
    const double x = double(px), y = double(py);
    const int pr = CellOf(y, double(box.y0), ix.partRowScale, ix.partRows);
    const int pc = CellOf(x, double(box.x0), ix.partColScale, ix.partCols);
    const NfpIndex::Cell& cell =
        ix.cells[static_cast<size_t>(pr / kFine) * static_cast<size_t>(ix.partCols / kFine) + static_cast<size_t>(pc / kFine)];
    const std::uint16_t part = cell.parts[(pr % kFine) * kFine + pc % kFine];
    if (part == 0)
        return 0.0;
    const char* record = RecordOf(ix, cell);
    if (part >= 2) {
        const double known = double(part - 2) * cell.quantum;
        if (known >= enough)
            return known;
    } else if (!InsideByRow(cell, record, pr % kFine, px - box.x0, py - box.y0)) {
        return 0.0;
    }
    const auto* blocks = reinterpret_cast<const NfpIndex::Block*>(record);
    const double best = NearestDistance2(blocks, blocks + cell.blocks, x, y, double(box.x0), double(box.y0));
    // Within two units of the boundary: on it or not, exactly.
    if (best < 4.0 && OnBoundary(nfp, atX, atY))
        return 0.0;
    return std::max(1.0, std::sqrt(best));
}

} // namespace Quorvant::NestInternal
