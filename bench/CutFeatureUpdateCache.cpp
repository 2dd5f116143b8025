// The start-cut cache update on a 1,000-node polygon loop, corner start against geometry
// start, against the anchor of the loop's own Clone: the corner start reads the loop through
// a polygon copy, and a copy of the loop is the unit of that price.
// Budgets (release): corner start 1 ms, geometry start 0.1 ms a call.
// Measured (release, median of 3 runs of --benchmark_repetitions=3), cutting with the loop:
//   before: corner 1559 us, geometry 1316 us, Clone 162 us (every direction query copied
//           or converted the whole loop, the end-cut point reversed a copy);
//   after:  corner 286 us, geometry 49 us, Clone 134 us (polygon loops are read in place).
// Against the loop (argument 0), after: geometry 90 us; corner 1262 us, over its budget,
// since each corner query still reads a reversed copy of the loop.
// Re-measured under load (median of 3, before/after corners found without a control-point
// list): corner 188/173 us, against the loop 2035/1922 us, geometry 76/62 us and 120/104 us
// against the loop, Clone 257/248 us; against the loop the corner start still costs about
// eight Clones (one reversed copy per direction query).
#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/tests/support/CutLoopFactory.h"

#include <benchmark/benchmark.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int kNodes = 1000;

PolygonPatternLoopPtr const& BigLoop()
{
    static auto* loop = new PolygonPatternLoopPtr(CutLoopFactory::RoundLoop(kNodes, 500));
    return *loop;
}

ILeadInOutPtr Lead(tagLeadType type, bool atCorner)
{
    auto lead = boost::make_shared<LeadInOutLine>(type, 5, MathEx::PI / 2);
    lead->IsAtCorner(atCorner ? 1 : 0);
    return lead;
}

PatternLoopStartCutPtr CutWith(IPatternLoopStartCutPtPtr const& point, bool atCorner)
{
    PatternLoopStartCutPtr const cut = CutLoopFactory::WithStart(BigLoop(), point);
    cut->SetLeadIn(Lead(LEAD_TYPE_IN, atCorner));
    cut->SetLeadOut(Lead(LEAD_TYPE_OUT, atCorner));
    PatternLoopStartCutDataProcessor::SetLoopCutOffset_4_closedLoop(cut);
    return cut;
}

void Run(benchmark::State& state, PatternLoopStartCutPtr const& cut)
{
    for (auto _ : state) {
        PatternLoopStartCutDataProcessor::UpdateCache(cut);
        benchmark::ClobberMemory();
    }
}

// The range argument is the follow flag: 1 cuts with the loop's direction, 0 against it.
void UpdateCacheAtCorner(benchmark::State& state)
{
    PolygonPatternLoopPtr const& loop = BigLoop();
    int const k = kNodes / 2;
    auto point = boost::make_shared<CornerStartCutPt>(CutLoopFactory::PatternIdOf(loop, k - 1), PatternPosition(0, 1),
                                                      CutLoopFactory::PatternIdOf(loop, k), PatternPosition(0, 0),
                                                      static_cast<int>(state.range(0)));
    Run(state, CutWith(point, true));
}
BENCHMARK(UpdateCacheAtCorner)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void UpdateCacheAtGeometry(benchmark::State& state)
{
    auto point = boost::make_shared<GeometryStartCutPt>(CutLoopFactory::PatternIdOf(BigLoop(), kNodes / 2),
                                                        PatternPosition(0, 0.5), 0.5, static_cast<int>(state.range(0)));
    Run(state, CutWith(point, false));
}
BENCHMARK(UpdateCacheAtGeometry)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BigLoopClone(benchmark::State& state)
{
    PolygonPatternLoopPtr const& loop = BigLoop();
    for (auto _ : state)
        benchmark::DoNotOptimize(loop->Clone());
}
BENCHMARK(BigLoopClone)->Unit(benchmark::kMicrosecond);

} // namespace
