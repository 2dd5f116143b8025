// The rapid moves of a sequencing run: GenerateAvoidPaths over the 400 loop sequences of 100
// plates with three holes (avoidance on, the default configuration of a private copy of the
// default installation), within a run scope and without one; and the obstacles of each move's
// region with the box prefilter against the documented walk that builds every cut loop. The
// counters give the library queries: 3 per scope against 3 per searched sequence.
// Measured (Debug + sanitizers, shared host, one run): in a scope 2.5 s wall (3 queries),
// without 3.7 s (1,197 queries); obstacles of the run prefiltered 0.9 s, all built 11.9 s.
#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "cutsequence/MachineParamScope.h"
#include "cutsequence/RapidMoveAvoidance.h"
#include "cutsequence/SequenceAvoidance.h"
#include "cutsequence/tests/support/LiteralObstacles.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "expertlib/CollisionAvoidParam.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/DefaultParamConfig.h"
#include "expertlib/ParamConfigLoader.h"
#include "testsupport/TempInstallation.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

struct Run {
    Run()
    {
        QvFolderHelper::SetProductPath(install.Root());
        DataBaseMgr::GetInstance()->InitDB();
        auto rule = boost::make_shared<CutSequenceGenerationRule>();
        rule->SetParentID(
            ParamConfigLoader::LoadDflParamConfig(DataBaseMgr::GetInstance()->GetExpLibDBConnect())->GetParamConfigID());
        auto param = boost::make_shared<CollisionAvoidParam>();
        param->SetIsGenerateAvoidPath(1);
        param->SetAvoidDis(2);
        param->SetAvoidRatio(1.5);
        rule->SetCollisionAvoidParam(param);
        sheet.PlaceHolePlates(100, 3);
        seqs = sheet.SequenceAll(1);
        config = boost::make_shared<ConfigData>(LeadAssignmentRulePtr(), rule, SheetFixture::SheetSize());
    }
    ~Run()
    {
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }
    TempInstallation install;
    SequenceSheet sheet;
    CutSequenceListPtr seqs;
    boost::shared_ptr<ConfigData> config;
};

Run& TheRun()
{
    static Run run;
    return run;
}

void GenerateAvoidPathsInAScope(benchmark::State& state)
{
    Run& r = TheRun();
    CutSequenceList const none;
    int loads = 0;
    for (auto _ : state) {
        MachineParamScope scope;
        GenerateAvoidPaths(&none, r.config.get(), r.seqs);
        loads = scope.Loads();
    }
    state.counters["library_queries"] = 3.0 * loads;
}
BENCHMARK(GenerateAvoidPathsInAScope)->Unit(benchmark::kMillisecond)->Iterations(1);

void GenerateAvoidPathsWithoutScope(benchmark::State& state)
{
    Run& r = TheRun();
    CutSequenceList const none;
    for (auto _ : state)
        GenerateAvoidPaths(&none, r.config.get(), r.seqs);
    state.counters["library_queries"] = 3.0 * static_cast<double>(r.seqs->size() - 1);
}
BENCHMARK(GenerateAvoidPathsWithoutScope)->Unit(benchmark::kMillisecond)->Iterations(1);

// The obstacles of every move of the run, around the loops cut before it.
template <typename Obstacles>
void ObstaclesOfTheRun(benchmark::State& state, Obstacles obstacles)
{
    Run& r = TheRun();
    for (auto _ : state) {
        auto const cut = boost::make_shared<LoopInstanceList>();
        for (size_t i = 1; i < r.seqs->size(); ++i) {
            auto const prev = boost::dynamic_pointer_cast<ICutPartSequence>((*r.seqs)[i - 1]);
            LoopInstanceListPtr const loops = prev->GetLoopInstList();
            cut->insert(cut->end(), loops->begin(), loops->end());
            Rect2D const region =
                ClipSearchRect(AvoidSearchSquare((*r.seqs)[i - 1]->GetLastCutPt(), (*r.seqs)[i]->GetFirstCutPt(), 1.5),
                               SheetFixture::SheetRect());
            benchmark::DoNotOptimize(obstacles(cut, region));
        }
    }
}
void ObstaclesPrefiltered(benchmark::State& state)
{
    ObstaclesOfTheRun(state, [](LoopInstanceListPtr const& l, Rect2D const& r) { return GetGeomLoops_inRect(l, r); });
}
void ObstaclesAllBuilt(benchmark::State& state)
{
    ObstaclesOfTheRun(state, [](LoopInstanceListPtr const& l, Rect2D const& r) { return LiteralObstacles(l, r); });
}
BENCHMARK(ObstaclesPrefiltered)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ObstaclesAllBuilt)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
