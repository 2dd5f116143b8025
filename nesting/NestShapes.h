#pragma once
// The engine's integer geometry (inside the nesting library only): polygons as Clipper paths
// on a fixed grid, outer rings positive and holes negative, and the operations the placement
// needs - offsets, unions, differences and the no-fit polygon as a Minkowski sum.
#include <polyclipping/clipper.hpp>

#include <cstdint>
#include <functional>

namespace Quorvant::NestInternal {

using Path = ClipperLib::Path;
using Paths = ClipperLib::Paths;
using IntPoint = ClipperLib::IntPoint;
using cInt = ClipperLib::cInt;

struct IBox {
    cInt x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < x0 || y1 < y0; }
};

IBox BoxOf(const Paths& paths);
Paths Translated(const Paths& paths, cInt dx, cInt dy);
// Outward (delta > 0) or inward offset; mitred corners, squared beyond twice the distance, so
// the result holds every point within delta of the input.
Paths Offset(const Paths& paths, double delta);
Paths UnionOf(const Paths& paths);
Paths Difference(const Paths& subject, const Paths& clip);
Paths Intersection(const Paths& subject, const Paths& clip);
double AreaOf(const Paths& paths);
Path RectPath(cInt x0, cInt y0, cInt x1, cInt y1);
// The positions of the moving shape's origin at which it overlaps the fixed shape: the
// Minkowski sum fixed (+) (-moving), holes included (a hole of either gives the positions
// where one sits inside the other's hole).
// Rings of next to no width (needles, slivers, zero-area rings) are not part of it.
Paths NoFitPolygon(const Paths& fixed, const Paths& moving);
// The same, `atLimit` asked between the steps of the sum: false, `out` empty, when it says
// the limit is reached before the sum is done.
bool NoFitPolygon(const Paths& fixed, const Paths& moving, const std::function<bool()>& atLimit, Paths& out);
// The paths without their rings of next to no width, outer rings and holes told apart by
// their signed areas.
Paths WithoutSlivers(const Paths& paths);
// The Minkowski sum of two convex counter-clockwise rings (counter-clockwise).
Path ConvexSum(const Path& a, const Path& b);
// Whether the outer ring is convex (no reflex vertex).
bool IsConvex(const Path& ring);

} // namespace Quorvant::NestInternal
