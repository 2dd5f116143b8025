// Array recognition on a 30 x 30 grid of equal circles and on 100 ... 10,000 equal circles at
// random places, which make no array (counter `arrays`): the line and arc seeds then look at
// every pair about every centre in one table of equal distances (ArcSeedIndex), which names
// the third members of both the line and the arc seeds, O(k^2).
// Anchor: the hashed pair search over the same base points (one lookup of the midpoint a
// pair in a flat hash), the floor of a pair search; the ratio to it shows the cost of the
// rest (patterns, shape tests, the arc seeds' distance table, the grid pass).
// Figures in docs/benchmarks.md.
#include "geometryfeature/ArrayPatternBuilder.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/tests/support/RecognitionFixtures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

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
    size_t arrays = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Drawing d = Holes(pts);
        state.ResumeTiming();
        ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops);
        benchmark::DoNotOptimize(d.patterns->size());
        state.PauseTiming();
        arrays = static_cast<size_t>(
            std::count_if(d.patterns->begin(), d.patterns->end(), [](IPatternPtr const& p) { return p->IsArrayPat(); }));
        state.ResumeTiming();
    }
    state.counters["holes"] = static_cast<double>(pts.size());
    // The arrays made (the random holes should make none).
    state.counters["arrays"] = static_cast<double>(arrays);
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
// pair (a, c), a before c, looks up its midpoint in a flat open-addressing hash of the
// positions rounded to cells of twice the 1e-4 tolerance: one lookup a pair, as many pairs as
// the seed search of a pass looks at (a point just over a cell's border is missed: this is
// the floor of the search, not a complete one).
class AnchorCells {
public:
    explicit AnchorCells(std::vector<Point2D> const& pts) : m_pts(pts)
    {
        size_t size = 16;
        while (size < 2 * pts.size())
            size *= 2;
        m_mask = size - 1;
        for (Point2D const& p : pts) {
            m_lowX = std::min(m_lowX, p.X());
            m_lowY = std::min(m_lowY, p.Y());
        }
        m_keys.assign(size, kEmpty);
        m_places.assign(size, 0);
        for (size_t i = 0; i < pts.size(); ++i) {
            uint64_t const key = Key(pts[i].X(), pts[i].Y());
            size_t h = Slot(key);
            while (m_keys[h] != kEmpty && m_keys[h] != key)
                h = (h + 1) & m_mask;
            if (m_keys[h] == kEmpty) {
                m_keys[h] = key;
                m_places[h] = static_cast<uint32_t>(i);
            }
        }
    }
    // 1 when a point lies within 1e-4 of (x, y) in its cell.
    size_t Hit(double x, double y) const
    {
        uint64_t const key = Key(x, y);
        for (size_t h = Slot(key);; h = (h + 1) & m_mask) {
            if (m_keys[h] == kEmpty)
                return 0;
            if (m_keys[h] == key)
                return m_pts[m_places[h]].DistanceTo(Point2D(x, y)) <= 1e-4;
        }
    }

private:
    static constexpr double kCell = 2e-4;
    static constexpr uint64_t kEmpty = ~uint64_t(0);
    // Rounded from the least corner of the points on, where the truncation rounds.
    uint64_t Key(double x, double y) const
    {
        return static_cast<uint64_t>(static_cast<uint32_t>((x - m_lowX) * (1 / kCell) + 0.5)) << 32 |
               static_cast<uint32_t>((y - m_lowY) * (1 / kCell) + 0.5);
    }
    size_t Slot(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ULL) >> 20) & m_mask; }

    std::vector<Point2D> const& m_pts;
    double m_lowX = std::numeric_limits<double>::infinity(), m_lowY = m_lowX;
    size_t m_mask = 0;
    std::vector<uint64_t> m_keys;
    std::vector<uint32_t> m_places;
};

void BM_AnchorHashedPairs(benchmark::State& state)
{
    std::vector<Point2D> const pts = RandomPlaces(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        AnchorCells const cells(pts);
        size_t hits = 0;
        for (size_t a = 0; a < pts.size(); ++a)
            for (size_t c = a + 1; c < pts.size(); ++c)
                hits += cells.Hit((pts[a].X() + pts[c].X()) / 2, (pts[a].Y() + pts[c].Y()) / 2);
        benchmark::DoNotOptimize(hits);
    }
}

} // namespace

// CPU time of every thread of the process.
BENCHMARK(BM_ArraysGrid30x30)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArraysRandom)
    ->Arg(100)->Arg(300)->Arg(900)->Arg(1800)->Arg(10000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnchorHashedPairs)
    ->Arg(100)->Arg(300)->Arg(900)->Arg(1800)->Arg(10000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
