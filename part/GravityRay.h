#pragma once
// A ray from the centre of a part's outer loop to an inner loop (its centre, or an end of an
// open path). The rays of a part, sorted by their direction, fix the rotation that a
// circular outer loop leaves open.
#include "geometrybase/Point2D.h"
#include "geometrybase/Vector2D.h"

#include <vector>

namespace Quorvant {

struct GravityRay {
    Point2D start;
    Point2D end;

    Vector2D Direction() const { return Vector2D(start, end); }
    double Length() const { return Direction().Length(); }
};

using GravityRayList = std::vector<GravityRay>;

} // namespace Quorvant
