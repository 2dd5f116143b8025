#pragma once
// A free region of the sheet or of a hole, with the outlines of the part instances lying
// directly in it.
#include "partlayout/model/PartOuterPoly.h"

namespace Quorvant {

class RemnantRegion {
public:
    // The sheet's border polygon or the polygon of a hole; empty until the calculation sets it.
    boost::shared_ptr<Polygon2D> polygon;
    Rect2D rect;
    // (outline, its box, boundary tool width) of each instance lying directly in the region.
    PartOuterPolyList neighbours;
    // 1 when the outline is the sheet's border, 0 for a hole.
    int borderFlag = 0;
};

using RemnantRegionPtr = boost::shared_ptr<RemnantRegion>;

} // namespace Quorvant
