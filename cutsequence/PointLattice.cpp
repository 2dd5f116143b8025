/*
 * Sorts points into square cells once, then answers a nearness query by measuring only the points
 * in the nine cells about it.
 */
#include "cutsequence/PointLattice.h"

#include <cmath>

namespace Quorvant {

PointLattice::PointLattice(std::vector<Point2D> const& points)
{
    for (Point2D const& p : points)
        m_cells[Key(Cell(p.X()), Cell(p.Y()))].push_back(p);
}

std::int64_t PointLattice::Cell(double v)
{
    // Floor, not a plain cast, keeps the cells equally wide across zero: -0.00005 falls in cell
    // -1, 0.00005 in cell 0.
    return static_cast<std::int64_t>(std::floor(v / Tolerance));
}

std::uint64_t PointLattice::Key(std::int64_t cx, std::int64_t cy)
{
    return (static_cast<std::uint64_t>(cx) * 0x9E3779B97F4A7C15ull) ^ static_cast<std::uint64_t>(cy);
}

bool PointLattice::Has(Point2D const& p) const
{
    if (!std::isfinite(p.X()) || !std::isfinite(p.Y()))
        return false;
    std::int64_t const cx = Cell(p.X()), cy = Cell(p.Y());
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            auto const it = m_cells.find(Key(cx + dx, cy + dy));
            if (it == m_cells.end())
                continue;
            // Two cells may share a key, so the distance decides and the key only picks
            // candidates.
            for (Point2D const& q : it->second)
                if (std::abs(q.X() - p.X()) + std::abs(q.Y() - p.Y()) < Tolerance)
                    return true;
        }
    return false;
}

} // namespace Quorvant
