/*
 * Turns polygons into bit cells and looks for the first place on a sheet where a shape's cells
 * meet no taken ones. RasterOf and RasterLike fill a shape's cells through RasterCells and then
 * index them by runs, which the search later uses to skip places. RasterSheet holds one grid for
 * placed copies and one for obstacles, both with the same corner and row width, so one place
 * addresses both. A caller finds a place with FirstFree, marks it with Add and turns it into a
 * move with Translation; without Add, the next search can return the same place.
 */
#include "nesting/NestRaster.h"

#include <algorithm>
#include <cmath>

namespace Quorvant::NestInternal {

namespace {

// Cell counts are floored and ceiled with this much room (in cells), so that a coordinate on
// a cell's side still counts the cells on both sides it might meet.
constexpr double kEdgeRoom = 1e-9;

// Integer division in C++ cuts toward zero, which is wrong for negative frame coordinates: -7 / 4
// gives -1 with a remainder, so one is taken off to reach -2. b must not be zero.
cInt FloorDiv(cInt a, cInt b)
{
    const cInt q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

cInt CeilDiv(cInt a, cInt b)
{
    return -FloorDiv(-a, b);
}

// Sets the bits from..to, both included, a word at a time. For 60..70 the first pass sets bits 60
// to 63 of word 0, the second bits 0 to 6 of word 1. hi == 63 has its own mask because shifting a
// 64-bit value by 64 is undefined.
void SetBits(std::uint64_t* row, int from, int to)
{
    for (int b = from; b <= to;) {
        const int w = b >> 6, lo = b & 63;
        const int hi = std::min(63, lo + (to - b));
        const std::uint64_t mask = (hi == 63 ? ~std::uint64_t(0) : ((std::uint64_t(1) << (hi + 1)) - 1)) &
                                   ~((std::uint64_t(1) << lo) - 1);
        row[w] |= mask;
        b += hi - lo + 1;
    }
}

// v must not be zero, as the builtin's result is undefined then.
int HighestBit(std::uint64_t v)
{
    return 63 - __builtin_clzll(v);
}

} // namespace

void RasterFrame::ToFrame(cInt x, cInt y, cInt& u, cInt& v) const
{
    const cInt p = left ? x : -x, s = bottom ? y : -y;
    u = alongX ? p : s;
    v = alongX ? s : p;
}

// Undoes ToFrame in reverse order, exchanging the axes before the signs. With left and alongX both
// false, (3, 7) becomes u = 7, v = -3, and comes back as (3, 7).
void RasterFrame::FromFrame(cInt u, cInt v, cInt& x, cInt& y) const
{
    const cInt p = alongX ? u : v, s = alongX ? v : u;
    x = left ? p : -p;
    y = bottom ? s : -s;
}

void RasterCells(const Paths& paths, const RasterFrame& frame, cInt u0, cInt v0, int rows, int bits, int words,
                 std::vector<std::uint64_t>& cells)
{
    cells.assign(static_cast<size_t>(rows) * static_cast<size_t>(words), 0);
    const double c = double(frame.cell);
    struct Edge {
        double u1, v1, u2, v2; // in cells from the corner
    };
    std::vector<Edge> edges;
    for (const Path& ring : paths) {
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            cInt ua, va, ub, vb;
            frame.ToFrame(ring[i].X, ring[i].Y, ua, va);
            frame.ToFrame(ring[(i + 1) % n].X, ring[(i + 1) % n].Y, ub, vb);
            edges.push_back({double(ua - u0) / c, double(va - v0) / c, double(ub - u0) / c, double(vb - v0) / c});
        }
    }
    // Clamped while still a double, since casting one outside int's range is undefined; it also
    // keeps the writes inside the grid when a ring reaches past it.
    auto clampRow = [&](double r) { return static_cast<int>(std::clamp(r, 0.0, double(rows - 1))); };
    auto clampBit = [&](double b) { return static_cast<int>(std::clamp(b, 0.0, double(bits - 1))); };
    // Every cell the boundary passes through.
    for (const Edge& e : edges) {
        const double uLo = std::min(e.u1, e.u2), uHi = std::max(e.u1, e.u2);
        const int r0 = clampRow(std::floor(uLo - kEdgeRoom));
        const int r1 = std::max(r0, clampRow(std::ceil(uHi + kEdgeRoom) - 1));
        for (int r = r0; r <= r1; ++r) {
            double vLo, vHi;
            // An edge along one row line has no slope to divide by, so its whole extent in v
            // counts.
            if (uHi - uLo < 1e-12) {
                vLo = std::min(e.v1, e.v2);
                vHi = std::max(e.v1, e.v2);
            } else {
                // Only the stretch of the edge within row r counts, so a slanted edge marks a few
                // cells in each row instead of its whole box.
                const double a = std::max(uLo, double(r)), b = std::min(uHi, double(r + 1));
                const double va = e.v1 + (e.v2 - e.v1) * (a - e.u1) / (e.u2 - e.u1);
                const double vb = e.v1 + (e.v2 - e.v1) * (b - e.u1) / (e.u2 - e.u1);
                vLo = std::min(va, vb);
                vHi = std::max(va, vb);
            }
            const int b0 = clampBit(std::floor(vLo - kEdgeRoom));
            const int b1 = std::max(b0, clampBit(std::ceil(vHi + kEdgeRoom) - 1));
            SetBits(&cells[static_cast<size_t>(r) * static_cast<size_t>(words)], b0, b1);
        }
    }
    // The cells wholly inside: their centres inside, by the crossings of each row's middle.
    std::vector<double> cross;
    for (int r = 0; r < rows; ++r) {
        const double u = r + 0.5;
        cross.clear();
        // Half-open in u, so a vertex exactly on the row's middle is not counted for both of its
        // edges where the ring passes through, which would upset the pairing below.
        for (const Edge& e : edges)
            if ((e.u1 <= u && u < e.u2) || (e.u2 <= u && u < e.u1))
                cross.push_back(e.v1 + (e.v2 - e.v1) * (u - e.u1) / (e.u2 - e.u1));
        std::sort(cross.begin(), cross.end());
        for (size_t k = 0; k + 1 < cross.size(); k += 2) {
            // Cell b has its centre at b + 0.5. Crossings at 1.2 and 4.7 give bits 1 to 4, with
            // centres 1.5 to 4.5.
            const double from = std::ceil(cross[k] - 0.5), to = std::floor(cross[k + 1] - 0.5);
            // Spans wholly off the grid must be dropped before the clamp, which would otherwise
            // set a border cell for them.
            if (to < from || to < 0 || from > bits - 1)
                continue;
            SetBits(&cells[static_cast<size_t>(r) * static_cast<size_t>(words)], clampBit(from), clampBit(to));
        }
    }
}

namespace {

// Needs rows, bits, words and cells filled in. A row without cells keeps the word range {0, -1},
// which makes a loop over it run zero times.
void Index(RasterShape& s)
{
    s.runs.assign(static_cast<size_t>(s.rows), {});
    s.wordRange.assign(static_cast<size_t>(s.rows), {0, -1});
    int widest = 0, widestRow = 0;
    for (int r = 0; r < s.rows; ++r) {
        const std::uint64_t* row = &s.cells[static_cast<size_t>(r) * static_cast<size_t>(s.words)];
        auto& runs = s.runs[static_cast<size_t>(r)];
        int start = -1;
        // Goes one past the last bit, so that a run reaching the row's end is closed too.
        for (int b = 0; b <= s.bits; ++b) {
            const bool set = b < s.bits && ((row[b >> 6] >> (b & 63)) & 1u);
            if (set && start < 0)
                start = b;
            if (!set && start >= 0) {
                runs.emplace_back(start, b - 1);
                if (b - start > widest) {
                    widest = b - start;
                    widestRow = r;
                }
                start = -1;
            }
        }
        if (!runs.empty())
            s.wordRange[static_cast<size_t>(r)] = {runs.front().first >> 6, runs.back().second >> 6};
    }
    // The row with the longest run is the likeliest to meet something, so testing it first rejects
    // a bad place early. Empty rows are left out, as they can meet nothing.
    s.order.clear();
    s.order.push_back(widestRow);
    for (int r = 0; r < s.rows; ++r)
        if (r != widestRow && !s.runs[static_cast<size_t>(r)].empty())
            s.order.push_back(r);
}

void Bounds(const Paths& paths, const RasterFrame& frame, cInt& u0, cInt& v0, cInt& u1, cInt& v1)
{
    bool first = true;
    for (const Path& ring : paths)
        for (const IntPoint& q : ring) {
            cInt u, v;
            frame.ToFrame(q.X, q.Y, u, v);
            if (first) {
                u0 = u1 = u;
                v0 = v1 = v;
                first = false;
            }
            u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
        }
    if (first)
        u0 = v0 = u1 = v1 = 0;
}

} // namespace

// The grown box sets the corner and the size, at least one cell each way even for empty paths. The
// raw box is stored relative to that corner, so Range can place it by adding the cell's position.
RasterShape RasterOf(const Paths& paths, const Paths& raw, const RasterFrame& frame)
{
    RasterShape s;
    cInt u1 = 0, v1 = 0;
    Bounds(paths, frame, s.u0, s.v0, u1, v1);
    s.rows = static_cast<int>(std::max<cInt>(1, CeilDiv(u1 - s.u0, frame.cell)));
    s.bits = static_cast<int>(std::max<cInt>(1, CeilDiv(v1 - s.v0, frame.cell)));
    s.words = (s.bits + 63) / 64;
    RasterCells(paths, frame, s.u0, s.v0, s.rows, s.bits, s.words, s.cells);
    Index(s);
    cInt ru0, rv0, ru1, rv1;
    Bounds(raw, frame, ru0, rv0, ru1, rv1);
    s.rawU0 = ru0 - s.u0, s.rawU1 = ru1 - s.u0, s.rawV0 = rv0 - s.v0, s.rawV1 = rv1 - s.v0;
    return s;
}

// Takes over the corner, size and raw box, so that the same row and bit place both shapes; only
// the cells, runs and order are its own.
RasterShape RasterLike(const Paths& paths, const RasterShape& like, const RasterFrame& frame)
{
    RasterShape s;
    s.rows = like.rows, s.bits = like.bits, s.words = like.words;
    s.u0 = like.u0, s.v0 = like.v0;
    s.rawU0 = like.rawU0, s.rawU1 = like.rawU1, s.rawV0 = like.rawV0, s.rawV1 = like.rawV1;
    RasterCells(paths, frame, s.u0, s.v0, s.rows, s.bits, s.words, s.cells);
    Index(s);
    return s;
}

RasterSheet::RasterSheet(const RasterFrame& frame, const IBox& region, int pad) : m_frame(frame)
{
    cInt ua, va, ub, vb;
    frame.ToFrame(region.x0, region.y0, ua, va);
    frame.ToFrame(region.x1, region.y1, ub, vb);
    // The frame may flip an axis, so either corner of the region can come out lower.
    m_ru0 = std::min(ua, ub), m_ru1 = std::max(ua, ub), m_rv0 = std::min(va, vb), m_rv1 = std::max(va, vb);
    const cInt c = frame.cell;
    m_u0 = m_ru0 - pad * c;
    m_v0 = m_rv0 - pad * c;
    m_rows = static_cast<int>(CeilDiv(m_ru1 - m_ru0, c)) + 2 * pad + 1;
    m_bits = static_cast<int>(CeilDiv(m_rv1 - m_rv0, c)) + 2 * pad + 1;
    m_words = (m_bits + 63) / 64 + 1; // one more for the words a shifted row spills into
    m_taken.assign(static_cast<size_t>(m_rows) * static_cast<size_t>(m_words), 0);
}

// Each call replaces the cells of the one before, so all obstacles must come together. Without
// any, m_obstacles stays empty, which FirstFree reads as nothing to test.
void RasterSheet::AddObstacles(const Paths& obstacles)
{
    if (obstacles.empty())
        return;
    RasterCells(obstacles, m_frame, m_u0, m_v0, m_rows, m_bits, m_words, m_obstacles);
}

bool RasterSheet::Range(const RasterShape& shape, int& r0, int& r1, int& b0, int& b1) const
{
    const cInt c = m_frame.cell;
    // The shape's corner on cell (r, b) lies at m_u0 + r c; its box as it is inside the region.
    cInt lo = std::max<cInt>(0, CeilDiv(m_ru0 - m_u0 - shape.rawU0, c));
    cInt hi = std::min<cInt>(m_rows - shape.rows, FloorDiv(m_ru1 - m_u0 - shape.rawU1, c));
    if (hi < lo)
        return false;
    r0 = static_cast<int>(lo), r1 = static_cast<int>(hi);
    lo = std::max<cInt>(0, CeilDiv(m_rv0 - m_v0 - shape.rawV0, c));
    hi = std::min<cInt>(m_bits - shape.bits, FloorDiv(m_rv1 - m_v0 - shape.rawV1, c));
    if (hi < lo)
        return false;
    b0 = static_cast<int>(lo), b1 = static_cast<int>(hi);
    return true;
}

// The place must lie within Range, since the grid is read without a bounds check.
bool RasterSheet::Free(const RasterShape& shape, const RasterShape* raw, int row, int bit, int& next) const
{
    const int base = bit >> 6, shift = bit & 63;
    // One row of a shape against one row of a grid: false, `next` set, where they meet.
    auto rowFree = [&](const RasterShape& s, const std::vector<std::uint64_t>& grid, int r) {
        const auto [k0, k1] = s.wordRange[static_cast<size_t>(r)];
        const std::uint64_t* cells = &s.cells[static_cast<size_t>(r) * static_cast<size_t>(s.words)];
        const std::uint64_t* g = &grid[static_cast<size_t>(row + r) * static_cast<size_t>(m_words)];
        for (int k = k0; k <= k1; ++k) {
            const std::uint64_t v = cells[k];
            if (!v)
                continue;
            // A shape's word falls across two grid words unless shift is 0; that case is split off
            // because a shift by 64 is undefined.
            const std::uint64_t lo = v << shift, hi = shift ? v >> (64 - shift) : 0;
            const std::uint64_t m1 = lo & g[base + k], m2 = hi & g[base + k + 1];
            if (!(m1 | m2))
                continue;
            // The taken cell met, and the run of the shape's row over it: every place before
            // the one that moves the run's start past that cell meets it too.
            const int p = m2 ? (base + k + 1) * 64 + HighestBit(m2) : (base + k) * 64 + HighestBit(m1);
            const int q = p - bit;
            const auto& runs = s.runs[static_cast<size_t>(r)];
            // The large second value makes the search pass a run starting exactly at q, so the run
            // before the result is the one holding q.
            auto it = std::upper_bound(runs.begin(), runs.end(), std::make_pair(q, 1 << 30));
            const int start = it == runs.begin() ? q : std::prev(it)->first;
            // With bit = 10, a run 3..8 and a taken cell at p = 15, q is 5 and next is 13, where
            // the run starts at 16. Places 11 and 12 would still cover cell 15.
            next = std::max(bit + 1, p - start + 1);
            return false;
        }
        return true;
    };
    // Row by row against the copies and the obstacles side by side, so that a place fails as
    // soon as either meets it.
    for (int r : shape.order)
        if (!rowFree(shape, m_taken, r) || (raw && !rowFree(*raw, m_obstacles, r)))
            return false;
    return true;
}

// row and bit are written only on success. Each failed test moves b on by at least one, so the
// scan ends.
bool RasterSheet::FirstFree(const RasterShape& shape, const RasterShape* raw, int fromRow, int& row, int& bit) const
{
    int r0, r1, b0, b1;
    if (!Range(shape, r0, r1, b0, b1))
        return false;
    const bool obstacles = raw && !m_obstacles.empty();
    for (int r = std::max(r0, fromRow); r <= r1; ++r)
        for (int b = b0; b <= b1;) {
            int next = b + 1;
            if (!Free(shape, obstacles ? raw : nullptr, r, b, next)) {
                b = next;
                continue;
            }
            row = r;
            bit = b;
            return true;
        }
    return false;
}

// Does not test the place itself: it must be one that Range allows for this shape, as FirstFree
// returns.
void RasterSheet::Add(const RasterShape& shape, int row, int bit)
{
    const int base = bit >> 6, shift = bit & 63;
    for (int r = 0; r < shape.rows; ++r) {
        const std::uint64_t* s = &shape.cells[static_cast<size_t>(r) * static_cast<size_t>(shape.words)];
        std::uint64_t* g = &m_taken[static_cast<size_t>(row + r) * static_cast<size_t>(m_words)];
        for (int k = 0; k < shape.words; ++k) {
            g[base + k] |= s[k] << shift;
            if (shift)
                g[base + k + 1] |= s[k] >> (64 - shift);
        }
    }
}

void RasterSheet::Translation(const RasterShape& shape, int row, int bit, cInt& x, cInt& y) const
{
    const cInt c = m_frame.cell;
    // The move is the target cell's corner less the shape's own corner, worked out in the frame.
    // FromFrame only swaps and negates, so it turns a difference as correctly as a point.
    m_frame.FromFrame(m_u0 + row * c - shape.u0, m_v0 + bit * c - shape.v0, x, y);
}

} // namespace Quorvant::NestInternal
