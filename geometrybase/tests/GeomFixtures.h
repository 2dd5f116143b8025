#pragma once
// Small builders of curves, loops and polygons shared by the kernel's tests, and seeded
// random simple polygons for the property tests.

#include "geometrybase/Arc2D.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/LineArcProcessor.h"
#include "geometrybase/Polygon2D.h"

#include <boost/geometry.hpp>
#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace Quorvant::Testing {

constexpr double Pi = std::numbers::pi;

// Boost.Geometry serves the tests as an oracle: counter-clockwise, open polygons.
namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint, false, false>;

template <typename Points>
BgPolygon ToBg(Points const& pts)
{
    BgPolygon out;
    for (Point2D const& v : pts)
        bg::append(out.outer(), BgPoint(v.X(), v.Y()));
    return out;
}

inline boost::shared_ptr<Line2D> Ln(double x1, double y1, double x2, double y2)
{
    return boost::shared_ptr<Line2D>(new Line2D(Point2D(x1, y1), Point2D(x2, y2)));
}

inline boost::shared_ptr<Arc2D> Arc(double cx, double cy, double r, double start, double sweep)
{
    return boost::shared_ptr<Arc2D>(new Arc2D(Point2D(cx, cy), r, start, sweep));
}

// The arc of radius r about c from the angle start through sweep (counter-clockwise when positive).
inline boost::shared_ptr<Arc2D> CentredArc(double r, double start, double sweep, Point2D c = Point2D(0, 0))
{
    return boost::shared_ptr<Arc2D>(new Arc2D(c, r, start, sweep));
}

inline void ExpectPt(Point2D const& p, double x, double y, const char* what, double tol = 1e-9)
{
    EXPECT_NEAR(p.X(), x, tol) << what;
    EXPECT_NEAR(p.Y(), y, tol) << what;
}

inline Polygon2D Poly(std::vector<Point2D> const& pts)
{
    return Polygon2D(Point2DList(pts.begin(), pts.end()));
}

inline boost::shared_ptr<Polygon2D> SharedPoly(std::vector<Point2D> const& pts)
{
    return boost::shared_ptr<Polygon2D>(new Polygon2D(Poly(pts)));
}

// The closed chain of lines through the points, in order.
inline boost::shared_ptr<LineArc2DList> Chain(std::vector<Point2D> const& pts)
{
    boost::shared_ptr<LineArc2DList> list(new LineArc2DList);
    for (size_t i = 0; i < pts.size(); ++i) {
        Point2D const& a = pts[i];
        Point2D const& b = pts[(i + 1) % pts.size()];
        list->push_back(Ln(a.X(), a.Y(), b.X(), b.Y()));
    }
    return list;
}

inline boost::shared_ptr<GeomLoop> LoopOf(boost::shared_ptr<LineArc2DList> const& elements)
{
    boost::shared_ptr<GeomLoop> loop(new GeomLoop);
    loop->GetLineArc2Ds()->assign(elements->begin(), elements->end());
    return loop;
}

// The counter-clockwise square [x, x + s] x [y, y + s].
inline std::vector<Point2D> Square(double x, double y, double s)
{
    return {Point2D(x, y), Point2D(x + s, y), Point2D(x + s, y + s), Point2D(x, y + s)};
}

// A random simple polygon: star-shaped about the origin with sorted angles and random radii,
// counter-clockwise. Some edges get collinear midpoints when collinear is set.
inline std::vector<Point2D> RandomSimplePolygon(std::mt19937_64& rng, int n, bool collinear)
{
    std::uniform_real_distribution<double> ang(0, 2 * Pi), rad(1, 10);
    std::vector<double> angles(static_cast<size_t>(n));
    for (double& a : angles)
        a = ang(rng);
    std::sort(angles.begin(), angles.end());
    angles.erase(std::unique(angles.begin(), angles.end(), [](double a, double b) { return b - a < 1e-6; }),
                 angles.end());
    // No angular gap of pi or more, so the polygon is star-shaped about the origin.
    for (size_t i = 0; i < angles.size(); ++i) {
        double next = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 2 * Pi;
        if (next - angles[i] >= Pi / 2) {
            angles.insert(angles.begin() + static_cast<long>(i) + 1, std::fmod(angles[i] + (next - angles[i]) / 2, 2 * Pi));
            std::sort(angles.begin(), angles.end());
            i = static_cast<size_t>(-1);
        }
    }
    std::vector<Point2D> pts;
    std::bernoulli_distribution split(0.2);
    for (size_t i = 0; i < angles.size(); ++i) {
        double r = rad(rng);
        pts.push_back(Point2D(r * std::cos(angles[i]), r * std::sin(angles[i])));
    }
    if (!collinear || pts.size() < 3)
        return pts;
    std::vector<Point2D> withRuns;
    for (size_t i = 0; i < pts.size(); ++i) {
        withRuns.push_back(pts[i]);
        if (split(rng)) {
            Point2D const& b = pts[(i + 1) % pts.size()];
            withRuns.push_back(Point2D((pts[i].X() + b.X()) / 2, (pts[i].Y() + b.Y()) / 2));
        }
    }
    return withRuns;
}

// Where the scale tables put a polygon of the seeded generator (about 20 units across): at
// 0.01, 1, 100 and 10^4 times its size, about the origin and moved by (10^4, 10^4).
struct Placement {
    double scale, shift;
};
inline std::vector<Placement> Placements()
{
    std::vector<Placement> all;
    for (double shift : {0.0, 1e4})
        for (double scale : {0.01, 1.0, 100.0, 1e4})
            all.push_back({scale, shift});
    return all;
}
inline Polygon2D Placed(std::vector<Point2D> const& pts, Placement const& at)
{
    Polygon2D p;
    for (Point2D const& v : pts)
        p.push_back(Point2D(v.X() * at.scale + at.shift, v.Y() * at.scale + at.shift));
    return p;
}

// A seeded random star polygon of about n vertices (RandomSimplePolygon), scaled and moved.
inline Polygon2D Star(int n, uint64_t seed, double scale, double dx, double dy)
{
    std::mt19937_64 rng(seed);
    Polygon2D p;
    for (Point2D const& v : RandomSimplePolygon(rng, n, false))
        p.push_back(Point2D(v.X() * scale + dx, v.Y() * scale + dy));
    return p;
}

// The outline of a 60 x 40 plate with corners rounded at radius 6, tessellated at 0.0052,
// moved by dx: long straight edges between many short ones, as parts have.
inline Polygon2D PartOutline(double dx)
{
    Polygon2D p;
    auto arc = [&](double cx, double cy, double a0) {
        boost::shared_ptr<Arc2D> a(new Arc2D(Point2D(cx + dx, cy), 6, a0, Pi / 2));
        boost::shared_ptr<Line2DList> lines = LineArcProcessor::DevideArcToLine(a, 0.0052);
        for (auto const& l : *lines)
            p.push_back(l->GetStartPoint());
    };
    arc(54, 6, -Pi / 2);
    arc(54, 34, 0);
    arc(6, 34, Pi / 2);
    arc(6, 6, Pi);
    return p;
}

// b moved so that its lowest vertex lands on a's highest (the first of equal ones).
inline Polygon2D TouchingAt(Polygon2D const& a, Polygon2D b)
{
    auto byY = [](Point2D const& u, Point2D const& v) { return u.Y() < v.Y(); };
    Point2D top = *std::max_element(a.begin(), a.end(), byY), low = *std::min_element(b.begin(), b.end(), byY);
    for (Point2D& p : b)
        p = Point2D(p.X() - low.X() + top.X(), p.Y() - low.Y() + top.Y());
    return b;
}

} // namespace Quorvant::Testing
