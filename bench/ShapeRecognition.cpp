// Standard-shape recognition over 10^4 closed loops of mixed shapes (rectangles, rounded
// rectangles, slots, obrounds, single-Ds, triangles, circles, and four-line loops that are no
// shape), drawn as their loose lines and arcs. The work should be linear in the loops: the
// per-loop time (items per second) must stay flat between 10^3 and 10^4.
// Release, median of 3: 11.5 us a loop at 10^3, 21.5 us at 10^4. The instructions a loop are
// the same at both sizes (about 35,000 under callgrind): the growth is the memory of 10^4
// loops and their patterns, not the work.
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/OBroundPattern.h"
#include "geometryfeature/PatternGrouper.h"
#include "geometryfeature/tests/support/RecognitionFixtures.h"

#include <benchmark/benchmark.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

IPatternPtr ShapeFor(int i, Point2D const& c)
{
    double const a = 0.1 * (i % 17);
    switch (i % 8) {
    case 0: return boost::make_shared<RectPattern>(c, Vector2D(20 * std::cos(a), 20 * std::sin(a)), 0.5);
    case 1: return boost::make_shared<RoundCornerPattern>(c, 30, 16, 4, a);
    case 2: return boost::make_shared<RadSlotPattern>(c, 20, a, 1.5, 5);
    case 3: return boost::make_shared<OBroundPattern>(c, a, 20, 8);
    case 4: return boost::make_shared<SingleDPattern>(c, 10, 6, a);
    case 5: return boost::make_shared<TrianglePattern>(c, a, 20, 12);
    case 6: return boost::make_shared<CirclePattern>(c, 9);
    default: return {};
    }
}

Drawing MakeDrawing(int loops)
{
    Drawing d;
    for (int i = 0; i < loops; ++i) {
        Point2D const c(100.0 * (i % 100), 100.0 * (i / 100));
        IPatternPtr const shape = ShapeFor(i, c);
        if (shape)
            d.Add(ChainLoop(PiecesOf(shape), i % 3 == 0, static_cast<size_t>(i % 4)));
        else
            d.Add(PointLoop({c, Point2D(c.X() + 20, c.Y()), Point2D(c.X() + 15, c.Y() + 10), Point2D(c.X(), c.Y() + 10)}));
    }
    return d;
}

void BM_BuildStdPatterns(benchmark::State& state)
{
    int const loops = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Drawing d = MakeDrawing(loops);
        state.ResumeTiming();
        PatternGrouper::BuildStdPatterns(d.patterns, d.loops);
        benchmark::DoNotOptimize(d.patterns->size());
    }
    state.SetItemsProcessed(state.iterations() * loops);
}

} // namespace

BENCHMARK(BM_BuildStdPatterns)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
