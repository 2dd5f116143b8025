#include "geometrybase/PolygonProcessor.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Line2DList.h"
#include "geometrybase/LineArcProcessor.h"
#include "geometrybase/PolygonBuilder.h"
#include "utility/MathEx.h"

#include <algorithm>
#include <cmath>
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

// The turn at vertex i in [0, 2pi): 0 straight on, (0, pi) left, (pi, 2pi) right.
double Turn(Polygon2D const& p, int i)
{
    int n = static_cast<int>(p.size());
    Point2D const& prev = p[static_cast<size_t>((i + n - 1) % n)];
    Point2D const& cur = p[static_cast<size_t>(i)];
    Point2D const& next = p[static_cast<size_t>((i + 1) % n)];
    return MathEx::GetUnsignedAng(Direction(cur, next) - Direction(prev, cur), 1e-9);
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

// Moves every line by d along its right-hand normal (a negative d moves it left).
void MoveRight(Line2DList& lines, double d)
{
    for (boost::shared_ptr<Line2D> const& l : lines) {
        double dx = l->GetDX(), dy = l->GetDY(), len = l->GetLength();
        Point2D s = l->GetStartPoint();
        l->SetStartPoint(Point2D(s.X() + d * dy / len, s.Y() - d * dx / len));
    }
}

// Mitres a and b at the crossing of their lines; parallel lines get a connector instead.
void Mitre(boost::shared_ptr<Line2D> const& a, boost::shared_ptr<Line2D> const& b, Line2DList& extra)
{
    double t1 = 0, t2 = 0;
    if (a->LineCrossPercent(b.get(), t1, t2))
        a->ConnectWith(b);
    else
        extra.push_back(boost::shared_ptr<Line2D>(new Line2D(a->GetEndPoint(), b->GetStartPoint())));
}

// The distance of p from the infinite line through a and b; from a itself when a = b.
double LineDistance(Point2D const& a, Point2D const& b, Point2D const& p)
{
    if (a.SquareDistanceTo(b) == 0)
        return p.DistanceTo(a);
    return Line2D(a, b).GetDistance(p);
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
    boost::shared_ptr<Line2DList> lines = p.GetLineList();
    MoveRight(*lines, d);
    Line2DList extra;
    for (int i = 0; i < n; ++i) {
        double theta = Turn(p, i);
        if (theta >= MathEx::PI + 1e-9 && theta <= MathEx::TWO_PI - 1e-4)
            continue; // a reflex corner: the offset edges cross and are cut below
        boost::shared_ptr<Line2D> const& a = (*lines)[static_cast<size_t>(i)];
        boost::shared_ptr<Line2D> const& b = (*lines)[static_cast<size_t>((i + 1) % n)];
        Point2D const ae = a->GetEndPoint(), bs = b->GetStartPoint();
        double h = ae.DistanceTo(bs);
        if (h < 1e-4) {
            extra.push_back(boost::shared_ptr<Line2D>(new Line2D(ae, bs)));
        } else if (h < g) {
            Mitre(a, b, extra);
        } else {
            double cx = 0, cy = 0;
            MathEx::GetArcCenter(ae.X(), ae.Y(), bs.X(), bs.Y(), theta, cx, cy);
            Point2D c(cx, cy);
            boost::shared_ptr<Arc2D> arc(new Arc2D(c, c.DistanceTo(ae), Vector2D(c, ae).Angle(), theta));
            boost::shared_ptr<Line2DList> round = LineArcProcessor::DevideArcToLine(arc, g);
            extra.insert(extra.end(), round->begin(), round->end());
        }
    }
    lines->insert(lines->end(), extra.begin(), extra.end());
    LineArcProcessor::CutLineByCross(lines);
    poly->clear();
    PolygonBuilder::BuildPolyFromLine(lines, poly);
    OptimizePolygon(poly, r);
}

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
    int n = static_cast<int>(p.size());
    if (n < 3)
        return result;
    boost::shared_ptr<Line2DList> lines = p.GetLineList();
    MoveRight(*lines, -d);
    Line2DList extra;
    for (int i = 0; i < n; ++i)
        if (Turn(p, i) > MathEx::PI - 1e-9)
            Mitre((*lines)[static_cast<size_t>(i)], (*lines)[static_cast<size_t>((i + 1) % n)], extra);
    lines->insert(lines->end(), extra.begin(), extra.end());
    LineArcProcessor::CutLineByCross(lines);
    std::vector<boost::shared_ptr<Line2D>> overlap;
    result = PolygonBuilder::BuildPolyListFromLine(lines.get(), overlap, 0);
    double area = p.GetArea();
    for (boost::shared_ptr<Polygon2D> const& piece : *result)
        if (piece->GetArea() > area)
            piece->clear();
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
    auto at = [&p](size_t i) -> Point2D& { return p[i % p.size()]; };
    if (s < 1e-9) {
        for (bool changed = true; changed;) {
            changed = false;
            for (size_t i = 0; i < p.size(); ++i) {
                if (std::fabs(Area3(at(i), at(i + 1), at(i + 2))) < 1e-9) {
                    p.erase(p.begin() + static_cast<long>((i + 1) % p.size()));
                    changed = true;
                }
            }
        }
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
    boost::shared_ptr<Line2DList> lines = p.GetLineList();
    LineArcProcessor::CutLineByCross(lines);
    p.clear();
    PolygonBuilder::BuildPolyFromLine(lines, poly);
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
