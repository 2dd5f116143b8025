// The polygon processor's boolean operations: union, subtraction, cut-off and common edges.
// Its offsets (enlarge, compress, sleek) are in PolygonProcessor.cpp, its no-fit polygons in
// PolygonProcessorNfp.cpp.
#include "geometrybase/PolygonProcessor.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Line2DList.h"
#include "geometrybase/LineArcProcessor.h"
#include "geometrybase/PolyPtList.h"
#include "geometrybase/PolyTracer.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometrybase/PolygonUnitFrame.h"
#include "geometrybase/RectGrid.h"
#include "geometrybase/Segment2D.h"
#include "utility/AtomicFileWriter.h"
#include "utility/MathEx.h"
#include "utility/NumberText.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <vector>


namespace Quorvant {

namespace {

boost::shared_ptr<Polygon2D> CcwCopy(Polygon2D const& p)
{
    boost::shared_ptr<Polygon2D> c(new Polygon2D(p));
    c->AdjustToCCW();
    return c;
}

// The edges of numbered polygons, held by value, each polygon's made when first asked for.
class LazyEdges {
public:
    explicit LazyEdges(size_t count) : m_edges(count), m_made(count, 0) {}
    std::span<Line2D const> Of(size_t i, Polygon2D const& p)
    {
        if (!m_made[i]) {
            m_edges[i] = p.GetEdges(); // the lines move with their buffer, not one by one
            m_made[i] = 1;
        }
        return m_edges[i];
    }

private:
    std::vector<std::vector<Line2D>> m_edges;
    std::vector<char> m_made;
};

// Whether polygons a (number ia) and b (ib) hang together: one lies inside the other, or
// their edges cross or touch. The first vertices' places are asked first: they need no edge
// list, and one inside the other decides.
bool Connected(Polygon2D const& a, size_t ia, Polygon2D const& b, size_t ib, LazyEdges& edges)
{
    if (a.empty() || b.empty())
        return false;
    return a.GetPointPos(b.front()) != PT_POLYGON_OUTSIDE || b.GetPointPos(a.front()) != PT_POLYGON_OUTSIDE ||
           a.IntersectWith(b, edges.Of(ia, a), edges.Of(ib, b));
}

// The connected parts, each in input order, in the order of their first polygon. Polygons
// whose boxes lie more than 1e-3 apart never hang together (edges meet within 1e-9, a point
// is on the boundary within 1e-4): a grid of the boxes names the others, in input order, and
// each polygon's edge list is made at most once.
std::vector<Poly2DList> Parts(Poly2DList const& polys)
{
    constexpr double kSlack = 1e-3;
    LazyEdges edges(polys.size());
    std::vector<Rect2D> boxes;
    boxes.reserve(polys.size());
    for (boost::shared_ptr<Polygon2D> const& p : polys) {
        Rect2D const r = p->GetBoundaryRect();
        bool const finite = std::all_of(p->begin(), p->end(), [](Point2D const& v) {
            return std::isfinite(v.X()) && std::isfinite(v.Y());
        });
        // A polygon with a vertex that is no finite number meets every other, as before.
        double const nan = std::nan("");
        boxes.push_back(finite ? Rect2D(r.GetXMin() - kSlack, r.GetXMax() + kSlack, r.GetYMin() - kSlack,
                                        r.GetYMax() + kSlack)
                               : Rect2D(nan, nan, nan, nan));
    }
    RectGrid const grid(boxes);
    std::vector<size_t> near;
    std::vector<int> part(polys.size(), -1);
    int count = 0;
    for (size_t i = 0; i < polys.size(); ++i) {
        if (part[i] >= 0)
            continue;
        part[i] = count;
        std::vector<size_t> stack{i};
        while (!stack.empty()) {
            size_t k = stack.back();
            stack.pop_back();
            grid.Meeting(boxes[k], near);
            for (size_t j : near) {
                if (part[j] < 0 && Connected(*polys[k], k, *polys[j], j, edges)) {
                    part[j] = count;
                    stack.push_back(j);
                }
            }
        }
        ++count;
    }
    std::vector<Poly2DList> out(static_cast<size_t>(count));
    for (size_t i = 0; i < polys.size(); ++i)
        out[static_cast<size_t>(part[i])].push_back(polys[i]);
    return out;
}

boost::shared_ptr<Polygon2D> HullOfAll(Poly2DList const& polys)
{
    Point2DList pts;
    for (boost::shared_ptr<Polygon2D> const& p : polys)
        pts.insert(pts.end(), p->begin(), p->end());
    return PolygonBuilder::BuildHullFromPtList(&pts);
}

// How far two areas of the order of `area` may differ by rounding alone: 1e-9 of the area,
// and 1e-9 below a unit area. An absolute 1e-9 is passed by the rounding of a polygon's
// area once its coordinates reach a few hundred units.
double AreaTolerance(double area)
{
    return 1e-9 * std::max(1.0, std::fabs(area));
}

// The outer outline of one connected set: every polygon's edges inserted at the front (the
// last polygon's first), cut at their crossings and traced by walk(lines, outline), which is
// false where it cannot take them; the hull when the trace comes out smaller than the largest
// input. Null where the walk refused.
template <typename Walk>
boost::shared_ptr<Polygon2D> TraceUnionBy(Poly2DList const& polys, double s, int sleek, Walk walk)
{
    boost::shared_ptr<Polygon2D> result(new Polygon2D);
    // The trace is made on copies in the set's unit frame, and its outline is taken back.
    Rect2D box;
    for (size_t i = 0; i < polys.size(); ++i) {
        if (i == 0)
            box = polys[i]->GetBoundaryRect();
        else
            box.Unite(polys[i]->GetBoundaryRect());
    }
    PolygonUnitFrame const frame(box);
    Poly2DList work;
    for (boost::shared_ptr<Polygon2D> const& p : polys) {
        work.push_back(boost::shared_ptr<Polygon2D>(new Polygon2D(*p)));
        frame.Into(*work.back());
    }
    // The edges of the last polygon first, each polygon's in its order.
    std::vector<Segment2D> lines;
    for (auto p = work.rbegin(); p != work.rend(); ++p) {
        std::vector<Segment2D> const edges = RingEdges(**p);
        lines.insert(lines.end(), edges.begin(), edges.end());
    }
    double maxArea = 0;
    for (boost::shared_ptr<Polygon2D> const& p : work)
        if (p->GetArea() > maxArea + AreaTolerance(maxArea))
            maxArea = p->GetArea();
    LineArcProcessor::CutLineByCross(lines);
    // A polygon thinner than 1e-4 (a lead's hull) crosses an edge at two points that fall into
    // one vertex: the piece of edge between them would let the walk turn back along it.
    if (!walk(lines, *result))
        return nullptr;
    if (sleek)
        PolygonProcessor::SleekPolygon(result, s, 1);
    if (result->GetArea() < maxArea - AreaTolerance(maxArea))
        result = HullOfAll(work);
    frame.Back(*result);
    return result;
}

boost::shared_ptr<Polygon2D> TraceUnion(Poly2DList const& polys, double s, int sleek)
{
    return TraceUnionBy(polys, s, sleek, [](std::vector<Segment2D>& lines, Polygon2D& outline) {
        PolygonBuilder::SnapAndBuildPolyFromLine(lines, outline);
        return true;
    });
}

// The same trace with the vertices of the walk found through a grid of the pieces' ends
// (PolygonBuilder::SnapAndBuildOuterOnGrid): every edge is cut once against every other and
// the outer boundary walked once, whatever the set's shape; the trace above where a vertex is
// no finite number.
boost::shared_ptr<Polygon2D> TraceUnionOnGrid(Poly2DList const& polys, double s, int sleek)
{
    if (boost::shared_ptr<Polygon2D> united = TraceUnionBy(polys, s, sleek, PolygonBuilder::SnapAndBuildOuterOnGrid))
        return united;
    return TraceUnion(polys, s, sleek);
}

// The position of (x, y) of the unit square along a Hilbert curve of 2^16 x 2^16 cells: boxes
// near each other along the curve are near each other in the plane.
std::uint64_t HilbertKey(double x, double y)
{
    constexpr std::uint32_t side = 1u << 16;
    auto cell = [](double t) {
        return static_cast<std::uint32_t>(std::clamp(t, 0.0, 1.0) * (side - 1));
    };
    std::uint32_t cx = cell(x), cy = cell(y);
    std::uint64_t key = 0;
    for (std::uint32_t half = side / 2; half > 0; half /= 2) {
        std::uint32_t const rx = (cx & half) ? 1 : 0, ry = (cy & half) ? 1 : 0;
        key += static_cast<std::uint64_t>(half) * half * ((3 * rx) ^ ry);
        if (ry == 0) { // turn the quadrant so that the curve runs on through it
            if (rx == 1) {
                cx = side - 1 - cx;
                cy = side - 1 - cy;
            }
            std::swap(cx, cy);
        }
    }
    return key;
}

// The outlines of the union of two sets of outlines, each set apart in itself: only pairs of
// one from each can hang together (boxes within the slack of Parts, then Connected). A group
// of one outline stays as it is; the others are traced.
Poly2DList UniteOutlines(Poly2DList const& a, Poly2DList const& b)
{
    constexpr double kSlack = 1e-3;
    size_t const na = a.size(), n = na + b.size();
    auto at = [&](size_t i) -> boost::shared_ptr<Polygon2D> const& { return i < na ? a[i] : b[i - na]; };
    std::vector<Rect2D> boxes;
    boxes.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        Rect2D const r = at(i)->GetBoundaryRect();
        boxes.emplace_back(r.GetXMin() - kSlack, r.GetXMax() + kSlack, r.GetYMin() - kSlack, r.GetYMax() + kSlack);
    }
    LazyEdges edges(n);
    std::vector<size_t> root(n);
    for (size_t i = 0; i < n; ++i)
        root[i] = i;
    auto find = [&](size_t i) {
        while (root[i] != i)
            i = root[i] = root[root[i]];
        return i;
    };
    for (size_t i = 0; i < na; ++i)
        for (size_t j = na; j < n; ++j)
            if (find(i) != find(j) && RectGrid::Meet(boxes[i], boxes[j]) && Connected(*at(i), i, *at(j), j, edges))
                root[find(j)] = find(i);
    std::vector<Poly2DList> groups;
    std::vector<size_t> groupOf(n, n);
    for (size_t i = 0; i < n; ++i) {
        size_t const r = find(i);
        if (groupOf[r] == n) {
            groupOf[r] = groups.size();
            groups.emplace_back();
        }
        groups[groupOf[r]].push_back(at(i));
    }
    Poly2DList out;
    for (Poly2DList const& group : groups) {
        if (group.size() == 1) {
            out.push_back(group.front());
            continue;
        }
        boost::shared_ptr<Polygon2D> traced = TraceUnion(group, 0, 0);
        traced->AdjustToCCW();
        out.push_back(traced);
    }
    return out;
}

// A connected set of more than this many polygons is traced on the grid (or united pairwise).
constexpr size_t kCascadeFrom = 16;

// The outer outline of a large connected set, united pairwise in a balanced tree over the
// polygons ordered along a Hilbert curve of their box centres: neighbours are united first,
// so each trace cuts the edges of two outlines whose inner edges are gone, not every edge of
// the set at every crossing. The last step traces what is left as one set, with the sleek
// pass. Null where the set is not for this way (a vertex that is no finite number) or where
// the outlines left do not hang together as the set did; the caller traces the set whole.
boost::shared_ptr<Polygon2D> CascadedUnion(Poly2DList const& polys, double s, int sleek)
{
    Rect2D box;
    std::vector<Rect2D> boxes;
    boxes.reserve(polys.size());
    for (boost::shared_ptr<Polygon2D> const& p : polys) {
        for (Point2D const& v : *p)
            if (!std::isfinite(v.X()) || !std::isfinite(v.Y()))
                return nullptr;
        boxes.push_back(p->GetBoundaryRect());
        if (boxes.size() == 1)
            box = boxes.back();
        else
            box.Unite(boxes.back());
    }
    double const w = std::max(box.GetWidth(), 1e-300), h = std::max(box.GetHeight(), 1e-300);
    std::vector<std::pair<std::uint64_t, size_t>> order;
    order.reserve(polys.size());
    for (size_t i = 0; i < polys.size(); ++i) {
        Rect2D const& r = boxes[i];
        double const x = ((r.GetXMin() + r.GetXMax()) / 2 - box.GetXMin()) / w;
        double const y = ((r.GetYMin() + r.GetYMax()) / 2 - box.GetYMin()) / h;
        order.emplace_back(HilbertKey(x, y), i);
    }
    std::sort(order.begin(), order.end());
    std::vector<Poly2DList> level;
    level.reserve(order.size());
    for (auto const& entry : order)
        level.push_back(Poly2DList{polys[entry.second]});
    while (level.size() > 2) {
        std::vector<Poly2DList> next;
        next.reserve((level.size() + 1) / 2);
        for (size_t k = 0; k + 1 < level.size(); k += 2)
            next.push_back(UniteOutlines(level[k], level[k + 1]));
        if (level.size() % 2)
            next.push_back(std::move(level.back()));
        level.swap(next);
    }
    Poly2DList last = level.front();
    if (level.size() == 2)
        last.insert(last.end(), level.back().begin(), level.back().end());
    if (Parts(last).size() != 1)
        return nullptr;
    return TraceUnion(last, s, sleek);
}

// Whether the boxes of a connected set lie as along a chain: each meets fewer than 32 others on
// average. Then one trace of the whole set cuts the edges of few overlaps, where the pairwise
// union traces the outline of every stretch of the chain again at each of its levels; where
// each polygon overlaps many, the pairwise union drops the inner edges at its first levels
// instead of cutting them against each other. (Offset stars in one column, each box meeting
// about 24 others: one trace 1.4 times as fast as the pairwise union at 400; in two columns,
// about 48: the pairwise union 1.4 times as fast.)
bool LiesAsAChain(Poly2DList const& polys)
{
    std::vector<Rect2D> boxes;
    boxes.reserve(polys.size());
    for (boost::shared_ptr<Polygon2D> const& p : polys)
        boxes.push_back(p->GetBoundaryRect());
    RectGrid const grid(boxes);
    std::vector<size_t> near;
    size_t const limit = 32 * boxes.size();
    size_t meetings = 0;
    for (size_t i = 0; i < boxes.size() && meetings < limit; ++i) {
        grid.Meeting(boxes[i], near);
        meetings += near.size() - std::min<size_t>(near.size(), 1); // itself
    }
    return meetings < limit;
}

// The outer outline of one connected set of counter-clockwise polygons.
boost::shared_ptr<Polygon2D> UnionOfPart(Poly2DList const& polys, double s, int sleek)
{
    if (polys.size() > kCascadeFrom) {
        if (LiesAsAChain(polys))
            return TraceUnionOnGrid(polys, s, sleek);
        if (boost::shared_ptr<Polygon2D> united = CascadedUnion(polys, s, sleek))
            return united;
    }
    return TraceUnion(polys, s, sleek);
}

// The outer outline of one connected set, a large one united pairwise.
boost::shared_ptr<Polygon2D> PairwiseUnionOfPart(Poly2DList const& polys, double s, int sleek)
{
    if (polys.size() > kCascadeFrom)
        if (boost::shared_ptr<Polygon2D> united = CascadedUnion(polys, s, sleek))
            return united;
    return TraceUnion(polys, s, sleek);
}

Poly2DList CcwCopies(Poly2DList const& polys)
{
    Poly2DList out;
    for (boost::shared_ptr<Polygon2D> const& p : polys)
        if (!p->empty())
            out.push_back(CcwCopy(*p));
    return out;
}

// Every contact of the two outlines becomes a vertex of both: a proper crossing of two edges,
// and a vertex of one lying inside an edge of the other (within 1e-4). A crossing point is
// computed once, so both polygons get the very same coordinates; a crossing within 1e-4 of an
// end point is the contact of that vertex with the other edge instead. Collinear edges lying
// on one another are thereby split at each other's end points: a shared stretch becomes the
// same segment in both polygons, which the tracer then classifies as one.
void InsertContacts(Polygon2D& a, Polygon2D& b)
{
    constexpr double tol = 1e-4;
    using Cuts = std::vector<std::vector<std::pair<double, Point2D>>>;
    size_t na = a.size(), nb = b.size();
    Cuts onA(na), onB(nb);
    auto near = [](Point2D const& p, Point2D const& q) { return p.DistanceTo(q) <= tol; };
    // The parameter of p along s-e when p lies within tol of the inside of the segment.
    auto inside = [&](Point2D const& p, Point2D const& s, Point2D const& e, double& t) {
        double dx = e.X() - s.X(), dy = e.Y() - s.Y(), len2 = dx * dx + dy * dy;
        if (len2 <= 0 || near(p, s) || near(p, e))
            return false;
        t = ((p.X() - s.X()) * dx + (p.Y() - s.Y()) * dy) / len2;
        if (t <= 0 || t >= 1)
            return false;
        Point2D foot(s.X() + t * dx, s.Y() + t * dy);
        return near(p, foot);
    };
    for (size_t i = 0; i < na; ++i) {
        Point2D const& p = a[i];
        Point2D const& q = a[(i + 1) % na];
        double loX = std::min(p.X(), q.X()) - tol, hiX = std::max(p.X(), q.X()) + tol;
        double loY = std::min(p.Y(), q.Y()) - tol, hiY = std::max(p.Y(), q.Y()) + tol;
        for (size_t j = 0; j < nb; ++j) {
            Point2D const& r = b[j];
            Point2D const& s = b[(j + 1) % nb];
            if (std::max(r.X(), s.X()) < loX || std::min(r.X(), s.X()) > hiX || std::max(r.Y(), s.Y()) < loY ||
                std::min(r.Y(), s.Y()) > hiY)
                continue;
            // Each vertex starts one edge, so these two tests meet every vertex and edge pair.
            double t = 0;
            bool rOnA = inside(r, p, q, t);
            if (rOnA)
                onA[i].emplace_back(t, r);
            bool pOnB = inside(p, r, s, t);
            if (pOnB)
                onB[j].emplace_back(t, p);
            if (rOnA || pOnB || near(p, r) || near(p, s) || near(q, r) || near(q, s))
                continue;
            double ux = q.X() - p.X(), uy = q.Y() - p.Y(), vx = s.X() - r.X(), vy = s.Y() - r.Y();
            double den = ux * vy - uy * vx;
            if (den == 0)
                continue;
            double wx = r.X() - p.X(), wy = r.Y() - p.Y();
            double ta = (wx * vy - wy * vx) / den, tb = (wx * uy - wy * ux) / den;
            if (ta <= 0 || ta >= 1 || tb <= 0 || tb >= 1)
                continue;
            Point2D x(p.X() + ta * ux, p.Y() + ta * uy);
            // Near an end point it is that vertex's contact, found by its own test.
            if (near(x, p) || near(x, q) || near(x, r) || near(x, s))
                continue;
            onA[i].emplace_back(ta, x);
            onB[j].emplace_back(tb, x);
        }
    }
    auto rebuild = [&](Polygon2D& poly, Cuts& cuts) {
        Polygon2D out(poly);
        out.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            out.push_back(poly[i]);
            std::sort(cuts[i].begin(), cuts[i].end(), [](auto const& x, auto const& y) { return x.first < y.first; });
            for (auto const& c : cuts[i])
                if (!near(c.second, out.back()))
                    out.push_back(c.second);
        }
        poly = out;
    };
    rebuild(a, onA);
    rebuild(b, onB);
}

} // namespace

boost::shared_ptr<Polygon2D> PolygonProcessor::MergePolygon(boost::shared_ptr<Poly2DList> const& polys, double s, int sleek)
{
    Poly2DList work = CcwCopies(*polys);
    if (work.empty())
        return boost::shared_ptr<Polygon2D>(new Polygon2D);
    std::vector<Poly2DList> parts = Parts(work);
    if (parts.size() > 1)
        return HullOfAll(work);
    return UnionOfPart(work, s, sleek);
}

boost::shared_ptr<Polygon2D> PolygonProcessor::MergePolygon(boost::shared_ptr<Polygon2D> const& a, boost::shared_ptr<Polygon2D> const& b)
{
    return MergePolygon(boost::shared_ptr<Poly2DList>(new Poly2DList{a, b}), 0, 0);
}

namespace {

template <class Unite>
boost::shared_ptr<Poly2DList> EachPartUnited(Poly2DList const& polys, double s, int sleek, Unite unite)
{
    boost::shared_ptr<Poly2DList> out(new Poly2DList);
    for (Poly2DList const& part : Parts(CcwCopies(polys)))
        out->push_back(unite(part, s, sleek));
    return out;
}

} // namespace

boost::shared_ptr<Poly2DList> PolygonProcessor::MergePolygonParts(boost::shared_ptr<Poly2DList> const& polys, double s, int sleek)
{
    return EachPartUnited(*polys, s, sleek, UnionOfPart);
}

boost::shared_ptr<Poly2DList> PolygonProcessor::MergePolygonPartsInOneTrace(boost::shared_ptr<Poly2DList> const& polys,
                                                                            double s, int sleek)
{
    return EachPartUnited(*polys, s, sleek, TraceUnion);
}

boost::shared_ptr<Poly2DList> PolygonProcessor::MergePolygonPartsPairwise(boost::shared_ptr<Poly2DList> const& polys,
                                                                          double s, int sleek)
{
    return EachPartUnited(*polys, s, sleek, PairwiseUnionOfPart);
}

std::vector<boost::shared_ptr<Poly2DList>> PolygonProcessor::MergePolyEx(boost::shared_ptr<Poly2DList> const& polys,
                                                                         std::map<std::int64_t, Rect2D> const& rects)
{
    std::vector<boost::shared_ptr<Poly2DList>> clusters;
    while (!polys->empty()) {
        boost::shared_ptr<Polygon2D> p = polys->front();
        boost::shared_ptr<Poly2DList> home;
        for (auto it = clusters.begin(); it != clusters.end();) {
            if (!(*it)->IntersectWith(p, rects)) {
                ++it;
                continue;
            }
            if (!home) {
                home = *it;
                home->push_back(p);
                ++it;
            } else {
                home->insert(home->end(), (*it)->begin(), (*it)->end());
                it = clusters.erase(it);
            }
        }
        if (!home)
            clusters.push_back(boost::shared_ptr<Poly2DList>(new Poly2DList{p}));
        polys->erase(polys->begin());
    }
    return clusters;
}

std::vector<Polygon2D> PolygonProcessor::SubtractPolygon(Polygon2D const& a, Polygon2D const& b)
{
    std::vector<Polygon2D> result;
    if (a.size() < 3)
        return result;
    Polygon2D wa(*CcwCopy(a)), wb(*CcwCopy(b));
    InsertContacts(wa, wb);
    PolyPtList list;
    list.Build(wa, wb);
    PolyTracer tracer;
    tracer.Init(wa, wb);
    tracer.Process(list);
    std::vector<PolyTracer::Outline> pairs;
    tracer.ComparePoly(pairs);
    // Without contact the trace gives A's outline untouched, as it does for B inside A or far
    // from it; when B lies around A nothing of A is left, so that outline is no piece.
    bool covered = wb.GetPointPos(wa.front()) == PT_POLYGON_INSIDE;
    for (PolyTracer::Outline const& o : pairs)
        if (!covered || !(o.first == wa))
            result.push_back(o.first);
    return result;
}

tagPolySubType PolygonProcessor::SubtractPolygon(std::vector<Polygon2D>& polys, Polygon2D const& b)
{
    if (b.empty())
        return POLY_SUB_NOTHING;
    std::vector<size_t> candidates;
    for (size_t i = 0; i < polys.size(); ++i)
        if (polys[i].GetPointPos(b[0]) != PT_POLYGON_OUTSIDE)
            candidates.push_back(i);
    for (size_t v = 1; v < b.size() && candidates.size() > 1; ++v)
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                        [&](size_t i) { return polys[i].GetPointPos(b[v]) == PT_POLYGON_OUTSIDE; }),
                         candidates.end());
    if (candidates.size() != 1)
        return POLY_SUB_NOTHING;
    size_t k = candidates[0];
    std::vector<Polygon2D> parts = SubtractPolygon(polys[k], b);
    if (parts.empty())
        return POLY_SUB_NOTHING;
    if (parts.size() == 2 && parts[0].size() > 2 && parts[1].size() > 2 && (parts[0] == polys[k] || parts[1] == polys[k]))
        return POLY_SUB_INSIDE;
    polys.erase(polys.begin() + static_cast<long>(k));
    for (Polygon2D const& p : parts)
        if (p.GetArea() > 1e-4)
            polys.push_back(p);
    return POLY_SUB_REPLACED;
}

boost::shared_ptr<Poly2DList> PolygonProcessor::CutOffPolygon(Polygon2D const* a, Polygon2D const* b, Line2DList const* linesA,
                                                              Line2DList* linesB)
{
    boost::shared_ptr<Line2DList> lines(new Line2DList(linesA->begin(), linesA->end()));
    linesB->Reverse();
    lines->insert(lines->begin(), linesB->begin(), linesB->end());
    LineArcProcessor::CutLineByCross(lines);
    auto collect = [&](std::vector<Point2D> seeds, Poly2DList& into, Poly2DList const* against) {
        while (!seeds.empty()) {
            boost::shared_ptr<Polygon2D> piece(new Polygon2D);
            if (!PolygonBuilder::FindBoundaryPoly(lines, seeds[0], piece))
                break;
            if (!against || !against->IntersectWith(piece, {}))
                into.push_back(piece);
            size_t before = seeds.size();
            seeds.erase(std::remove_if(seeds.begin(), seeds.end(),
                                       [&](Point2D const& s) { return piece->GetPointPos(s) != PT_POLYGON_OUTSIDE; }),
                        seeds.end());
            if (seeds.size() == before)
                break;
        }
    };
    std::vector<Point2D> seedsA, seedsB;
    for (Point2D const& v : *a)
        if (b->GetPointPos(v) == PT_POLYGON_OUTSIDE)
            seedsA.push_back(v);
    for (Point2D const& v : *b)
        if (a->GetPointPos(v) == PT_POLYGON_INSIDE)
            seedsB.push_back(v);
    Poly2DList list1, list2;
    collect(seedsA, list1, nullptr);
    collect(seedsB, list2, &list1);
    boost::shared_ptr<Poly2DList> result(new Poly2DList(list1));
    result->insert(result->end(), list2.begin(), list2.end());
    result->RemoveNullPolygon();
    return result;
}

std::vector<int> PolygonProcessor::GetCommonEdges(boost::shared_ptr<Polygon2D> const& p, boost::shared_ptr<Polygon2D> const& q)
{
    std::vector<int> result;
    boost::shared_ptr<Line2DList> lp = p->GetLineList(), lq = q->GetLineList();
    for (size_t i = 0; i < lp->size(); ++i)
        for (boost::shared_ptr<Line2D> const& l : *lq)
            if ((*lp)[i]->CoincideWith(l.get(), 0.0))
                result.push_back(static_cast<int>(i));
    return result;
}

} // namespace Quorvant

