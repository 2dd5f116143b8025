// Polygon2D::GetPointPos (boundary tolerance and crossing parity in one pass) against
// Boost.Geometry's within on a 1000-vertex star-shaped polygon, with seeded query points.
#include "geometrybase/Polygon2D.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>

#include <cmath>
#include <random>

using namespace Quorvant;
namespace bg = boost::geometry;

namespace {

using BgPoint = bg::model::d2::point_xy<double>;

// The angle grows steadily with i while the radius varies between 50 and 100, so the ring runs
// counter-clockwise around the origin without crossing itself. The closing edge is left implied.
Polygon2D Star(int n)
{
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> r(50, 100);
    Polygon2D p;
    for (int i = 0; i < n; ++i) {
        double a = 2 * 3.141592653589793 * i / n, d = r(rng);
        p.push_back(Point2D(d * std::cos(a), d * std::sin(a)));
    }
    return p;
}

// The square reaches 110, past the largest radius of 100, so some queries can fall outside the
// star. The count must stay a power of two: the callers' i++ & 1023 takes i = 1024 back to 0.
std::vector<Point2D> Queries()
{
    std::mt19937_64 rng(4);
    std::uniform_real_distribution<double> c(-110, 110);
    std::vector<Point2D> q(1024);
    for (Point2D& p : q)
        p = Point2D(c(rng), c(rng));
    return q;
}

void PointPos(benchmark::State& state)
{
    Polygon2D poly = Star(1000);
    std::vector<Point2D> q = Queries();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(poly.GetPointPos(q[i++ & 1023]));
}

void BoostWithin(benchmark::State& state)
{
    Polygon2D poly = Star(1000);
    // Counter-clockwise and open, as Star orders its vertices, so they go in without bg::correct
    // or a repeated first point.
    bg::model::polygon<BgPoint, false, false> bp;
    for (Point2D const& v : poly)
        bg::append(bp.outer(), BgPoint(v.X(), v.Y()));
    std::vector<BgPoint> q;
    for (Point2D const& p : Queries())
        q.push_back(BgPoint(p.X(), p.Y()));
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bg::within(q[i++ & 1023], bp));
}

} // namespace

BENCHMARK(PointPos);
BENCHMARK(BoostWithin);
