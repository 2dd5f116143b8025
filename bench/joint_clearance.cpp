// Automatic sequencing of sheets whose micro-joints have no clear place, 2,000 copies of a
// 30 x 20 rectangle with micro-joints (one CAM data set, so a joint is clear only where its
// gap keeps a kerf off the neighbours on every copy):
//  - Block: a 40 x 50 block a kerf (0.2) apart, every copy but those on the rim ringed by
//    others;
//  - Ringed: 1,991 copies 5 apart in a 40 x 50 block less its last nine, then a 3 x 3 block a
//    kerf apart, whose middle copy (the last of the sheet) is ringed: every place of a joint
//    is clear on all copies before it.
// With and without common cutting (with it, the joints on the edges the copies share stay as
// they are). "Clearance" runs only the check that moves the joints off the neighbours,
// "Sequence" the whole automatic sequencing it starts; cut without leads, parts in X strips.
#include "bench/GridHolePlateSheet.h"
#include "bench/SequencingSheet.h"
#include "cutfeature/PartCamData.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "cutsequence/JointClearance.h"
#include "part/Part.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int kRows = 40, kColumns = 50;

struct JointSheet : Bench::SequencingSheet {
    JointSheet(bool ringed, bool commonCut)
    {
        CutSetup setup = Bench::NoLeads();
        setup.microJoints = true;
        PartPtr const part = SheetFixture::RectanglePart(30, 20, setup);
        if (ringed) {
            for (int k = 0; k < kRows * kColumns - 9; ++k)
                sheet.Layout().Place(part, Point2D(10 + 35 * (k % kColumns), 10 + 25 * (k / kColumns)));
            sheet.Layout().PlaceBlock(part, Point2D(1800, 10), 3, 3, kKerf);
        } else {
            sheet.Layout().PlaceBlock(part, Point2D(10, 10), kRows, kColumns, kKerf);
        }
        sheet.RebuildInstances();
        Prepare(SEQ_POLICY_X, 1950, 1100)->IsUseComCut(commonCut ? 1 : 0);
        joints = part->GetCamDataList()->front()->GetLoopMicroJointList()->front()->GetMicroJointList()->size();
    }
    size_t joints = 0;
};

void Clearance(benchmark::State& state, bool ringed, bool commonCut)
{
    int moved = 0;
    size_t joints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto const s = std::make_unique<JointSheet>(ringed, commonCut);
        joints = s->joints;
        state.ResumeTiming();
        moved = JointClearance::KeepJointsOffNeighbours(s->insts, commonCut);
    }
    state.counters["moved"] = moved;
    state.counters["joints"] = static_cast<double>(joints);
}

void Sequence(benchmark::State& state, bool ringed, bool commonCut)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto const s = std::make_unique<JointSheet>(ringed, commonCut);
        state.ResumeTiming();
        benchmark::DoNotOptimize(s->Run());
    }
}

void BM_ClearanceBlock(benchmark::State& state)
{
    Clearance(state, false, false);
}
void BM_ClearanceBlockCommonCut(benchmark::State& state)
{
    Clearance(state, false, true);
}
void BM_ClearanceRinged(benchmark::State& state)
{
    Clearance(state, true, false);
}
void BM_ClearanceRingedCommonCut(benchmark::State& state)
{
    Clearance(state, true, true);
}
void BM_SequenceBlock(benchmark::State& state)
{
    Sequence(state, false, false);
}
void BM_SequenceBlockCommonCut(benchmark::State& state)
{
    Sequence(state, false, true);
}
void BM_SequenceRinged(benchmark::State& state)
{
    Sequence(state, true, false);
}
void BM_SequenceRingedCommonCut(benchmark::State& state)
{
    Sequence(state, true, true);
}

} // namespace

BENCHMARK(BM_ClearanceBlock)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ClearanceBlockCommonCut)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ClearanceRinged)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ClearanceRingedCommonCut)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SequenceBlock)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SequenceBlockCommonCut)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SequenceRinged)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SequenceRingedCommonCut)->Unit(benchmark::kMillisecond)->Iterations(1);
