#include "geometrybase/PolygonBuilder.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/LineArcProcessor.h"
#include "geometrybase/Point2DList.h"
#include "utility/MathEx.h"

#include <cmath>
#include <list>
#include <utility>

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

} // namespace

boost::shared_ptr<Polygon2D> PolygonBuilder::BuildPolyFromArc(boost::shared_ptr<Arc2D> const& arc,
                                                              BuildPolyFromArc_Policy policy, double tol, int addEnd,
                                                              int makeCCW)
{
    boost::shared_ptr<Polygon2D> poly(new Polygon2D);
    if (!(tol > 0))
        tol = 5.2e-6;
    Point2D const& c = arc->GetCenterPoint();
    double r = arc->GetRadius(), a0 = arc->GetBaseAngle(), s = arc->GetSweepAngle();
    poly->push_back(arc->GetStartPoint());
    if (!arc->LikeLine() && r > 0) {
        int n = static_cast<int>(std::floor(std::fabs(s) / std::sqrt(8 * tol / r))) + 1;
        if (n < 3)
            n = s > MathEx::PI / 2 ? 3 : 2;
        if (policy == POLY_FROM_ARC_CHORD || arc->GetArcAngle() > 1e-9) {
            for (int k = 1; k < n; ++k) {
                double a = a0 + s * k / n;
                poly->push_back(Point2D(c.X() + r * std::cos(a), c.Y() + r * std::sin(a)));
            }
        } else {
            double big = r / std::cos(s / (2.0 * n));
            for (int k = 0; k < n; ++k) {
                double a = a0 + (k + 0.5) * s / n;
                poly->push_back(Point2D(c.X() + big * std::cos(a), c.Y() + big * std::sin(a)));
            }
        }
    }
    if (addEnd) // an arc of radius 0 ends where it starts
        poly->push_back(r > 0 ? arc->GetEndPoint() : arc->GetStartPoint());
    if (makeCCW && poly->size() >= 3 && !poly->IsCCW())
        poly->Reverse();
    return poly;
}

boost::shared_ptr<Polygon2D> PolygonBuilder::BuildPolyFromLineArc(boost::shared_ptr<LineArc2DList> const& loop,
                                                                  BuildPolyFromArc_Policy policy, double tol,
                                                                  int adjustCCW)
{
    boost::shared_ptr<Polygon2D> poly(new Polygon2D);
    if (adjustCCW)
        LineArcProcessor::AdjustLoopToCCW(loop);
    for (boost::shared_ptr<ILineArc2D> const& e : *loop) {
        if (e->GetType() == LINE_2D) {
            poly->push_back(e->GetStartPoint());
        } else if (e->GetType() == ARC_2D) {
            boost::shared_ptr<Arc2D> arc = boost::static_pointer_cast<Arc2D>(e);
            boost::shared_ptr<Polygon2D> part = BuildPolyFromArc(arc, policy, tol, 0, 0);
            poly->insert(poly->end(), part->begin(), part->end());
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
    size_t first = 0;
    while (first < n) {
        size_t c = first;
        Point2D const loopStart = l[c]->GetStartPoint();
        for (;;) {
            Point2D const p = l[c]->GetEndPoint();
            double best = 1e-8;
            size_t cand = n;
            bool byEnd = false;
            for (size_t j = c + 1; j < n; ++j) {
                double ds = p.SquareDistanceTo(l[j]->GetStartPoint());
                if (ds < best) {
                    best = ds;
                    cand = j;
                    byEnd = false;
                }
                double de = p.SquareDistanceTo(l[j]->GetEndPoint());
                if (de < best) {
                    best = de;
                    cand = j;
                    byEnd = true;
                }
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
            std::swap(l[c + 1], l[cand]);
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
    Point2DList pts;
    for (boost::shared_ptr<ILineArc2D> const& e : *curves) {
        if (e->GetType() == LINE_2D) {
            pts.push_back(e->GetStartPoint());
            pts.push_back(e->GetEndPoint());
        } else if (e->GetType() == ARC_2D) {
            boost::shared_ptr<Polygon2D> part = BuildPolyFromArc(boost::static_pointer_cast<Arc2D>(e), policy, tol, 1, 1);
            pts.insert(pts.begin(), part->begin(), part->end());
        }
    }
    if (pts.size() < 3)
        return boost::shared_ptr<Polygon2D>();
    return BuildHullFromPtList(&pts);
}

} // namespace Quorvant
