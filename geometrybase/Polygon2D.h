#pragma once

#include "geometrybase/Path2D.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace Quorvant {

class Line2DList;
class LineArc2DList;
class Line2D;

// Where a point lies against a polygon.
enum PtPolygonPos { PT_POLYGON_OUTSIDE = 0, PT_POLYGON_ON_BOUNDARY = 1, PT_POLYGON_INSIDE = 2 };

// The closed polygon: vertices in order (the first is not repeated at the end) and an id.
// Edge i runs from vertex i - 1 to vertex i, edge 0 from the last vertex to the first.
// Counter-clockwise polygons have positive area. A point within 1e-4 of an edge (squared
// distance <= 1e-8) is on the boundary.
class Polygon2D : public Path2D {
public:
    // No vertices, a new id.
    Polygon2D();
    // The vertices given, a new id.
    Polygon2D(std::initializer_list<Point2D> vertices);
    explicit Polygon2D(Point2DList const& vertices);
    // Copies keep the id; Clone draws a new one.
    Polygon2D(Polygon2D const&) = default;
    Polygon2D& operator=(Polygon2D const&) = default;

    std::int64_t GetID() const { return m_id; }
    boost::shared_ptr<Polygon2D> Clone() const;

    // The signed (shoelace) area; 0 below 3 vertices.
    double GetArea() const;
    // The perimeter, closing edge included.
    double GetLength() const;
    // 1 counter-clockwise, 0 clockwise, by the turn at the leftmost-lowest vertex (neighbours
    // that coincide with it are skipped). It agrees with the sign of the area on simple
    // polygons; fewer than 3 vertices give 1.
    int IsCCW() const;
    // The same test on vertices held elsewhere.
    static int IsCCW(std::span<Point2D const> vertices);
    void AdjustToCCW();
    // Every edge is tested for the boundary before its crossing counts; the crossing rule of
    // a ray towards +x includes an edge's lower end and excludes its upper end.
    PtPolygonPos GetPointPos(Point2D const& p) const;
    // 1 when every point of other lies inside this polygon or on its boundary.
    int IncludePolygon(Polygon2D const& other) const;
    // 1 when some pair of edges crosses or touches (edges of this polygon in the outer loop).
    int IntersectWith(Polygon2D const& other) const;
    // The same test over edge lists the caller already holds; the polygons are not read.
    bool IntersectWith(Polygon2D const& other, Line2DList const* a, Line2DList const* b) const;
    bool IntersectWith(Polygon2D const& other, std::span<Line2D const> a, std::span<Line2D const> b) const;
    // New lists of the n edges in edge order, on every call.
    boost::shared_ptr<Line2DList> GetLineList() const;
    // The same edges held by value (each made where it stays: a copied line recomputes its end
    // from its vector, so a vector of them is not to grow by copying).
    std::vector<Line2D> GetEdges() const;
    boost::shared_ptr<LineArc2DList> GetLineArc2Ds() const;
    // The nearest boundary point (the first of equally near edges); (0, 0) without vertices.
    Point2D GetClosestPt(Point2D const& p) const;
    // The area centroid; the vertex mean for a polygon of zero area, (0, 0) without vertices.
    Point2D GetGravityPt() const;
    // The smallest t > 1e-9 at which p + t (dx, dy) meets the boundary; -1 when none. t is in
    // lengths of (dx, dy).
    double GetRayMinLen(Point2D const& p, double dx, double dy) const;
    // Whether the edge of other leaving its vertex otherIndex can slide along this polygon's
    // vertex index (no-fit polygon construction).
    int IsTouch(int index, Polygon2D const* other, int otherIndex) const;
    // For every pair (edge of other, edge of this) that lies on one line and overlaps: the
    // index of other's edge, in other's edge order.
    std::vector<int> GetCommonEdges(boost::shared_ptr<Polygon2D> const& other) const;
    // The overlapping stretches of those pairs, as new lines.
    boost::shared_ptr<Line2DList> GetCommonLines(boost::shared_ptr<Polygon2D> const& other) const;

    // Fewer vertices first; with equal counts the first vertex that differs by |dx| + |dy|
    // > 1e-4 decides, x before y.
    int operator<(Polygon2D const& other) const;
    // The same vertices (1e-4 per axis) in the same cyclic order from any start; the reverse
    // polygon is not equal, and neither is a polygon of fewer than 3 vertices.
    int operator==(Polygon2D const& other) const;
    // 1 when no two vertices visited one after the other lie on opposite sides of the edge
    // that leaves vertex index; 0 for a bad index.
    int IsChimb(int index) const;
    // 1 when two non-adjacent edges cross or touch; a flag, not a count.
    int GetSelfCrossNum() const;
    // Four vertices, equal opposite sides (1e-4), edges 0 and 1 orthogonal.
    bool IsRect() const;
    // The angle on the left of the path at vertex index: the interior angle of a
    // counter-clockwise polygon.
    double GetIncludedAngle_inner(int index) const;

private:
    Point2D const& V(int i) const { return (*this)[static_cast<size_t>(i)]; }
    int Count() const { return static_cast<int>(size()); }

    std::int64_t m_id;
};

} // namespace Quorvant
