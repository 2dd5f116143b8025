/*
 * Offers end points that lie near the other element as crossings, once a search has left the list
 * empty.
 */
#include "geometrybase/LineArc2DBase.h"

#include "geometrybase/Point2DList.h"

namespace Quorvant {

void LineArc2DBase::AddEndPointFallback(ILineArc2D const& other, double tol, Point2DList& list) const
{
    if (!list.empty())
        return;
    for (Point2D const& p : {GetStartPoint(), GetEndPoint()})
        if (other.Distance(p) < tol)
            list.push_back(p);
    // The repeat check keeps an end shared by both elements single, since the first loop has
    // already listed it.
    for (Point2D const& p : {other.GetStartPoint(), other.GetEndPoint()})
        if (Distance(p) < tol && !list.IsExist(p, 1e-4))
            list.push_back(p);
}

} // namespace Quorvant
