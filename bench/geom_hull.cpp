// PolygonBuilder::BuildHullFromPtList against Boost.Geometry's convex_hull on seeded random
// points in a square and on points of a circle (every point a hull vertex, the worst case of
// the edge splitting), 10^2 to 10^6 points.
#include "geometrybase/PolygonBuilder.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>

#include <cmath>
#include <random>

using namespace Quorvant;
namespace bg = boost::geometry;

namespace {

using BgPoint = bg::model::d2::point_xy<double>;

// The fixed seed gives the same points on each call with the same n and shape, so both libraries
// are timed on identical input. On the circle the angles are drawn at random and left unsorted, so
// the input order does not give away the hull order.
Point2DList Points(int n, bool circle)
{
    std::mt19937_64 rng(77);
    std::uniform_real_distribution<double> coord(-100, 100), angle(0, 2 * 3.141592653589793);
    Point2DList pts;
    pts.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (circle) {
            double a = angle(rng);
            pts.push_back(Point2D(100 * std::cos(a), 100 * std::sin(a)));
        } else {
            pts.push_back(Point2D(coord(rng), coord(rng)));
        }
    }
    return pts;
}

void Ours(benchmark::State& state, bool circle)
{
    // Built once before the loop, so the measured time covers the hull call and the release of its
    // result, not the random numbers.
    Point2DList pts = Points(static_cast<int>(state.range(0)), circle);
    size_t n = 0;
    for (auto _ : state)
        n = PolygonBuilder::BuildHullFromPtList(&pts)->size();
    state.counters["vertices"] = static_cast<double>(n);
}

void Boost(benchmark::State& state, bool circle)
{
    Point2DList pts = Points(static_cast<int>(state.range(0)), circle);
    bg::model::multi_point<BgPoint> mp;
    for (Point2D const& p : pts)
        bg::append(mp, BgPoint(p.X(), p.Y()));
    size_t n = 0;
    for (auto _ : state) {
        // The two false arguments make the ring counter-clockwise and open: the first point is not
        // repeated at the end, so a square counts as 4 vertices, not 5. Declaring it inside the
        // loop puts its allocation in the measured time.
        bg::model::polygon<BgPoint, false, false> hull;
        bg::convex_hull(mp, hull);
        n = hull.outer().size();
    }
    state.counters["vertices"] = static_cast<double>(n);
}

void HullRandom(benchmark::State& state) { Ours(state, false); }
void BoostHullRandom(benchmark::State& state) { Boost(state, false); }
void HullCircle(benchmark::State& state) { Ours(state, true); }
void BoostHullCircle(benchmark::State& state) { Boost(state, true); }

} // namespace

// RangeMultiplier has to come before Range, which expands the sizes with the multiplier then in
// force: 100, 1000, 10000, 100000, 1000000.
BENCHMARK(HullRandom)->RangeMultiplier(10)->Range(100, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BoostHullRandom)->RangeMultiplier(10)->Range(100, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(HullCircle)->RangeMultiplier(10)->Range(100, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BoostHullCircle)->RangeMultiplier(10)->Range(100, 1000000)->Unit(benchmark::kMillisecond);
