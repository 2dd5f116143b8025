// What NC generation's check of a loop's software offset costs beside the offset itself: each
// loop is offset inward by half a 0.2 kerf (the trial offset NC generation makes of every loop
// with the software offset), then NarrowMaterial::OffsetMisfit reads the kerf on that path
// against the loop, and NarrowMaterial::OffsetFits gives the answer NC generation takes from
// it (within the bounds it sets for a kerf of 0.2). All timed on the same loop in the same
// iteration, by the CPU time of every thread; the counter ratio is check / offset, fits_ratio
// fits / offset. Loops: a round hole of two arcs, a
// 48-sided hole, a slot of two lines and two arcs, and a random star of 100 vertices.
#include "bench/ThreadCpuClock.h"
#include "cutfeature/NarrowMaterial.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/tests/support/LoopBuilders.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

double const kHalfKerf = 0.1;

PolygonPatternLoopPtr SlotLoop()
{
    PatternVector chain{Line(Point2D(0, 0), Point2D(20, 0)), ArcOnChord(Point2D(20, 0), Point2D(20, 6), MathEx::PI),
                        Line(Point2D(20, 6), Point2D(0, 6)), ArcOnChord(Point2D(0, 6), Point2D(0, 0), MathEx::PI)};
    return LoopOf(chain);
}

PolygonPatternLoopPtr MakeLoop(int kind)
{
    PolygonPatternLoopPtr loop;
    if (kind == 0)
        loop = HalfCircleLoop(Point2D(), 5);
    else if (kind == 1)
        loop = PointLoop(RoundPoints(48, 5));
    else if (kind == 2)
        loop = SlotLoop();
    else {
        std::mt19937_64 rng(7);
        loop = PointLoop(RandomStarPoints(rng, 100));
    }
    PatternLoopProcessor::UpdateCache(loop);
    return loop;
}

void BM_OffsetAndCheck(benchmark::State& state)
{
    int const kind = static_cast<int>(state.range(0));
    double offset = 0, check = 0, fits = 0, missed = 0;
    NarrowMaterial::Misfit const bound{4 * kHalfKerf * kHalfKerf, kHalfKerf * kHalfKerf};
    long loops = 0;
    for (auto _ : state) {
        PolygonPatternLoopPtr const drawn = MakeLoop(kind);
        PolygonPatternLoopPtr const trial = MakeLoop(kind);
        int ok = 0;
        offset += Bench::ProcessSeconds([&] { ok = PatternLoopProcessor::OffsetPolyLoop(trial, 1, kHalfKerf, {}); });
        if (ok != 1) {
            state.SkipWithError("the offset was refused");
            return;
        }
        NarrowMaterial::Misfit misfit;
        check += Bench::ProcessSeconds([&] { misfit = NarrowMaterial::OffsetMisfit(*drawn, *trial, true, kHalfKerf, 0.2 * kHalfKerf); });
        bool fit = false;
        fits += Bench::ProcessSeconds([&] { fit = NarrowMaterial::OffsetFits(*drawn, *trial, true, kHalfKerf, 0.2 * kHalfKerf, bound); });
        missed = misfit.missed;
        benchmark::DoNotOptimize(fit);
        ++loops;
        benchmark::DoNotOptimize(misfit);
    }
    state.counters["offset_us"] = offset / static_cast<double>(loops) * 1e6;
    state.counters["check_us"] = check / static_cast<double>(loops) * 1e6;
    state.counters["fits_us"] = fits / static_cast<double>(loops) * 1e6;
    state.counters["ratio"] = check / offset;
    state.counters["fits_ratio"] = fits / offset;
    state.counters["missed"] = missed;
}

} // namespace

BENCHMARK(BM_OffsetAndCheck)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
