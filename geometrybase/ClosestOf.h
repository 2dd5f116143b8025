#pragma once

#include "geometrybase/Point2D.h"

namespace Quorvant {

// The nearest to p of the points that each item's GetClosestPt(p) gives: a later item wins
// only when strictly nearer, so of equally near ones the first is kept; (0, 0) for no items.
template <typename Range>
Point2D ClosestOf(Range const& items, Point2D const& p)
{
    Point2D best;
    double bestDist = 0;
    bool found = false;
    for (auto const& item : items) {
        Point2D q = item->GetClosestPt(p);
        double d = q.DistanceTo(p);
        if (!found || d < bestDist) {
            best = q;
            bestDist = d;
            found = true;
        }
    }
    return best;
}

} // namespace Quorvant
