// A part-mode click of the add-loop-sequence action (110) on the 1,000-instance sheet of the
// sequencing benchmarks, every part sequenced but one plate in the middle of the sheet:
//  - Generate: the click's sequences (PartLoopSeqSource), the topology and the outer-loop
//    geometry of the whole sheet computed for the click;
//  - Anchor: LoopSequenceManager::GenLoopSeq for the same loops with both computed beforehand;
//  - Click: the whole LButtonDown, command and the refresh of the sheet's path included (its
//    UnDo outside the timing).
// Each timed by the thread's CPU time; "ratio_to_anchor" is Generate against the anchor of the
// same iteration.
// Measured (Debug with UBSan, the test tree; shared host under load 18-30, thread CPU time):
// without a cache Generate took 2.0 s a click against an anchor of 2.8 ms, so the topology and
// the outer geometry are now kept per modification stamp of the instances (PartLoopSeqSource);
// with it Generate is 1.2 s on average over 5 clicks (the first one computes them), anchor
// 2.2 ms, the whole click 1.8 s. The rest of a cached click is not yet traced (the list's
// sequenced loops, which the anchor takes beforehand, are the first suspect).
#include "bench/GridHolePlateSheet.h"
#include "bench/ThreadCpuClock.h"
#include "cutsequence/LoopSequenceManager.h"
#include "cutsequence/PartLayoutData.h"
#include "cutsequence/editor/AddLoopSequenceAction.h"
#include "cutsequence/editor/ApplyPartDlg.h"
#include "cutsequence/editor/PartLoopSeqSource.h"
#include "materiallib/RectMaterial.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"
#include "uilib/CommandManager.h"
#include "uilib/ICommand.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <chrono>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr size_t kTarget = 512; // a plate in the middle of the grid

struct Fixture {
    SequenceSheet sheet;
    PartInstanceListPtr insts;
    PartInstanceRectMap rects;
    CutSequenceListPtr list;
    ConfigDataPtr config;
    PartLayoutDataPtr layout;
    PartInstancePtr target;
    LoopInstanceListPtr targetLoops;
    ApplyPartDlg option;

    Fixture()
    {
        Bench::PlaceGridHolePlates(sheet, Bench::GridHolePlate());
        sheet.RebuildInstances();
        insts = sheet.Instances();
        rects = insts->GetAllLoopInstanceRect();
        target = insts->at(kTarget);
        list = sheet.SequenceAll(1);
        CutSequenceList kept;
        for (ICutSequencePtr const& seq : *list) {
            auto const part = boost::dynamic_pointer_cast<ICutPartSequence>(seq);
            if (!part || !part->GetPartInsts()->GetPartInstanceByID(target->GetID()))
                kept.push_back(seq);
        }
        list->assign(kept.begin(), kept.end());
        targetLoops = LoopInstManager::GetLoopInstList(target);
        auto rule = boost::make_shared<CutSequenceGenerationRule>();
        rule->SetLoopSeqDir(SEQ_POLICY_SHORTEST);
        rule->SetStartCorner(RECT_LEFT_BOTTOM);
        config = boost::make_shared<ConfigData>(LeadAssignmentRulePtr(), rule,
                                                boost::make_shared<RectMaterial>(1, 1, "sheet", 0, 3000, 1500, 1, 1, ""));
        layout = boost::make_shared<PartLayoutData>(sheet.Layout().Placements(), insts);
        option.SetApplyPart(1);
    }
};

Fixture& Sheet()
{
    static Fixture fixture;
    return fixture;
}

template <typename F>
double Seconds(F&& f)
{
    auto const t0 = Bench::ThreadCpuClock::now();
    f();
    return std::chrono::duration<double>(Bench::ThreadCpuClock::now() - t0).count();
}

double AnchorSeconds(Fixture& f)
{
    PartTopItemMap items;
    PartInstTopItemListPtr const top = PartPmtManager::CalcPartTopStruct(f.insts, f.rects, items);
    OuterLoopGeomMap const outer = PartPmtManager::CalcOutLoopGeom(f.insts);
    PartInstTopItemListPtr const layer = PartPmtManager::GetPartTopLayer(top, f.target->GetID());
    PartInstTopItem const* const item = items.at(f.target->GetID()).get();
    LoopInstanceListPtr const sequenced = f.list->GetSequencedLoopInstances();
    Rect2D const rect = f.target->GetAllLoopInstanceRect().first;
    Point2D const start = f.list->back()->GetLastCutPt();
    return Seconds([&] {
        Point2D point = start;
        CutSequenceListPtr const seqs = LoopSequenceManager::GenLoopSeq(
            point, sequenced->back(), rect, layer.get(), item, boost::make_shared<LoopInstanceList>(*f.targetLoops),
            boost::make_shared<LoopInstanceList>(*sequenced), outer, f.config.get());
        benchmark::DoNotOptimize(seqs.get());
    });
}

void Generate(benchmark::State& state)
{
    Fixture& f = Sheet();
    PartLoopSeqSource source(f.insts, &f.rects);
    for (auto _ : state) {
        double const seconds = Seconds([&] {
            CutSequenceListPtr const seqs = source.Generate(*f.list, f.target, f.targetLoops, *f.config);
            benchmark::DoNotOptimize(seqs.get());
        });
        state.SetIterationTime(seconds);
        state.counters["ratio_to_anchor"] = seconds / AnchorSeconds(f);
    }
}

void Anchor(benchmark::State& state)
{
    Fixture& f = Sheet();
    for (auto _ : state)
        state.SetIterationTime(AnchorSeconds(f));
}

void Click(benchmark::State& state)
{
    Fixture& f = Sheet();
    AddLoopSequenceAction action(f.layout, f.list, f.config, boost::shared_ptr<GlViewPort>(), &f.option);
    Point2D const at = f.targetLoops->front()->GetStartCutPt();
    CommandManager* const commands = CommandManager::GetInstance();
    for (auto _ : state) {
        double x = at.X(), y = at.Y();
        action.MovePoint(x, y);
        state.SetIterationTime(Seconds([&] { action.LButtonDown(x, y); }));
        if (!commands->GetUndoCommands()->empty())
            commands->GetUndoCommands()->back()->UnDo();
        commands->ClearAll();
    }
}

} // namespace

BENCHMARK(Generate)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(Anchor)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(Click)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
