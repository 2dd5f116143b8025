#include "geometrybase/EndPointGrid.h"

#include "geometrybase/LineArc2DList.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Quorvant {

namespace {

// Cell numbers stay far inside the range of int64 so that their neighbours exist.
constexpr double kCellLimit = 4.0e18;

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
      m_posOfSlot(starts.size()),
      m_slotAtPos(starts.size())
{
    std::iota(m_posOfSlot.begin(), m_posOfSlot.end(), std::size_t{0});
    std::iota(m_slotAtPos.begin(), m_slotAtPos.end(), std::size_t{0});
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
    m_removed[m_slotAtPos[pos]] = 1;
}

void EndPointGrid::Swap(std::size_t a, std::size_t b)
{
    std::swap(m_slotAtPos[a], m_slotAtPos[b]);
    m_posOfSlot[m_slotAtPos[a]] = a;
    m_posOfSlot[m_slotAtPos[b]] = b;
}

void EndPointGrid::Near(Point2D const& p, std::vector<std::size_t>& out) const
{
    out.clear();
    AppendNear(p, out);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void EndPointGrid::AppendNear(Point2D const& p, std::vector<std::size_t>& out) const
{
    Cell const c = m_findsNothing ? Cell{} : CellOf(p, m_cellSize);
    if (!c.valid)
        return;
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            m_cells.ForEach(GridCellKey(c.x + dx, c.y + dy), [&](std::size_t slot) {
                if (!m_removed[slot])
                    out.push_back(m_posOfSlot[slot]);
            });
        }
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
