// Array recognition on a 30 x 30 grid of equal circles and on 100 ... 10,000 equal circles at
// random places, which make almost no array: the line and arc seeds then look at every pair,
// and the third member of each is looked up (LineSeedIndex, ArcSeedIndex), O(k^2).
// Anchor: the hashed pair search over the same base points (one hash lookup of b + (b - a) a
// pair), the floor of a pair search; the ratio to it shows the cost of the rest (patterns,
// shape tests, the arc seeds' distance table, the grid pass).
// Figures in docs/benchmarks.md.
#include "geometryfeature/ArrayPatternBuilder.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/tests/support/RecognitionFixtures.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <unordered_map>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

std::vector<Point2D> RandomPlaces(int n)
{
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> coord(0, 10000);
    std::vector<Point2D> pts;
    for (int i = 0; i < n; ++i)
        pts.emplace_back(coord(rng), coord(rng));
    return pts;
}

std::vector<Point2D> GridPlaces(int side)
{
    std::vector<Point2D> pts;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            pts.emplace_back(20.0 * i, 20.0 * j);
    return pts;
}

Drawing Holes(std::vector<Point2D> const& pts)
{
    Drawing d;
    for (Point2D const& p : pts)
        d.AddShape(boost::make_shared<CirclePattern>(p, 3));
    return d;
}

void Run(benchmark::State& state, std::vector<Point2D> const& pts)
{
    for (auto _ : state) {
        state.PauseTiming();
        Drawing d = Holes(pts);
        state.ResumeTiming();
        ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops);
        benchmark::DoNotOptimize(d.patterns->size());
    }
    state.counters["holes"] = static_cast<double>(pts.size());
}

void BM_ArraysGrid30x30(benchmark::State& state)
{
    Run(state, GridPlaces(30));
}

void BM_ArraysRandom(benchmark::State& state)
{
    Run(state, RandomPlaces(static_cast<int>(state.range(0))));
}

// The anchor: the hashed pair search, the usual way to find evenly spaced triples. Every
// ordered pair (a, b) looks up b + (b - a) in a hash of the positions rounded to the 1e-4
// tolerance, one lookup a pair (a point just over a cell's border is missed: this is the
// floor of the search, not a complete one).
void BM_AnchorHashedPairs(benchmark::State& state)
{
    std::vector<Point2D> const pts = RandomPlaces(static_cast<int>(state.range(0)));
    constexpr double kCell = 2e-4;
    auto key = [](double x, double y) {
        return static_cast<long long>(std::llround(x / kCell)) * 1000003LL + std::llround(y / kCell);
    };
    for (auto _ : state) {
        std::unordered_map<long long, size_t> cells;
        cells.reserve(pts.size() * 2);
        for (size_t i = 0; i < pts.size(); ++i)
            cells.emplace(key(pts[i].X(), pts[i].Y()), i);
        size_t hits = 0;
        for (size_t a = 0; a < pts.size(); ++a)
            for (size_t b = 0; b < pts.size(); ++b) {
                if (a == b)
                    continue;
                double const cx = 2 * pts[b].X() - pts[a].X(), cy = 2 * pts[b].Y() - pts[a].Y();
                auto const it = cells.find(key(cx, cy));
                hits += it != cells.end() && pts[it->second].DistanceTo(Point2D(cx, cy)) <= 1e-4;
            }
        benchmark::DoNotOptimize(hits);
    }
}

} // namespace

BENCHMARK(BM_ArraysGrid30x30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArraysRandom)->Arg(100)->Arg(300)->Arg(900)->Arg(1800)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnchorHashedPairs)->Arg(100)->Arg(300)->Arg(900)->Arg(1800)->Arg(10000)->Unit(benchmark::kMillisecond);
