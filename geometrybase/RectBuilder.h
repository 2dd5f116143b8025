#pragma once

#include "geometrybase/Rect2D.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class Point2DList;

// Builds the bounding rectangle of a point list for sheet-sized geometry: the bounds start
// at XMin = YMin = 60000 and XMax = YMax = -60000 and the minimum and maximum are tested
// independently, so an empty list gives (60000, -60000, 60000, -60000) and coordinates beyond
// +-60000 are not bounded correctly.
class RectBuilder {
public:
    // A null list counts as empty.
    Rect2D BuildRectFromPt(boost::shared_ptr<Point2DList> pts) const;
};

} // namespace Quorvant
