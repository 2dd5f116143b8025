// The path of a 50 x 50 lattice of round holes (diameter 8, 12 apart) cut as one fly cut,
// against the same 2,500 holes cut one by one as loop sequences (the anchor): rapid moves in,
// tool, loop information, pierce, the circle, un-pierce, the holes in serpentine row order.
// Besides the time each reports the path's rapid length, cut length (beam-off moves of the
// fly cut included) and pierce count.
//
// The anchor cuts the loop sequences with the loop-sequence cutter (no leads, the holes are
// cut from their start point on the contour).
// Measured (Debug + sanitizers, shared host, two runs): the fly cut 259-432 ms, 1 pierce,
// rapid 161, cut 93,000 (62,800 on the circles, the rest beam-off between them); the loop
// sequences 896 ms (built from the cutter's pieces before the cutter was in the tree: 695-735 ms),
// 2,500 pierces, rapid 30,150, cut 62,800. Most of the fly cut's time
// is the grid worked out from the 2,500 hole outlines (twice: first cut point and path).
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/FlyCutSequenceCutter.h"
#include "cutsequence/FlyCutSequenceManager.h"
#include "cutsequence/LoopSequenceCutter.h"
#include "cutsequence/tests/support/SequenceSheet.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <stdexcept>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int Side = 50;

struct Lattice {
    Lattice()
    {
        HoleGrid holes;
        holes.width = 8;
        holes.rows = Side;
        holes.columns = Side;
        holes.spacing = 12;
        CutSetup setup;
        setup.leadIn = false;
        setup.leadOut = false;
        sheet.Layout().Place(SheetFixture::HolePlatePart(620, 620, holes, setup), Point2D(100, 100));
        sheet.RebuildInstances();
        const LoopInstanceListPtr all = SequenceSheet::LoopsOf(sheet.Instance(0));
        auto lattice = boost::make_shared<LoopInstanceList>(all->begin() + 1, all->end());
        if (!FlyCutSequenceManager::CheckLoopInsts_4_flyCutSeq(nullptr, nullptr, lattice))
            throw std::runtime_error("the lattice is no fly cut");
        fly = boost::make_shared<FlyCutSequence>(lattice, RECT_LEFT_BOTTOM, false, 3.0);
        fly->SetID(1);
        for (int r = 0; r < Side; ++r)
            for (int c = 0; c < Side; ++c) {
                const int column = r % 2 == 0 ? c : Side - 1 - c;
                loops.push_back(SequenceSheet::SequenceOf(lattice->at(size_t(r * Side + column)), 2 + r * Side + c));
            }
    }
    SequenceSheet sheet;
    FlyCutSequencePtr fly;
    std::vector<LoopSequencePtr> loops;
};

Lattice& TheLattice()
{
    static Lattice lattice;
    return lattice;
}

void Report(benchmark::State& state, const CutNodeListPtr& path)
{
    state.counters["rapid"] = CutNodeManager::GetRapidLength(path);
    state.counters["cut"] = CutNodeManager::GetCutPathLength(path);
    state.counters["pierces"] = CutNodeManager::GetPierceCount(path);
}

void BM_FlyCutOfTheLattice(benchmark::State& state)
{
    Lattice& lattice = TheLattice();
    CutNodeListPtr path;
    for (auto _ : state) {
        path = FlyCutSequenceCutter(lattice.fly).FlyCutSeq2CutNodes(Point2D(0, 0), boost::make_shared<LoopInstanceList>());
        benchmark::DoNotOptimize(path->data());
    }
    Report(state, path);
}
BENCHMARK(BM_FlyCutOfTheLattice)->Unit(benchmark::kMillisecond);

void BM_LoopSequencesOfTheLattice(benchmark::State& state)
{
    Lattice& lattice = TheLattice();
    CutNodeListPtr path;
    for (auto _ : state) {
        path = boost::make_shared<CutNodeList>();
        auto cutLoops = boost::make_shared<LoopInstanceList>();
        Point2D at(0, 0);
        for (size_t i = 0; i < lattice.loops.size(); ++i) {
            const LoopSequencePtr& seq = lattice.loops[i];
            const int next = i + 1 < lattice.loops.size() && lattice.loops[i + 1]->GetTracePtState() != 0;
            path->Append(LoopSequenceCutter(seq).LoopSeq2CutNodes(at, cutLoops, next));
            at = seq->GetLastCutPt();
        }
        benchmark::DoNotOptimize(path->data());
    }
    Report(state, path);
}
BENCHMARK(BM_LoopSequencesOfTheLattice)->Unit(benchmark::kMillisecond);

} // namespace
