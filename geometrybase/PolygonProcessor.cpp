// The polygon processor's offsets: enlarge, compress, sleek and their helpers. Its no-fit
// polygons and queries are in PolygonProcessorNfp.cpp, its boolean operations in
// PolygonProcessorBoolean.cpp.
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

std::atomic<int> PolygonProcessor::m_bSleekCtrl{0};
std::atomic<double> PolygonProcessor::m_dSleekRate{0.0};

namespace {

double Area3(Point2D const& a, Point2D const& b, Point2D const& c)
{
    return ((b.X() - a.X()) * (c.Y() - a.Y()) - (b.Y() - a.Y()) * (c.X() - a.X())) / 2;
}

double Direction(Point2D const& from, Point2D const& to)
{
    return MathEx::GetUnsignedAng(Vector2D(from, to).Angle(), 1e-9);
}

// The turn at every vertex in [0, 2pi): 0 straight on, (0, pi) left, (pi, 2pi) right. Each
// edge's direction is found once for the turns at both its ends.
std::vector<double> Turns(Polygon2D const& p)
{
    size_t const n = p.size();
    std::vector<double> out(n);
    if (n == 0)
        return out;
    std::vector<double> direction(n);
    for (size_t i = 0; i < n; ++i)
        direction[i] = Direction(p[i], p[(i + 1) % n]);
    for (size_t i = 0; i < n; ++i)
        out[i] = MathEx::GetUnsignedAng(direction[i] - direction[(i + n - 1) % n], 1e-9);
    return out;
}

// A copy without consecutive vertices that coincide within 1e-9 (a closing duplicate
// included): their zero-length edges have no direction to offset along.
Polygon2D WithoutRepeats(Polygon2D const& poly)
{
    Polygon2D p(poly);
    p.clear();
    for (Point2D const& v : poly)
        if (p.empty() || !MathEx::PointEqual(p.back().X(), p.back().Y(), v.X(), v.Y()))
            p.push_back(v);
    while (p.size() > 1 && MathEx::PointEqual(p.back().X(), p.back().Y(), p.front().X(), p.front().Y()))
        p.pop_back();
    return p;
}

// Moves the line by d along its right-hand normal (a negative d moves it left).
template <typename Line>
void MoveLineRight(Line& l, double d)
{
    double dx = l.GetDX(), dy = l.GetDY(), len = l.GetLength();
    Point2D s = l.GetStartPoint();
    l.SetStartPoint(Point2D(s.X() + d * dy / len, s.Y() - d * dx / len));
}

void MoveRight(Line2DList& lines, double d)
{
    for (boost::shared_ptr<Line2D> const& l : lines)
        MoveLineRight(*l, d);
}

void MoveRight(std::vector<Segment2D>& lines, double d)
{
    for (Segment2D& l : lines)
        MoveLineRight(l, d);
}

// Mitres a and b at the crossing of their lines; parallel lines get a connector instead.
void Mitre(boost::shared_ptr<Line2D> const& a, boost::shared_ptr<Line2D> const& b, Line2DList& extra)
{
    double t1 = 0, t2 = 0;
    if (a->LineCrossPercent(b.get(), t1, t2))
        a->ConnectWith(b);
    else
        extra.push_back(boost::make_shared<Line2D>(a->GetEndPoint(), b->GetStartPoint()));
}

void Mitre(Segment2D& a, Segment2D& b, std::vector<Segment2D>& extra)
{
    double t1 = 0, t2 = 0;
    if (a.LineCrossPercent(b, t1, t2))
        a.ConnectWith(b);
    else
        extra.emplace_back(a.e, b.s);
}

// The polygon's edges as GetLineList gives them: the i-th from vertex i - 1 to vertex i.
// How often the closed path winds counter-clockwise around p.
int WindingNumber(std::vector<Point2D> const& path, Point2D const& p)
{
    int w = 0;
    size_t n = path.size();
    for (size_t i = 0; i < n; ++i) {
        Point2D const& a = path[i];
        Point2D const& b = path[(i + 1) % n];
        double side = Area3(a, b, p);
        if (a.Y() <= p.Y()) {
            if (b.Y() > p.Y() && side > 0)
                ++w;
        } else if (b.Y() <= p.Y() && side < 0) {
            --w;
        }
    }
    return w;
}

// The distance of p from the infinite line through a and b; from a itself when a = b.
double LineDistance(Point2D const& a, Point2D const& b, Point2D const& p)
{
    if (a.SquareDistanceTo(b) == 0)
        return p.DistanceTo(a);
    return Line2D(a, b).GetDistance(p);
}

Point2D VertexMean(Polygon2D const& p)
{
    double x = 0, y = 0;
    for (Point2D const& v : p) {
        x += v.X();
        y += v.Y();
    }
    return Point2D(x / static_cast<double>(p.size()), y / static_cast<double>(p.size()));
}

} // namespace

namespace {

// Removes collinear vertices (the triangle of a vertex's two neighbours within 1e-9 of no area)
// in rounds over the outline until a round removes none: in each round, from the first
// vertex, the vertex after the one at hand goes when the two after it are collinear with it,
// and the walk goes on with the vertex after the one at hand. The vertices are linked in their
// order, so a removal costs no shift of the ones after it; the rounds, the positions and the
// removals are those of erasing from the list one by one.
void DropCollinear(Polygon2D& p)
{
    size_t const n = p.size();
    if (n == 0)
        return;
    std::vector<size_t> next(n);
    for (size_t i = 0; i < n; ++i)
        next[i] = i + 1 == n ? 0 : i + 1;
    std::vector<char> gone(n, 0);
    size_t head = 0, size = n;
    for (bool changed = true; changed && size > 0;) {
        changed = false;
        size_t at = head;
        // pos is the place of at in the list as it stands: a removal after it (or of the first
        // vertex, when at is the last) leaves it there, and the walk ends at the list's end.
        for (size_t pos = 0; pos < size; ++pos) {
            size_t const b = next[at], c = next[b];
            if (std::fabs(Area3(p[at], p[b], p[c])) < 1e-9) {
                changed = true;
                gone[b] = 1;
                if (--size == 0) // the one vertex left was its own neighbour
                    break;
                next[at] = c;
                if (b == head)
                    head = c;
            }
            at = next[at];
        }
    }
    if (size == n)
        return;
    size_t k = 0;
    for (size_t i = 0; i < n; ++i)
        if (!gone[i])
            p[k++] = p[i];
    p.resize(k);
}

// The round corner of an outward offset about vertex c, from a (the end of the moved edge
// before c) to b (the start of the one after it), both at the offset distance from c, turning
// counter-clockwise by theta: the chords of the arc's tangent polygon, as many as keep the
// tolerance tol (5.2e-6 when tol is not positive), found from the vector c -> a turned step by
// step. The first chord starts at a and the last ends at b exactly.
void RoundCorner(Point2D const& c, Point2D const& a, Point2D const& b, double theta, double tol,
                 std::vector<Segment2D>& out)
{
    if (!(tol > 0))
        tol = 5.2e-6;
    Vector2D const u(c, a);
    double const r = u.Length();
    if (std::fabs(theta / 4) < 1e-9 || !(r > 0)) {
        out.emplace_back(a, b);
        return;
    }
    int n = static_cast<int>(std::floor(std::fabs(theta) / std::sqrt(8 * tol / r))) + 1;
    if (n < 3)
        n = theta > MathEx::PI / 2 ? 3 : 2;
    double const step = theta / n;
    // The tangent polygon's vertices lie r / cos(step / 2) from c, half a step apart from the
    // arc's ends and a step apart from each other.
    double const grow = 1 / std::cos(step / 2);
    double const hs = std::sin(step / 2), hc = std::cos(step / 2);
    double const ss = std::sin(step), sc = std::cos(step);
    double wx = (u.X() * hc - u.Y() * hs) * grow, wy = (u.X() * hs + u.Y() * hc) * grow;
    Point2D from = a;
    for (int k = 0; k < n; ++k) {
        Point2D const q(c.X() + wx, c.Y() + wy);
        out.emplace_back(from, q);
        from = q;
        double const x = wx * sc - wy * ss;
        wy = wx * ss + wy * sc;
        wx = x;
    }
    out.emplace_back(from, b);
}

} // namespace

void PolygonProcessor::InitPolygonProcessor(int sleekCtrl, double sleekRate)
{
    m_bSleekCtrl.store(sleekCtrl, std::memory_order_relaxed);
    m_dSleekRate.store(sleekRate, std::memory_order_relaxed);
}

int PolygonProcessor::CanSleek(Point2D const& a, Point2D const& b, Point2D const& c, double size)
{
    if (!SleekCtrl())
        return 1;
    double limit = SleekRate() * size;
    return limit > b.DistanceTo(a) && limit > c.DistanceTo(b) ? 1 : 0;
}

void PolygonProcessor::EnlargePolygon(boost::shared_ptr<Polygon2D> const& poly, double d, double g, double r)
{
    if (d < 1e-9)
        return;
    poly->AdjustToCCW();
    Polygon2D const p = WithoutRepeats(*poly);
    int n = static_cast<int>(p.size());
    if (n < 2)
        return;
    std::vector<Segment2D> lines = RingEdges(p);
    MoveRight(lines, d);
    std::vector<Segment2D> extra;
    std::vector<double> const turns = Turns(p);
    for (int i = 0; i < n; ++i) {
        double theta = turns[static_cast<size_t>(i)];
        if (theta >= MathEx::PI + 1e-9 && theta <= MathEx::TWO_PI - 1e-4)
            continue; // a reflex corner: the offset edges cross and are cut below
        Segment2D& a = lines[static_cast<size_t>(i)];
        Segment2D& b = lines[static_cast<size_t>((i + 1) % n)];
        Point2D const ae = a.GetEndPoint(), bs = b.GetStartPoint();
        double h = ae.DistanceTo(bs);
        if (h < 1e-4) {
            extra.emplace_back(ae, bs);
        } else if (h < g) {
            Mitre(a, b, extra);
        } else {
            RoundCorner(p[static_cast<size_t>(i)], ae, bs, theta, g, extra);
        }
    }
    lines.insert(lines.end(), extra.begin(), extra.end());
    LineArcProcessor::CutLineByCross(lines);
    poly->clear();
    PolygonBuilder::BuildPolyFromLine(lines, *poly);
    OptimizePolygon(poly, r);
}

namespace {

// The inward offset of a counter-clockwise polygon without repeated vertices, whose turns are
// given; its pieces are appended to result.
void CompressInFrame(Polygon2D const& p, std::vector<double> const& turns, double d, Poly2DList& result)
{
    int n = static_cast<int>(p.size());
    boost::shared_ptr<Line2DList> lines = p.GetLineList();
    MoveRight(*lines, -d);
    Line2DList extra;
    std::vector<bool> joined(static_cast<size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        if (turns[static_cast<size_t>(i)] > MathEx::PI - 1e-9) {
            Mitre((*lines)[static_cast<size_t>(i)], (*lines)[static_cast<size_t>((i + 1) % n)], extra);
            joined[static_cast<size_t>(i)] = true;
        }
    }
    // The moved edges as one closed path, through the vertex where two edges are not joined.
    // Where the compressed edges of two stretches of the outline cross over each other, the
    // faces between them close counter-clockwise too, but the path winds around them less
    // than once: they are no part of the result.
    std::vector<Point2D> path;
    for (int i = 0; i < n; ++i) {
        Line2D const& l = *(*lines)[static_cast<size_t>(i)];
        path.push_back(l.GetStartPoint());
        path.push_back(l.GetEndPoint());
        if (!joined[static_cast<size_t>(i)])
            path.push_back(p[static_cast<size_t>(i)]);
    }
    lines->insert(lines->end(), std::make_move_iterator(extra.begin()), std::make_move_iterator(extra.end()));
    LineArcProcessor::CutLineByCross(lines);
    PolygonBuilder::SnapToVertices(*lines);
    std::vector<boost::shared_ptr<Line2D>> overlap;
    boost::shared_ptr<Poly2DList> faces = PolygonBuilder::BuildPolyListFromLine(lines.get(), overlap, 0);
    double area = p.GetArea();
    for (boost::shared_ptr<Polygon2D> const& piece : *faces) {
        Point2D inside;
        if (!PolygonProcessor::GetPointInsidePoly(piece.get(), inside) && !piece->empty())
            inside = VertexMean(*piece); // a sliver thinner than the inside test's tolerance
        if (!piece->empty() && WindingNumber(path, inside) < 1)
            continue;
        if (piece->GetArea() > area)
            piece->clear();
        result.push_back(piece);
    }
}

// The inward offset of a convex counter-clockwise polygon without repeated vertices whose
// edges all stay: each vertex is the crossing of its two moved edges, p + d (n1 + n2) /
// (1 + n1.n2) with n1, n2 the edges' inward unit normals, which holds where the edges run
// straight on too. False, with piece untouched, where the polygon is not convex (a right turn,
// a hairpin, or turns summing to more than one round) or where a moved edge shrinks to less
// than ten times the trace's joining distance or turns over: then the cut and the trace decide
// which edges vanish, as they do for every other polygon.
bool CompressConvexInFrame(Polygon2D const& p, std::vector<double> const& turns, double d, Polygon2D& piece)
{
    size_t const n = p.size();
    double sum = 0;
    for (double t : turns) {
        if (!(t <= MathEx::PI - 1e-9)) // a coordinate that is not a number falls through as well
            return false;
        sum += t;
    }
    if (!(sum <= MathEx::TWO_PI + 1e-6))
        return false;
    std::vector<Point2D> normal(n); // inward (left) unit normal of the edge from vertex i
    for (size_t i = 0; i < n; ++i) {
        Point2D const& a = p[i];
        Point2D const& b = p[i + 1 == n ? 0 : i + 1];
        double const dx = b.X() - a.X(), dy = b.Y() - a.Y(), len = std::hypot(dx, dy);
        normal[i] = Point2D(-dy / len, dx / len);
    }
    Polygon2D out; // a new polygon, with an id of its own as a traced piece has
    for (size_t i = 0; i < n; ++i) {
        Point2D const& n1 = normal[i == 0 ? n - 1 : i - 1];
        Point2D const& n2 = normal[i];
        double const f = d / (1 + n1.X() * n2.X() + n1.Y() * n2.Y());
        out.push_back(Point2D(p[i].X() + f * (n1.X() + n2.X()), p[i].Y() + f * (n1.Y() + n2.Y())));
    }
    for (size_t i = 0; i < n; ++i) {
        size_t const j = i + 1 == n ? 0 : i + 1;
        double const ex = out[j].X() - out[i].X(), ey = out[j].Y() - out[i].Y();
        // Along the edge's own direction: the normal turned back a quarter.
        if (!(ex * normal[i].Y() - ey * normal[i].X() >= 1e-3))
            return false;
    }
    // From the leftmost-lowest vertex, about where the trace begins its faces (its banded order
    // may begin at a neighbour).
    size_t first = 0;
    for (size_t i = 1; i < n; ++i)
        if (out[i].X() < out[first].X() || (out[i].X() == out[first].X() && out[i].Y() < out[first].Y()))
            first = i;
    std::rotate(out.begin(), out.begin() + static_cast<long>(first), out.end());
    piece = std::move(out);
    return true;
}

} // namespace

boost::shared_ptr<Poly2DList> PolygonProcessor::CompressPolygon(boost::shared_ptr<Polygon2D> const& poly, double d)
{
    boost::shared_ptr<Poly2DList> result(new Poly2DList);
    if (poly->size() < 3)
        return result;
    if (d < 1e-4) {
        result->push_back(poly);
        return result;
    }
    Polygon2D p = WithoutRepeats(*poly);
    p.AdjustToCCW();
    if (p.size() < 3)
        return result;
    // The offset is made in the polygon's unit frame, its pieces are taken back.
    PolygonUnitFrame const frame(p.GetBoundaryRect());
    frame.Into(p);
    std::vector<double> const turns = Turns(p);
    boost::shared_ptr<Polygon2D> convex = boost::make_shared<Polygon2D>();
    if (CompressConvexInFrame(p, turns, d * frame.Scale(), *convex))
        result->push_back(convex);
    else
        CompressInFrame(p, turns, d * frame.Scale(), *result);
    for (boost::shared_ptr<Polygon2D> const& piece : *result)
        frame.Back(*piece);
    return result;
}

boost::shared_ptr<Poly2DList> PolygonProcessor::CompressPolygon(boost::shared_ptr<Poly2DList> const& polys, double d, double s)
{
    boost::shared_ptr<Poly2DList> result(new Poly2DList);
    for (boost::shared_ptr<Polygon2D> const& p : *polys) {
        SleekPolygon(p, s, 0);
        boost::shared_ptr<Poly2DList> pieces = CompressPolygon(p, d);
        for (boost::shared_ptr<Polygon2D> const& piece : *pieces)
            if (piece->size() > 2)
                result->push_back(piece);
    }
    return result;
}

void PolygonProcessor::SleekPolygon(boost::shared_ptr<Polygon2D> const& poly, double s, int grow)
{
    Polygon2D& p = *poly;
    if (s < 1e-9) {
        DropCollinear(p);
        return;
    }
    double t = s * PolygonBuilder::BuildHullFromPtList(&p)->GetArea();
    Rect2D box = p.GetBoundaryRect();
    double size = SleekCtrl() ? std::max(box.GetWidth(), box.GetHeight()) : 0;
    double sign = grow ? -1 : 1; // growing mirrors the areas
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < p.size(); ++i) {
            size_t n = p.size();
            size_t j = (i + 1) % n, k = (i + 2) % n, m = (i + 3) % n;
            int c1 = CanSleek(p[i], p[j], p[k], size), c2 = CanSleek(p[j], p[k], p[m], size);
            double a1 = sign * Area3(p[i], p[j], p[k]), a2 = sign * Area3(p[j], p[k], p[m]);
            if (c1 && a1 > -1e-9 && a1 < t + 1e-9) {
                p.erase(p.begin() + static_cast<long>(j));
                changed = true;
            } else if (c2 && a2 > -1e-9 && a2 < t + 1e-9) {
                p.erase(p.begin() + static_cast<long>(k));
                changed = true;
            } else if (c1 && c2 && a1 < -1e-9 && a2 < -1e-9) {
                Line2D a(p[i], p[j]), b(p[k], p[m]);
                double t1 = 0, t2 = 0;
                if (a.LineCrossPercent(&b, t1, t2) && t1 > 1 && t1 < 2 && t2 > -1 && t2 < 0) {
                    Point2D x = a.GetPointByPercent(t1);
                    if (std::fabs(Area3(p[j], p[k], x)) < t + 1e-9) {
                        p[j] = x;
                        p.erase(p.begin() + static_cast<long>(k));
                        changed = true;
                    }
                }
            }
        }
    }
    std::vector<Segment2D> lines = RingEdges(p);
    LineArcProcessor::CutLineByCross(lines);
    p.clear();
    PolygonBuilder::BuildPolyFromLine(lines, p);
}

void PolygonProcessor::OptimizePolygon(boost::shared_ptr<Polygon2D> const& poly, double s)
{
    double q = s;
    do {
        SleekPolygon(poly, q, 1);
        q *= 2;
    } while (poly->size() > 180 && 80 * s > q);
}

void PolygonProcessor::RemoveSpike_of_polygon(Polygon2D& poly)
{
    for (bool erased = true; erased && !poly.empty();) {
        erased = false;
        for (size_t k = 0; k < poly.size(); ++k) {
            size_t n = poly.size();
            size_t a = (k + 1) % n, b = (k + 2) % n;
            Point2D const pk = poly[k], pa = poly[a], pb = poly[b];
            double phi = MathEx::GetUnsignedAng(Vector2D(pa, pk).AngleTo(Vector2D(pa, pb)), 1e-9);
            if ((phi < 0.017453292519943295 || phi > 3.12413936106985) &&
                (LineDistance(pa, pk, pb) < 1e-4 || LineDistance(pa, pb, pk) < 1e-4)) {
                poly.erase(poly.begin() + static_cast<long>(a));
                erased = true;
            }
        }
    }
}

void PolygonProcessor::SeperateStickPt(Polygon2D& poly, double d)
{
    int n = static_cast<int>(poly.size());
    if (n < 2)
        return;
    auto v = [&](int i) -> Point2D& { return poly[static_cast<size_t>((i % n + n) % n)]; };
    for (int k = 0; k < n; ++k) {
        for (int i = k + 1; i < n; ++i) {
            if (i == k + 1 || !v(k).IsEqual(v(i), 1e-9))
                continue;
            v(k).X(v(k).X() + d);
            Line2D atK[2] = {Line2D(v(k - 1), v(k)), Line2D(v(k), v(k + 1))};
            Line2D atI[2] = {Line2D(v(i - 1), v(i)), Line2D(v(i), v(i + 1))};
            bool crosses = false;
            for (Line2D const& p : atK)
                for (Line2D const& q : atI)
                    crosses = crosses || p.CrossWithLine(q);
            if (crosses)
                v(k).X(v(k).X() - 2 * d);
            return;
        }
    }
}

} // namespace Quorvant
