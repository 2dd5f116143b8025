#pragma once
// The outline of a part instance on the sheet as the remnant and interference calculations
// use it: the polygon, its bounding box and the tool width of the part's boundary loop.
#include "geometrybase/Polygon2D.h"
#include "geometrybase/Rect2D.h"

#include <boost/shared_ptr.hpp>

#include <tuple>
#include <vector>

namespace Quorvant {

using PartOuterPoly = std::tuple<boost::shared_ptr<Polygon2D>, Rect2D, double>;
using PartOuterPolyList = std::vector<PartOuterPoly>;

} // namespace Quorvant
