// The polygon processor's no-fit polygons and its queries on a polygon (points inside,
// crossings, saving and loading). Its offsets (enlarge, compress, sleek) are in
// PolygonProcessor.cpp, its boolean operations in PolygonProcessorBoolean.cpp.
#include "geometrybase/PolygonProcessor.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Line2DList.h"
#include "geometrybase/LineArcProcessor.h"
#include "geometrybase/PolyPtList.h"
#include "geometrybase/PolyTracer.h"
#include "geometrybase/PolygonBuilder.h"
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

// Collects the shifts of b that keep a vertex of one polygon on an edge of the other, cuts these
// lines where they cross and traces them into out. With retry set, a failed or too small trace is
// redone from the convex hulls, which ignore concavities.
void PolygonProcessor::BuildNFP(Polygon2D const* a, Polygon2D const* b, boost::shared_ptr<Polygon2D> const& out, int retry)
{
    Polygon2D const& A = *a;
    Polygon2D const& B = *b;
    size_t na = A.size(), nb = B.size();
    boost::shared_ptr<Line2DList> lines(new Line2DList);
    for (size_t c = 0; c < na; ++c) {
        for (size_t i = 0; i < nb; ++i) {
            // The shift that puts B[i] on A[c]: (5, 5) and (1, 2) give (4, 3). Since B is
            // subtracted, sliding along B's edge moves the shift against that edge.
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
    // By the Brunn-Minkowski inequality, the root of a Minkowski sum's area is at least the sum of
    // both roots: areas 4 and 9 need at least 25. A smaller area means the trace lost part of the
    // outline.
    if (!ok || root(out->GetArea()) < root(A.GetArea()) + root(B.GetArea()) - 1e-9) {
        boost::shared_ptr<Polygon2D> ha = PolygonBuilder::BuildHullFromPtList(&A);
        boost::shared_ptr<Polygon2D> hb = PolygonBuilder::BuildHullFromPtList(&B);
        // Passing 0 for retry accepts the hull result as it is and ends the recursion.
        BuildNFP(ha.get(), hb.get(), out, 0);
    }
}

// Builds the outlines from the lines ref follows while part touches boundary from inside. Line k
// of each line list must end at vertex k, since the index arithmetic relies on it.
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
            // P[h] must be a convex corner with its neighbours on side 1 of the line. prev may lie
            // on the line but next may not, so a part edge parallel to the boundary edge adds one
            // line, not two.
            if ((*partLines)[h]->CheckSide(next, 1e-9) == 1 && l->CheckSide(prev, 1e-9) >= 0 && l->CheckSide(next, 1e-9) == 1) {
                // W[k] - e is the edge's start. With W[k] = (10, 0), e = (10, 0), ref = (1, 1) and
                // P[h] = (0, 0), the line starts at (1, 1).
                l->SetStartPoint(Point2D(W[k].X() - e.X() + ref.X() - P[h].X(), W[k].Y() - e.Y() + ref.Y() - P[h].Y()));
                lines->push_back(l);
            }
        }
        // A part edge can slide over W[k] only where the boundary turns inward there.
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

// Tries b at each vertex of c, then at each edge midpoint, and returns the shift whose convex hull
// around a and b is smallest. An empty c gives the default point.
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
        // A negative best means nothing is chosen yet. With denserBox, a hull area within 1% of
        // best also wins if the box is filled better by more than 0.01: 60 in 96 (0.625) beats 60
        // in 100 (0.60).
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
        // bestLen stays -1 until a midpoint is taken, so the first midpoint wins a near tie with a
        // vertex; later near ties go to the longer edge. With tol = 0.1, an area of 50.005 ties
        // with 50.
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

// Appends to out the stretches of the ray that lie inside poly. The values count in lengths of
// (dx, dy), so they are distances only for a unit vector.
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
        // Solves origin + t * d = p + s * e for t. From (0, 0) along (1, 0), an edge from (5, -1)
        // to (5, 1) gives -10 / -2 = 5.
        double t = ProcessorCross(origin.X() - p.X(), origin.Y() - p.Y(), ex, ey) / den;
        if (t <= 1e-9)
            continue;
        // Depends on the vertex order: reversing poly swaps entering and leaving.
        bool entering = s1 - s2 > 0;
        // A ray through a vertex meets both its edges at the same t. Crossings in the same sense
        // count once; opposite senses cancel.
        auto it = crossings.upper_bound(t - 1e-9);
        if (it != crossings.end() && it->first <= t + 1e-9) {
            if (it->second != entering)
                crossings.erase(it); // grazing a vertex
            continue;
        }
        crossings.emplace(t, entering);
    }
    // A first crossing that leaves means origin is inside. Leaving at 3, entering at 7 and leaving
    // at 9 gives (0, 3) and (7, 9).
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

// Intersects the edges with a segment 100000 long from p towards dir. Points are not merged here,
// and without sort they stay in edge order.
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

// Tests, for each vertex, the point halfway between the midpoints of its two edges: (0, 0), (4,
// 0), (4, 4) give (3, 1). If none is inside, returns false and leaves pt unchanged.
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

// Writes one vertex per line. The && chain stops at the first failure, so Commit is not reached
// after a failed Write.
bool PolygonProcessor::SavePolygon(boost::shared_ptr<Polygon2D> const& poly, std::filesystem::path const& path)
{
    std::string text;
    for (Point2D const& v : *poly)
        text += NumberText::Format("%.16f,%.16f\n", v.X(), v.Y());
    AtomicFileWriter file;
    return file.Open(path.string()) && file.Write(text.data(), text.size()) && file.Commit();
}

// Returns null when the file cannot be opened, a read fails or a line does not parse; an empty
// file gives an empty polygon.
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
        // The shortest vertex line, such as 0,0, has three characters, so a shorter one ends the
        // polygon and the rest is ignored.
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
