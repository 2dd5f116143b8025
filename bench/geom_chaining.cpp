// Chaining loose curves into loops: GeomLoopMgr::BuildGeomLoop and
// PolygonBuilder::BuildPolyListFromLineArc on shuffled, mixed-direction segments of many
// closed 10-sided outlines. Both scan every remaining element at each step, so the time per
// element grows with the count: the figures tell when a large drawing import will hurt.
#include "geometrybase/GeomLoopMgr.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/PolygonBuilder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace Quorvant;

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

void BuildLoops(benchmark::State& state)
{
    boost::shared_ptr<LineArc2DList> input = Outlines(static_cast<int>(state.range(0)));
    size_t loops = 0;
    for (auto _ : state) {
        state.PauseTiming();
        boost::shared_ptr<LineArc2DList> work = input->Clone();
        state.ResumeTiming();
        loops = GeomLoopMgr::BuildGeomLoop(work, 0)->size();
    }
    state.counters["loops"] = static_cast<double>(loops);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BuildPolygons(benchmark::State& state)
{
    boost::shared_ptr<LineArc2DList> input = Outlines(static_cast<int>(state.range(0)));
    size_t polys = 0;
    for (auto _ : state)
        polys = PolygonBuilder::BuildPolyListFromLineArc(input, 0.0052, POLY_FROM_ARC_TANGENT)->size();
    state.counters["polygons"] = static_cast<double>(polys);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BuildLoops)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildPolygons)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
