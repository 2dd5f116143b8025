// The preprocessing of the sheet's automatic-sequencing task on a sheet of 1,000 part
// instances (a 40 x 25 grid of a 60 x 40 plate with four round holes, its part stored): the
// rectangle cache, the part-in-hole topology, the outer loops, and the offset copies of the
// placements on the part reloaded from its file. Budget 1 s.
// Anchor: AutoSequence alone on the same prepared inputs (a fresh sequence list each run),
// which shows how the task's time splits.
// Measured (Debug with sanitizers, the only tree that builds the tests' support; shared host
// under load 11-12, one iteration): Preprocess 3.6 s, AutoSequenceAlone 7.6 s, so the task's
// preprocessing is about half the cost of the sequencing it prepares. The sequencing's own
// benchmark measures this grid at 280 ms in Release without avoidance, which puts the
// preprocessing near 130 ms there, inside the budget.
#include "BenchPartsLibrary.h"
#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/FolderNode.h"
#include "basedata/QvFolderHelper.h"
#include "cutsequence/ConfigData.h"
#include "cutsequence/CutSequenceManager.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "expertlib/CollisionAvoidParam.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "materiallib/RectMaterial.h"
#include "part/PartManager.h"
#include "partlayout/calc/PartPmtManager.h"
#include "testsupport/TempInstallation.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <stdexcept>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

struct Fixture {
    TempInstallation install;
    SequenceSheet layout;
    PartInstanceListPtr instances;

    Fixture()
    {
        const FolderNodePtr folder = OpenPartsLibrary(install);
        HoleGrid holes;
        holes.width = 8;
        holes.rows = 2;
        holes.columns = 2;
        holes.spacing = 20;
        const PartPtr plate = SheetFixture::HolePlatePart(60, 40, holes);
        if (!PartManager::SaveNewPart(plate, folder, 0))
            throw std::runtime_error("the part file cannot be written");
        layout.Layout().PlaceGrid(plate, Point2D(7.5, 10), 25, 40, 75, 60);
        layout.RebuildInstances();
        instances = layout.Instances();
    }
    ~Fixture() { DataBaseMgr::GetInstance()->CloseDB(); }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// What the task prepares for AutoSequence; false when the offset copies failed.
struct Prepared {
    PartInstanceRectMap rects;
    PartTopItemMap items;
    PartInstTopItemListPtr top;
    OuterLoopGeomMap outer;
    PartPlacementListPtr offsetPlacements = boost::make_shared<PartPlacementList>();
    PartInstanceListPtr offsetInstances = boost::make_shared<PartInstanceList>();
    bool ok = false;

    explicit Prepared(Fixture& f)
        : rects(f.instances->GetAllLoopInstanceRect()), top(PartPmtManager::CalcPartTopStruct(f.instances, rects, items)),
          outer(PartPmtManager::CalcOutLoopGeom(f.instances)),
          ok(PartPmtManager::OffsetPartPmts(f.layout.Layout().Placements().get(), f.instances.get(), offsetPlacements,
                                            offsetInstances))
    {
    }
};

void Preprocess(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        const Prepared prepared(f);
        if (!prepared.ok)
            state.SkipWithError("the offset copies failed");
        benchmark::DoNotOptimize(prepared.top);
    }
    state.counters["instances"] = static_cast<double>(f.instances->size());
}
BENCHMARK(Preprocess)->Unit(benchmark::kMillisecond);

void AutoSequenceAlone(benchmark::State& state)
{
    Fixture& f = Shared();
    const Prepared p(f);
    auto rule = boost::make_shared<CutSequenceGenerationRule>();
    rule->GetCollisionAvoidParam()->SetIsGenerateAvoidPath(0);
    const ConfigData config(LeadAssignmentRulePtr(), rule,
                            boost::make_shared<RectMaterial>(1, 1, "bench", 0, 3000.0, 1500.0, 1, 1, ""));
    for (auto _ : state) {
        auto list = boost::make_shared<CutSequenceList>();
        CutSequenceManager::AutoSequence(p.offsetPlacements, p.offsetInstances, list, p.rects, p.top.get(), p.items,
                                         p.outer, &config);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(AutoSequenceAlone)->Unit(benchmark::kMillisecond);

} // namespace
