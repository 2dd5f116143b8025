// The software offset's copy of a large nested sheet and its automatic sequencing: 2,000
// copies of a 60 x 40 plate with four round holes (leads and micro-joints, kerf 0.2), in 40
// rows of 50, 0.3 apart (inside the reach at which the mitres and joints look at the parts
// beside), every other copy turned a half turn and each one by a seeded turn of up to 0.1
// degree more, so no two neighbours stand alike. The part is stored, since the offset copy
// reloads it from its file.
//  - OffsetCopyBeside: PartPmtManager::OffsetPartPmts with the sheet's instances (the mitres look
//    at the contours beside), anchored by the same without them (the part alone).
//  - AutoSequence: the sequencing of the offset copy (the joints kept off the parts beside);
//  - JointsOffNeighbours: that step alone, on a fresh offset copy each time.
#include "BenchPartsLibrary.h"
#include "bench/ThreadCpuClock.h"
#include "bench/GridHolePlateSheet.h"
#include "cutsequence/ConfigData.h"
#include "cutsequence/CutSequenceManager.h"
#include "cutsequence/JointClearance.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "expertlib/CollisionAvoidParam.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "foundation/utility/MathEx.h"
#include "materiallib/RectMaterial.h"
#include "part/PartManager.h"
#include "partlayout/calc/PartPmtManager.h"
#include "testsupport/TempInstallation.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <random>
#include <stdexcept>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int kRows = 40, kColumns = 50;
constexpr double kGap = 0.3;

struct TurnedSheet {
    TempInstallation install;
    SequenceSheet layout;
    PartInstanceListPtr instances;

    TurnedSheet()
    {
        const FolderNodePtr folder = OpenPartsLibrary(install);
        CutSetup setup;
        setup.microJoints = true;
        const PartPtr plate = Bench::GridHolePlate(setup);
        if (!PartManager::SaveNewPart(plate, folder, 0))
            throw std::runtime_error("the part file cannot be written");
        std::mt19937_64 rng(13);
        std::uniform_real_distribution<double> turn(0.0, MathEx::PI / 1800);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const Point2D corner(10 + c * (60 + kGap), 10 + r * (40 + kGap));
                const double t = turn(rng);
                if ((r + c) % 2)
                    layout.Layout().Place(plate, corner + Vector2D(60, 40), MathEx::PI + t);
                else
                    layout.Layout().Place(plate, corner, t);
            }
        layout.RebuildInstances();
        instances = layout.Instances();
    }
    ~TurnedSheet() { DataBaseMgr::GetInstance()->CloseDB(); }
};

TurnedSheet& Shared()
{
    static TurnedSheet sheet;
    return sheet;
}

struct OffsetCopy {
    PartPlacementListPtr placements = boost::make_shared<PartPlacementList>();
    PartInstanceListPtr instances = boost::make_shared<PartInstanceList>();
};

OffsetCopy MakeOffsetCopy(TurnedSheet& s, bool beside)
{
    OffsetCopy copy;
    if (!PartPmtManager::OffsetPartPmts(s.layout.Layout().Placements().get(), beside ? s.instances.get() : nullptr,
                                        copy.placements, copy.instances))
        throw std::runtime_error("the offset copy failed");
    return copy;
}

// Both in each iteration, alternately, by the CPU time of every thread: beside and alone (ms),
// ratio beside / alone.
void OffsetCopyBeside(benchmark::State& state)
{
    TurnedSheet& s = Shared();
    double beside = 0, alone = 0;
    for (auto _ : state) {
        beside += Bench::ProcessSeconds([&] { benchmark::DoNotOptimize(MakeOffsetCopy(s, true)); });
        alone += Bench::ProcessSeconds([&] { benchmark::DoNotOptimize(MakeOffsetCopy(s, false)); });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["beside_ms"] = 1e3 * beside / n;
    state.counters["alone_ms"] = 1e3 * alone / n;
    state.counters["ratio"] = alone > 0 ? beside / alone : 0;
    state.counters["instances"] = static_cast<double>(s.instances->size());
}
BENCHMARK(OffsetCopyBeside)->Unit(benchmark::kMillisecond)->Iterations(5);

void AutoSequence(benchmark::State& state)
{
    TurnedSheet& s = Shared();
    const OffsetCopy copy = MakeOffsetCopy(s, true);
    const PartInstanceRectMap rects = copy.instances->GetAllLoopInstanceRect();
    PartTopItemMap items;
    const PartInstTopItemListPtr top = PartPmtManager::CalcPartTopStruct(copy.instances, rects, items);
    const OuterLoopGeomMap outer = PartPmtManager::CalcOutLoopGeom(copy.instances);
    auto rule = boost::make_shared<CutSequenceGenerationRule>();
    rule->GetCollisionAvoidParam()->SetIsGenerateAvoidPath(0);
    const ConfigData config(LeadAssignmentRulePtr(), rule,
                            boost::make_shared<RectMaterial>(1, 1, "bench", 0, 3200.0, 1800.0, 1, 1, ""));
    for (auto _ : state) {
        auto list = boost::make_shared<CutSequenceList>();
        CutSequenceManager::AutoSequence(copy.placements, copy.instances, list, rects, top.get(), items, outer,
                                         &config);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(AutoSequence)->Unit(benchmark::kMillisecond)->Iterations(3);

void JointsOffNeighbours(benchmark::State& state)
{
    TurnedSheet& s = Shared();
    int moved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const OffsetCopy copy = MakeOffsetCopy(s, true);
        state.ResumeTiming();
        moved = JointClearance::KeepJointsOffNeighbours(copy.instances, false);
    }
    state.counters["moved"] = moved;
}
BENCHMARK(JointsOffNeighbours)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
