#pragma once

#include "geometrybase/PolyPoint.h"

#include <vector>

namespace Quorvant {

class Polygon2D;

// The event list of the polygon tracer: the pending points in sweep order and the box of B.
// The maxima start at 0, so the box reaches at least to 0; this only lets more edges of A
// take part.
class PolyPtList {
public:
    std::vector<PolyPoint> points;
    double maxX = 0, minX = 4294967295.0, maxY = 0, minY = 4294967295.0;

    // B's vertices (reversed, numbered after A's), and the ends of A's edges that come within
    // 1e-4 of B's box, sorted; duplicates of one vertex next to each other are removed.
    void Build(Polygon2D const& a, Polygon2D const& b);
    // Inserts a point at its place in sweep order (after the equal ones).
    void Insert(PolyPoint const& p);
    // Whether the box of the points p and q meets the list's bounds widened by 1e-4.
    bool Meets(PolyPoint const& p, PolyPoint const& q) const;
};

} // namespace Quorvant
