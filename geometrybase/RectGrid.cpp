/*
 * Files boxes under the grid cells they cover, so that a query tests only the boxes in its own
 * cells. The constructor picks a cell size, then one pass over the boxes yields the cell entries
 * and the list of boxes that do not fit the grid. A query turns its rectangle into cells with the
 * same size and rounding, tests the candidates exactly, adds the matches from that list and
 * returns sorted numbers without repeats.
 */
#include "geometrybase/RectGrid.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

// A box or a query over more cells than this goes by the list, or reads every box.
constexpr double kMaxCells = 64;
// Cell numbers stay far inside the range of int64.
constexpr double kCellLimit = 4.0e18;

bool Finite(Rect2D const& r)
{
    return std::isfinite(r.GetXMin()) && std::isfinite(r.GetXMax()) && std::isfinite(r.GetYMin()) &&
           std::isfinite(r.GetYMax());
}

// Narrower than the negation of Finite: an infinite bound still compares correctly in Meet, a NaN
// does not.
bool HasNaN(Rect2D const& r)
{
    return std::isnan(r.GetXMin()) || std::isnan(r.GetXMax()) || std::isnan(r.GetYMin()) || std::isnan(r.GetYMax());
}

} // namespace

// Members are initialised in the order the class declares them, and Entries needs both m_cellSize
// and an already constructed m_everywhere to push into.
RectGrid::RectGrid(std::vector<Rect2D> const& boxes)
    : m_boxes(boxes), m_cellSize(CellSizeFor(boxes)), m_cells(Entries(boxes, m_cellSize, m_everywhere))
{
}

double RectGrid::CellSizeFor(std::vector<Rect2D> const& boxes)
{
    std::vector<double> sizes;
    sizes.reserve(boxes.size());
    for (Rect2D const& b : boxes)
        if (Finite(b))
            sizes.push_back(std::max(b.GetWidth(), b.GetHeight()));
    if (sizes.empty())
        return 1;
    // Only the middle element has to be in place, so no full sort is needed. For an even count it
    // is the upper middle: 1, 2, 3, 10 gives 3. One huge box hardly shifts it.
    std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2), sizes.end());
    double const median = sizes[sizes.size() / 2];
    return median > 0 && std::isfinite(median) ? median : 1;
}

std::vector<std::pair<std::uint64_t, std::size_t>> RectGrid::Entries(std::vector<Rect2D> const& boxes, double cellSize,
                                                                     std::vector<std::size_t>& everywhere)
{
    std::vector<std::pair<std::uint64_t, std::size_t>> entries;
    // A box no larger than a cell touches at most two columns and two rows, hence four entries.
    entries.reserve(boxes.size() * 4);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        Span const s = SpanOf(boxes[i], cellSize);
        if (!s.valid) {
            everywhere.push_back(i);
            continue;
        }
        for (std::int64_t x = s.x0; x <= s.x1; ++x)
            for (std::int64_t y = s.y0; y <= s.y1; ++y)
                entries.emplace_back(GridCellKey(x, y), i);
    }
    return entries;
}

void RectGrid::Meeting(Rect2D const& r, std::vector<std::size_t>& out) const
{
    out.clear();
    Span const s = SpanOf(r, m_cellSize);
    if (!s.valid) {
        // Visits each box once in rising order, so the result needs no sorting.
        for (std::size_t i = 0; i < m_boxes.size(); ++i)
            if (Meet(r, m_boxes[i]))
                out.push_back(i);
        return;
    }
    for (std::int64_t x = s.x0; x <= s.x1; ++x) {
        for (std::int64_t y = s.y0; y <= s.y1; ++y) {
            m_cells.ForEach(GridCellKey(x, y), [&](std::size_t i) {
                // Sharing a cell does not mean touching, so the exact test is still needed.
                if (Meet(r, m_boxes[i]))
                    out.push_back(i);
            });
        }
    }
    for (std::size_t i : m_everywhere)
        if (Meet(r, m_boxes[i]))
            out.push_back(i);
    // A box is found once for every cell it shares with the query, and unique removes only
    // neighbouring repeats, so the sort must come first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

bool RectGrid::Meet(Rect2D const& a, Rect2D const& b)
{
    if (HasNaN(a) || HasNaN(b))
        return true;
    return a.GetXMin() <= b.GetXMax() && b.GetXMin() <= a.GetXMax() && a.GetYMin() <= b.GetYMax() &&
           b.GetYMin() <= a.GetYMax();
}

// The inclusive range of cells under r: with cell size 10, X from 5 to 25 and Y from 0 to 10 give
// columns 0 to 2 and rows 0 to 1, six cells.
RectGrid::Span RectGrid::SpanOf(Rect2D const& r, double cellSize)
{
    if (!Finite(r))
        return Span{};
    double const x0 = std::floor(r.GetXMin() / cellSize), x1 = std::floor(r.GetXMax() / cellSize);
    double const y0 = std::floor(r.GetYMin() / cellSize), y1 = std::floor(r.GetYMax() / cellSize);
    // Also refuses reversed bounds and cell numbers beyond the range of int64.
    if (!(x1 >= x0 && y1 >= y0) || (x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells)
        return Span{};
    // Must precede the casts, which are undefined for values outside int64. It also catches
    // quotients that overflowed to infinity.
    if (!(std::fabs(x0) < kCellLimit && std::fabs(x1) < kCellLimit && std::fabs(y0) < kCellLimit &&
          std::fabs(y1) < kCellLimit))
        return Span{};
    return Span{static_cast<std::int64_t>(x0), static_cast<std::int64_t>(x1), static_cast<std::int64_t>(y0),
                static_cast<std::int64_t>(y1), true};
}

} // namespace Quorvant
