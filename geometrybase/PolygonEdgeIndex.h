#pragma once
// A polygon's edges indexed for many queries against the same polygon: where a point lies
// (the answer of Polygon2D::GetPointPos, found from the edges at the point's height) and the
// edges that may come within a distance of a box (a grid of the edge boxes, widened by that
// distance). Holds a reference to the polygon, which must not change while it is used.
#include "geometrybase/Polygon2D.h"
#include "geometrybase/RectGrid.h"

#include <cstdint>
#include <vector>

namespace Quorvant {

class PolygonEdgeIndex {
public:
    // reach: how far beyond its box an edge is still named by EdgesNear.
    PolygonEdgeIndex(Polygon2D const& polygon, double reach);

    // Equal to polygon.GetPointPos(p).
    PtPolygonPos PointPos(Point2D const& p) const;
    // The numbers of the edges (edge i runs from vertex i - 1 to vertex i) whose box widened
    // by reach meets r, ascending; out is overwritten.
    void EdgesNear(Rect2D const& r, std::vector<size_t>& out) const;

private:
    static std::vector<Rect2D> WidenedBoxes(Polygon2D const& polygon, double reach);
    void Band(double y, int64_t& band) const;

    Polygon2D const& m_polygon;
    RectGrid m_grid;
    // The edges whose height range meets band b are m_bandEdges[m_bandStarts[b] ..
    // m_bandStarts[b + 1]); an edge over more than a few bands, or not finite, is in
    // m_everyBand instead.
    double m_minY = 0, m_bandHeight = 1;
    int64_t m_bands = 0;
    std::vector<uint32_t> m_bandStarts;
    std::vector<uint32_t> m_bandEdges;
    std::vector<uint32_t> m_everyBand;
};

} // namespace Quorvant
