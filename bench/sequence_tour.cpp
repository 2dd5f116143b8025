// The rapid travel of automatically sequenced sheets against a nearest-neighbour tour of their
// pierce points, both read from the machine path (the sequences' cut nodes) of the run:
//  - Grid: 3000 x 1500, a 40 x 25 grid of a 60 x 40 plate with four round holes (1,000 part
//    instances), cut without leads;
//  - Nested200 / Nested500: 200 or 500 plates of 60 x 40 with four round holes (line leads),
//    laid by the nesting engine from the seed's first generation;
//  - NestedMixed: 200 copies of four parts (the plate, a 90 x 60 plate with three slots, an L
//    and a disc) laid the same way;
// each under X strips (the default rule), Y strips and the shortest path, from the lower left,
// holes by the shortest path, no avoidance; and the kinds of sheet whose cut is more than loops
// one by one:
//  - Holes: a seeded scatter of those parts and of frames holding parts in their windows (a
//    disc, a small plate with a hole, a ring holding a disc), nested parts first;
//  - HolesByHole: the same, the parts in a hole cut just before it;
//  - ComCut: the scatter with 2 x 2 blocks one kerf apart, common-line cutting on;
//  - Chain200: the 200 nested plates with chains;
//  - Avoid200: the 200 nested plates with start cuts adjusted and rapid moves planned;
//  - ComCutAvoid: the blocks' scatter with common cut and both kinds of avoidance.
//
// "ratio" is the rapid length over the tour that goes from the start corner always to the
// nearest pierce point of a hole not cut yet or of a boundary whose holes are all cut (after
// each loop the head stands where its cut ended); "partRatio" over the tour that finishes each
// part before it goes to the nearest pierce point of the next. Goal: ratio at most 1.0 on every
// sheet. "pieceRatio" is the rapid length over the nearest-neighbour tour of the pieces (a
// loop, a chain, a common-cut group's sequences in their order) that takes a piece only after
// the pieces lying inside its loops, the moves inside the pieces added; goal at most 1.0 on
// every sheet. "cpu_ms" is the CPU time of one AutoSequence (it runs on the calling thread alone, so
// that thread's time is the process's), the sheet's building and the figures left out.
#include "bench/GridHolePlateSheet.h"
#include "bench/SequencingSheet.h"
#include "bench/ThreadCpuClock.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/tests/support/HeadTour.h"
#include "expertlib/CollisionAvoidParam.h"
#include "expertlib/ComCutParam.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <chrono>
#include <memory>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr double kWidth = 3000, kHeight = 1500;

enum class Layout { Grid, Nested200, Nested500, NestedMixed, Holes, HolesByHole, ComCut, Chain200, Avoid200, ComCutAvoid };

struct Sheet : Bench::SequencingSheet {
    Sheet(Layout layout, tagSeqPolicyType policy)
    {
        bool laid = true;
        switch (layout) {
        case Layout::Grid: Bench::PlaceGridHolePlates(sheet, Bench::GridHolePlate()); sheet.RebuildInstances(); break;
        case Layout::Nested200: laid = NestOnSheet(sheet, {TourPlate()}, 200, 11, kWidth, kHeight); break;
        case Layout::Nested500: laid = NestOnSheet(sheet, {TourPlate()}, 500, 11, kWidth, kHeight); break;
        case Layout::NestedMixed:
            laid = NestOnSheet(sheet,
                               {TourPlate(), TourSlotPlate(), TourLPart(), TourDisc()},
                               200, 5, kWidth, kHeight);
            break;
        case Layout::Holes:
        case Layout::HolesByHole: ScatterOnSheet(sheet, 7, kWidth, kHeight, false); break;
        case Layout::ComCut:
        case Layout::ComCutAvoid: ScatterOnSheet(sheet, 7, kWidth, kHeight, true); break;
        case Layout::Chain200:
        case Layout::Avoid200: laid = NestOnSheet(sheet, {TourPlate()}, 200, 11, kWidth, kHeight); break;
        }
        ok = laid;
        CutSequenceGenerationRulePtr const rule = Prepare(policy, kWidth, kHeight);
        rule->IsCheckIntf(0);
        rule->SetIsCutEmbededPartsByInnerLoopCutOrder(layout == Layout::HolesByHole ? 1 : 0);
        if (layout == Layout::ComCut || layout == Layout::ComCutAvoid) {
            rule->IsUseComCut(1);
            rule->SetComCutParam(boost::make_shared<ComCutParam>());
        }
        rule->IsUseAutoChainCut(layout == Layout::Chain200 ? 1 : 0);
        if (layout == Layout::Avoid200 || layout == Layout::ComCutAvoid) {
            auto const avoid = boost::make_shared<CollisionAvoidParam>();
            avoid->SetIsAdjustStartCutPt(1);
            avoid->SetIsGenerateAvoidPath(1);
            rule->SetCollisionAvoidParam(avoid);
        }
    }

    bool ok = false;
};

void Tour(benchmark::State& state, Layout layout, tagSeqPolicyType policy)
{
    std::unique_ptr<Sheet> last;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        last = std::make_unique<Sheet>(layout, policy);
        if (!last->ok) {
            state.SkipWithError("the nesting engine left a copy out");
            return;
        }
        auto const before = Bench::ThreadCpuClock::now();
        state.ResumeTiming();
        last->Run();
        state.PauseTiming();
        cpu += std::chrono::duration<double>(Bench::ThreadCpuClock::now() - before).count();
        state.ResumeTiming();
    }
    Point2D const start(0, 0);
    HeadPath const path = ReadHeadPath(start, *CutNodeManager::CutSequences2CutNodes(start, last->list), *last->list);
    double const tour = NearestNeighbourTour(start, path.loops, true);
    double const partTour = NearestNeighbourTour(start, path.loops, false);
    state.counters["parts"] = static_cast<double>(last->insts->size());
    state.counters["loops"] = static_cast<double>(path.loops.size());
    state.counters["rapid"] = path.rapid;
    state.counters["tour"] = tour;
    state.counters["ratio"] = path.rapid / tour;
    state.counters["partRatio"] = path.rapid / partTour;
    HeadPath const joined = JoinGroups(path, *last->list);
    state.counters["pieceRatio"] =
        path.rapid / (PieceTour(start, joined, PiecesInside(joined, *last->list)) + joined.within);
    state.counters["cpu_ms"] = 1000 * cpu / static_cast<double>(state.iterations());
}

} // namespace

#define QV_TOUR_BENCH(layout, policy)                                                                                  \
    BENCHMARK_CAPTURE(Tour, layout##_##policy, Layout::layout, SEQ_POLICY_##policy)                                   \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->Iterations(2)

QV_TOUR_BENCH(Grid, X);
QV_TOUR_BENCH(Grid, Y);
QV_TOUR_BENCH(Grid, SHORTEST);
QV_TOUR_BENCH(Nested200, X);
QV_TOUR_BENCH(Nested200, Y);
QV_TOUR_BENCH(Nested200, SHORTEST);
QV_TOUR_BENCH(Nested500, X);
QV_TOUR_BENCH(Nested500, Y);
QV_TOUR_BENCH(Nested500, SHORTEST);
QV_TOUR_BENCH(NestedMixed, X);
QV_TOUR_BENCH(NestedMixed, Y);
QV_TOUR_BENCH(NestedMixed, SHORTEST);
QV_TOUR_BENCH(Holes, X);
QV_TOUR_BENCH(Holes, SHORTEST);
QV_TOUR_BENCH(HolesByHole, X);
QV_TOUR_BENCH(HolesByHole, SHORTEST);
QV_TOUR_BENCH(ComCut, X);
QV_TOUR_BENCH(ComCut, SHORTEST);
QV_TOUR_BENCH(Chain200, X);
QV_TOUR_BENCH(Chain200, Y);
QV_TOUR_BENCH(Avoid200, X);
QV_TOUR_BENCH(Avoid200, SHORTEST);
QV_TOUR_BENCH(ComCutAvoid, X);
QV_TOUR_BENCH(ComCutAvoid, SHORTEST);
