/*
 * Answers questions about a whole list of polygons by asking each polygon in turn and combining
 * the results. Entries are dereferenced without a test, so none may be null. IntersectWith alone
 * uses outside data, a map of rectangles by polygon id, to spare costly pair tests.
 */
#include "geometrybase/Poly2DList.h"

#include "geometrybase/ClosestOf.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

int Poly2DList::GetMaxAreaPoly() const
{
    double best = 0;
    int result = 0;
    for (size_t i = 0; i < size(); ++i) {
        double a = std::fabs((*this)[i]->GetArea());
        double value = a <= 1e-9 ? -a : a;
        // The margin keeps the earlier of two nearly equal areas: after 5, an area of 5.0000000005
        // does not take over.
        if (value > best + 1e-9) {
            best = value;
            result = static_cast<int>(i);
        }
    }
    return result;
}

void Poly2DList::RemoveNullPolygon()
{
    erase(std::remove_if(begin(), end(), [](boost::shared_ptr<Polygon2D> const& p) { return p->empty(); }), end());
}

bool Poly2DList::IntersectWith(boost::shared_ptr<Polygon2D> const& poly, std::map<std::int64_t, Rect2D> const& rects) const
{
    // Without a rectangle for poly itself no pair can be ruled out, and each goes to the full
    // test.
    auto mineIt = rects.find(poly->GetID());
    for (boost::shared_ptr<Polygon2D> const& q : *this) {
        if (!rects.empty() && mineIt != rects.end()) {
            auto it = rects.find(q->GetID());
            if (it != rects.end()) {
                Rect2D const& r1 = it->second;
                Rect2D const& r2 = mineIt->second;
                // The comparisons are strict, so rectangles that merely touch still get the full
                // test.
                bool apart = (r2.GetXMin() > r1.GetXMin() && r2.GetXMin() > r1.GetXMax()) ||
                             (r1.GetXMin() > r2.GetXMax() && r1.GetXMax() > r2.GetXMax()) ||
                             (r2.GetYMin() > r1.GetYMin() && r2.GetYMin() > r1.GetYMax()) ||
                             (r1.GetYMin() > r2.GetYMax() && r1.GetYMax() > r2.GetYMax());
                if (apart)
                    continue;
            }
        }
        if (q->IntersectWith(*poly))
            return true;
    }
    return false;
}

Point2D Poly2DList::GetClosestPt(Point2D const& p) const
{
    return ClosestOf(*this, p);
}

Rect2D Poly2DList::GetRectBox() const
{
    if (empty())
        return Rect2D();
    // Starting from the first polygon's rectangle keeps the origin out of the union.
    Rect2D box = front()->GetBoundaryRect();
    for (size_t i = 1; i < size(); ++i) {
        box.Unite((*this)[i]->GetBoundaryRect());
    }
    return box;
}

} // namespace Quorvant
