#include "cutsequence/AvoidDetourSearch.h"

#include "geometrybase/GeomLoop.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Polygon2D.h"
#include "geometrybase/PolygonBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <vector>

namespace Quorvant {

namespace {

// One obstacle: the exact loop for the crossing tests, its outline as a polygon for the
// corners and the inside tests, and its box.
struct DetourObstacle {
    boost::shared_ptr<GeomLoop> loop;
    boost::shared_ptr<Polygon2D> outline;
    Rect2D box;
};

bool BoxesMeet(Rect2D const& a, Rect2D const& b)
{
    return a.GetXMin() <= b.GetXMax() && b.GetXMin() <= a.GetXMax() && a.GetYMin() <= b.GetYMax() &&
           b.GetYMin() <= a.GetYMax();
}

Rect2D SegmentBox(Point2D const& a, Point2D const& b)
{
    Rect2D r(std::min(a.X(), b.X()), std::max(a.X(), b.X()), std::min(a.Y(), b.Y()), std::max(a.Y(), b.Y()));
    r.Expand(1e-3);
    return r;
}

class DetourGraph {
public:
    DetourGraph(std::vector<DetourObstacle> obstacles, Rect2D const& region, double clearance, double tolerance,
                Point2D const& start, Point2D const& end)
        : m_obstacles(std::move(obstacles)), m_region(region), m_clearance(clearance), m_tolerance(tolerance),
          m_start(start), m_end(end)
    {
    }

    // The quick test on the outlines: a crossing of an edge strictly between a and b. Near an
    // end of the move itself, which may lie on a loop's contour and so up to the outlines'
    // tolerance on the wrong side of its chords, only a crossing further than that counts
    // (the exact test judges the leg).
    bool Crosses(Point2D const& a, Point2D const& b) const
    {
        Rect2D const box = SegmentBox(a, b);
        double const dx = b.X() - a.X(), dy = b.Y() - a.Y();
        double const length = std::hypot(dx, dy);
        auto marginAt = [&](Point2D const& p) {
            bool const moveEnd = p.DistanceTo(m_start) < 1e-12 || p.DistanceTo(m_end) < 1e-12;
            return moveEnd && length > 0 ? std::max(1e-9, 2 * m_tolerance / length) : 1e-9;
        };
        double const fromA = marginAt(a), fromB = marginAt(b);
        for (DetourObstacle const& o : m_obstacles) {
            if (!BoxesMeet(box, o.box))
                continue;
            Polygon2D const& poly = *o.outline;
            size_t const n = poly.size();
            for (size_t i = 0; i < n; ++i) {
                Point2D const& p = poly[i];
                Point2D const& q = poly[(i + 1) % n];
                if (std::max(p.X(), q.X()) < box.GetXMin() || std::min(p.X(), q.X()) > box.GetXMax() ||
                    std::max(p.Y(), q.Y()) < box.GetYMin() || std::min(p.Y(), q.Y()) > box.GetYMax())
                    continue;
                double const ex = q.X() - p.X(), ey = q.Y() - p.Y();
                double const den = dx * ey - dy * ex;
                if (std::fabs(den) < 1e-15)
                    continue; // parallel: the neighbouring edges decide
                double const wx = p.X() - a.X(), wy = p.Y() - a.Y();
                double const t = (wx * ey - wy * ex) / den; // along a-b
                double const u = (wx * dy - wy * dx) / den; // along p-q
                if (t > fromA && t < 1 - fromB && u >= 0 && u <= 1)
                    return true;
            }
        }
        return false;
    }

    bool Blocked(Point2D const& a, Point2D const& b) const
    {
        Rect2D const box = SegmentBox(a, b);
        boost::shared_ptr<Line2D> line;
        for (DetourObstacle const& o : m_obstacles) {
            if (!BoxesMeet(box, o.box))
                continue;
            if (!line)
                line.reset(new Line2D(a, b));
            if (o.loop->IntersectWithLine(line, 1, 1))
                return true;
        }
        return false;
    }

    bool Free(Point2D const& p) const
    {
        if (!m_region.ContainPt(p))
            return false;
        for (DetourObstacle const& o : m_obstacles)
            if (o.box.ContainPt(p) && o.outline->GetPointPos(p) != PT_POLYGON_OUTSIDE)
                return false;
        return true;
    }

    // The bends around the convex corners of every outline, the clearance away.
    std::vector<Point2D> Corners() const
    {
        std::vector<Point2D> out;
        double const c = m_clearance * 1.05;
        for (DetourObstacle const& o : m_obstacles) {
            Polygon2D const& poly = *o.outline;
            int const n = static_cast<int>(poly.size());
            if (n < 3)
                continue;
            double const turn = poly.IsCCW() ? 1.0 : -1.0;
            for (int i = 0; i < n; ++i) {
                Point2D const& p = poly[static_cast<size_t>((i + n - 1) % n)];
                Point2D const& v = poly[static_cast<size_t>(i)];
                Point2D const& q = poly[static_cast<size_t>((i + 1) % n)];
                double const ax = v.X() - p.X(), ay = v.Y() - p.Y();
                double const bx = q.X() - v.X(), by = q.Y() - v.Y();
                double const la = std::hypot(ax, ay), lb = std::hypot(bx, by);
                if (la < 1e-9 || lb < 1e-9 || turn * (ax * by - ay * bx) <= 1e-12 * la * lb)
                    continue; // a reflex or straight corner: no path bends there
                // Outward normals of the two sides.
                double const n1x = turn * ay / la, n1y = -turn * ax / la;
                double const n2x = turn * by / lb, n2y = -turn * bx / lb;
                double const dot = n1x * n2x + n1y * n2y;
                double const sx = n1x + n2x, sy = n1y + n2y;
                double const sl = std::hypot(sx, sy);
                if (dot > 0.0) {
                    // The mitre point keeps both sides the clearance away.
                    out.emplace_back(v.X() + sx * c / (1 + dot), v.Y() + sy * c / (1 + dot));
                } else {
                    out.emplace_back(v.X() + n1x * c, v.Y() + n1y * c);
                    if (sl > 1e-9)
                        out.emplace_back(v.X() + sx / sl * c, v.Y() + sy / sl * c);
                    out.emplace_back(v.X() + n2x * c, v.Y() + n2y * c);
                }
            }
        }
        return out;
    }

private:
    std::vector<DetourObstacle> m_obstacles;
    Rect2D m_region;
    double m_clearance;
    double m_tolerance;
    Point2D m_start, m_end;
};

} // namespace

AvoidDetourSearch::AvoidDetourSearch(boost::shared_ptr<GeomLoopList> loops, Rect2D const& region, double clearance,
                                     std::chrono::microseconds budget)
    : m_loops(std::move(loops)), m_region(region), m_clearance(ClearanceOf(clearance)), m_budget(budget)
{
}

double AvoidDetourSearch::OutlineTolerance() const
{
    return std::clamp(m_clearance / 4, 0.005, 1.0);
}

double AvoidDetourSearch::ClearanceOf(double avoidDistance)
{
    return avoidDistance > 0.01 ? avoidDistance : 0.5;
}

boost::shared_ptr<Point2DList> AvoidDetourSearch::Find(Point2D const& start, Point2D const& end) const
{
    boost::shared_ptr<Point2DList> result = Find(start, end, true);
    if (result->size() >= 2)
        return result;
    // The loops on whose contour an end lies left out as well, as when the end is inside: the
    // path holds when no leg runs over the inside of one of them, but for where it leaves or
    // enters such a contour (within the outlines' tolerance of the move's ends: a start in a
    // notch may leave it along the corner).
    result = Find(start, end, false);
    if (!m_loops)
        return result;
    double const nearEnd = OutlineTolerance();
    constexpr int samples = 64;
    for (size_t i = 0; i + 1 < result->size(); ++i)
        for (boost::shared_ptr<GeomLoop> const& loop : *m_loops) {
            if (!loop || !loop->GetLineArc2Ds() || loop->GetLineArc2Ds()->empty())
                continue;
            LineArc2DList const& elements = *loop->GetLineArc2Ds();
            auto inside = [&](Point2D const& p) { return GeomLoop::GetPointPos(elements, p, 1e-4) == PT_POLYGON_INSIDE; };
            if (inside(start) || inside(end))
                continue;
            Point2D const& a = (*result)[i];
            Point2D const& b = (*result)[i + 1];
            for (int k = 1; k < samples; ++k) {
                double const t = static_cast<double>(k) / samples;
                Point2D const p(a.X() + t * (b.X() - a.X()), a.Y() + t * (b.Y() - a.Y()));
                if (p.DistanceTo(start) > nearEnd && p.DistanceTo(end) > nearEnd && inside(p)) {
                    result->clear();
                    return result;
                }
            }
        }
    return result;
}

boost::shared_ptr<Point2DList> AvoidDetourSearch::Find(Point2D const& start, Point2D const& end, bool keepContourLoops) const
{
    boost::shared_ptr<Point2DList> result(new Point2DList);
    auto const deadline = std::chrono::steady_clock::now() + m_budget;

    // The obstacles: every loop but those that hold an end of the move.
    std::vector<DetourObstacle> obstacles;
    double const tolerance = OutlineTolerance();
    if (m_loops)
        for (boost::shared_ptr<GeomLoop> const& loop : *m_loops) {
            if (!loop || !loop->GetLineArc2Ds() || loop->GetLineArc2Ds()->empty())
                continue;
            DetourObstacle o;
            o.loop = loop;
            o.outline = PolygonBuilder::BuildPolyFromLineArc(loop->GetLineArc2Ds(), POLY_FROM_ARC_CHORD, tolerance, 0);
            if (!o.outline || o.outline->size() < 3)
                continue;
            o.box = loop->GetLineArc2Ds()->GetRectBox();
            o.box.Expand(tolerance);
            // Kept, inside the exact loop only: a point on its contour (where a cut without
            // lead-out ended, on an arc bitten into the part) lies inside the outline of
            // chords, and the loop stays in the way.
            bool holdsEnd = false;
            for (Point2D const& p : {start, end})
                holdsEnd = holdsEnd ||
                           (o.box.ContainPt(p) &&
                            (keepContourLoops ? GeomLoop::GetPointPos(*loop->GetLineArc2Ds(), p, 1e-4) == PT_POLYGON_INSIDE
                                              : o.outline->GetPointPos(p) != PT_POLYGON_OUTSIDE));
            if (!holdsEnd)
                obstacles.push_back(o);
        }
    DetourGraph const graph(std::move(obstacles), m_region, m_clearance, tolerance, start, end);
    if (!graph.Blocked(start, end)) {
        *result = {start, end};
        return result;
    }

    std::vector<Point2D> nodes{start, end};
    for (Point2D const& p : graph.Corners())
        if (graph.Free(p))
            nodes.push_back(p);

    // A*: shortest first, the straight distance to the end as the estimate.
    size_t const n = nodes.size();
    std::vector<double> cost(n, std::numeric_limits<double>::infinity());
    std::vector<size_t> from(n, n);
    std::vector<char> closed(n, 0);
    using Entry = std::pair<double, size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    cost[0] = 0;
    open.push({nodes[0].DistanceTo(end), 0});
    bool found = false;
    size_t tests = 0;
    while (!open.empty()) {
        // The bound is the work done, so that a search gives the same answer however loaded
        // the machine is; the clock only guards against a pathological input.
        if (tests > MaxLegTests || std::chrono::steady_clock::now() > deadline)
            return result;
        size_t const u = open.top().second;
        open.pop();
        if (closed[u])
            continue;
        closed[u] = 1;
        if (u == 1) {
            found = true;
            break;
        }
        for (size_t v = 1; v < n; ++v) {
            if (closed[v])
                continue;
            double const g = cost[u] + nodes[u].DistanceTo(nodes[v]);
            if (g >= cost[v])
                continue;
            ++tests;
            // A leg from the start or into the end is judged on the exact loops as well: the
            // quick test lets crossings near an end of the move through.
            if (graph.Crosses(nodes[u], nodes[v]) || ((u == 0 || v == 1) && graph.Blocked(nodes[u], nodes[v])))
                continue;
            cost[v] = g;
            from[v] = u;
            open.push({g + nodes[v].DistanceTo(end), v});
        }
    }
    if (!found)
        return result;

    std::vector<Point2D> path;
    for (size_t at = 1; at != n; at = from[at]) {
        path.push_back(nodes[at]);
        if (at == 0)
            break;
    }
    std::reverse(path.begin(), path.end());
    // Bends that a straight leg can skip are dropped.
    std::vector<Point2D> pulled{path.front()};
    for (size_t i = 0; i + 1 < path.size();) {
        size_t j = path.size() - 1;
        while (j > i + 1 && (graph.Crosses(path[i], path[j]) || graph.Blocked(path[i], path[j])))
            --j;
        pulled.push_back(path[j]);
        i = j;
    }
    // Every leg is checked against the exact loops; a leg that the outlines let through but
    // an arc does not fails the search.
    for (size_t i = 0; i + 1 < pulled.size(); ++i)
        if (graph.Blocked(pulled[i], pulled[i + 1]))
            return result;
    result->assign(pulled.begin(), pulled.end());
    return result;
}

} // namespace Quorvant
