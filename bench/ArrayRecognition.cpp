// Array recognition on a 30 x 30 grid of equal circles and on 100, 300 and 900 equal circles
// at random places, which make almost no array: the line and arc seeds then try all triples,
// O(k^3).
// Anchor: a bare triple loop of the line seed's distance test over the same base points, the
// floor of that search; the ratio to it shows the cost of the rest (patterns, shape tests,
// the arc seeds). Each triple is first tested on a table of the base points' distances, so a
// seed is built only for a triple at equal steps.
// Release, median of 3: grid 1.63 ms; random 100 / 300 / 900 circles 1.32 ms / 26.3 ms /
// 645 ms, 1.7 x the triple loop at 900 (0.38 s); before the pre-test 10.3 ms / 281 ms / 7.79 s.
#include "geometryfeature/ArrayPatternBuilder.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/tests/support/RecognitionFixtures.h"

#include <benchmark/benchmark.h>

#include <random>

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

// The floor: every triple (s, i, k) with i > s, k > i, tested for equal steps.
void BM_AnchorTripleDistances(benchmark::State& state)
{
    std::vector<Point2D> const pts = RandomPlaces(static_cast<int>(state.range(0)));
    size_t const n = pts.size();
    for (auto _ : state) {
        size_t hits = 0;
        for (size_t s = 0; s < n; ++s)
            for (size_t i = s + 1; i < n; ++i)
                for (size_t k = i + 1; k < n; ++k)
                    hits += std::fabs(pts[s].DistanceTo(pts[i]) - pts[i].DistanceTo(pts[k])) <= 1e-4;
        benchmark::DoNotOptimize(hits);
    }
}

} // namespace

BENCHMARK(BM_ArraysGrid30x30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArraysRandom)->Arg(100)->Arg(300)->Arg(900)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnchorTripleDistances)->Arg(100)->Arg(300)->Arg(900)->Unit(benchmark::kMillisecond);
