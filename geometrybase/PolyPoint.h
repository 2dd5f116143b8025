#pragma once

#include <cmath>
#include <cstdint>

namespace Quorvant {

// The relation of one tracer edge to another at the sweep position, and the result scale of
// the point order.
enum PolyPtRelation { POLY_REL_NONE = -1, POLY_REL_BELOW = 0, POLY_REL_ABOVE = 1, POLY_REL_SAME = 2 };

// A vertex or cut point of the polygon tracer (PolyTracer).
struct PolyPoint {
    double x = 0;
    double y = 0;
    int32_t common = 0; // 1 once the point is known to be shared by both polygons
    int32_t index = 0;  // in the tracer's vertex list: A's vertices first, then B's

    PolyPoint() = default;
    PolyPoint(double px, double py, int32_t idx) : x(px), y(py), index(idx) {}

    // The sweep order with tolerance 1e-4: 0 when this point comes first (x, then y), 1 when
    // it comes later, 2 for the same point, -1 only for values that are not numbers.
    int Compare(PolyPoint const& b) const
    {
        if (b.x - 1e-4 > x)
            return 0;
        if (x > b.x + 1e-4)
            return 1;
        if (b.y - 1e-4 > y)
            return 0;
        if (std::fabs(y - b.y) <= 1e-4)
            return 2;
        if (y > b.y + 1e-4)
            return 1;
        return -1;
    }
    int SameIndex(PolyPoint const& b) const { return index == b.index ? 1 : 0; }
    // The comparison of the tracer's sorts.
    static bool Before(PolyPoint const& a, PolyPoint const& b) { return a.Compare(b) == 0; }
};

// One edge or edge piece of the tracer; all copies of one edge carry the same id.
struct PolyEdge {
    int32_t id = 0;
    PolyPoint left;  // the lesser end in sweep order
    PolyPoint right; // the greater end
    int32_t tag = 0; // 1 for an edge of A, 0 for an edge of B; pieces inherit it
    PolyPoint start; // where the edge begins in its polygon's direction
    PolyPoint end;
    int32_t tagCopy = 0;
    int32_t overlap = 0; // lies on an edge of the other polygon: never traced
    int32_t visited = 0;
    int32_t next = -1;  // the edge that follows in its own polygon
    int32_t cross = -1; // the edge of the other polygon to follow at a common end point

    int SameID(PolyEdge const& other) const { return id == other.id ? 1 : 0; }
    // (right.y - left.y) / (right.x - left.x), or 4294967295.0 for a vertical edge.
    double Slope() const
    {
        return std::fabs(right.x - left.x) > 1e-4 ? (right.y - left.y) / (right.x - left.x) : 4294967295.0;
    }
    bool Vertical() const { return std::fabs(Slope() - 4294967295.0) <= 1e-4; }
};

} // namespace Quorvant
