#include "geometrybase/EndPointGrid.h"

#include "geometrybase/LineArc2DList.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Quorvant {

namespace {

// Cell numbers stay far inside the range of int64 so that their neighbours exist.
constexpr double kCellLimit = 4.0e18;
// Below this quotient of a coordinate by the cell width the quotient's rounding stays far
// inside the margin kept about a cell's middle.
constexpr double kHalvesLimit = 67108864.0; // 2^26
constexpr double kHalvesMargin = 1e-6;

} // namespace

void CollectEnds(LineArc2DList const& curves, std::vector<Point2D>& starts, std::vector<Point2D>& ends)
{
    starts.clear();
    ends.clear();
    starts.reserve(curves.size());
    ends.reserve(curves.size());
    for (boost::shared_ptr<ILineArc2D> const& e : curves) {
        starts.push_back(e->GetStartPoint());
        ends.push_back(e->GetEndPoint());
    }
}

// Beyond 2^53 cell widths the coordinates of distinct ends differ by more than the reach, so
// the coarse rounding of the quotient there loses nothing.
EndPointGrid::EndPointGrid(std::vector<Point2D> const& starts, std::vector<Point2D> const& ends, double reach)
    : m_findsNothing(!(reach > 0)),
      m_cellSize(2 * reach),
      m_cells(m_findsNothing ? std::vector<std::pair<std::uint64_t, std::size_t>>() : Entries(starts, ends, m_cellSize)),
      m_removed(starts.size(), 0),
      m_slotAtPos(starts.size()),
      m_posOfEntry(m_cells.EntryCount()),
      m_entriesOfSlot(2 * starts.size(), kGone)
{
    std::iota(m_slotAtPos.begin(), m_slotAtPos.end(), std::size_t{0});
    for (std::size_t k = 0; k < m_posOfEntry.size(); ++k) {
        std::size_t const slot = m_cells.Item(k);
        m_posOfEntry[k] = slot;
        m_entriesOfSlot[2 * slot + (m_entriesOfSlot[2 * slot] == kGone ? 0 : 1)] = k;
    }
}

void EndPointGrid::SetPosition(std::size_t slot, std::size_t pos)
{
    for (std::size_t j = 2 * slot; j < 2 * slot + 2; ++j)
        if (m_entriesOfSlot[j] != kGone)
            m_posOfEntry[m_entriesOfSlot[j]] = pos;
}

std::vector<std::pair<std::uint64_t, std::size_t>> EndPointGrid::Entries(std::vector<Point2D> const& starts,
                                                                         std::vector<Point2D> const& ends,
                                                                         double cellSize)
{
    std::vector<std::pair<std::uint64_t, std::size_t>> entries;
    entries.reserve(starts.size() * 2);
    for (std::size_t slot = 0; slot < starts.size(); ++slot) {
        Cell const s = CellOf(starts[slot], cellSize);
        Cell const e = CellOf(ends[slot], cellSize);
        if (s.valid)
            entries.emplace_back(GridCellKey(s.x, s.y), slot);
        if (e.valid && (!s.valid || e.x != s.x || e.y != s.y))
            entries.emplace_back(GridCellKey(e.x, e.y), slot);
    }
    return entries;
}

void EndPointGrid::Remove(std::size_t pos)
{
    std::size_t const slot = m_slotAtPos[pos];
    m_removed[slot] = 1;
    SetPosition(slot, kGone);
}

void EndPointGrid::Swap(std::size_t a, std::size_t b)
{
    std::swap(m_slotAtPos[a], m_slotAtPos[b]);
    for (std::size_t pos : {a, b})
        if (!m_removed[m_slotAtPos[pos]])
            SetPosition(m_slotAtPos[pos], pos);
}

void EndPointGrid::Near(Point2D const& p, std::vector<std::size_t>& out) const
{
    out.clear();
    Collect(p, false, out);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void EndPointGrid::AppendNear(Point2D const& p, std::vector<std::size_t>& out) const
{
    Collect(p, true, out);
}

void EndPointGrid::Collect(Point2D const& p, bool halves, std::vector<std::size_t>& out) const
{
    Cell const c = m_findsNothing ? Cell{} : CellOf(p, m_cellSize);
    if (!c.valid)
        return;
    // An end within reach of p lies less than half a cell from it along each axis, so with p
    // clear of its cell's middle it lies in p's column and the one on p's side of that middle.
    // Near the middle, and where the quotient's rounding may reach the margin, three columns.
    auto span = [&](double v, std::int64_t cell, std::int64_t& from, std::int64_t& to) {
        from = cell - 1;
        to = cell + 1;
        if (!halves)
            return;
        double const q = v / m_cellSize;
        if (!(std::fabs(q) < kHalvesLimit))
            return;
        double const f = q - std::floor(q);
        if (f > 0.5 + kHalvesMargin)
            from = cell;
        else if (f < 0.5 - kHalvesMargin)
            to = cell;
    };
    std::int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    span(p.X(), c.x, x0, x1);
    span(p.Y(), c.y, y0, y1);
    // The cells' slots lie anywhere in the table: ask for all of them before reading one.
    std::uint64_t keys[9];
    std::size_t count = 0;
    for (std::int64_t x = x0; x <= x1; ++x)
        for (std::int64_t y = y0; y <= y1; ++y) {
            keys[count] = GridCellKey(x, y);
            m_cells.Prefetch(keys[count++]);
        }
    for (std::size_t j = 0; j < count; ++j) {
        auto const [first, end] = m_cells.Range(keys[j]);
        for (std::size_t k = first; k < end; ++k)
            if (m_posOfEntry[k] != kGone)
                out.push_back(m_posOfEntry[k]);
    }
}

EndPointGrid::Cell EndPointGrid::CellOf(Point2D const& p, double cellSize)
{
    if (!std::isfinite(p.X()) || !std::isfinite(p.Y()))
        return Cell{};
    auto coord = [cellSize](double v) {
        // An infinite width puts every finite point into cell 0.
        double const f = std::floor(v / cellSize);
        return static_cast<std::int64_t>(std::clamp(std::isnan(f) ? 0.0 : f, -kCellLimit, kCellLimit));
    };
    return Cell{coord(p.X()), coord(p.Y()), true};
}

} // namespace Quorvant
