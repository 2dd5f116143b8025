#include "cutsequence/PlacedCopies.h"

#include "geometrybase/Rect2D.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

// Below this many copies the grid costs more than it saves.
constexpr size_t kLeastGridCopies = 4;
// Far above the rounding of a crossing near a box's side, far below any drawn size: a point
// farther than this outside a contour's box crosses the contour an even number of times.
constexpr double kCopyBoxMargin = 1e-6;

} // namespace

PlacedCopies::PlacedCopies(std::vector<boost::shared_ptr<Polygon2D>> copies)
    : m_copies(std::move(copies))
{
    if (m_copies.size() < kLeastGridCopies)
        return;
    std::vector<PointBoxGrid::Box> boxes;
    boxes.reserve(m_copies.size());
    m_copyOfBox.reserve(m_copies.size());
    for (size_t k = 0; k < m_copies.size(); ++k) {
        Polygon2D const* const copy = m_copies[k].get();
        if (!copy || copy->empty())
            continue;
        // A vertex that is no number leaves its edges out of the parity: the rest of the
        // contour does not run closed, and a point outside its box may cross it once.
        if (!std::all_of(copy->begin(), copy->end(),
                         [](Point2D const& v) { return std::isfinite(v.X()) && std::isfinite(v.Y()); })) {
            m_copyOfBox.clear();
            return;
        }
        Rect2D const box = copy->GetBoundaryRect();
        boxes.push_back({box.GetXMin() - kCopyBoxMargin, box.GetXMax() + kCopyBoxMargin,
                         box.GetYMin() - kCopyBoxMargin, box.GetYMax() + kCopyBoxMargin});
        m_copyOfBox.push_back(k);
    }
    m_grid = std::make_unique<PointBoxGrid>(std::move(boxes));
}

bool PlacedCopies::Inside(Point2D const& p) const
{
    if (!m_grid) {
        for (boost::shared_ptr<Polygon2D> const& copy : m_copies)
            if (copy && copy->GetPointPos(p) == PT_POLYGON_INSIDE)
                return true;
        return false;
    }
    bool inside = false;
    m_grid->ForEachHolding(p, [&](size_t k) {
        inside = m_copies[m_copyOfBox[k]]->GetPointPos(p) == PT_POLYGON_INSIDE;
        return !inside;
    });
    return inside;
}

} // namespace Quorvant
