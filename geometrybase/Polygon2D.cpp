#include "geometrybase/Polygon2D.h"

#include "geometrybase/ClosestOf.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Line2DList.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/PointPosStep.h"
#include "geometrybase/PolygonEdgeIndex.h"
#include "geometrybase/RectGrid.h"
#include "utility/MathEx.h"
#include "utility/RandomGen.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace Quorvant {

namespace {

std::int64_t NewId()
{
    return static_cast<std::int64_t>(RandomGen::genrand64_int63());
}

double PolyCross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

// Below this many edge pairs every pair is tested; above it the edges are put in a grid of
// their boxes first.
constexpr size_t kPlainPairs = 256;

bool Matches(Point2D const& a, Point2D const& b)
{
    return std::fabs(a.X() - b.X()) < 1e-4 && std::fabs(a.Y() - b.Y()) < 1e-4;
}

bool CoincideWithin(Point2D const& a, Point2D const& b)
{
    return MathEx::PointEqual(a.X(), a.Y(), b.X(), b.Y()) != 0;
}

// Keeps the contact points of an edge in Point2D::operator< order; equal points keep the
// order in which they came. An insertion, because that order is banded, not transitive.
void InsertOrdered(std::vector<Point2D>& t, Point2D const& p)
{
    auto it = t.begin();
    while (it != t.end() && !(p < *it))
        ++it;
    t.insert(it, p);
}

} // namespace

Polygon2D::Polygon2D() : m_id(NewId()) {}

Polygon2D::Polygon2D(std::initializer_list<Point2D> vertices) : m_id(NewId())
{
    assign(vertices.begin(), vertices.end());
}

Polygon2D::Polygon2D(Point2DList const& vertices) : m_id(NewId())
{
    assign(vertices.begin(), vertices.end());
}

boost::shared_ptr<Polygon2D> Polygon2D::Clone() const
{
    boost::shared_ptr<Polygon2D> copy(new Polygon2D(*this));
    copy->m_id = NewId();
    return copy;
}

double Polygon2D::GetArea() const
{
    int n = Count();
    if (n < 3)
        return 0;
    double sum = 0;
    for (int k = 0; k < n; ++k)
        sum += V((k + 1) % n).X() * (V((k + 2) % n).Y() - V(k).Y());
    return sum / 2;
}

double Polygon2D::GetLength() const
{
    int n = Count();
    double len = 0;
    for (int i = 0; i < n; ++i)
        len += V((i + n - 1) % n).DistanceTo(V(i));
    return len;
}

int Polygon2D::IsCCW() const
{
    return IsCCW(std::span<Point2D const>(data(), size()));
}

int Polygon2D::IsCCW(std::span<Point2D const> vertices)
{
    size_t const n = vertices.size();
    if (n < 3)
        return 1;
    size_t v = 0;
    for (size_t k = 1; k < n; ++k)
        if (Point2D::Lefter(vertices[k], vertices[v]))
            v = k;
    Point2D const c = vertices[v];
    size_t next = v + 1 == n ? 0 : v + 1, prev = v == 0 ? n - 1 : v - 1;
    for (size_t k = 0; k < n && CoincideWithin(vertices[next], c); ++k)
        next = next + 1 == n ? 0 : next + 1;
    for (size_t k = 0; k < n && CoincideWithin(vertices[prev], c); ++k)
        prev = prev == 0 ? n - 1 : prev - 1;
    if (CoincideWithin(vertices[next], c) || CoincideWithin(vertices[prev], c))
        return 1;
    Vector2D const a(vertices[prev], c), b(c, vertices[next]);
    // A turn of more than about 1e-6 from straight on and from straight back is a left (1) or
    // a right (0) turn whichever way it is measured: the cross product tells it without the
    // angles. Nearer to either, the angles decide with their tolerance of 1e-9.
    double const cross = a.X() * b.Y() - a.Y() * b.X();
    if (cross * cross > 1e-12 * a.SqrLength() * b.SqrLength())
        return cross > 0 ? 1 : 0;
    double out = MathEx::GetUnsignedAng(b.Angle(), 1e-9);
    double in = MathEx::GetUnsignedAng(a.Angle(), 1e-9);
    double turn = MathEx::GetUnsignedAng(out - in + MathEx::PI, 1e-9);
    return turn > MathEx::PI - 1e-9 ? 1 : 0;
}

void Polygon2D::AdjustToCCW()
{
    if (!IsCCW())
        Reverse();
}

PtPolygonPos Polygon2D::GetPointPos(Point2D const& p) const
{
    int n = Count();
    if (n == 0)
        return PT_POLYGON_OUTSIDE;
    bool odd = false;
    for (int i = 0; i < n; ++i) {
        Point2D const& prev = V(i == 0 ? n - 1 : i - 1);
        Point2D const& cur = V(i);
        if (PointPosStep::OnEdge(p, prev, cur))
            return PT_POLYGON_ON_BOUNDARY;
        if (PointPosStep::CrossesRay(p, prev, cur))
            odd = !odd;
    }
    return odd ? PT_POLYGON_INSIDE : PT_POLYGON_OUTSIDE;
}

int Polygon2D::IncludePolygon(Polygon2D const& other) const
{
    int m = other.Count(), n = Count();
    // On large outlines the point tests and the edges near each edge of other come from an
    // index of this polygon's edges: an edge more than 1e-4 from another's box neither
    // crosses it inwardly nor holds one of its ends, so the edges left out change nothing.
    bool const finite = std::all_of(begin(), end(), [](Point2D const& v) {
        return std::isfinite(v.X()) && std::isfinite(v.Y());
    }) && std::all_of(other.begin(), other.end(), [](Point2D const& v) {
        return std::isfinite(v.X()) && std::isfinite(v.Y());
    });
    std::optional<PolygonEdgeIndex> index;
    if (finite && static_cast<size_t>(m) * static_cast<size_t>(n) > 4 * kPlainPairs)
        index.emplace(*this, 2e-4);
    auto pointPos = [&](Point2D const& p) { return index ? index->PointPos(p) : GetPointPos(p); };
    std::vector<size_t> near;
    std::vector<Point2D> t;
    for (int r = 0; r < m; ++r) {
        Point2D const& s = other.V(r == 0 ? m - 1 : r - 1);
        Point2D const& e = other.V(r);
        if (pointPos(e) == PT_POLYGON_OUTSIDE)
            return 0;
        Line2D edge(s, e);
        t.clear();
        auto step = [&](int q) {
            Point2D const& a = V(q == 0 ? n - 1 : q - 1);
            Point2D const& b = V(q);
            Line2D mine(a, b);
            if (edge.InnerCrossWithLine(mine))
                return false;
            if (mine.Distance(e) <= 1e-4)
                InsertOrdered(t, e);
            if (mine.Distance(s) <= 1e-4)
                InsertOrdered(t, s);
            if (edge.Distance(b) <= 1e-4)
                InsertOrdered(t, b);
            return true;
        };
        if (index) {
            index->EdgesNear(edge.GetRectBox(), near);
            for (size_t q : near)
                if (!step(static_cast<int>(q)))
                    return 0;
        } else {
            for (int q = 0; q < n; ++q)
                if (!step(q))
                    return 0;
        }
        for (size_t k = 1; k < t.size(); ++k) {
            Point2D mid((t[k - 1].X() + t[k].X()) / 2, (t[k - 1].Y() + t[k].Y()) / 2);
            if (pointPos(mid) == PT_POLYGON_OUTSIDE)
                return 0;
        }
    }
    return 1;
}

int Polygon2D::IntersectWith(Polygon2D const& other) const
{
    std::vector<Line2D> const a = GetEdges(), b = other.GetEdges();
    return IntersectWith(other, std::span<Line2D const>(a), std::span<Line2D const>(b)) ? 1 : 0;
}

namespace {

// The box of the edges, widened so that an edge whose box lies outside it lies more than 1e-9
// from every one of them, rounding of the bounds included; false where a bound is no finite
// number.
bool WidenedBoxOf(std::vector<Line2D const*> const& edges, Rect2D& box)
{
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    for (Line2D const* e : edges) {
        Rect2D const r = e->GetRectBox();
        x0 = std::min(x0, r.GetXMin());
        x1 = std::max(x1, r.GetXMax());
        y0 = std::min(y0, r.GetYMin());
        y1 = std::max(y1, r.GetYMax());
    }
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return false;
    double const slack = 1e-6 + 1e-12 * std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)});
    box = Rect2D(x0 - slack, x1 + slack, y0 - slack, y1 + slack);
    return true;
}

// The edges whose boxes meet box, in their order.
void EdgesMeeting(std::vector<Line2D const*> const& edges, Rect2D const& box, std::vector<Line2D const*>& out)
{
    out.clear();
    for (Line2D const* e : edges)
        if (RectGrid::Meet(e->GetRectBox(), box))
            out.push_back(e);
}

// Whether some edge of a crosses or touches some edge of b.
bool EdgesCross(std::vector<Line2D const*> const& a, std::vector<Line2D const*> const& b)
{
    // CrossWithLine answers 0 for boxes more than 1e-9 apart: only the edges of each list that
    // reach the other's box can cross, and of those only edges whose boxes, widened by twice
    // that, meet are tested. Whether any pair crosses does not depend on the order of tests.
    Rect2D boxA, boxB;
    std::vector<Line2D const*> pa, pb;
    if (WidenedBoxOf(a, boxA) && WidenedBoxOf(b, boxB)) {
        EdgesMeeting(a, boxB, pa);
        EdgesMeeting(b, boxA, pb);
    } else {
        pa = a;
        pb = b;
    }
    if (pa.size() * pb.size() <= kPlainPairs) {
        for (Line2D const* p : pa)
            for (Line2D const* q : pb)
                if (p->CrossWithLine(*q))
                    return true;
        return false;
    }
    std::vector<Rect2D> boxes;
    boxes.reserve(pb.size());
    for (Line2D const* q : pb) {
        Rect2D const r = q->GetRectBox();
        boxes.emplace_back(r.GetXMin() - 2e-9, r.GetXMax() + 2e-9, r.GetYMin() - 2e-9, r.GetYMax() + 2e-9);
    }
    RectGrid const grid(boxes);
    std::vector<size_t> near;
    for (Line2D const* p : pa) {
        grid.Meeting(p->GetRectBox(), near);
        for (size_t k : near)
            if (p->CrossWithLine(*pb[k]))
                return true;
    }
    return false;
}

std::vector<Line2D const*> Pointers(Line2DList const& edges)
{
    std::vector<Line2D const*> out;
    out.reserve(edges.size());
    for (boost::shared_ptr<Line2D> const& e : edges)
        out.push_back(e.get());
    return out;
}

std::vector<Line2D const*> Pointers(std::span<Line2D const> edges)
{
    std::vector<Line2D const*> out;
    out.reserve(edges.size());
    for (Line2D const& e : edges)
        out.push_back(&e);
    return out;
}

} // namespace

bool Polygon2D::IntersectWith(Polygon2D const&, Line2DList const* a, Line2DList const* b) const
{
    return EdgesCross(Pointers(*a), Pointers(*b));
}

bool Polygon2D::IntersectWith(Polygon2D const&, std::span<Line2D const> a, std::span<Line2D const> b) const
{
    return EdgesCross(Pointers(a), Pointers(b));
}

std::vector<Line2D> Polygon2D::GetEdges() const
{
    std::vector<Line2D> edges;
    int n = Count();
    edges.reserve(static_cast<size_t>(n)); // made in place: a copy of a line recomputes its end
    for (int i = 0; i < n; ++i)
        edges.emplace_back(V(i == 0 ? n - 1 : i - 1), V(i));
    return edges;
}

boost::shared_ptr<Line2DList> Polygon2D::GetLineList() const
{
    boost::shared_ptr<Line2DList> lines(new Line2DList);
    int n = Count();
    lines->reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        lines->push_back(boost::make_shared<Line2D>(V(i == 0 ? n - 1 : i - 1), V(i)));
    return lines;
}

boost::shared_ptr<LineArc2DList> Polygon2D::GetLineArc2Ds() const
{
    boost::shared_ptr<LineArc2DList> list(new LineArc2DList);
    boost::shared_ptr<Line2DList> lines = GetLineList();
    list->assign(lines->begin(), lines->end());
    return list;
}

Point2D Polygon2D::GetClosestPt(Point2D const& p) const
{
    return ClosestOf(*GetLineList(), p);
}

Point2D Polygon2D::GetGravityPt() const
{
    int n = Count();
    if (n == 0)
        return Point2D();
    double sx = 0, sy = 0, g = 0;
    Point2D const& o = V(0);
    for (int i = 2; i < n; ++i) {
        Point2D const& a = V(i - 1);
        Point2D const& b = V(i);
        double w = PolyCross(a.X() - o.X(), a.Y() - o.Y(), b.X() - o.X(), b.Y() - o.Y());
        sx += w * (o.X() + a.X() + b.X());
        sy += w * (o.Y() + a.Y() + b.Y());
        g += w;
    }
    if (g == 0) {
        double mx = 0, my = 0;
        for (Point2D const& v : *this) {
            mx += v.X();
            my += v.Y();
        }
        return Point2D(mx / n, my / n);
    }
    return Point2D(sx / g / 3, sy / g / 3);
}

double Polygon2D::GetRayMinLen(Point2D const& p, double dx, double dy) const
{
    int n = Count();
    if (n == 0)
        return -1;
    std::vector<int> side(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        side[static_cast<size_t>(i)] = V(i).CheckSide(p, dx, dy);
    double best = -1;
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        if (side[static_cast<size_t>(i)] == side[static_cast<size_t>(j)])
            continue;
        Point2D const& cur = V(i);
        double ex = V(j).X() - cur.X(), ey = V(j).Y() - cur.Y();
        double den = PolyCross(ex, ey, dx, dy);
        if (den == 0)
            continue;
        double t = PolyCross(p.X() - cur.X(), p.Y() - cur.Y(), ex, ey) / den;
        if (t > 1e-9 && (best < 0 || t < best))
            best = t;
    }
    return best;
}

int Polygon2D::IsTouch(int index, Polygon2D const* other, int otherIndex) const
{
    int n = Count(), m = other->Count();
    Point2D const& o0 = other->V(otherIndex);
    Point2D const& o1 = other->V((otherIndex + 1) % m);
    double ex = o1.X() - o0.X(), ey = o1.Y() - o0.Y();
    Point2D const& c = V(index);
    Point2D const& prev = V((index + n - 1) % n);
    Point2D const& next = V((index + 1) % n);
    double nx = next.X() - c.X(), ny = next.Y() - c.Y();
    double bx = prev.X() - c.X(), by = prev.Y() - c.Y();
    double turn = 0.5 * PolyCross(prev.X() - c.X(), prev.Y() - c.Y(), prev.X() - next.X(), prev.Y() - next.Y());
    return PolyCross(nx, ny, ex, ey) > -1e-4 && PolyCross(bx, by, ex, ey) > -1e-4 && turn > -1e-4 ? 1 : 0;
}

std::vector<int> Polygon2D::GetCommonEdges(boost::shared_ptr<Polygon2D> const& other) const
{
    std::vector<int> result;
    boost::shared_ptr<Line2DList> theirs = other->GetLineList(), mine = GetLineList();
    for (size_t i = 0; i < theirs->size(); ++i)
        for (boost::shared_ptr<Line2D> const& q : *mine)
            if ((*theirs)[i]->CoincideWith(q.get(), 0))
                result.push_back(static_cast<int>(i));
    return result;
}

boost::shared_ptr<Line2DList> Polygon2D::GetCommonLines(boost::shared_ptr<Polygon2D> const& other) const
{
    boost::shared_ptr<Line2DList> result(new Line2DList);
    boost::shared_ptr<Line2DList> theirs = other->GetLineList(), mine = GetLineList();
    for (boost::shared_ptr<Line2D> const& p : *theirs) {
        for (boost::shared_ptr<Line2D> const& q : *mine) {
            if (!p->CoincideWith(q.get(), 0))
                continue;
            tagLineCoincideType type = p->GetCoincideType(q.get());
            boost::shared_ptr<Line2DList> list1(new Line2DList), list2(new Line2DList);
            int idx1 = -1, idx2 = -1;
            p->SplitLineByOverLap(q, type, list1, idx1, list2, idx2);
            if (idx1 >= 0 && idx1 < static_cast<int>(list1->size()))
                result->push_back((*list1)[static_cast<size_t>(idx1)]);
        }
    }
    return result;
}

int Polygon2D::operator<(Polygon2D const& other) const
{
    int n = Count();
    if (n != other.Count())
        return n < other.Count() ? 1 : 0;
    for (int i = 0; i < n; ++i) {
        Point2D const& a = V(i);
        Point2D const& b = other.V(i);
        if (!(std::fabs(a.X() - b.X()) + std::fabs(a.Y() - b.Y()) > 1e-4))
            continue;
        if (a.X() < b.X() - 1e-4)
            return 1;
        if (std::fabs(a.X() - b.X()) <= 1e-4 && a.Y() < b.Y() - 1e-4)
            return 1;
        return 0;
    }
    return 0;
}

int Polygon2D::operator==(Polygon2D const& other) const
{
    int n = Count();
    if (n < 3 || n != other.Count())
        return 0;
    int j = -1;
    for (int k = 0; k < n && j < 0; ++k)
        if (Matches(V(0), other.V(k)))
            j = k;
    if (j < 0)
        return 0;
    for (int k = 1; k < n; ++k)
        if (!Matches(V(k), other.V((j + k) % n)))
            return 0;
    return 1;
}

int Polygon2D::IsChimb(int index) const
{
    int n = Count();
    if (index < 0 || index > n - 1)
        return 0;
    int next = (index + 1) % n;
    Line2D edge(V(index), V(next));
    int remembered = 0;
    for (int k = 0; k < n; ++k) {
        if (k == index || k == next)
            continue;
        int c = edge.CheckSide(V(k), 1e-9);
        if (c != 0 && c == -remembered)
            return 0;
        remembered = c;
    }
    return 1;
}

int Polygon2D::GetSelfCrossNum() const
{
    int n = Count();
    if (n < 3)
        return 0;
    // Edge i runs from vertex i - 1 to vertex i, as in GetLineList, held by value.
    std::vector<Line2D> edges;
    edges.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        edges.emplace_back(V(i == 0 ? n - 1 : i - 1), V(i));
    auto inside = [](double t) { return t > -1e-9 && t < 1.000000001; };
    auto crosses = [&](int j, int k) {
        double t1 = -1, t2 = -1;
        edges[static_cast<size_t>(j)].LineCrossPercent(&edges[static_cast<size_t>(k)], t1, t2);
        return inside(t1) && inside(t2);
    };
    // Edge j meets every later edge but its neighbours (edge 0 and edge n - 1 are neighbours).
    auto paired = [n](int j, int k) { return k >= j + 2 && !(j == 0 && k == n - 1); };
    auto allPairs = [&] {
        for (int j = 0; j < n; ++j)
            for (int k = j + 2; k < n; ++k)
                if (paired(j, k) && crosses(j, k))
                    return 1;
        return 0;
    };
    if (static_cast<size_t>(n) * static_cast<size_t>(n) <= 2 * kPlainPairs)
        return allPairs();
    // Two edges meet only inside both, within 1e-9 of their lengths: only edges whose boxes,
    // widened by far more than that, meet are tested. A box with a bound that is no number
    // leaves every pair to be tested.
    struct Box {
        double xMin, xMax, yMin, yMax;
        int edge;
    };
    std::vector<Box> boxes;
    boxes.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Line2D const& e = edges[static_cast<size_t>(i)];
        Rect2D const r = e.GetRectBox();
        double const slack = 1e-6 * (1 + e.GetLength());
        Box const b{r.GetXMin() - slack, r.GetXMax() + slack, r.GetYMin() - slack, r.GetYMax() + slack, i};
        if (std::isnan(b.xMin) || std::isnan(b.xMax) || std::isnan(b.yMin) || std::isnan(b.yMax))
            return allPairs();
        boxes.push_back(b);
    }
    // A sweep in x over the widened boxes: each box meets the boxes that start before it ends.
    // Whether any pair crosses does not depend on the order of boxes that start together.
    std::sort(boxes.begin(), boxes.end(), [](Box const& a, Box const& b) { return a.xMin < b.xMin; });
    for (size_t x = 0; x < boxes.size(); ++x) {
        Box const& a = boxes[x];
        for (size_t y = x + 1; y < boxes.size(); ++y) {
            Box const& b = boxes[y];
            if (b.xMin > a.xMax)
                break;
            if (b.yMin > a.yMax || a.yMin > b.yMax)
                continue;
            int const j = std::min(a.edge, b.edge), k = std::max(a.edge, b.edge);
            if (paired(j, k) && crosses(j, k))
                return 1;
        }
    }
    return 0;
}

bool Polygon2D::IsRect() const
{
    if (Count() != 4)
        return false;
    boost::shared_ptr<Line2DList> e = GetLineList();
    auto len = [&](int i) { return (*e)[static_cast<size_t>(i)]->GetLength(); };
    return std::fabs(len(0) - len(2)) <= 1e-4 && std::fabs(len(1) - len(3)) <= 1e-4 &&
           (*e)[0]->GetBaseVector().OrthogonalTo((*e)[1]->GetBaseVector());
}

double Polygon2D::GetIncludedAngle_inner(int index) const
{
    int n = Count();
    double in = GetAngleToPre(index);
    double out = MathEx::GetUnsignedAng(Vector2D(V(index), V((index + 1) % n)).Angle(), 1e-9);
    Vector2D a(std::cos(in), std::sin(in)), b(std::cos(out), std::sin(out));
    double t = MathEx::GetUnsignedAng(a.AngleTo(b), 1e-9);
    return t < MathEx::PI ? MathEx::PI - t : 3 * MathEx::PI - t;
}

} // namespace Quorvant
