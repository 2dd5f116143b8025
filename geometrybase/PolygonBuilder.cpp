#include "geometrybase/PolygonBuilder.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/BandedPointClasses.h"
#include "geometrybase/CellRings.h"
#include "geometrybase/EndPointGrid.h"
#include "geometrybase/IGeomVisualizer.h"
#include "geometrybase/Line2DList.h"
#include "geometrybase/LineGraph.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/LineArcProcessor.h"
#include "geometrybase/Point2DList.h"
#include "geometrybase/Segment2D.h"
#include "geometrybase/VertexBoxIndex.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <memory_resource>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quorvant {

namespace {

// The signed area of the triangle (s, e, p): negative when p lies right of s -> e.
double SideArea(Point2D const& p, Point2D const& s, Point2D const& e)
{
    return 0.5 * ((p.X() - s.X()) * (p.Y() - e.Y()) - (p.Y() - s.Y()) * (p.X() - e.X()));
}

struct HullEdge {
    Point2D s, e;
    std::vector<Point2D> outside;
    size_t far = 0;
    double farArea = 0;

    HullEdge(Point2D const& s, Point2D const& e) : s(s), e(e) {}

    // Takes p when it lies outside (area below -1e-9); the far point changes only for one
    // more than 1e-9 further out.
    bool Offer(Point2D const& p)
    {
        double a = SideArea(p, s, e);
        if (!(a < -1e-9))
            return false;
        if (outside.empty() || a < farArea - 1e-9) {
            far = outside.size();
            farArea = a;
        }
        outside.push_back(p);
        return true;
    }
};

// A copy of the loop's curves as one chain, when they do not follow one another in list order
// (a polygon loop's cache holds its nodes' curves last node first): from the first curve as it
// runs, each time the curve whose start, or else end (turned round), lies nearest the chain's
// end within 1e-4. Empty when the curves already follow one another or do not close into one
// chain.
boost::shared_ptr<LineArc2DList> ChainedCopy(LineArc2DList const& loop)
{
    constexpr double kJoin = 1e-8; // squared: ends nearer than 1e-4 meet
    size_t const n = loop.size();
    bool follows = true;
    for (size_t i = 0; i + 1 < n && follows; ++i)
        follows = loop[i]->GetEndPoint().SquareDistanceTo(loop[i + 1]->GetStartPoint()) < kJoin;
    if (follows)
        return {};
    boost::shared_ptr<LineArc2DList> const work = loop.Clone();
    std::vector<Point2D> starts, ends;
    CollectEnds(*work, starts, ends);
    EndPointGrid grid(starts, ends, 1e-4);
    auto chain = boost::make_shared<LineArc2DList>();
    chain->reserve(n);
    chain->push_back((*work)[0]);
    grid.Remove(0);
    Point2D end = ends[0];
    std::vector<size_t> near;
    while (chain->size() < n) {
        double best = kJoin;
        size_t next = n;
        bool byEnd = false;
        grid.Near(end, near);
        for (size_t j : near) {
            if (double const ds = end.SquareDistanceTo(starts[j]); ds < best) {
                best = ds;
                next = j;
                byEnd = false;
            }
            if (double const de = end.SquareDistanceTo(ends[j]); de < best) {
                best = de;
                next = j;
                byEnd = true;
            }
        }
        if (next == n)
            return {}; // open
        grid.Remove(next);
        if (byEnd)
            (*work)[next]->Reverse();
        chain->push_back((*work)[next]);
        end = byEnd ? starts[next] : ends[next];
    }
    if (end.SquareDistanceTo(chain->front()->GetStartPoint()) >= kJoin)
        return {};
    return chain;
}

} // namespace

boost::shared_ptr<Polygon2D> PolygonBuilder::BuildPolyFromArc(boost::shared_ptr<Arc2D> const& arc,
                                                              BuildPolyFromArc_Policy policy, double tol, int addEnd,
                                                              int makeCCW)
{
    boost::shared_ptr<Polygon2D> poly(new Polygon2D);
    double a0 = 0, s = 0;
    arc->GetBaseAndSweepAngle(a0, s);
    ArcPoints(*arc, a0, s, policy, tol, addEnd, makeCCW, *poly);
    return poly;
}

void PolygonBuilder::ArcPoints(Arc2D const& arc, double a0, double s, BuildPolyFromArc_Policy policy, double tol,
                               int addEnd, int makeCCW, Point2DList& out)
{
    out.clear();
    if (!(tol > 0))
        tol = 5.2e-6;
    Point2D const& c = arc.GetCenterPoint();
    double r = arc.GetRadius();
    // The arc's bulge angle and straightness as Arc2D gives them, from the sweep found once.
    double const arcAngle = -s / 4;
    out.push_back(arc.GetStartPoint());
    if (!(std::fabs(arcAngle) < 1e-9) && r > 0) {
        int n = static_cast<int>(std::floor(std::fabs(s) / std::sqrt(8 * tol / r))) + 1;
        if (n < 3)
            n = s > MathEx::PI / 2 ? 3 : 2;
        out.reserve(static_cast<size_t>(n) + 2);
        if (policy == POLY_FROM_ARC_CHORD || arcAngle > 1e-9) {
            for (int k = 1; k < n; ++k) {
                double a = a0 + s * k / n;
                out.push_back(Point2D(c.X() + r * std::cos(a), c.Y() + r * std::sin(a)));
            }
        } else {
            double big = r / std::cos(s / (2.0 * n));
            for (int k = 0; k < n; ++k) {
                double a = a0 + (k + 0.5) * s / n;
                out.push_back(Point2D(c.X() + big * std::cos(a), c.Y() + big * std::sin(a)));
            }
        }
    }
    if (addEnd) // an arc of radius 0 ends where it starts
        out.push_back(r > 0 ? arc.GetEndPoint() : arc.GetStartPoint());
    if (makeCCW && out.size() >= 3 && !Polygon2D::IsCCW(out))
        std::reverse(out.begin(), out.end());
}

boost::shared_ptr<Polygon2D> PolygonBuilder::BuildPolyFromLineArc(boost::shared_ptr<LineArc2DList> const& loop,
                                                                  BuildPolyFromArc_Policy policy, double tol,
                                                                  int adjustCCW)
{
    boost::shared_ptr<Polygon2D> poly(new Polygon2D);
    boost::shared_ptr<LineArc2DList> const chained = ChainedCopy(*loop);
    boost::shared_ptr<LineArc2DList> const& curves = chained ? chained : loop;
    if (adjustCCW)
        LineArcProcessor::AdjustLoopToCCW(curves);
    Point2DList part;
    for (boost::shared_ptr<ILineArc2D> const& e : *curves) {
        if (e->GetType() == LINE_2D) {
            poly->push_back(e->GetStartPoint());
        } else if (e->GetType() == ARC_2D) {
            Arc2D const& arc = static_cast<Arc2D const&>(*e);
            double a0 = 0, s = 0;
            arc.GetBaseAndSweepAngle(a0, s);
            ArcPoints(arc, a0, s, policy, tol, 0, 0, part);
            poly->insert(poly->end(), part.begin(), part.end());
        }
    }
    return poly;
}

boost::shared_ptr<Poly2DList> PolygonBuilder::BuildPolyListFromLineArc(boost::shared_ptr<LineArc2DList> const& curves,
                                                                       double tol, BuildPolyFromArc_Policy policy)
{
    boost::shared_ptr<Poly2DList> result(new Poly2DList);
    if (curves->empty())
        return result;
    boost::shared_ptr<LineArc2DList> work = curves->Clone();
    LineArc2DList& l = *work;
    size_t const n = l.size();
    // The end points of the curves, kept in step with them, so that the search for the next
    // curve of a chain reads plain points.
    std::vector<Point2D> starts, ends;
    CollectEnds(l, starts, ends);
    // Only ends nearer than 1e-4 can be chosen: the grid hands out those of the curves not
    // yet chained, in list order, for the first-nearest search.
    EndPointGrid grid(starts, ends, 1e-4);
    std::vector<size_t> near;
    size_t first = 0;
    while (first < n) {
        size_t c = first;
        grid.Remove(c);
        Point2D const loopStart = starts[c];
        for (;;) {
            Point2D const p = ends[c];
            double best = 1e-8;
            size_t cand = n;
            bool byEnd = false;
            grid.Near(p, near);
            for (size_t j : near) {
                double ds = p.SquareDistanceTo(starts[j]);
                if (ds < best) {
                    best = ds;
                    cand = j;
                    byEnd = false;
                }
                double de = p.SquareDistanceTo(ends[j]);
                if (de < best) {
                    best = de;
                    cand = j;
                    byEnd = true;
                }
                // Nothing comes nearer than a coincident end.
                if (best == 0)
                    break;
            }
            if (p.SquareDistanceTo(loopStart) < best) {
                boost::shared_ptr<LineArc2DList> chain(new LineArc2DList(l.begin() + static_cast<long>(first),
                                                                         l.begin() + static_cast<long>(c) + 1));
                boost::shared_ptr<Polygon2D> poly = BuildPolyFromLineArc(chain, policy, tol, 1);
                if (poly->size() > 2)
                    result->push_back(poly);
                break;
            }
            if (cand == n)
                break; // open: dropped
            if (byEnd)
                l[cand]->Reverse();
            l[cand]->SetStartPoint(p);
            starts[cand] = l[cand]->GetStartPoint();
            ends[cand] = l[cand]->GetEndPoint();
            std::swap(l[c + 1], l[cand]);
            std::swap(starts[c + 1], starts[cand]);
            std::swap(ends[c + 1], ends[cand]);
            grid.Swap(c + 1, cand);
            grid.Remove(c + 1);
            ++c;
        }
        first = c + 1;
    }
    return result;
}

boost::shared_ptr<Polygon2D> PolygonBuilder::BuildHullFromPtList(Point2DList const* points)
{
    boost::shared_ptr<Polygon2D> hull(new Polygon2D);
    Point2DList const& pts = *points;
    if (pts.empty())
        return hull;
    Point2D a = pts[0], b = pts[0];
    for (size_t i = 1; i < pts.size(); ++i) {
        if (pts[i].X() < a.X() - 1e-9)
            a = pts[i];
        else if (pts[i].X() > b.X() + 1e-9)
            b = pts[i];
    }
    if (a.IsEqual(b, 1e-4)) {
        for (size_t i = 1; i < pts.size(); ++i) {
            if (pts[i].Y() < a.Y() - 1e-9)
                a = pts[i];
            else if (pts[i].Y() > b.Y() + 1e-9)
                b = pts[i];
        }
    }
    if (a.IsEqual(b, 1e-4)) {
        hull->push_back(a);
        return hull;
    }
    std::list<HullEdge> edges{HullEdge(a, b), HullEdge(b, a)};
    for (Point2D const& p : pts)
        for (HullEdge& edge : edges)
            if (edge.Offer(p))
                break;
    for (auto it = edges.begin(); it != edges.end();) {
        if (it->outside.empty()) {
            ++it;
            continue;
        }
        HullEdge old = std::move(*it);
        Point2D const f = old.outside[old.far];
        *it = HullEdge(old.s, f);
        auto second = edges.insert(std::next(it), HullEdge(f, old.e));
        for (Point2D const& p : old.outside)
            if (!it->Offer(p))
                second->Offer(p);
    }
    for (HullEdge const& edge : edges)
        hull->push_back(edge.s);
    if (!hull->IsCCW())
        hull->Reverse();
    return hull;
}

boost::shared_ptr<Polygon2D> PolygonBuilder::BuildHullFromLineArc(boost::shared_ptr<LineArc2DList> const& curves,
                                                                  double tol, BuildPolyFromArc_Policy policy)
{
    // The points of each arc go before all the points gathered so far, those of lines after
    // them: the last arc's points first, then the earlier arcs', then the lines' in order.
    // A line's start that repeats the point before it exactly (the end of the line before) is
    // left out: a point offered again after itself changes no extreme, far point or side of
    // the hull, and from two lines on at least three points remain, as before.
    Point2DList linePts;
    linePts.reserve(2 * curves->size());
    std::vector<boost::shared_ptr<Polygon2D>> arcParts;
    for (boost::shared_ptr<ILineArc2D> const& e : *curves) {
        if (e->GetType() == LINE_2D) {
            Point2D const start = e->GetStartPoint();
            if (linePts.empty() || linePts.back().X() != start.X() || linePts.back().Y() != start.Y())
                linePts.push_back(start);
            linePts.push_back(e->GetEndPoint());
        } else if (e->GetType() == ARC_2D) {
            arcParts.push_back(BuildPolyFromArc(boost::static_pointer_cast<Arc2D>(e), policy, tol, 1, 1));
        }
    }
    if (arcParts.empty())
        return linePts.size() < 3 ? boost::shared_ptr<Polygon2D>() : BuildHullFromPtList(&linePts);
    Point2DList pts;
    size_t count = linePts.size();
    for (boost::shared_ptr<Polygon2D> const& part : arcParts)
        count += part->size();
    pts.reserve(count);
    for (auto part = arcParts.rbegin(); part != arcParts.rend(); ++part)
        pts.insert(pts.end(), (*part)->begin(), (*part)->end());
    pts.insert(pts.end(), linePts.begin(), linePts.end());
    if (pts.size() < 3)
        return boost::shared_ptr<Polygon2D>();
    return BuildHullFromPtList(&pts);
}

} // namespace Quorvant

// ---- tracing through directed lines ------------------------------------------------------

namespace Quorvant {

namespace {

COLORREF const InputColour = RGB(255, 128, 0);
COLORREF const StepColour = RGB(255, 0, 128);
COLORREF const PathColour = RGB(0, 0, 255);

// The first index of the path equal to p (|dx| + |dy| < 1e-4) below `limit`; -1 when none.
int IndexIn(Polygon2D const& path, Point2D const& p, size_t limit)
{
    for (size_t i = 0; i < limit && i < path.size(); ++i)
        if (path[i].IsEqualA(p))
            return static_cast<int>(i);
    return -1;
}

// Takes the line at v by the left rule off the graph: end receives its end point, and the
// query becomes the direction back along it.
int TakeLeft(LineGraph& graph, LineGraph::Vertex v, DirectionKey& query, Point2D& end)
{
    int idx = graph.LeftOf(v, query);
    Line2D const& line = graph.LineAt(idx);
    end = line.GetEndPoint();
    query = LineGraph::Key(end, line.GetStartPoint());
    graph.Remove(v, idx);
    return idx;
}

// Follows a walk in a scene of the installed visualiser; does nothing without one.
class WalkScene {
public:
    WalkScene(int debug, std::string const& title, Line2DList const& lines)
        : m_scene(debug ? IGeomVisualizer::Scene(title) : nullptr)
    {
        if (m_scene)
            for (boost::shared_ptr<Line2D> const& l : lines)
                m_scene->AddLine(l, InputColour, -1);
    }
    void Vertex(Point2D const& p)
    {
        if (!m_scene)
            return;
        m_scene->AddPoint(boost::shared_ptr<Point2D>(new Point2D(p)), StepColour);
        m_scene->Show();
    }
    void Step(Point2D const& from, Point2D const& to)
    {
        if (!m_scene)
            return;
        m_scene->AddPoint(boost::shared_ptr<Point2D>(new Point2D(to)), StepColour);
        m_scene->AddLine(boost::shared_ptr<Line2D>(new Line2D(from, to)), PathColour, -1);
        m_scene->Show();
    }

private:
    std::unique_ptr<IGeomScene> m_scene;
};

} // namespace

namespace {

Line2D const& LineOf(Line2DList const& lines, size_t i) { return *lines[i]; }
Segment2D const& LineOf(std::vector<Segment2D> const& lines, size_t i) { return lines[i]; }
void Append(Line2DList& lines, Point2D const& s, Point2D const& e) { lines.push_back(boost::make_shared<Line2D>(s, e)); }
void Append(std::vector<Segment2D>& lines, Point2D const& s, Point2D const& e) { lines.emplace_back(s, e); }

// The lines as the ordered map's tracers take them: only their ends are read.
Line2DList HeldLines(std::vector<Segment2D> const& lines)
{
    Line2DList held;
    held.reserve(lines.size());
    for (Segment2D const& l : lines)
        Append(held, l.s, l.e);
    return held;
}

// The outer walk over a graph of the lines (LineGraph, or ClassedGraph below where it answers
// the same): from the first vertex by the sharpest right turn until the path closes as
// Path2D::IsClosedPath says: three points or more, a box of more than 1e-4 in area (the box of
// the points so far, grown point by point as that test builds it), and the last point back
// within 1e-4 of the first, which is tested first.
template <typename Graph>
int WalkOuter(Graph& graph, Polygon2D& poly)
{
    poly.clear();
    if (graph.Empty())
        return 0;
    int flag = 1;
    auto v = graph.Begin();
    Point2D const first = graph.KeyOf(v);
    poly.push_back(first);
    Rect2D box(first.X(), first.X(), first.Y(), first.Y());
    DirectionKey query(-1, -1e-9);
    for (;;) {
        int idx = graph.RightOf(v, query);
        auto const& line = graph.LineAt(idx);
        Point2D const e = line.GetEndPoint();
        poly.push_back(e);
        box.Unite(Rect2D(e.X(), e.X(), e.Y(), e.Y()));
        if (poly.size() >= 3 && first.DistanceTo(e) < 1e-4 && box.GetWidth() * box.GetHeight() > 1e-4) {
            poly.pop_back();
            return flag;
        }
        query = LineGraph::Key(e, line.GetStartPoint());
        graph.Remove(v, idx);
        v = graph.NotLessThanEndOf(idx);
        if (v == graph.End())
            return 0;
        if (graph.KeyOf(v).SquareDistanceTo(e) > 1e-8) {
            flag = 0;
            v = graph.Nearest(e);
        }
    }
}

// LineGraph as the walk reads it.
struct MapGraph {
    LineGraph graph;
    using Vertex = LineGraph::Vertex;

    explicit MapGraph(Line2DList const& lines) : graph(lines) {}
    bool Empty() const { return graph.Empty(); }
    Vertex Begin() { return graph.Begin(); }
    Vertex End() { return graph.End(); }
    static Point2D const& KeyOf(Vertex v) { return v->first; }
    int RightOf(Vertex v, DirectionKey const& query) const { return graph.RightOf(v, query); }
    Line2D const& LineAt(int idx) const { return graph.LineAt(idx); }
    void Remove(Vertex v, int idx) { graph.Remove(v, idx); }
    Vertex NotLessThanEndOf(int idx) { return graph.NotLessThan(graph.LineAt(idx).GetEndPoint()); }
    Vertex Nearest(Point2D const& p) { return graph.Nearest(p); }
};

// The graph of LineGraph for the outer walk over a table of the classes of the lines' ends,
// where the banded order is strict on them (BandedPointClasses): then the map's vertices are
// these classes in their order, each keyed by the start entered first, and its answers are
// the table's. A vertex's lines are held as LineGraph holds them, in a multimap filled in the
// same order, once it has a second; the one line of a vertex answers every turn alone. The
// lines are a Line2DList or segments held by value.
template <typename Lines>
class ClassedGraph {
public:
    using Vertex = uint32_t;

    explicit ClassedGraph(Lines const& lines) : m_lines(lines) {}

    // False when the order may not be strict on the ends: then LineGraph is to be used.
    bool Build()
    {
        if (!m_classes.AssignEnds(m_lines))
            return false;
        Fill();
        return true;
    }
    // With the classes of the ends known (BandedPointClasses::AssignEndsInClasses).
    void Build(std::span<uint32_t const> startClass, std::span<uint32_t const> endClass, uint32_t count)
    {
        m_classes.AssignEndsInClasses(m_lines, startClass, endClass, count);
        Fill();
    }

    bool Empty() { return Begin() == End(); }
    Vertex Begin() { return Live(0); }
    Vertex End() const { return m_classes.Count(); }
    Point2D const& KeyOf(Vertex v) const { return m_classes.Start(static_cast<size_t>(m_classes.FirstStart(v))); }
    int RightOf(Vertex v, DirectionKey const& query) const
    {
        Node const& node = m_vertices[v];
        if (node.multi < 0)
            return node.single;
        LineGraph::Outgoing const& out = m_multi[static_cast<size_t>(node.multi)];
        auto it = out.upper_bound(query);
        return it == out.end() ? out.begin()->second : it->second;
    }
    auto const& LineAt(int idx) const { return LineOf(m_lines, static_cast<size_t>(idx)); }
    void Remove(Vertex v, int idx)
    {
        Node& node = m_vertices[v];
        bool empty = true;
        if (node.multi >= 0) {
            LineGraph::Outgoing& out = m_multi[static_cast<size_t>(node.multi)];
            for (auto it = out.begin(); it != out.end(); ++it) {
                if (it->second == idx) {
                    out.erase(it);
                    break;
                }
            }
            empty = out.empty();
        } else if (node.single != idx) {
            empty = false;
        }
        if (empty)
            m_next[v] = v + 1;
    }
    Vertex NotLessThanEndOf(int idx) { return Live(m_classes.EndClass(static_cast<size_t>(idx))); }
    // The first of the nearest live vertices in their order.
    Vertex Nearest(Point2D const& p)
    {
        Vertex best = End();
        double bestD = 0;
        for (Vertex v = Live(0); v != End(); v = Live(v + 1)) {
            double d = KeyOf(v).SquareDistanceTo(p);
            if (best == End() || d < bestD) {
                best = v;
                bestD = d;
            }
        }
        return best;
    }

private:
    // The vertices of the classes, with their lines as LineGraph enters them.
    void Fill()
    {
        uint32_t const count = m_classes.Count();
        m_vertices.assign(count, Node{});
        for (size_t i = 0; i < m_lines.size(); ++i) {
            Node& v = m_vertices[m_classes.StartClass(i)];
            int const idx = static_cast<int>(i);
            if (v.single < 0 && v.multi < 0) {
                v.single = idx;
            } else {
                if (v.multi < 0) {
                    v.multi = static_cast<int>(m_multi.size());
                    m_multi.emplace_back(&m_arena);
                    m_multi.back().emplace(KeyOfLine(v.single), v.single);
                    v.single = -1;
                }
                m_multi[static_cast<size_t>(v.multi)].emplace(KeyOfLine(idx), idx);
            }
        }
        // next[c]: the first live vertex from c on (count when none), followed lazily.
        m_next.resize(count + 1);
        for (uint32_t c = 0; c <= count; ++c)
            m_next[c] = c < count && m_classes.FirstStart(c) < 0 ? c + 1 : c;
    }

    struct Node {
        int single = -1; // the one line while there is one
        int multi = -1;  // else the index of its multimap
    };

    DirectionKey KeyOfLine(int idx) const
    {
        auto const& l = LineAt(idx);
        return LineGraph::Key(l.GetStartPoint(), l.GetEndPoint());
    }
    Vertex Live(Vertex c)
    {
        Vertex r = c;
        while (m_next[r] != r)
            r = m_next[r];
        while (m_next[c] != r) { // shorten the path walked
            Vertex const up = m_next[c];
            m_next[c] = r;
            c = up;
        }
        return r;
    }

    Lines const& m_lines;
    BandedPointClasses m_classes;
    std::vector<Node> m_vertices;
    std::vector<Vertex> m_next;
    std::pmr::monotonic_buffer_resource m_arena;
    std::deque<LineGraph::Outgoing> m_multi;
};

// The snap where the banded order is strict on the lines' ends (BandedPointClasses): a point
// falls into the vertex of its class, keyed by the first start entered there, as the map finds
// it. A point whose class holds no start goes to the first vertex in the map's order within
// 1e-4 of it in x and in y, as the map's near search finds it, by a scan of the vertices of
// its x band and the bands beside it in their order; past as many scanned as a few times the
// lines (one band holding most vertices), and for an order that may not be strict, false: the
// map is to snap.
// The classes of the snapped lines' ends, each end a vertex's key: those of the points they
// were snapped to.
constexpr size_t kScanned = 4;

struct SnappedClasses {
    std::vector<uint32_t> start, end;
    uint32_t count = 0;
};

template <typename Lines>
bool SnapToClasses(Lines const& lines, Lines& snapped, SnappedClasses& out)
{
    BandedPointClasses classes;
    if (!classes.AssignEnds(lines))
        return false;
    snapped.reserve(lines.size());
    out.count = classes.Count();
    size_t scanned = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        uint32_t const cs = classes.StartClass(i);
        uint32_t ce = classes.EndClass(i);
        int const s = classes.FirstStart(cs);
        int e = classes.FirstStart(ce);
        if (e < 0) {
            Point2D const& p = LineOf(lines, i).GetEndPoint();
            auto const [first, last] = classes.XNeighbours(ce);
            scanned += last - first;
            if (scanned > kScanned * (lines.size() + 1))
                return false;
            for (uint32_t c = first; c < last && e < 0; ++c) {
                int const k = classes.FirstStart(c);
                if (k >= 0 && std::fabs(classes.Start(static_cast<size_t>(k)).X() - p.X()) < 1e-4 &&
                    std::fabs(classes.Start(static_cast<size_t>(k)).Y() - p.Y()) < 1e-4) {
                    e = k;
                    ce = c;
                }
            }
            if (e < 0) { // near no vertex: the end stays where it is
                Append(snapped, classes.Start(static_cast<size_t>(s)), p);
                out.start.push_back(cs);
                out.end.push_back(ce);
                continue;
            }
        }
        if (s == e)
            continue;
        Append(snapped, classes.Start(static_cast<size_t>(s)), classes.Start(static_cast<size_t>(e)));
        out.start.push_back(cs);
        out.end.push_back(ce);
    }
    return true;
}

// The graph of the outer walk on vertices found through a flat grid of the lines' ends instead
// of an order of them. The cells are taken in turn and each start in a cell, in list order,
// joins the first vertex made before it within 1e-4 in x and in y, or makes one; then each end
// goes to the first vertex within 1e-4 of it, or stays where it is when there is none; a line
// whose ends join one vertex is dropped. A vertex's lines are held by direction as LineGraph
// holds them (each entered after those of an equal direction). No order of the points is
// asked for, so it serves where the banded order is not strict on them, as on a long narrow
// set whose x bands all chain into one. The walk starts at the vertex lowest in x (then y),
// which lies on the outer boundary. The cells are about as wide as a line is long, so a point
// is looked for among a few vertices, held side by side by cell; the nearest live vertex, when
// the walk jumps a gap, is searched over the cells in rings around the point.
class GridGraph {
public:
    using Vertex = uint32_t;

    // False, with the graph empty, where an end is no finite point.
    bool Build(std::vector<Segment2D> const& lines)
    {
        size_t const n = lines.size();
        if (n == 0)
            return true;
        double x0 = lines[0].s.X(), x1 = x0, y0 = lines[0].s.Y(), y1 = y0, length = 0;
        for (Segment2D const& l : lines) {
            length += std::fabs(l.e.X() - l.s.X()) + std::fabs(l.e.Y() - l.s.Y());
            for (Point2D const* p : {&l.s, &l.e}) {
                if (!std::isfinite(p->X()) || !std::isfinite(p->Y()))
                    return false;
                x0 = std::min(x0, p->X());
                x1 = std::max(x1, p->X());
                y0 = std::min(y0, p->Y());
                y1 = std::max(y1, p->Y());
            }
        }
        double const w = x1 - x0, h = y1 - y0, dn = static_cast<double>(n);
        // No more cells than four a line.
        m_side = std::max({length / dn, std::sqrt(w * h / (4 * dn)), std::max(w, h) / dn, 4e-4});
        if (!std::isfinite(m_side))
            return false;
        m_x0 = x0;
        m_y0 = y0;
        m_columns = static_cast<uint32_t>(std::floor(w / m_side)) + 1;
        m_rows = static_cast<uint32_t>(std::floor(h / m_side)) + 1;
        size_t const cells = static_cast<size_t>(m_columns) * m_rows;
        // The ends by cell: starts as points 0 to n - 1, ends as n to 2n - 1, in that order
        // within a cell.
        auto point = [&lines, n](size_t k) -> Point2D const& { return k < n ? lines[k].s : lines[k - n].e; };
        // Each point is copied next to the others of its cell.
        struct Filed {
            Point2D p;
            size_t k;
        };
        std::vector<uint32_t> cellOf(2 * n), pointFirst(cells + 1, 0);
        for (size_t k = 0; k < 2 * n; ++k) {
            cellOf[k] = static_cast<uint32_t>(CellOf(point(k)));
            ++pointFirst[cellOf[k] + 1];
        }
        for (size_t c = 0; c < cells; ++c)
            pointFirst[c + 1] += pointFirst[c];
        std::vector<Filed> byCell(2 * n);
        {
            std::vector<uint32_t> fill(pointFirst.begin(), pointFirst.end() - 1);
            for (size_t k = 0; k < 2 * n; ++k)
                byCell[fill[cellOf[k]]++] = Filed{point(k), k};
        }
        std::vector<Vertex> from(n), to(n, kNone);
        m_vertexFirst.assign(cells + 1, 0);
        for (size_t c = 0; c < cells; ++c) {
            m_vertexFirst[c] = static_cast<Vertex>(m_keys.size());
            for (uint32_t q = pointFirst[c]; q < pointFirst[c + 1] && byCell[q].k < n; ++q) {
                Vertex v = Find(byCell[q].p, c);
                if (v == kNone) {
                    v = static_cast<Vertex>(m_keys.size());
                    m_keys.push_back(byCell[q].p);
                }
                from[byCell[q].k] = v;
            }
        }
        m_vertexFirst[cells] = static_cast<Vertex>(m_keys.size());
        for (Filed const& f : byCell)
            if (f.k >= n)
                to[f.k - n] = Find(f.p, cells);
        // The snapped lines, and each vertex's lines by direction.
        size_t const count = m_keys.size();
        m_first.assign(count + 1, 0);
        m_lines.reserve(n);
        m_to.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            if (from[i] == to[i])
                continue;
            Point2D const& e = to[i] == kNone ? lines[i].e : m_keys[to[i]];
            m_lines.emplace_back(m_keys[from[i]], e);
            m_to.push_back(to[i]);
            ++m_first[from[i] + 1];
        }
        for (size_t v = 0; v < count; ++v)
            m_first[v + 1] += m_first[v];
        m_live.assign(count, 0);
        m_out.resize(m_lines.size());
        LineGraph::KeyOrder const order;
        for (size_t k = 0, i = 0; i < n; ++i) {
            if (from[i] == to[i])
                continue;
            Vertex const v = from[i];
            Out const entry{LineGraph::Key(m_lines[k].s, m_lines[k].e), static_cast<int>(k), true};
            Out* const first = m_out.data() + m_first[v];
            Out* at = first + m_live[v];
            for (; at != first && order(entry.key, (at - 1)->key); --at) // after every equal direction
                *at = *(at - 1);
            *at = entry;
            ++m_live[v];
            ++k;
        }
        return true;
    }

    bool Empty() const { return Begin() == End(); }
    Vertex Begin() const
    {
        Vertex best = End();
        for (Vertex v = 0; v < m_keys.size(); ++v)
            if (m_live[v] > 0 && (best == End() || m_keys[v].X() < m_keys[best].X() ||
                                  (m_keys[v].X() == m_keys[best].X() && m_keys[v].Y() < m_keys[best].Y())))
                best = v;
        return best;
    }
    Vertex End() const { return static_cast<Vertex>(m_keys.size()); }
    Point2D const& KeyOf(Vertex v) const { return m_keys[v]; }
    // The first live line after the query in the vertex's order (upper_bound), wrapping.
    int RightOf(Vertex v, DirectionKey const& query) const
    {
        LineGraph::KeyOrder const order;
        auto const first = m_out.begin() + static_cast<long>(m_first[v]);
        auto const last = m_out.begin() + static_cast<long>(m_first[v + 1]);
        auto it = std::upper_bound(first, last, query,
                                   [&order](DirectionKey const& q, Out const& o) { return order(q, o.key); });
        for (; it != last; ++it)
            if (it->live)
                return it->line;
        for (it = first; !it->live; ++it) {
        }
        return it->line;
    }
    Segment2D const& LineAt(int idx) const { return m_lines[static_cast<size_t>(idx)]; }
    void Remove(Vertex v, int idx)
    {
        for (size_t k = m_first[v]; k < m_first[v + 1]; ++k) {
            if (m_out[k].line == idx && m_out[k].live) {
                m_out[k].live = false;
                --m_live[v];
                return;
            }
        }
    }
    Vertex NotLessThanEndOf(int idx)
    {
        Vertex const u = m_to[static_cast<size_t>(idx)];
        return u != kNone && m_live[u] > 0 ? u : Nearest(LineAt(idx).e);
    }
    // A nearest live vertex, End() when none: the cells in rings around p's, until a ring lies
    // further off than the nearest found.
    Vertex Nearest(Point2D const& p) const
    {
        Vertex best = End();
        double bestD = 0;
        // One ring more than the nearest found needs, for rounding.
        auto stop = [&](int64_t r) { return best != End() && static_cast<double>(r - 2) * m_side > std::sqrt(bestD); };
        VisitCellsInRings(Column(p.X()), Row(p.Y()), m_columns, m_rows, stop, [&](size_t c) {
            for (Vertex v = m_vertexFirst[c]; v < m_vertexFirst[c + 1]; ++v) {
                if (m_live[v] == 0)
                    continue;
                double const d = m_keys[v].SquareDistanceTo(p);
                if (best == End() || d < bestD) {
                    best = v;
                    bestD = d;
                }
            }
        });
        return best;
    }

    // The snapped lines, which the graph then no longer holds.
    std::vector<Segment2D> TakeLines() { return std::move(m_lines); }

private:
    static constexpr Vertex kNone = 0xffffffffu;
    struct Out {
        DirectionKey key;
        int line = -1;
        bool live = false;
    };

    int64_t Column(double x) const
    {
        double const c = std::floor((x - m_x0) / m_side);
        return c <= 0 ? 0 : c >= m_columns - 1 ? m_columns - 1 : static_cast<int64_t>(c);
    }
    int64_t Row(double y) const
    {
        double const c = std::floor((y - m_y0) / m_side);
        return c <= 0 ? 0 : c >= m_rows - 1 ? m_rows - 1 : static_cast<int64_t>(c);
    }
    size_t CellOf(Point2D const& p) const
    {
        return static_cast<size_t>(Row(p.Y())) * m_columns + static_cast<size_t>(Column(p.X()));
    }
    // The first vertex made within 1e-4 of p in x and in y, kNone when none, of the cells that
    // hold their vertices: those before `upTo`, and upTo itself with the vertices made so far.
    Vertex Find(Point2D const& p, size_t upTo) const
    {
        Vertex best = kNone;
        int64_t const xa = Column(p.X() - 1e-4), xb = Column(p.X() + 1e-4);
        int64_t const ya = Row(p.Y() - 1e-4), yb = Row(p.Y() + 1e-4);
        for (int64_t y = ya; y <= yb; ++y) {
            for (int64_t x = xa; x <= xb; ++x) {
                size_t const c = static_cast<size_t>(y) * m_columns + static_cast<size_t>(x);
                if (c > upTo)
                    continue;
                Vertex const last = c == upTo ? static_cast<Vertex>(m_keys.size()) : m_vertexFirst[c + 1];
                for (Vertex v = m_vertexFirst[c]; v < last && v < best; ++v)
                    if (std::fabs(m_keys[v].X() - p.X()) <= 1e-4 && std::fabs(m_keys[v].Y() - p.Y()) <= 1e-4)
                        best = v;
            }
        }
        return best;
    }

    double m_x0 = 0, m_y0 = 0, m_side = 1;
    uint32_t m_columns = 1, m_rows = 1;
    std::vector<Vertex> m_vertexFirst; // the first vertex of each cell, and the count last
    std::vector<Point2D> m_keys;
    std::vector<Segment2D> m_lines;
    std::vector<Vertex> m_to;
    std::vector<size_t> m_first;
    std::vector<uint32_t> m_live;
    std::vector<Out> m_out;
};

} // namespace

void PolygonBuilder::SnapToVerticesInMap(Line2DList& lines)
{
    Line2DList snapped;
    {
        // The tracer's vertices: the start points entered into a map of the graph's order one
        // by one as the graph enters them, so the tree and every answer are the graph's; the
        // lines at each vertex, which the snap does not need, are left out.
        std::pmr::monotonic_buffer_resource arena(std::max<size_t>(lines.size(), 4) * 64);
        std::pmr::map<Point2D, char, LineGraph::PointOrder> vertices(&arena);
        for (boost::shared_ptr<Line2D> const& l : lines)
            vertices[l->GetStartPoint()];
        // As the walk finds the vertex a point falls into. The vertices do not change here, so
        // the answer for a point is kept by its exact coordinates: a line's end is mostly the
        // very point another line starts from.
        struct Bits {
            uint64_t x, y;
            bool operator==(Bits const&) const = default;
        };
        struct BitsHash {
            size_t operator()(Bits const& b) const { return std::hash<uint64_t>()(b.x * 0x9E3779B97F4A7C15ULL ^ b.y); }
        };
        using Vertex = decltype(vertices)::iterator;
        std::unordered_map<Bits, Vertex, BitsHash> known;
        known.reserve(2 * lines.size());
        VertexBoxIndex<decltype(vertices)> near(vertices);
        auto vertexOf = [&vertices, &known, &near](Point2D const& p) {
            Bits const key{std::bit_cast<uint64_t>(p.X()), std::bit_cast<uint64_t>(p.Y())};
            auto const it = known.find(key);
            if (it != known.end())
                return it->second;
            Vertex v = vertices.find(p);
            if (v == vertices.end())
                v = near.FirstNear(p);
            known.emplace(key, v);
            return v;
        };
        for (boost::shared_ptr<Line2D> const& l : lines) {
            Vertex s = vertexOf(l->GetStartPoint()), e = vertexOf(l->GetEndPoint());
            if (s == e && s != vertices.end())
                continue;
            Point2D const start = s == vertices.end() ? l->GetStartPoint() : s->first;
            Point2D const end = e == vertices.end() ? l->GetEndPoint() : e->first;
            snapped.push_back(boost::make_shared<Line2D>(start, end));
        }
    }
    lines.swap(snapped);
}

void PolygonBuilder::SnapToVertices(Line2DList& lines)
{
    Line2DList snapped;
    SnappedClasses classes;
    if (SnapToClasses(lines, snapped, classes))
        lines.swap(snapped);
    else
        SnapToVerticesInMap(lines);
}

int PolygonBuilder::SnapAndBuildPolyFromLine(boost::shared_ptr<Line2DList> const& lines, boost::shared_ptr<Polygon2D> const& poly)
{
    Line2DList snapped;
    SnappedClasses classes;
    if (!SnapToClasses(*lines, snapped, classes)) {
        SnapToVerticesInMap(*lines);
        return BuildPolyFromLine(lines, poly);
    }
    lines->swap(snapped);
    ClassedGraph<Line2DList> graph(*lines);
    graph.Build(classes.start, classes.end, classes.count);
    return WalkOuter(graph, *poly);
}

int PolygonBuilder::SnapAndBuildPolyFromLine(std::vector<Segment2D>& lines, Polygon2D& poly)
{
    std::vector<Segment2D> snapped;
    SnappedClasses classes;
    if (!SnapToClasses(lines, snapped, classes)) {
        boost::shared_ptr<Line2DList> const held = boost::make_shared<Line2DList>(HeldLines(lines));
        SnapToVerticesInMap(*held);
        lines.clear();
        for (boost::shared_ptr<Line2D> const& l : *held)
            Append(lines, l->GetStartPoint(), l->GetEndPoint());
        return BuildPolyFromLine(lines, poly);
    }
    lines.swap(snapped);
    ClassedGraph<std::vector<Segment2D>> graph(lines);
    graph.Build(classes.start, classes.end, classes.count);
    return WalkOuter(graph, poly);
}

bool PolygonBuilder::SnapAndBuildOuterOnGrid(std::vector<Segment2D>& lines, Polygon2D& poly)
{
    GridGraph graph;
    if (!graph.Build(lines))
        return false;
    WalkOuter(graph, poly);
    lines = graph.TakeLines();
    return true;
}

int PolygonBuilder::BuildPolyFromLine(boost::shared_ptr<Line2DList> const& lines, boost::shared_ptr<Polygon2D> const& poly)
{
    ClassedGraph<Line2DList> graph(*lines);
    if (graph.Build())
        return WalkOuter(graph, *poly);
    return BuildPolyFromLineInMap(lines, poly);
}

int PolygonBuilder::BuildPolyFromLine(std::vector<Segment2D> const& lines, Polygon2D& poly)
{
    ClassedGraph<std::vector<Segment2D>> graph(lines);
    if (graph.Build())
        return WalkOuter(graph, poly);
    Line2DList const held = HeldLines(lines);
    MapGraph map(held);
    return WalkOuter(map, poly);
}

int PolygonBuilder::BuildPolyFromLineInMap(boost::shared_ptr<Line2DList> const& lines, boost::shared_ptr<Polygon2D> const& poly)
{
    MapGraph graph(*lines);
    return WalkOuter(graph, *poly);
}

boost::shared_ptr<Poly2DList> PolygonBuilder::BuildPolyListFromLine(Line2DList const* lines,
                                                                    std::vector<boost::shared_ptr<Line2D>>& overlapLines,
                                                                    int debug)
{
    boost::shared_ptr<Poly2DList> result(new Poly2DList);
    LineGraph graph(*lines);
    while (!graph.Empty()) {
        boost::shared_ptr<Polygon2D> path(new Polygon2D);
        LineGraph::Vertex v = graph.Begin();
        path->push_back(v->first);
        WalkScene scene(debug, "The path the search walked (keeping to the left)", *lines);
        scene.Vertex(v->first);
        DirectionKey query(-1e-9, -1);
        int previous = -1;
        for (;;) {
            if (previous >= 0) {
                Line2D const& back = graph.LineAt(previous);
                for (auto const& [key, idx] : v->second) {
                    Line2D const& l = graph.LineAt(idx);
                    if (l.GetEndPoint().Equal(back.GetStartPoint()) && l.GetStartPoint().Equal(back.GetEndPoint())) {
                        overlapLines.push_back((*lines)[static_cast<size_t>(idx)]);
                        break;
                    }
                }
            }
            Point2D e;
            previous = TakeLeft(graph, v, query, e);
            scene.Step(path->back(), e);
            int j = IndexIn(*path, e, path->size());
            if (j < 0 || j == static_cast<int>(path->size()) - 1) {
                path->push_back(e);
                v = graph.Find(e);
                if (v == graph.End())
                    v = graph.NearInBoth(e);
                if (v == graph.End())
                    break; // abandoned: no polygon
                continue;
            }
            Polygon2D walk(*path);
            path->erase(path->begin(), path->begin() + j);
            path->push_back(e);
            if (path->IsClosedPath()) {
                path->pop_back();
                if (path->IsCCW()) {
                    result->push_back(path);
                    for (Point2D const& p : walk)
                        graph.Erase(p);
                }
            }
            break;
        }
    }
    return result;
}

int PolygonBuilder::FindBoundaryPoly(boost::shared_ptr<Line2DList> const& lines, Point2D const& start,
                                     boost::shared_ptr<Polygon2D> const& out)
{
    LineGraph graph(*lines);
    Polygon2D path;
    LineGraph::Vertex v = graph.NearInBoth(start);
    if (v == graph.End())
        return 0;
    path.push_back(v->first);
    DirectionKey query(-1e-9, -1);
    for (;;) {
        Point2D e;
        TakeLeft(graph, v, query, e);
        int j = IndexIn(path, e, path.size());
        if (j >= 0) {
            path.erase(path.begin(), path.begin() + j);
            path.push_back(e);
            if (path.IsClosedPath()) {
                path.pop_back();
                if (path.IsCCW())
                    out->insert(out->end(), path.begin(), path.end());
            }
            return out->empty() ? 0 : 1;
        }
        path.push_back(e);
        v = graph.NotLessThan(e);
        if (v == graph.End())
            return 0;
        if (v->first.DistanceTo(e) > 1e-4)
            v = graph.Nearest(e);
    }
}

boost::shared_ptr<Polygon2D> PolygonBuilder::FindInnerBoundary(boost::shared_ptr<Line2DList> const& lines, int debug)
{
    boost::shared_ptr<Polygon2D> path(new Polygon2D);
    LineGraph graph(*lines);
    if (graph.Empty())
        return path;
    WalkScene scene(debug, "The path the search walked", *lines);
    LineGraph::Vertex v = graph.Begin();
    path->push_back(v->first);
    scene.Vertex(v->first);
    DirectionKey query(-1e-9, -1);
    for (;;) {
        Point2D e;
        TakeLeft(graph, v, query, e);
        scene.Step(path->back(), e);
        int j = IndexIn(*path, e, path->size() - 1);
        path->push_back(e);
        if (j >= 0) {
            path->erase(path->begin(), path->begin() + j);
            return path;
        }
        v = graph.Find(e);
        if (v == graph.End())
            return path;
    }
}

} // namespace Quorvant
