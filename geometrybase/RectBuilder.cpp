/*
 * Finds the bounds in one pass over the points.
 */
#include "geometrybase/RectBuilder.h"

#include "geometrybase/Point2DList.h"

namespace Quorvant {

Rect2D RectBuilder::BuildRectFromPt(boost::shared_ptr<Point2DList> pts) const
{
    double xMin = 60000, yMin = 60000, xMax = -60000, yMax = -60000;
    if (pts) {
        for (Point2D const& p : *pts) {
            // Not an else-if chain, since one point may set both ends: (5, 7) alone gives (5, 5,
            // 7, 7). A NaN coordinate fails both tests and changes nothing.
            if (p.X() < xMin) xMin = p.X();
            if (p.X() > xMax) xMax = p.X();
            if (p.Y() < yMin) yMin = p.Y();
            if (p.Y() > yMax) yMax = p.Y();
        }
    }
    return Rect2D(xMin, xMax, yMin, yMax);
}

} // namespace Quorvant
