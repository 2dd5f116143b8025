#pragma once
// The lower bound of the pruned nearest searches of the layout: no curve inside a box lies
// nearer to a point than the box itself. For a point outside the box this is the distance to
// its edges (the smaller of the distances to the edges and to the corners, the corners lying
// on the edges), worked out without building the edges; 0 when the box holds the point
// (Rect2D::ContainPt, 1e-4).
#include "geometrybase/Rect2D.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

inline double BoxDistanceBound(const Rect2D& box, const Point2D& pt)
{
    if (box.ContainPt(pt))
        return 0.0;
    double const dx = std::max({box.GetXMin() - pt.X(), 0.0, pt.X() - box.GetXMax()});
    double const dy = std::max({box.GetYMin() - pt.Y(), 0.0, pt.Y() - box.GetYMax()});
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace Quorvant
