#pragma once

#include "geometrybase/Polygon2D.h"
#include "geometrybase/Rect2D.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace Quorvant {

// The list in which polygons travel; entries are never null, copies share the polygons.
class Poly2DList : public std::vector<boost::shared_ptr<Polygon2D>> {
public:
    using std::vector<boost::shared_ptr<Polygon2D>>::vector;

    // The index of the largest absolute area; polygons of area 1e-9 or less are never
    // chosen, of nearly equal areas (1e-9) the first wins; 0 when none qualifies.
    int GetMaxAreaPoly() const;
    // Removes the polygons without vertices, keeping the order of the others.
    void RemoveNullPolygon();
    // 1 when poly intersects some polygon of the list. A pair whose ids both have a rectangle
    // in rects is skipped when the rectangles lie strictly apart; others are tested in full.
    bool IntersectWith(boost::shared_ptr<Polygon2D> const& poly, std::map<std::int64_t, Rect2D> const& rects) const;
    // The nearest boundary point over all polygons; (0, 0) for an empty list.
    Point2D GetClosestPt(Point2D const& p) const;
    // The union of the bounding rectangles; (0, 0, 0, 0) for an empty list.
    Rect2D GetRectBox() const;
};

} // namespace Quorvant
