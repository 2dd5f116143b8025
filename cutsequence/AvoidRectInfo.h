#pragma once
// The avoid rectangle of one rapid-move search: the box of the loops the search has met,
// grown by the avoid distance, and where a point lies against it.
#include "geometrybase/Rect2D.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class AvoidRectInfo {
public:
    AvoidRectInfo() = default;
    explicit AvoidRectInfo(Rect2D const& rect) : m_rect(rect) {}

    Rect2D const& GetAvoidRect() const { return m_rect; }

    // 1 below-left, 2 below, 3 below-right, 4 right, 5 above-right, 6 above, 7 above-left,
    // 8 left, 9 inside. The left and bottom sides belong to the inside, the right and top
    // sides do not.
    int GetPtRegion(Point2D const& p) const
    {
        int column = p.X() < m_rect.GetXMin() ? 0 : (p.X() < m_rect.GetXMax() ? 1 : 2);
        int row = p.Y() < m_rect.GetYMin() ? 0 : (p.Y() < m_rect.GetYMax() ? 1 : 2);
        static constexpr int regions[3][3] = {
            {1, 8, 7}, // left column: below, level, above
            {2, 9, 6},
            {3, 4, 5},
        };
        return regions[column][row];
    }

private:
    Rect2D m_rect;
};

using AvoidRectInfoPtr = boost::shared_ptr<AvoidRectInfo>;

} // namespace Quorvant
