/*
 * Prepares and extends the sorted list of points that drives the polygon tracer's sweep. Build
 * takes B's points first, because they set the box against which A's edges are then filtered.
 * Vertex numbers link each point to the tracer's records, so they must follow the same numbering
 * as PolyTracer::Init.
 */
#include "geometrybase/PolyPtList.h"

#include "geometrybase/Line2DList.h"
#include "geometrybase/Polygon2D.h"

#include <algorithm>

namespace Quorvant {

void PolyPtList::Build(Polygon2D const& a, Polygon2D const& b)
{
    // Reverse works in place, so the caller's polygon is copied first.
    Polygon2D rb(b);
    rb.Reverse();
    boost::shared_ptr<Line2DList> la = a.GetLineList(), lb = rb.GetLineList();
    int32_t na = static_cast<int32_t>(la->size()), nb = static_cast<int32_t>(lb->size());
    for (int32_t i = 0; i < nb; ++i) {
        Line2D const& e = *(*lb)[static_cast<size_t>(i)];
        Point2D const& s = e.GetStartPoint();
        Point2D const& t = e.GetEndPoint();
        points.push_back(PolyPoint(s.X(), s.Y(), na + i % nb));
        for (Point2D const& p : {s, t}) {
            maxX = std::max(maxX, p.X());
            minX = std::min(minX, p.X());
            maxY = std::max(maxY, p.Y());
            minY = std::min(minY, p.Y());
        }
    }
    for (int32_t i = 0; i < na; ++i) {
        Line2D const& e = *(*la)[static_cast<size_t>(i)];
        PolyPoint s(e.GetStartPoint().X(), e.GetStartPoint().Y(), i % na);
        PolyPoint t(e.GetEndPoint().X(), e.GetEndPoint().Y(), (i + 1) % na);
        // Both ends go in, so a vertex between two kept edges of A is added twice; the pass after
        // the sort drops such neighbours.
        if (Meets(s, t)) {
            points.push_back(s);
            points.push_back(t);
        }
    }
    // The order is banded (1e-4), not transitive: a merge sort, which never leaves the range.
    std::stable_sort(points.begin(), points.end(), PolyPoint::Before);
    // Only equal vertex numbers are merged. Two different vertices at one place both stay, as each
    // has its own edges in the tracer.
    std::vector<PolyPoint> kept;
    for (PolyPoint const& p : points)
        if (kept.empty() || !kept.back().SameIndex(p))
            kept.push_back(p);
    points.swap(kept);
}

void PolyPtList::Insert(PolyPoint const& p)
{
    points.insert(std::upper_bound(points.begin(), points.end(), p, PolyPoint::Before), p);
}

bool PolyPtList::Meets(PolyPoint const& p, PolyPoint const& q) const
{
    return std::min(p.x, q.x) <= maxX + 1e-4 && std::max(p.x, q.x) >= minX - 1e-4 && std::min(p.y, q.y) <= maxY + 1e-4 &&
           std::max(p.y, q.y) >= minY - 1e-4;
}

} // namespace Quorvant
