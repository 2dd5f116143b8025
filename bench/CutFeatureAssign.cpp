// Assigning every feature of a part of 1,000 loops (600 circles, 200 rectangles, 150 polygon
// loops of 20 to 60 lines, 49 arrays of 3 x 2 circles and a 400-line boundary), micro-joints
// and corners on. Budget: 100 ms on the CI machine.
//
// Anchors show where the time goes: the same loops given only their tools, and only their
// start cuts (with leads and pierce); and the loops' Clone, the floor of any per-loop work that
// builds objects.
#include "cutfeature/PatternLoopCutFeatureManager.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/PatternLoopToolManager.h"
#include "cutfeature/tests/support/CutLoopFactory.h"
#include "cutfeature/tests/support/CutRules.h"
#include "utility/HeadlessMessageSink.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

struct Part {
    CutLoopFactory factory;
    PatternLoopListPtr loops = boost::make_shared<PatternLoopList>();
    ParamConfigPtr config = CutRules::Config();

    Part()
    {
        std::mt19937_64 rng(46);
        std::uniform_int_distribution<int> nodes(20, 60);
        PolygonPatternLoopPtr const boundary =
            PointLoop(RandomStarPoints(rng, 400, Point2D(500, 500), 1400, 1500));
        boundary->IsBoundaryLoop(1);
        Add(boundary);
        for (int i = 0; i < 600; ++i)
            Add(factory.Circle(Point2D(20.0 * (i % 40), 20.0 * (i / 40)), 2 + i % 7));
        for (int i = 0; i < 200; ++i) {
            double const x = 20.0 * (i % 40), y = 400 + 20.0 * (i / 40);
            Add(PointLoop({Point2D(x, y), Point2D(x + 12, y), Point2D(x + 12, y + 8), Point2D(x, y + 8)}));
        }
        for (int i = 0; i < 150; ++i) {
            Point2D const centre(100.0 * (i % 10), 600 + 100.0 * (i / 10));
            Add(PointLoop(RandomStarPoints(rng, nodes(rng), centre, 25, 40)));
        }
        for (int i = 0; i < 49; ++i)
            Add(factory.CircleGrid(3, 3, 2, 10));
    }

    void Add(IPatternLoopPtr const& loop)
    {
        PatternLoopProcessor::UpdateCacheEx(loop);
        loops->push_back(loop);
    }
};

Part& ThePart()
{
    static Part* part = new Part;
    return *part;
}

// Warnings of the assignment go to the event log, not to the console.
struct QuietLog {
    std::shared_ptr<HeadlessMessageSink> sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink scoped{sink};
    QuietLog() { sink->SetEchoToStderr(false); }
};

void AssignFeatures(benchmark::State& state)
{
    QuietLog quiet;
    Part& part = ThePart();
    for (auto _ : state) {
        auto features = boost::make_shared<PatternLoopCutFeatureList>();
        PatternLoopCutFeatureManager::AssignFeatures(part.loops.get(), features, part.config.get(), 1, Matrix2D());
        benchmark::DoNotOptimize(features->size());
    }
    state.counters["loops"] = static_cast<double>(part.loops->size());
}
BENCHMARK(AssignFeatures)->Unit(benchmark::kMillisecond);

void AnchorToolsOnly(benchmark::State& state)
{
    QuietLog quiet;
    Part& part = ThePart();
    auto const rule = boost::dynamic_pointer_cast<ToolAssignmentRule>(part.config->GetItemByType(PARAMCONFIG_ITEM_TOOL));
    for (auto _ : state) {
        for (IPatternLoopPtr const& loop : *part.loops) {
            auto tool = boost::make_shared<PatternLoopTool>(loop);
            PatternLoopToolManager::AssignLoopTool(tool, rule);
            benchmark::DoNotOptimize(tool.get());
        }
    }
}
BENCHMARK(AnchorToolsOnly)->Unit(benchmark::kMillisecond);

void AnchorStartCutsOnly(benchmark::State& state)
{
    QuietLog quiet;
    Part& part = ThePart();
    auto const lead = boost::dynamic_pointer_cast<LeadAssignmentRule>(part.config->GetItemByType(PARAMCONFIG_ITEM_LEAD));
    auto const pierce = boost::dynamic_pointer_cast<PierceConfigItem>(part.config->GetItemByType(PARAMCONFIG_ITEM_PIERCE));
    for (auto _ : state) {
        for (IPatternLoopPtr const& loop : *part.loops) {
            auto cut = boost::make_shared<PatternLoopStartCut>(loop);
            PatternLoopStartCutDataProcessor::AssignLoopStaEndCut(cut, lead.get(), pierce.get(), false, Matrix2D());
            benchmark::DoNotOptimize(cut.get());
        }
    }
}
BENCHMARK(AnchorStartCutsOnly)->Unit(benchmark::kMillisecond);

void AnchorLoopClone(benchmark::State& state)
{
    Part& part = ThePart();
    for (auto _ : state) {
        for (IPatternLoopPtr const& loop : *part.loops)
            benchmark::DoNotOptimize(loop->Clone());
    }
}
BENCHMARK(AnchorLoopClone)->Unit(benchmark::kMillisecond);

} // namespace
