// The start-cut picker over a part of 10,000 loops (a 100 x 100 grid of 5 x 5 squares with
// all their features): one hover (MovePoint) and one window release, each against the floor
// of one GetAllStaEndPtPair of the same part. A hover runs on every mouse move: the aim is
// below 5 ms each.
#include "cutfeature/PatternLoopCutFeatureList.h"
#include "cutfeature/editor/EditLeadOfPatternLoopAction.h"
#include "cutfeature/tests/support/CamFactory.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/tests/support/LoopBuilders.h"

#include "uilib/ApplicationCore.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int kGrid = 100;
constexpr double kPitch = 10;
constexpr double kSide = 5;

CamFactory& Part()
{
    static CamFactory part([] {
        auto loops = boost::make_shared<PatternLoopList>();
        for (int r = 0; r < kGrid; ++r)
            for (int c = 0; c < kGrid; ++c) {
                double const x = c * kPitch;
                double const y = r * kPitch;
                IPatternLoopPtr loop =
                    PointLoop({Point2D(x, y), Point2D(x + kSide, y), Point2D(x + kSide, y + kSide), Point2D(x, y + kSide)});
                PatternLoopProcessor::UpdateCacheEx(loop);
                loops->push_back(loop);
            }
        return loops;
    }());
    return part;
}

boost::shared_ptr<EditLeadOfPatternLoopAction> Action()
{
    CamFactory& part = Part();
    return boost::make_shared<EditLeadOfPatternLoopAction>(part.Patterns(), part.Loops(), part.Features(),
                                                           boost::shared_ptr<GlViewPort>(), LeadAssignmentRulePtr(),
                                                           ConditionTypeListPtr());
}

void BM_PickerHover(benchmark::State& state)
{
    auto action = Action();
    double x = 333, y = 444;
    for (auto _ : state) {
        action->MovePoint(x, y);
        benchmark::DoNotOptimize(action->GetPicker().GetHovered());
    }
}

void BM_PickerWindowRelease(benchmark::State& state)
{
    ApplicationCore app; // the Ctrl state is read through the application
    ScopedApplicationCore scope(&app);
    auto action = Action();
    for (auto _ : state) {
        double x0 = 100, y0 = 100, x1 = 400, y1 = 400;
        action->LButtonDown(x0, y0);
        action->LButtonUp(x1, y1);
        benchmark::DoNotOptimize(action->GetPicker().GetSelection().size());
    }
}

void BM_AllStartCutPairsFloor(benchmark::State& state)
{
    PatternLoopCutFeatureListPtr const features = Part().Features();
    for (auto _ : state)
        benchmark::DoNotOptimize(features->GetLoopStartCutDataList()->GetAllStaEndPtPair());
}

} // namespace

BENCHMARK(BM_PickerHover)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerWindowRelease)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllStartCutPairsFloor)->Unit(benchmark::kMillisecond);
