// The hand-made chains of the sequence editor on the sheet of 1,000 plates with three holes
// (4,000 loop sequences, the plate's part stored), with ten chains of two plates each:
//  - ResetRefresh: the refresh of the add-reset-instruction action after each click and each
//    undo or redo, on the UI thread: the sheet's path as the machine cuts it, the pruning of
//    the reset points and the gathering of the chains' nodes;
//  - ChainLoopDo: one AddChainCutLoopCommand::Do adding a plate to a chain, with the link
//    from the chain's last loop (its UnDo outside the timing);
//  - anchor: CutSequences2CutNodes alone, the path without software offset; and the offset
//    copies of the layout alone, the share of the offset cases that a cache would save.
// Each with software offset off (0) and on (1); on, the path and the link are worked out on
// offset copies of the layout with the part read back from its file.
// Measured (Debug with sanitizers, the only tree that builds the tests' support; shared host
// under load 20-23, three iterations):
//   ResetRefresh   off 1.4-1.7 s   on 7.8-9.2 s
//   ChainLoopDo    off 2.5-4.5 ms  on 17-32 ms (3.1 s while the whole sheet was copied for the
//                                  link's two ends; now only their instances are)
//   CutNodesAlone  1.3-1.6 s; OffsetLayoutAlone 2.8 s
// The refresh is the path itself (CutSequences2CutNodes_4_simulate): a click costs the
// sheet's path, 5 to 6 times that with software offset, of which the offset copies of the
// layout are about a third; the rest is the offset copies of the sequences, the lead checks
// and the path on them.
#include "BenchPartsLibrary.h"
#include "cutsequence/ChainCutSequenceManager.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/PartLayoutData.h"
#include "cutsequence/SequenceCorner.h"
#include "cutsequence/editor/AddChainCutLoopCommand.h"
#include "cutsequence/editor/AddChainCutSequenceCommand.h"
#include "cutsequence/editor/AddResetInstructionAction.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "materiallib/RectMaterial.h"
#include "part/PartManager.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/LoopInstManager.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <stdexcept>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

struct Fixture {
    TempInstallation install;
    SequenceSheet sheet;
    CutSequenceListPtr list;
    ConfigDataPtr config;
    boost::shared_ptr<CutSequenceGenerationRule> rule = boost::make_shared<CutSequenceGenerationRule>();
    PartLayoutDataPtr layout;
    LoopInstanceListPtr outerLoops;
    std::vector<ChainCutSequencePtr> chains;

    Fixture()
    {
        const FolderNodePtr folder = OpenPartsLibrary(install);
        sheet.PlaceHolePlates(1000, 5);
        if (!PartManager::SaveNewPart(sheet.Layout().Placements()->front()->GetPart(), folder, 0))
            throw std::runtime_error("the part file cannot be written");
        list = sheet.SequenceAll(1);
        PartInstanceListPtr const instances = sheet.Instances();
        layout = boost::make_shared<PartLayoutData>(sheet.Layout().Placements(), instances);
        outerLoops = LoopInstManager::GetOuterLoopInsts(instances);
        rule->SetStartCorner(RECT_LEFT_BOTTOM);
        config =
            boost::make_shared<ConfigData>(boost::make_shared<LeadAssignmentRule>(), rule,
                                           boost::make_shared<RectMaterial>(1, 1, "bench", 0, 4000, 4000, 1, 1, ""));
        // Ten chains: a point, then the boundaries of plates 100 k and 100 k + 1.
        for (size_t k = 0; k < 10; ++k) {
            auto points = boost::make_shared<Point2DList>();
            points->push_back(Point2D(-10, -10));
            ChainCutSequencePtr const chain =
                ChainCutSequenceManager::BuildChainSeq(list, points, outerLoops->at(100 * k));
            AddChainCutSequenceCommand(EditorData(), list, config, layout->GetPartPmts(), instances, outerLoops, chain,
                                       {})
                .Do();
            AddChainCutLoopCommand(EditorData(), list, config, layout->GetPartPmts(), instances, outerLoops, chain,
                                   boost::make_shared<ChainLoopNode>(outerLoops->at(100 * k + 1)), -1, {})
                .Do();
            chains.push_back(chain);
        }
        if (list->GetCutSequencesByType(CUTSEQ_CHAIN_CUT_SEQUENCE)->size() != 10)
            throw std::runtime_error("the chains are not as described");
    }
    ~Fixture() { DataBaseMgr::GetInstance()->CloseDB(); }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void ResetRefresh(benchmark::State& state)
{
    Fixture& f = Shared();
    f.rule->IsSoftwareOffset(static_cast<int>(state.range(0)));
    AddResetInstructionAction action(f.layout, f.list, f.config, boost::shared_ptr<GlViewPort>());
    if (action.GetChainCutNodes()->empty())
        state.SkipWithError("no chain path");
    for (auto _ : state) {
        action.UpdateForUndoRedo();
        benchmark::DoNotOptimize(action.GetChainCutNodes()->size());
    }
    f.rule->IsSoftwareOffset(0);
}
BENCHMARK(ResetRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void ChainLoopDo(benchmark::State& state)
{
    Fixture& f = Shared();
    f.rule->IsSoftwareOffset(static_cast<int>(state.range(0)));
    AddChainCutLoopCommand command(EditorData(), f.list, f.config, f.layout->GetPartPmts(), f.layout->GetPartInsts(),
                                   f.outerLoops, f.chains.front(),
                                   boost::make_shared<ChainLoopNode>(f.outerLoops->at(2)), -1, {});
    for (auto _ : state) {
        command.Do();
        state.PauseTiming();
        if (command.GetAvoidanceNodes()->empty())
            state.SkipWithError("no link");
        command.UnDo();
        state.ResumeTiming();
    }
    f.rule->IsSoftwareOffset(0);
}
BENCHMARK(ChainLoopDo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void CutNodesAlone(benchmark::State& state)
{
    Fixture& f = Shared();
    Point2D const start = SequenceCorner::SheetCorner(*f.config);
    for (auto _ : state)
        benchmark::DoNotOptimize(CutNodeManager::CutSequences2CutNodes(start, f.list)->size());
}
BENCHMARK(CutNodesAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

// The share a cache of the offset layout would save: the offset copies alone.
void OffsetLayoutAlone(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        auto placements = boost::make_shared<PartPlacementList>();
        auto instances = boost::make_shared<PartInstanceList>();
        if (!PartPmtManager::OffsetPartPmts(f.layout->GetPartPmts().get(), f.layout->GetPartInsts().get(), placements,
                                            instances))
            state.SkipWithError("no offset copies");
        benchmark::DoNotOptimize(instances->size());
    }
}
BENCHMARK(OffsetLayoutAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
