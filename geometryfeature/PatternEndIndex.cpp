#include "geometryfeature/PatternEndIndex.h"

#include <cmath>

namespace Quorvant {

namespace {

std::vector<Point2D> Ends(std::vector<IPatternPtr> const& patterns, bool starts)
{
    std::vector<Point2D> ends;
    ends.reserve(patterns.size());
    for (IPatternPtr const& p : patterns)
        ends.push_back(starts ? p->GetStartPoint() : p->GetEndPoint());
    return ends;
}

// A tolerance of 0 or no number still finds coincident ends.
double Reach(double tol)
{
    double const reach = std::fabs(tol);
    return reach > 0 && !std::isnan(reach) ? reach : 1.0;
}

} // namespace

PatternEndIndex::PatternEndIndex(std::vector<IPatternPtr> const& patterns, double tol)
    : m_grid(Ends(patterns, true), Ends(patterns, false), Reach(tol))
{
}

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
    m_grid.Near(p, m_near);
    out.insert(out.end(), m_near.begin(), m_near.end());
}

} // namespace Quorvant
