// Hovering in the sequence editor's select action over a large sheet: 2,500 nested plates of
// 40 x 30 with three round holes each (10,000 loop instances, one loop sequence each), the
// pointer moved over a fixed walk of 256 points spread over the sheet and beyond it.
//  - SelectMove: SelectCutSequenceAction::MovePoint (the nearest loop with box bounds, then the
//    loop-to-sequence map, rebuilt only when the list changes).
//  - Anchor: the plain pick, LoopInstManager::GetClosestLoopInst and then the linear
//    CutSequenceList::GetCutSequenceByLoopInstance scan.
// Aim: under 5 ms a move. Measured (the test tree's Debug build with UBSan, shared host,
// 3 repetitions): SelectMove 3.1 ms a move, Anchor 7.2 ms.
#include "cutsequence/editor/SelectCutSequenceAction.h"
#include "cutsequence/tests/support/SeqSheetFixture.h"
#include "drawwrapper/GlViewPort.h"
#include "partlayout/model/LoopInstManager.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <memory>
#include <random>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

struct PickSheet {
    PickSheet()
    {
        sheet.PlaceHolePlates(2500, 20260105);
        sequences = sheet.SequenceAll();
        auto const rect = sheet.Layout().Placements()->GetRectBox();
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> xs(rect.GetXMin() - 100, rect.GetXMax() + 100);
        std::uniform_real_distribution<double> ys(rect.GetYMin() - 100, rect.GetYMax() + 100);
        for (int i = 0; i < 256; ++i)
            walk.emplace_back(xs(random), ys(random));
        auto layout = boost::make_shared<PartLayoutData>(sheet.Layout().Placements(), sheet.Instances());
        auto config = boost::make_shared<ConfigData>(SeqSheetFixture::StartCorner(RECT_LEFT_BOTTOM));
        action = std::make_unique<SelectCutSequenceAction>(layout, sequences, config, boost::make_shared<GlViewPort>());
    }

    SequenceSheet sheet;
    CutSequenceListPtr sequences;
    std::vector<Point2D> walk;
    std::unique_ptr<SelectCutSequenceAction> action;
};

PickSheet& Sheet()
{
    static PickSheet sheet;
    return sheet;
}

void SelectMove(benchmark::State& state)
{
    PickSheet& s = Sheet();
    size_t i = 0;
    for (auto _ : state) {
        Point2D const& at = s.walk[i++ % s.walk.size()];
        double x = at.X(), y = at.Y();
        s.action->MovePoint(x, y);
        benchmark::DoNotOptimize(s.action->GetActiveSeqUnit());
    }
    state.counters["loops"] = static_cast<double>(s.action->GetCandidateLoops()->size());
}
BENCHMARK(SelectMove)->Unit(benchmark::kMillisecond);

void Anchor(benchmark::State& state)
{
    PickSheet& s = Sheet();
    LoopInstanceListPtr const loops = s.sequences->GetAllLoopInstances();
    size_t i = 0;
    for (auto _ : state) {
        Point2D const& at = s.walk[i++ % s.walk.size()];
        LoopInstancePtr const loop = LoopInstManager::GetClosestLoopInst(loops, at);
        benchmark::DoNotOptimize(s.sequences->GetCutSequenceByLoopInstance(loop.get()));
    }
}
BENCHMARK(Anchor)->Unit(benchmark::kMillisecond);

} // namespace
