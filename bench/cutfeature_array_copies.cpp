// A plate with one array loop of round holes (radius 3, 10 apart, 50 columns) and a row of 50
// round holes above it, through the two steps whose array checks look at every copy:
//  - Assign/rows: every feature of the part assigned (micro-joints and corners on), the leads
//    kept off the part's other loops on every copy;
//  - Sequence/rows: the part laid on a 3000 x 1500 sheet and sequenced automatically (the
//    containment depths, nesting layers and tour looking into every copy).
// rows 40 is the array of 2,000 copies; rows 1 (50 copies) is the anchor of the same loops.
//  - SequenceSpread/rows: the same, and a small round hole (radius 1) in the middle of each
//    square of four copies, a loop inside the array's box for every copy (the nesting layers'
//    and the tour's tests of every such loop against the array's copies).
// CPU time of the whole process.
#include "bench/SequencingSheet.h"
#include "cutfeature/PatternLoopCutFeatureManager.h"
#include "cutfeature/tests/support/CutLoopFactory.h"
#include "cutfeature/tests/support/CutRules.h"
#include "partlayout/tests/support/SheetFixture.h"
#include "utility/HeadlessMessageSink.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int kColumns = 50;
constexpr double kSpacing = 10;

struct ArrayPlate {
    CutLoopFactory factory;
    std::vector<IPatternLoopPtr> loops;
    PatternLoopListPtr list = boost::make_shared<PatternLoopList>();
    ParamConfigPtr config = CutRules::Config();
    PartPtr part;

    explicit ArrayPlate(int rows, bool spread = false)
    {
        double const width = kSpacing * (kColumns + 1), height = kSpacing * (rows + 2);
        PolygonPatternLoopPtr const boundary = PointLoop({Point2D(-kSpacing, -kSpacing), Point2D(width, -kSpacing),
                                                          Point2D(width, height), Point2D(-kSpacing, height)});
        boundary->IsBoundaryLoop(1);
        loops.push_back(boundary);
        loops.push_back(factory.CircleGrid(3, kColumns, rows, kSpacing));
        for (int i = 0; i < kColumns; ++i)
            loops.push_back(factory.Circle(Point2D(kSpacing * i, kSpacing * rows), 2));
        if (spread)
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < kColumns; ++c)
                    loops.push_back(factory.Circle(Point2D(kSpacing * (c + 0.5), kSpacing * (r + 0.5)), 1));
        for (IPatternLoopPtr const& loop : loops) {
            PatternLoopProcessor::UpdateCacheEx(loop);
            list->push_back(loop);
        }
        list->UpdateContainmentDepths();
        part = SheetFixture::BuildPart("array plate", loops);
    }
};

ArrayPlate& Plate(int rows, bool spread = false)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<ArrayPlate>> plates;
    std::unique_ptr<ArrayPlate>& plate = plates[{rows, spread}];
    if (!plate)
        plate = std::make_unique<ArrayPlate>(rows, spread);
    return *plate;
}

void BM_Assign(benchmark::State& state)
{
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scoped(sink);
    ArrayPlate& plate = Plate(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto features = boost::make_shared<PatternLoopCutFeatureList>();
        PatternLoopCutFeatureManager::AssignFeatures(plate.list.get(), features, plate.config.get(), 1, Matrix2D());
        benchmark::DoNotOptimize(features->size());
    }
}
BENCHMARK(BM_Assign)->Arg(1)->Arg(40)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void SequencePlate(benchmark::State& state, ArrayPlate& plate)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = std::make_unique<Bench::SequencingSheet>();
        sheet->sheet.Layout().Place(plate.part, Point2D(100, 100));
        sheet->sheet.RebuildInstances();
        sheet->Prepare(SEQ_POLICY_X, 3000, 1500);
        state.ResumeTiming();
        benchmark::DoNotOptimize(sheet->Run());
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
}

void BM_Sequence(benchmark::State& state)
{
    SequencePlate(state, Plate(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Sequence)->Arg(1)->Arg(40)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_SequenceSpread(benchmark::State& state)
{
    SequencePlate(state, Plate(static_cast<int>(state.range(0)), true));
}
BENCHMARK(BM_SequenceSpread)->Arg(1)->Arg(40)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace
