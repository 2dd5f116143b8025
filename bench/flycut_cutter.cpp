// The path of a 50 x 50 lattice of round holes (diameter 8, 12 apart) cut as one fly cut,
// against the same 2,500 holes cut one by one as loop sequences (the anchor): rapid moves in,
// tool, loop information, pierce, the circle, un-pierce, the holes in serpentine row order.
// Besides the time each reports the path's rapid length, cut length (beam-off moves of the
// fly cut included) and pierce count.
//
// The anchor builds each loop's nodes from the same pieces a loop cutter uses (no leads, the
// holes are cut from their start point on the contour); it stands for cutting the loop
// sequences until the loop-sequence cutter is in the tree.
// Measured (Debug + sanitizers, shared host, two runs): the fly cut 259-432 ms, 1 pierce,
// rapid 161, cut 93,000 (62,800 on the circles, the rest beam-off between them); the loop
// sequences 695-735 ms, 2,500 pierces, rapid 30,150, cut 62,800. Most of the fly cut's time
// is the grid worked out from the 2,500 hole outlines (twice: first cut point and path).
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/FlyCutSequenceCutter.h"
#include "cutsequence/FlyCutSequenceManager.h"
#include "cutsequence/PartSeqCutNodes.h"
#include "cutsequence/PierceCutter.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/GeomLoop.h"
#include "partlayout/model/LoopInstManager.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <numbers>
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
        for (const LoopSequencePtr& seq : lattice.loops) {
            const LoopInstanceListPtr loop = seq->GetLoopInstList();
            const Point2D first = seq->GetFirstCutPt();
            CutNodeListPtr nodes = GenPartSeqOpenNodes(*seq, at, first, loop);
            const auto circle = boost::dynamic_pointer_cast<Arc2D>(
                LoopInstManager::LoopInst_2_GeomLoop(loop->front().get())->GetLineArc2Ds()->front());
            const Point2D& centre = circle->GetCenterPoint();
            nodes->Append(PierceCutter::GenDoPierceCutNodes(first, LOOP_CUT_SIDE_RIGHT, 1, 1, 0));
            nodes->push_back(boost::make_shared<CutArcNode>(centre, centre.DistanceTo(first),
                                                            std::atan2(first.Y() - centre.Y(), first.X() - centre.X()),
                                                            circle->GetSweepAngle(), ARC_SIDE_INSIDE, 0, 0, 1));
            nodes->Append(PierceCutter::GenUnPierceCutNodes(first, 1, 0));
            FinishPartSeqNodes(*nodes, *seq, loop, cutLoops);
            path->Append(nodes);
            at = seq->GetLastCutPt();
        }
        benchmark::DoNotOptimize(path->data());
    }
    Report(state, path);
}
BENCHMARK(BM_LoopSequencesOfTheLattice)->Unit(benchmark::kMillisecond);

} // namespace
