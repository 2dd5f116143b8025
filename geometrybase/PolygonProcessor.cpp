#include "geometrybase/PolygonProcessor.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Line2DList.h"
#include "geometrybase/LineArcProcessor.h"
#include "geometrybase/PolyPtList.h"
#include "geometrybase/PolyTracer.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometrybase/RectGrid.h"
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

// A frame in which polygons are moved to the origin and scaled by a power of two (exactly)
// to between 1024 and 2048 units across. The cut and the trace join points closer than
// 1e-4 and take a closed path only when its box covers more than 1e-4: on polygons a few
// units across or smaller they join vertices and drop pieces that the same polygons ten
// times as large keep. In the frame those tolerances bear the same proportion to the
// polygons at every size and position.
class UnitFrame {
public:
    explicit UnitFrame(Rect2D const& box)
        : m_centre((box.GetXMin() + box.GetXMax()) / 2, (box.GetYMin() + box.GetYMax()) / 2)
    {
        double const extent = std::max(box.GetWidth(), box.GetHeight());
        int exponent = 0;
        std::frexp(extent, &exponent);
        if (std::isfinite(extent) && extent > 0 && std::isfinite(m_centre.X()) && std::isfinite(m_centre.Y()))
            m_scale = std::ldexp(1.0, 11 - exponent);
        else
            m_centre = Point2D(0, 0);
    }

    double Scale() const { return m_scale; }
    void Into(Polygon2D& p) const
    {
        for (Point2D& v : p)
            v = Point2D((v.X() - m_centre.X()) * m_scale, (v.Y() - m_centre.Y()) * m_scale);
    }
    void Back(Polygon2D& p) const
    {
        for (Point2D& v : p)
            v = Point2D(v.X() / m_scale + m_centre.X(), v.Y() / m_scale + m_centre.Y());
    }

private:
    Point2D m_centre;
    double m_scale = 1.0;
};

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
std::vector<Segment2D> EdgesOf(Polygon2D const& p)
{
    std::vector<Segment2D> edges;
    size_t const n = p.size();
    edges.reserve(n);
    for (size_t i = 0; i < n; ++i)
        edges.emplace_back(p[i == 0 ? n - 1 : i - 1], p[i]);
    return edges;
}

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
    std::vector<Segment2D> lines = EdgesOf(p);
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
    UnitFrame const frame(p.GetBoundaryRect());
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
    std::vector<Segment2D> lines = EdgesOf(p);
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

// ---- no-fit polygons and queries -----------------------------------------------------------

namespace Quorvant {

namespace {

double ProcessorCross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

Point2D Minus(Point2D const& a, Point2D const& b)
{
    return Point2D(a.X() - b.X(), a.Y() - b.Y());
}

// The hull area of a's vertices with b's moved by t; work holds a's vertices first.
double PairHullArea(Polygon2D& work, size_t na, Polygon2D const& b, Point2D const& t, Rect2D& box)
{
    for (size_t k = 0; k < b.size(); ++k)
        work[na + k] = Point2D(b[k].X() + t.X(), b[k].Y() + t.Y());
    boost::shared_ptr<Polygon2D> hull = PolygonBuilder::BuildHullFromPtList(&work);
    box = hull->GetBoundaryRect();
    return hull->GetArea();
}

double BoxArea(Rect2D const& r)
{
    return r.GetWidth() * r.GetHeight();
}

} // namespace

void PolygonProcessor::BuildNFP(Polygon2D const* a, Polygon2D const* b, boost::shared_ptr<Polygon2D> const& out, int retry)
{
    Polygon2D const& A = *a;
    Polygon2D const& B = *b;
    size_t na = A.size(), nb = B.size();
    boost::shared_ptr<Line2DList> lines(new Line2DList);
    for (size_t c = 0; c < na; ++c) {
        for (size_t i = 0; i < nb; ++i) {
            Point2D const from = Minus(A[c], B[i]);
            if (A.IsTouch(static_cast<int>(c), b, static_cast<int>(i)))
                lines->push_back(boost::make_shared<Line2D>(from, Minus(A[c], B[(i + 1) % nb])));
            if (B.IsTouch(static_cast<int>(i), a, static_cast<int>(c)))
                lines->push_back(boost::make_shared<Line2D>(from, Minus(A[(c + 1) % na], B[i])));
        }
    }
    LineArcProcessor::CutLineByCross(lines);
    int ok = PolygonBuilder::BuildPolyFromLine(lines, out);
    if (!retry)
        return;
    auto root = [](double area) { return std::sqrt(std::max(0.0, area)); };
    if (!ok || root(out->GetArea()) < root(A.GetArea()) + root(B.GetArea()) - 1e-9) {
        boost::shared_ptr<Polygon2D> ha = PolygonBuilder::BuildHullFromPtList(&A);
        boost::shared_ptr<Polygon2D> hb = PolygonBuilder::BuildHullFromPtList(&B);
        BuildNFP(ha.get(), hb.get(), out, 0);
    }
}

boost::shared_ptr<Poly2DList> PolygonProcessor::BuildInnerNFP(Polygon2D const* boundary, Line2DList const* boundaryLines,
                                                              Polygon2D const* part, Line2DList const* partLines,
                                                              Point2D const& ref)
{
    Polygon2D const& W = *boundary;
    Polygon2D const& P = *part;
    size_t nw = W.size(), np = P.size();
    boost::shared_ptr<Line2DList> lines(new Line2DList);
    for (size_t k = 0; k < nw; ++k) {
        Line2D const& edge = *(*boundaryLines)[k];
        Vector2D e(edge.GetStartPoint(), edge.GetEndPoint());
        for (size_t h = 0; h < np; ++h) {
            Point2D const& prev = P[(h + np - 1) % np];
            Point2D const& next = P[(h + 1) % np];
            boost::shared_ptr<Line2D> l(new Line2D(P[h], e));
            if ((*partLines)[h]->CheckSide(next, 1e-9) == 1 && l->CheckSide(prev, 1e-9) >= 0 && l->CheckSide(next, 1e-9) == 1) {
                l->SetStartPoint(Point2D(W[k].X() - e.X() + ref.X() - P[h].X(), W[k].Y() - e.Y() + ref.Y() - P[h].Y()));
                lines->push_back(l);
            }
        }
        if (edge.CheckSide(W[(k + 1) % nw], 1e-9) < 0) {
            for (size_t j = 0; j < np; ++j) {
                Line2D const& pe = *(*partLines)[j];
                boost::shared_ptr<Line2D> l2(new Line2D(W[k], Vector2D(pe.GetStartPoint(), pe.GetEndPoint())));
                if (l2->CheckSide(W[(k + nw - 1) % nw], 1e-9) < 1 && l2->CheckSide(W[(k + 1) % nw], 1e-9) < 0) {
                    l2->SetStartPoint(Point2D(ref.X() + W[k].X() - P[j].X(), ref.Y() + W[k].Y() - P[j].Y()));
                    lines->push_back(l2);
                }
            }
        }
    }
    LineArcProcessor::CutLineByCross(lines);
    std::vector<boost::shared_ptr<Line2D>> overlap;
    return PolygonBuilder::BuildPolyListFromLine(lines.get(), overlap, 0);
}

Point2D PolygonProcessor::GetMinPairAreaPos(boost::shared_ptr<Polygon2D> const& a, boost::shared_ptr<Polygon2D> const& b,
                                            boost::shared_ptr<Polygon2D> const& c, double tol, bool denserBox)
{
    double sum = a->GetArea() + b->GetArea();
    size_t na = a->size();
    boost::shared_ptr<Polygon2D> work = a->Clone();
    work->resize(na + b->size());
    double best = -1, bestLen = -1;
    Point2D result;
    Rect2D bestBox;
    Polygon2D const& C = *c;
    for (Point2D const& v : C) {
        Rect2D box;
        double e = PairHullArea(*work, na, *b, v, box);
        bool take = best < 0 || e < best - 1e-9 ||
                    (denserBox && std::fabs(e - best) / best < 0.01 && sum / BoxArea(box) > sum / BoxArea(bestBox) + 0.01);
        if (take) {
            best = e;
            result = v;
            bestBox = box;
        }
    }
    double const tol2 = tol * tol;
    for (size_t i = 0; i < C.size(); ++i) {
        Point2D const& p = C[i];
        Point2D const& q = C[(i + 1) % C.size()];
        Point2D m((p.X() + q.X()) / 2, (p.Y() + q.Y()) / 2);
        double len = p.DistanceTo(q);
        Rect2D box;
        double e = PairHullArea(*work, na, *b, m, box);
        bool take = e < best - 1e-9 - tol2 ||
                    (e < best + tol2 + 1e-9 && (bestLen < -1e-9 || len > bestLen + 1e-9));
        if (take) {
            best = e;
            bestLen = len;
            result = m;
        }
    }
    return result;
}

void PolygonProcessor::ThroughPolygon(boost::shared_ptr<Polygon2D> const& poly, Point2D origin, double dx, double dy,
                                      std::list<Dist>& out)
{
    Polygon2D const& P = *poly;
    size_t n = P.size();
    std::map<double, bool> crossings; // t -> entering
    for (size_t i = 0; i < n; ++i) {
        Point2D const& p = P[i];
        Point2D const& q = P[(i + 1) % n];
        int s1 = p.CheckSide(origin, dx, dy), s2 = q.CheckSide(origin, dx, dy);
        if (s1 == s2)
            continue;
        double ex = q.X() - p.X(), ey = q.Y() - p.Y();
        double den = ProcessorCross(ex, ey, dx, dy);
        if (den == 0)
            continue;
        double t = ProcessorCross(origin.X() - p.X(), origin.Y() - p.Y(), ex, ey) / den;
        if (t <= 1e-9)
            continue;
        bool entering = s1 - s2 > 0;
        auto it = crossings.upper_bound(t - 1e-9);
        if (it != crossings.end() && it->first <= t + 1e-9) {
            if (it->second != entering)
                crossings.erase(it); // grazing a vertex
            continue;
        }
        crossings.emplace(t, entering);
    }
    if (!crossings.empty() && !crossings.begin()->second)
        crossings.emplace(0.0, true);
    double a = 0;
    for (auto const& [t, entering] : crossings) {
        if (entering)
            a = t;
        else
            out.push_back(Dist{a, t});
    }
}

boost::shared_ptr<Point2DList> PolygonProcessor::GetCrossPt(boost::shared_ptr<Polygon2D> const& poly, Point2D const& p,
                                                            tagPosition dir, int sort)
{
    static double const dirs[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    double dx = 0, dy = 0;
    if (dir >= 0 && dir <= 3) {
        dx = dirs[dir][0];
        dy = dirs[dir][1];
    }
    boost::shared_ptr<Point2DList> pts(new Point2DList);
    Polygon2D const& P = *poly;
    size_t n = P.size();
    Line2D ray(p, Point2D(p.X() + 100000 * dx, p.Y() + 100000 * dy));
    for (size_t c = 0; c < n; ++c) {
        Point2D const& a = P[c];
        Point2D const& b = P[(c + 1) % n];
        if (a.CheckSide(p, dx, dy) == b.CheckSide(p, dx, dy))
            continue;
        boost::shared_ptr<Point2DList> cross = Line2D(a, b).GetLineCrossPoint(&ray, 1e-4);
        pts->insert(pts->end(), cross->begin(), cross->end());
    }
    if (sort && !pts->empty()) {
        auto order = [dir](Point2D const& u, Point2D const& v) -> bool {
            switch (dir) {
            case POSITION_LEFT: return Point2D::Righter(u, v);
            case POSITION_RIGHT: return Point2D::Lefter(u, v) != 0;
            case POSITION_TOP: return Point2D::Lower(u, v);
            default: return Point2D::Higher(u, v);
            }
        };
        std::stable_sort(pts->begin(), pts->end(), order);
    }
    return pts;
}

bool PolygonProcessor::GetPointInsidePoly(Polygon2D const* poly, Point2D& pt)
{
    Polygon2D const& P = *poly;
    size_t n = P.size();
    for (size_t i = 0; i < n; ++i) {
        Point2D const& a = P[(i + n - 1) % n];
        Point2D const& b = P[i];
        Point2D const& c = P[(i + 1) % n];
        Point2D q(((a.X() + b.X()) / 2 + (b.X() + c.X()) / 2) / 2, ((a.Y() + b.Y()) / 2 + (b.Y() + c.Y()) / 2) / 2);
        if (P.GetPointPos(q) == PT_POLYGON_INSIDE) {
            pt = q;
            return true;
        }
    }
    return false;
}

bool PolygonProcessor::SavePolygon(boost::shared_ptr<Polygon2D> const& poly, std::filesystem::path const& path)
{
    std::string text;
    for (Point2D const& v : *poly)
        text += NumberText::Format("%.16f,%.16f\n", v.X(), v.Y());
    AtomicFileWriter file;
    return file.Open(path.string()) && file.Write(text.data(), text.size()) && file.Commit();
}

boost::shared_ptr<Polygon2D> PolygonProcessor::LoadPolygon(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return boost::shared_ptr<Polygon2D>();
    boost::shared_ptr<Polygon2D> poly(new Polygon2D);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() <= 2)
            break;
        size_t comma = line.find(',');
        double x = 0, y = 0;
        if (comma == std::string::npos || !NumberText::FromChars(std::string_view(line).substr(0, comma), x) ||
            !NumberText::FromChars(std::string_view(line).substr(comma + 1), y))
            return boost::shared_ptr<Polygon2D>();
        poly->push_back(Point2D(x, y));
    }
    if (in.bad())
        return boost::shared_ptr<Polygon2D>();
    return poly;
}

} // namespace Quorvant

// ---- union, subtraction and cut-off ---------------------------------------------------------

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
// last polygon's first), cut at their crossings and traced; the hull when the trace comes
// out smaller than the largest input.
boost::shared_ptr<Polygon2D> TraceUnion(Poly2DList const& polys, double s, int sleek)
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
    UnitFrame const frame(box);
    Poly2DList work;
    for (boost::shared_ptr<Polygon2D> const& p : polys) {
        work.push_back(boost::shared_ptr<Polygon2D>(new Polygon2D(*p)));
        frame.Into(*work.back());
    }
    // The edges of the last polygon first, each polygon's in its order.
    std::vector<Segment2D> lines;
    for (auto p = work.rbegin(); p != work.rend(); ++p) {
        std::vector<Segment2D> const edges = EdgesOf(**p);
        lines.insert(lines.end(), edges.begin(), edges.end());
    }
    double maxArea = 0;
    for (boost::shared_ptr<Polygon2D> const& p : work)
        if (p->GetArea() > maxArea + AreaTolerance(maxArea))
            maxArea = p->GetArea();
    LineArcProcessor::CutLineByCross(lines);
    // A polygon thinner than 1e-4 (a lead's hull) crosses an edge at two points that fall into
    // one vertex: the piece of edge between them would let the walk turn back along it.
    PolygonBuilder::SnapAndBuildPolyFromLine(lines, *result);
    if (sleek)
        PolygonProcessor::SleekPolygon(result, s, 1);
    if (result->GetArea() < maxArea - AreaTolerance(maxArea))
        result = HullOfAll(work);
    frame.Back(*result);
    return result;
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

// A connected set of more than this many polygons is united pairwise.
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

// The outer outline of one connected set of counter-clockwise polygons.
boost::shared_ptr<Polygon2D> UnionOfPart(Poly2DList const& polys, double s, int sleek)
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
