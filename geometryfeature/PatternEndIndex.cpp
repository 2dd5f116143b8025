#include "geometryfeature/PatternEndIndex.h"

#include <cmath>

namespace Quorvant {

namespace {

// A tolerance of 0 or no number still finds coincident ends.
double Reach(double tol)
{
    double const reach = std::fabs(tol);
    return reach > 0 && !std::isnan(reach) ? reach : 1.0;
}

} // namespace

PatternEndIndex::PatternEndIndex(std::vector<Point2D> const& starts, std::vector<Point2D> const& ends, double tol)
    : m_grid(starts, ends, Reach(tol))
{
}

void PatternEndIndex::Remove(std::size_t slot)
{
    // The grid is never told of swaps, so its positions are the slots.
    m_grid.Remove(slot);
}

void PatternEndIndex::Near(Point2D const& p, std::vector<std::size_t>& out) const
{
    m_grid.AppendNear(p, out);
}

} // namespace Quorvant
