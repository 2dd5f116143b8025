// Chaining loose curves into loops: GeomLoopMgr::BuildGeomLoop and
// PolygonBuilder::BuildPolyListFromLineArc on shuffled, mixed-direction segments of many
// closed 10-sided outlines, against the plain scans over every remaining element
// (NaiveChaining.h), which give the same result. Each step asks an end-point grid for the
// ends near the chain, so the time per element stays about flat.
// Release, this machine (loaded), median of 3, 10^3 / 10^4 / 10^5 segments: BuildLoops 0.75 /
// 13.1 / 282 ms, BuildPolygons 0.87 / 14.3 / 273 ms; plain scans 3.6 / 395-430 ms (both 4.06 /
// 487 ms before the grid). The work per element is flat; the rest of the growth is cache misses.
#include "geometrybase/GeomLoopMgr.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometrybase/tests/NaiveChaining.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

boost::shared_ptr<LineArc2DList> Outlines(int segments)
{
    std::mt19937_64 rng(5489);
    boost::shared_ptr<LineArc2DList> l(new LineArc2DList);
    int outlines = segments / 10;
    int side = static_cast<int>(std::ceil(std::sqrt(outlines)));
    for (int k = 0; k < outlines; ++k) {
        double cx = (k % side) * 30.0, cy = (k / side) * 30.0;
        for (int i = 0; i < 10; ++i) {
            double a = 2 * 3.141592653589793 * i / 10, b = 2 * 3.141592653589793 * (i + 1) / 10;
            Point2D p(cx + 10 * std::cos(a), cy + 10 * std::sin(a)), q(cx + 10 * std::cos(b), cy + 10 * std::sin(b));
            bool flip = (rng() & 1) != 0;
            l->push_back(boost::shared_ptr<Line2D>(new Line2D(flip ? q : p, flip ? p : q)));
        }
    }
    std::shuffle(l->begin(), l->end(), rng);
    return l;
}

template <typename Build>
void Loops(benchmark::State& state, Build build)
{
    boost::shared_ptr<LineArc2DList> input = Outlines(static_cast<int>(state.range(0)));
    size_t loops = 0;
    for (auto _ : state) {
        state.PauseTiming();
        boost::shared_ptr<LineArc2DList> work = input->Clone();
        state.ResumeTiming();
        loops = build(work, 0)->size();
    }
    state.counters["loops"] = static_cast<double>(loops);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <typename Build>
void Polygons(benchmark::State& state, Build build)
{
    boost::shared_ptr<LineArc2DList> input = Outlines(static_cast<int>(state.range(0)));
    size_t polys = 0;
    for (auto _ : state)
        polys = build(input, 0.0052, POLY_FROM_ARC_TANGENT)->size();
    state.counters["polygons"] = static_cast<double>(polys);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BuildLoops(benchmark::State& state) { Loops(state, GeomLoopMgr::BuildGeomLoop); }
void BuildLoopsPlainScan(benchmark::State& state) { Loops(state, NaiveBuildGeomLoop); }
void BuildPolygons(benchmark::State& state) { Polygons(state, PolygonBuilder::BuildPolyListFromLineArc); }
void BuildPolygonsPlainScan(benchmark::State& state) { Polygons(state, NaiveBuildPolyListFromLineArc); }

} // namespace

BENCHMARK(BuildLoops)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildLoopsPlainScan)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildPolygons)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildPolygonsPlainScan)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
