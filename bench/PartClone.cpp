// Deep copies of a part of 1,000 and of 10,000 patterns (200 and 2,000 pentagon holes of five
// lines) with features on every loop. The copy must stay linear: the time per pattern of the
// larger part should match that of the smaller one.
//
// Anchor: the work any copy does anyway on the same part (both list clones, the cache refresh,
// the CAM data clone and one start-cut cache update per loop); the binding of the copy to the
// copied objects should add under 20 % to it.
#include "cutfeature/PatternLoopCutFeatureManager.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/tests/support/CutRules.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "part/PartBuilder.h"
#include "utility/HeadlessMessageSink.h"

#include <benchmark/benchmark.h>

#include <map>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

PartPtr MakePart(int holes)
{
    auto loops = boost::make_shared<PatternLoopList>();
    for (int i = 0; i < holes; ++i)
        loops->push_back(PointLoop(RoundPoints(5, 4, Point2D(10.0 * (i % 100), 10.0 * (i / 100)))));
    PatternLoopProcessor::UpdateCacheEx(loops);
    auto cad = boost::make_shared<PartCadData>(loops->GetPatList(), loops);
    ParamConfigPtr const config = CutRules::Config();
    return PartBuilder::BuildPart("Bench", cad, config.get(), 0);
}

PartPtr const& ThePart(int holes)
{
    static std::map<int, PartPtr> parts;
    PartPtr& part = parts[holes];
    if (!part)
        part = MakePart(holes);
    return part;
}

struct QuietSink {
    QuietSink() : scoped(sink) { sink->SetEchoToStderr(false); }
    std::shared_ptr<HeadlessMessageSink> sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink scoped;
};

void ClonePart(benchmark::State& state)
{
    QuietSink quiet;
    PartPtr const& part = ThePart(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(PartBuilder::ClonePart(part.get()));
    state.counters["patterns"] = static_cast<double>(part->GetCadData()->GetPatternList()->size());
}

void Anchor(benchmark::State& state)
{
    QuietSink quiet;
    PartPtr const& part = ThePart(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto patterns = part->GetCadData()->GetPatternList()->Clone();
        auto loops = boost::dynamic_pointer_cast<PatternLoopList>(part->GetCadData()->GetPatternLoopList()->Clone());
        PatternLoopProcessor::UpdateCacheEx(loops);
        auto cam = boost::dynamic_pointer_cast<PartCamData>(part->GetCamDataList()->front()->Clone());
        for (PatternLoopCutFeaturePtr const& f : *cam->GetLoopFeatureList())
            PatternLoopStartCutDataProcessor::UpdateCache(f->GetLoopStartCutData());
        benchmark::DoNotOptimize(patterns);
    }
}

} // namespace

BENCHMARK(ClonePart)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(Anchor)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
