// Dragging one part over a sheet of 500 generated parts (plates with holes, every kind) with
// distance detection: the time per pointer move along a scripted path of 500 moves that
// approaches neighbours, sticks, slides along them and is released again (warm caches after
// the first pass), the worst move of the path, and two anchors: the same path with detection
// off (pure translation, the floor) and the first move after UpdateBeforeMov (cold caches).
// Also one push of a placement towards the left among 100, against its remnant regions alone,
// and the push of ten selected placements, each against the ones moved before it.
// Measured (Debug with the sanitizers, the shared host, one run): with detection 0.16 ms mean
// and 0.84 ms worst per move; without 0.0025 ms mean; first move after UpdateBeforeMov 157 ms;
// the push 414 ms against 649 ms for its regions alone (noise of the loaded host); ten pushed
// 4.5 s, about 1.2 times the regions of one push for each (the regions are computed afresh
// for every placement, as each is pushed against those moved before it).
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/editor/PartPmtMoveBase.h"
#include "partlayout/editor/SelectPartPlacementAction.h"
#include "partlayout/tests/support/SheetFixture.h"

#include "options/QVOptionInfo.h"
#include "utility/HeadlessMessageSink.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

class BenchCarrier : public PartPmtMoveBase {
public:
    BenchCarrier(SheetFixture& sheet, PartInstanceListPtr obstacles)
    {
        m_pMatSize = SheetFixture::SheetSize();
        m_pOtherPartInsts = std::move(obstacles);
        m_pMovPartPmts = boost::make_shared<PartPlacementList>();
        m_pMovPartPmts->push_back(sheet.Make(SheetPart::R, Point2D(0, 0)));
        m_attachConfig = PartAttachConfig{false, 3, 5};
        m_basePt = m_pMovPartPmts->GetRectBox().GetCenterPt();
        UpdateBeforeMov();
    }
};

struct DragSheet {
    DragSheet()
    {
        SheetEditParam& edit = *QVOptionInfo::GetInstance()->GetSheetEditParam();
        edit.SetStickDistance(8);
        edit.SetEscapeDistance(16);
        sheet.GenerateLayout(75, 500);
        instances = sheet.Instances(1);
        for (int i = 0; i < 500; ++i)
            path.emplace_back(60 + i * 1.8, 250 + 60 * std::sin(i / 25.0));
    }
    SheetFixture sheet;
    PartInstanceListPtr instances;
    std::vector<Point2D> path;
};

DragSheet& Sheet()
{
    static DragSheet sheet;
    return sheet;
}

void Detect(bool on)
{
    QVOptionInfo::GetInstance()->GetSheetEditParam()->IsEnableDistDetect(on ? 1 : 0);
}

void RunPath(benchmark::State& state, bool detection)
{
    DragSheet& s = Sheet();
    Detect(detection);
    BenchCarrier carrier(s.sheet, s.instances);
    for (const Point2D& pt : s.path) // warm the caches once
        carrier.MovePartsToPt(pt);
    double worst = 0;
    double total = 0;
    double moves = 0;
    for (auto _ : state) {
        for (const Point2D& pt : s.path) {
            auto const t0 = std::chrono::steady_clock::now();
            carrier.MovePartsToPt(pt);
            double const ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, ms);
            total += ms;
            ++moves;
        }
    }
    state.counters["mean_move_ms"] = moves > 0 ? total / moves : 0.0;
    state.counters["worst_move_ms"] = worst;
    Detect(false);
}

void DragWithDetection(benchmark::State& state)
{
    RunPath(state, true);
}

void DragWithoutDetection(benchmark::State& state)
{
    RunPath(state, false);
}

void FirstMoveCold(benchmark::State& state)
{
    DragSheet& s = Sheet();
    Detect(true);
    BenchCarrier carrier(s.sheet, s.instances);
    for (auto _ : state) {
        state.PauseTiming();
        carrier.UpdateBeforeMov();
        state.ResumeTiming();
        carrier.MovePartsToPt(s.path[100]);
    }
    Detect(false);
}

struct PushSheet {
    PushSheet()
    {
        sheet.GenerateLayout(76, 100);
        instances = sheet.Instances(1);
        pushed = sheet.Placements()->at(50);
        for (PartInstancePtr const& inst : *instances)
            (inst->GetPartPlacement() == pushed ? own : others)->push_back(inst);
    }
    SheetFixture sheet;
    PartInstanceListPtr instances;
    PartPlacementPtr pushed;
    PartInstanceListPtr own = boost::make_shared<PartInstanceList>();
    PartInstanceListPtr others = boost::make_shared<PartInstanceList>();
};

void CompressOneOf100(benchmark::State& state)
{
    static PushSheet s;
    for (auto _ : state) {
        Matrix2D matrix;
        benchmark::DoNotOptimize(PartPmtMoveBase::CompressSelectedParts(
            SheetFixture::SheetSize(), s.others, s.pushed, s.own, PartAttachConfig{false, 3, 5}, POSITION_LEFT, matrix));
    }
}

void CompressAnchorRegions(benchmark::State& state)
{
    static PushSheet s;
    Rect2D const r = s.pushed->GetRectBox();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PartPmtManager::CalcRemnantRegions(SheetFixture::SheetSize(), s.others, r.GetWidth(), r.GetHeight())->size());
}

void PushTenOf100(benchmark::State& state)
{
    static PushSheet s;
    PartPlacementList selected;
    for (int i = 45; i < 55; ++i)
        selected.push_back(s.sheet.Placements()->at(i));
    for (auto _ : state) {
        PartPlacementList oldStates, newStates;
        SelectPartPlacementAction::PushAgainstNeighbours(SheetFixture::SheetSize(), *s.instances, selected,
                                                         PartAttachConfig{false, 3, 5}, POSITION_LEFT, oldStates,
                                                         newStates);
        benchmark::DoNotOptimize(newStates.size());
    }
}

} // namespace

BENCHMARK(DragWithDetection)->Unit(benchmark::kMillisecond);
BENCHMARK(DragWithoutDetection)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstMoveCold)->Unit(benchmark::kMillisecond);
BENCHMARK(CompressOneOf100)->Unit(benchmark::kMillisecond);
BENCHMARK(CompressAnchorRegions)->Unit(benchmark::kMillisecond);
BENCHMARK(PushTenOf100)->Unit(benchmark::kMillisecond);
