// The re-binding of a cloned sheet's sequences and the fly-cut lattice test.
//  - Rebind: the 5,000 sequences of 1,000 plates with three holes (4,000 loop sequences, 500
//    grid cuts of two plates, 500 fly cuts of three holes) carried over to the cloned
//    instances and back, through the managers' Update operations (positions from the
//    part-instance index) against the literal form that walks the instance list for every
//    sequence (GetPartInstanceIndex).
//  - Lattice: the fly-cut check of a 60 x 60 hole lattice, and its position probes through
//    the hashed centres against the literal scan of all centres per probe.
// Measured (Debug + sanitizers, shared host, one run): rebind 43 ms through the index against
// 303 ms literal (7x); the 60 x 60 check 171 ms; its probes 12.5 ms hashed against 254 ms
// scanned (20x).
#include "cutsequence/FlyCutSequenceManager.h"
#include "cutsequence/GridCutSequenceManager.h"
#include "cutsequence/LoopSequenceManager.h"
#include "cutsequence/PointLattice.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopList.h"
#include "part/Part.h"
#include "partlayout/model/PartPlacement.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

struct Clone {
    Clone()
    {
        sheet.PlaceHolePlates(1000, 5);
        old = sheet.Instances();
        cloned = sheet.Layout().Instances(100000);
        for (size_t i = 0; i < old->size(); ++i) {
            PartInstancePtr const& instance = old->at(i);
            for (size_t l = 0; l < 4; ++l)
                loops.push_back(SequenceSheet::SequenceOf(SequenceSheet::LoopOf(instance, l)));
            if (i % 2 == 0) {
                auto grid = boost::make_shared<GridCutSequence>();
                auto two = boost::make_shared<PartInstanceList>();
                two->push_back(instance);
                two->push_back(old->at(i + 1));
                grid->SetPartInsts(two);
                grids.push_back(grid);
            } else {
                auto holes = boost::make_shared<LoopInstanceList>();
                for (size_t l = 1; l < 4; ++l)
                    holes->push_back(SequenceSheet::LoopOf(instance, l));
                flies.push_back(boost::make_shared<FlyCutSequence>(holes, RECT_LEFT_BOTTOM, true, 5.0));
            }
        }
    }
    SequenceSheet sheet;
    PartInstanceListPtr old, cloned;
    std::vector<LoopSequencePtr> loops;
    std::vector<GridCutSequencePtr> grids;
    std::vector<FlyCutSequencePtr> flies;
};

Clone& TheClone()
{
    static Clone clone;
    return clone;
}

void Managers(Clone& c, PartInstanceListPtr const& from, PartInstanceListPtr const& to)
{
    for (LoopSequencePtr const& s : c.loops)
        LoopSequenceManager::UpdateLoopSeq(s, from, to);
    for (GridCutSequencePtr const& s : c.grids)
        GridCutSequenceManager::UpdateGridSeq(s, from, to);
    for (FlyCutSequencePtr const& s : c.flies)
        FlyCutSequenceManager::UpdateFlyCutSeq(s, from, to);
}

// The literal form: the position of every part instance by a walk of the list.
void RebindLoop(LoopInstancePtr const& loop, PartInstanceList const& from, PartInstanceList const& to)
{
    int const i = from.GetPartInstanceIndex(loop->GetPartInstance());
    if (i < 0)
        return;
    PatternLoopListPtr const a = from[i]->GetPartPlacement()->GetPart()->GetCadData()->GetPatternLoopList();
    PatternLoopListPtr const b = to[i]->GetPartPlacement()->GetPart()->GetCadData()->GetPatternLoopList();
    loop->SetPartInstance(to[i]);
    int const j = a->GetPatLoopIndex(loop->GetLoopID());
    if (j >= 0)
        loop->SetLoopID((*b)[j]->GetID());
}

void Literal(Clone& c, PartInstanceListPtr const& from, PartInstanceListPtr const& to)
{
    for (LoopSequencePtr const& s : c.loops)
        RebindLoop(s->GetLoopInst(), *from, *to);
    for (GridCutSequencePtr const& s : c.grids) {
        auto mapped = boost::make_shared<PartInstanceList>();
        for (PartInstancePtr const& p : *s->GetPartInsts())
            mapped->push_back(to->at(static_cast<size_t>(from->GetPartInstanceIndex(p))));
        s->SetPartInsts(mapped);
    }
    for (FlyCutSequencePtr const& s : c.flies)
        for (LoopInstancePtr const& hole : *s->GetLoopInstList())
            RebindLoop(hole, *from, *to);
}

void BM_RebindThroughTheIndex(benchmark::State& state)
{
    Clone& c = TheClone();
    for (auto _ : state) {
        Managers(c, c.old, c.cloned);
        Managers(c, c.cloned, c.old);
    }
    state.counters["sequences"] = static_cast<double>(c.loops.size() + c.grids.size() + c.flies.size());
}
BENCHMARK(BM_RebindThroughTheIndex)->Unit(benchmark::kMillisecond);

void BM_RebindLiteral(benchmark::State& state)
{
    Clone& c = TheClone();
    for (auto _ : state) {
        Literal(c, c.old, c.cloned);
        Literal(c, c.cloned, c.old);
    }
}
BENCHMARK(BM_RebindLiteral)->Unit(benchmark::kMillisecond);

struct Lattice {
    Lattice()
    {
        HoleGrid holes;
        holes.rows = holes.columns = 60;
        holes.width = 10;
        holes.spacing = 30;
        sheet.Layout().Place(SheetFixture::HolePlatePart(1900, 1900, holes), Point2D(0, 0));
        sheet.RebuildInstances();
        loops = SequenceSheet::LoopsOf(sheet.Instance(0));
        loops->erase(loops->begin());
        for (LoopInstancePtr const& l : *loops)
            centres.push_back(l->GetCacheData()->GetOuterRect().GetCenterPt());
    }
    SequenceSheet sheet;
    LoopInstanceListPtr loops;
    std::vector<Point2D> centres;
};

Lattice& TheLattice()
{
    static Lattice lattice;
    return lattice;
}

void BM_FlyCutCheck60x60(benchmark::State& state)
{
    Lattice& l = TheLattice();
    for (auto _ : state)
        benchmark::DoNotOptimize(FlyCutSequenceManager::CheckLoopInsts_4_flyCutSeq(nullptr, nullptr, l.loops));
}
BENCHMARK(BM_FlyCutCheck60x60)->Unit(benchmark::kMillisecond);

// The probes of the lattice test (every position of the grid).
void BM_LatticeProbesHashed(benchmark::State& state)
{
    Lattice& l = TheLattice();
    for (auto _ : state) {
        PointLattice const lattice(l.centres);
        int found = 0;
        for (Point2D const& p : l.centres)
            found += lattice.Has(p) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_LatticeProbesHashed)->Unit(benchmark::kMillisecond);

void BM_LatticeProbesLiteral(benchmark::State& state)
{
    Lattice& l = TheLattice();
    for (auto _ : state) {
        int found = 0;
        for (Point2D const& p : l.centres)
            for (Point2D const& q : l.centres)
                if (std::abs(q.X() - p.X()) + std::abs(q.Y() - p.Y()) < 0.0001) {
                    ++found;
                    break;
                }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_LatticeProbesLiteral)->Unit(benchmark::kMillisecond);

} // namespace
