#include "geometryfeature/PatternEndIndex.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

// Cell coordinates are kept far inside the range of int64 so that their neighbours exist.
constexpr double kCellLimit = 4.0e18;

void Erase(std::vector<std::size_t>& cell, std::size_t slot)
{
    auto it = std::find(cell.begin(), cell.end(), slot);
    if (it == cell.end())
        return;
    *it = cell.back();
    cell.pop_back();
}

} // namespace

PatternEndIndex::PatternEndIndex(std::vector<IPatternPtr> const& patterns, double tol)
{
    double const reach = std::fabs(tol);
    m_cellSize = reach > 0 && !std::isnan(reach) ? reach : 1.0;
    m_startCell.resize(patterns.size());
    m_endCell.resize(patterns.size());
    m_cells.reserve(patterns.size() * 2);
    for (std::size_t slot = 0; slot < patterns.size(); ++slot) {
        m_startCell[slot] = CellOf(patterns[slot]->GetStartPoint());
        m_endCell[slot] = CellOf(patterns[slot]->GetEndPoint());
        Cell const& s = m_startCell[slot];
        Cell const& e = m_endCell[slot];
        if (s.valid)
            m_cells[Key(s.x, s.y)].push_back(slot);
        if (e.valid && (!s.valid || e.x != s.x || e.y != s.y))
            m_cells[Key(e.x, e.y)].push_back(slot);
    }
}

void PatternEndIndex::Remove(std::size_t slot)
{
    for (Cell const* c : {&m_startCell[slot], &m_endCell[slot]}) {
        if (!c->valid)
            continue;
        auto it = m_cells.find(Key(c->x, c->y));
        if (it != m_cells.end())
            Erase(it->second, slot);
    }
}

void PatternEndIndex::Near(Point2D const& p, std::vector<std::size_t>& out) const
{
    Cell const c = CellOf(p);
    if (!c.valid)
        return;
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            auto it = m_cells.find(Key(c.x + dx, c.y + dy));
            if (it != m_cells.end())
                out.insert(out.end(), it->second.begin(), it->second.end());
        }
    }
}

PatternEndIndex::Cell PatternEndIndex::CellOf(Point2D const& p) const
{
    if (!std::isfinite(p.X()) || !std::isfinite(p.Y()))
        return Cell{};
    auto coord = [this](double v) {
        double const f = std::floor(v / m_cellSize);
        return static_cast<std::int64_t>(std::clamp(std::isnan(f) ? 0.0 : f, -kCellLimit, kCellLimit));
    };
    return Cell{coord(p.X()), coord(p.Y()), true};
}

std::uint64_t PatternEndIndex::Key(std::int64_t x, std::int64_t y)
{
    // Mixes both coordinates into one 64-bit key; equal keys of different cells only put
    // more candidates before the exact test.
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(y) + 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    return h;
}

} // namespace Quorvant
