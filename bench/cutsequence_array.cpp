// A plate with a 20 x 20 array of round holes (diameter 6, 10 apart), cut by the array cutter.
//  - AvoidOff / AvoidOn: CutArrayPatInst without and with rapid moves round what is cut (the
//    plate's other loops are not cut yet; the instances already cut are the obstacles).
//  - anchor FromScratch: every instance cut anew, as the one instance of a 1 x 1 array (tool,
//    information, entry, contour, exit built 400 times instead of copied and moved).
// Measured (release, three repetitions, medians, on the shared 8-core host):
//   AvoidOff 0.91 ms   AvoidOn 30.4 ms (33 x AvoidOff)   FromScratch 3.3 ms (3.7 x AvoidOff)
#include "cutsequence/PatternLoopCutter.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/tests/support/LoopBuilders.h"

#include <benchmark/benchmark.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

PartPtr HolePlate(int rows, int columns)
{
    auto patterns = boost::make_shared<PatternList>();
    IPatternPtr control = boost::make_shared<CirclePattern>(Point2D(10, 10), 3);
    auto array = boost::make_shared<GridArrayPattern>(control->GetBasePoint(), 10, rows, 10, columns);
    array->SetControlPat(control);
    control->SetBeControlPat(array);
    control->UpdateCache();
    array->UpdateCache();
    patterns->push_back(control);
    const double width = 20 + 10 * columns, height = 20 + 10 * rows;
    CutSetup setup;
    setup.leadIn = setup.leadOut = false;
    return SheetFixture::BuildPart(
        "hole plate",
        {PointLoop({Point2D(0, 0), Point2D(width, 0), Point2D(width, height), Point2D(0, height)}),
         boost::make_shared<ArrayPatternLoop>(boost::make_shared<PatternLoopNode>(array, 1))},
        setup, patterns);
}

struct Sheet {
    Sheet()
    {
        sheet.Layout().Place(HolePlate(20, 20), Point2D(100, 100), 0.2);
        sheet.Layout().Place(HolePlate(1, 1), Point2D(500, 100), 0.2);
        array = SequenceSheet::LoopOf(sheet.Instance(0), 1);
        single = SequenceSheet::LoopOf(sheet.Instance(1), 1);
    }
    AvoidDataPtr Avoid(int on) const
    {
        auto avoid = boost::make_shared<AvoidData>();
        avoid->isGenerateAvoidPath = on;
        avoid->rect = SheetFixture::SheetRect();
        avoid->avoidDis = 1;
        avoid->avoidRatio = 1.5;
        return avoid;
    }
    SequenceSheet sheet;
    LoopInstancePtr array, single;
};

Sheet& TheSheet()
{
    static Sheet sheet;
    return sheet;
}

void BM_ArrayAvoidOff(benchmark::State& state)
{
    const Sheet& s = TheSheet();
    for (auto _ : state)
        benchmark::DoNotOptimize(PatternLoopCutter::ArrayLoopInst2CutNodes(nullptr, 0, 1, 1, s.array, s.Avoid(0))->size());
}
BENCHMARK(BM_ArrayAvoidOff)->Unit(benchmark::kMillisecond);

void BM_ArrayAvoidOn(benchmark::State& state)
{
    const Sheet& s = TheSheet();
    for (auto _ : state)
        benchmark::DoNotOptimize(PatternLoopCutter::ArrayLoopInst2CutNodes(nullptr, 0, 1, 1, s.array, s.Avoid(1))->size());
}
BENCHMARK(BM_ArrayAvoidOn)->Unit(benchmark::kMillisecond);

void BM_AnchorFromScratch(benchmark::State& state)
{
    const Sheet& s = TheSheet();
    for (auto _ : state) {
        size_t nodes = 0;
        for (int i = 0; i < 400; ++i)
            nodes += PatternLoopCutter::ArrayLoopInst2CutNodes(nullptr, 0, 1, 1, s.single, s.Avoid(0))->size();
        benchmark::DoNotOptimize(nodes);
    }
}
BENCHMARK(BM_AnchorFromScratch)->Unit(benchmark::kMillisecond);

} // namespace
