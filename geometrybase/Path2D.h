#pragma once

#include "geometrybase/Point2DList.h"
#include "geometrybase/Rect2D.h"

namespace Quorvant {

class Matrix2D;

// A point list read as a polyline, the vertex store of every polygon. Segment i runs from
// point i to point i + 1; the last segment wraps to point 0. A closed path repeats its first
// point at the end only when the caller put it there.
class Path2D : public Point2DList {
public:
    using Point2DList::Point2DList;
    Path2D() = default;
    Path2D(Path2D const&) = default;
    Path2D& operator=(Path2D const&) = default;
    Path2D(Path2D&&) = default;
    Path2D& operator=(Path2D&&) = default;
    virtual ~Path2D() = default;

    // The direction of segment i in [0, 2pi).
    double GetAngleToNext(int i) const;
    // The direction of the segment arriving at point i (from the last point when i = 0).
    double GetAngleToPre(int i) const;
    // (dy, -dx) of segment i: to the right of travel, outwards for a counter-clockwise path;
    // not normalised.
    void GetNormalLine(int i, double& nx, double& ny) const;

    void Rotate(Point2D const& c, double angle) { Rotate(c, std::cos(angle), std::sin(angle)); }
    // A cosine or sine of magnitude below 1e-9 is taken as exactly 0, so quarter turns are
    // exact; then every point turns about c.
    virtual void Rotate(Point2D const& c, double cosA, double sinA);
    void Reverse();
    // (0, 0, 0, 0) for an empty path.
    Rect2D GetBoundaryRect() const;
    // 1 when there are at least 3 points, the bounding area exceeds 1e-4 and the ends lie
    // less than 1e-4 apart.
    int IsClosedPath() const;
    // Removes the repeated end point of a closed path and returns 1; else 0.
    int AmendClosePath();
    // The largest distance between two points (all pairs); 0 for fewer than two.
    double GetPathDiameter() const;
    void Transfer(Point2D const& d);
    void Transfer(Vector2D const& v);
    void Transfer(Matrix2D const& m);
};

} // namespace Quorvant
