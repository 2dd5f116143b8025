// The end-cut point of a start cut on a closed polygon loop of 1,000 lines: a corner start
// (one loop conversion per call) against a geometry start (one loop clone per call), and the
// anchor of the loop's own Clone, the floor of each conversion.
#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/tests/support/CutLoopFactory.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int kNodes = 1000;

PolygonPatternLoopPtr RoundPolygon()
{
    std::vector<Point2D> pts;
    for (int i = 0; i < kNodes; ++i) {
        double const a = MathEx::TWO_PI * i / kNodes;
        pts.emplace_back(500 * std::cos(a), 500 * std::sin(a));
    }
    PolygonPatternLoopPtr loop = PointLoop(pts);
    PatternLoopProcessor::UpdateCacheEx(IPatternLoopPtr(loop));
    return loop;
}

PolygonPatternLoopPtr const& Loop()
{
    static PolygonPatternLoopPtr* loop = new PolygonPatternLoopPtr(RoundPolygon());
    return *loop;
}

void CornerStart(benchmark::State& state)
{
    PolygonPatternLoopPtr const& loop = Loop();
    int const k = kNodes / 2;
    auto point = boost::make_shared<CornerStartCutPt>(CutLoopFactory::PatternIdOf(loop, k - 1), PatternPosition(0, 1),
                                                      CutLoopFactory::PatternIdOf(loop, k), PatternPosition(0, 0), 0.5, 1);
    PatternLoopStartCutPtr const cut = CutLoopFactory::WithStart(loop, point);
    for (auto _ : state)
        benchmark::DoNotOptimize(cut->CalculateEndCutPt(0));
}
BENCHMARK(CornerStart)->Unit(benchmark::kMicrosecond);

void GeometryStart(benchmark::State& state)
{
    PolygonPatternLoopPtr const& loop = Loop();
    auto point = boost::make_shared<GeometryStartCutPt>(CutLoopFactory::PatternIdOf(loop, kNodes / 2),
                                                        PatternPosition(0, 0.5), 0.5, 1);
    PatternLoopStartCutPtr const cut = CutLoopFactory::WithStart(loop, point);
    for (auto _ : state)
        benchmark::DoNotOptimize(cut->CalculateEndCutPt(0));
}
BENCHMARK(GeometryStart)->Unit(benchmark::kMicrosecond);

void LoopClone(benchmark::State& state)
{
    PolygonPatternLoopPtr const& loop = Loop();
    for (auto _ : state)
        benchmark::DoNotOptimize(loop->Clone());
}
BENCHMARK(LoopClone)->Unit(benchmark::kMicrosecond);

} // namespace
