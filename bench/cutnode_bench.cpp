// A sheet's machine path from its sequences: the 1,000-plate sheet of the automatic-sequencing
// benchmark (60 x 40 plates with four round holes) after AutoSequence (5,000 loop sequences),
// and the same sheet with micro-joints on every plate and one 120 x 120 plate holding a
// 10 x 10 hole array added (its boundary and a grid-loop sequence):
//  - CutSequences2CutNodes, goal under 1 s;
//  - the simulated path with software offset and lead interference, goal under 5 s (the
//    parts are stored once, since the offset copies load them from their files), and the
//    same with every move checked as written against the plates cut before (avoidance on);
//  - the four statistics of the path, goal under 10 ms;
//  - anchor: every cut loop's lines and arcs cloned and placed on the sheet once.
// The path's rapid and cutting length and pierce count are reported as counters.
// Measured, plain sheet / with joints and the array (shared 8-core host under load 10-12),
// Release (a build tree with tests on and sanitizers off, since the sheet support is built
// with the tests only):
//   CutSequences2CutNodes   46 ms / 147 ms     simulated with offset  254 ms / 383 ms
//   statistics            1.7 ms / 15.4 ms     floor                  5.5 ms / 5.6 ms
//   (path / floor about 8 / 26; the statistics of the larger path miss their goal: the walk
//   is memory bound, every node and its line being heap objects reached through pointers,
//   and an arc's sweep is worked out from its vectors on every call)
// Debug with sanitizers: 2.2 s / 7.0 s, 9.3 s / 12.0 s, 41 ms / 151 ms, 0.27 s / 0.33 s.
// Path figures: rapid 154,424 / 170,586, cut 325,531 / 327,026, pierces 5,000 / 20,101;
// with offset rapid 154,311 / 170,474, cut 322,218 / 323,648.
#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemList.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/FolderNode.h"
#include "basedata/QvFolderHelper.h"
#include "dbwrapper/DBConnect.h"
#include "cutfeature/tests/support/CutRules.h"
#include "cutsequence/ConfigData.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/CutSequenceManager.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "part/PartManager.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/LoopInstManager.h"
#include "testsupport/TempInstallation.h"

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

PartPtr ArrayPlate()
{
    auto patterns = boost::make_shared<PatternList>();
    IPatternPtr control = boost::make_shared<CirclePattern>(Point2D(15, 15), 3);
    auto array = boost::make_shared<GridArrayPattern>(control->GetBasePoint(), 10, 10, 10, 10);
    array->SetControlPat(control);
    control->SetBeControlPat(array);
    control->UpdateCache();
    array->UpdateCache();
    patterns->push_back(control);
    return SheetFixture::BuildPart(
        "array plate",
        {PointLoop({Point2D(0, 0), Point2D(120, 0), Point2D(120, 120), Point2D(0, 120)}),
         boost::make_shared<ArrayPatternLoop>(boost::make_shared<PatternLoopNode>(array, 1))},
        CutSetup(), patterns);
}

struct Sheet {
    explicit Sheet(bool joints)
    {
        QvFolderHelper::SetProductPath(install.Root());
        if (!DataBaseMgr::GetInstance()->InitDB().empty())
            throw std::runtime_error("the installation's databases do not open");
        boost::shared_ptr<DBConnect> const main = DataBaseMgr::GetInstance()->GetMainDBConnect();
        DataCenterItemWriter::CheckWorkspaceFolder(main);
        DataCenterItemWriter::CheckPartLibraryFolder(main);
        FolderNodePtr const root = DataCenterItemLoader::LoadProductTree(main);
        auto const folder = boost::dynamic_pointer_cast<FolderNode>(
            root->GetSubItemList()->GetItemByID(DataCenterItemWriter::PartLibraryFolderID));
        // The sheet of the automatic-sequencing benchmark: a 40 x 25 grid of a 60 x 40 plate
        // with four round holes, here with the configuration's leads.
        HoleGrid holes;
        holes.width = 8;
        holes.rows = 2;
        holes.columns = 2;
        holes.spacing = 20;
        CutSetup setup;
        setup.microJoints = joints;
        PartPtr const plate = SheetFixture::HolePlatePart(60, 40, holes, setup);
        if (!folder || !PartManager::SaveNewPart(plate, folder, 0))
            throw std::runtime_error("the plate cannot be stored");
        sheet.Layout().PlaceGrid(plate, Point2D(7.5, 10), 25, 40, 75, 60);
        if (joints) {
            PartPtr const array = ArrayPlate();
            if (!PartManager::SaveNewPart(array, folder, 0))
                throw std::runtime_error("the array plate cannot be stored");
            sheet.Layout().Place(array, Point2D(3010, 10)); // the sheet is widened for it
        }
        sheet.RebuildInstances();
        PartInstanceListPtr const insts = sheet.Instances();
        PartInstanceRectMap const rects = insts->GetAllLoopInstanceRect();
        PartTopItemMap items;
        PartInstTopItemListPtr const top = PartPmtManager::CalcPartTopStruct(insts, rects, items);
        auto rule = boost::make_shared<CutSequenceGenerationRule>();
        rule->SetPartSeqDir(SEQ_POLICY_X);
        rule->SetLoopSeqDir(SEQ_POLICY_SHORTEST);
        rule->SetStartCorner(RECT_LEFT_BOTTOM);
        mat = boost::make_shared<RectMaterial>(1, 1, "sheet", 0, joints ? 3200 : 3000, 1500, 1, 1, "");
        ConfigData const config(CutRules::LeadRule(), rule, mat);
        CutSequenceManager::AutoSequence(sheet.Layout().Placements(), insts, sequences, rects, top.get(), items,
                                         PartPmtManager::CalcOutLoopGeom(insts), &config);
        if (sequences->size() != (joints ? 5002u : 5000u))
            throw std::runtime_error("automatic sequencing gave " + std::to_string(sequences->size()) + " sequences");
    }
    ~Sheet()
    {
        DataBaseMgr::GetInstance()->CloseDB();
        QvFolderHelper::SetProductPath({});
    }

    TempInstallation install;
    SequenceSheet sheet;
    RectMaterialPtr mat;
    CutSequenceListPtr sequences = boost::make_shared<CutSequenceList>();
};

Sheet& SheetOf(benchmark::State& state)
{
    static std::unique_ptr<Sheet> sheets[2];
    auto& sheet = sheets[state.range(0)];
    if (!sheet) {
        sheets[1 - state.range(0)].reset(); // one installation at a time
        sheet = std::make_unique<Sheet>(state.range(0) != 0);
    }
    return *sheet;
}

void Figures(benchmark::State& state, const CutNodeListPtr& path)
{
    state.counters["rapid"] = CutNodeManager::GetRapidLength(path);
    state.counters["cut"] = CutNodeManager::GetCutPathLength(path);
    state.counters["pierces"] = CutNodeManager::GetPierceCount(path);
    state.counters["nodes"] = static_cast<double>(path->size());
}

void BM_CutSequences2CutNodes(benchmark::State& state)
{
    Sheet& s = SheetOf(state);
    CutNodeListPtr path;
    for (auto _ : state)
        benchmark::DoNotOptimize(path = CutNodeManager::CutSequences2CutNodes(Point2D(), s.sequences));
    Figures(state, path);
}

void BM_SimulateWithSoftwareOffset(benchmark::State& state)
{
    Sheet& s = SheetOf(state);
    CutSequenceGenerationRule rule;
    rule.IsSoftwareOffset(1);
    rule.IsCheckIntf(1);
    LeadAssignmentRulePtr const leads = CutRules::LeadRule();
    CutNodeListPtr path;
    for (auto _ : state)
        benchmark::DoNotOptimize(path = CutNodeManager::CutSequences2CutNodes_4_simulate(
                                     Point2D(), *s.sheet.Layout().Placements(), *s.sheet.Instances(), s.sequences,
                                     *leads, rule, nullptr));
    Figures(state, path);
}

// The same with avoidance paths asked for and every move into a sequence taken as planned with
// the head down (trace state 1; the sheet was sequenced without avoidance): each move is checked
// as the offset copy writes it against the plates cut before, and detoured where it crosses one.
void BM_SimulateWithSoftwareOffsetAndAvoidance(benchmark::State& state)
{
    Sheet& s = SheetOf(state);
    CutSequenceGenerationRule rule;
    rule.IsSoftwareOffset(1);
    rule.IsCheckIntf(1);
    rule.GetCollisionAvoidParam()->SetIsGenerateAvoidPath(1);
    rule.GetCollisionAvoidParam()->SetAvoidDis(2);
    rule.GetCollisionAvoidParam()->SetAvoidRatio(1.5);
    LeadAssignmentRulePtr const leads = CutRules::LeadRule();
    std::vector<int> states;
    for (const ICutSequencePtr& seq : *s.sequences) {
        states.push_back(seq->GetTracePtState());
        seq->SetTracePtState(1);
    }
    CutNodeListPtr path;
    for (auto _ : state)
        benchmark::DoNotOptimize(path = CutNodeManager::CutSequences2CutNodes_4_simulate(
                                     Point2D(), *s.sheet.Layout().Placements(), *s.sheet.Instances(), s.sequences,
                                     *leads, rule, s.mat.get()));
    for (size_t i = 0; i < states.size(); ++i)
        (*s.sequences)[i]->SetTracePtState(states[i]);
    Figures(state, path);
}

void BM_Statistics(benchmark::State& state)
{
    Sheet& s = SheetOf(state);
    CutNodeListPtr const path = CutNodeManager::CutSequences2CutNodes(Point2D(), s.sequences);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CutNodeManager::GetTotalPathLength(path));
        benchmark::DoNotOptimize(CutNodeManager::GetCutPathLength(path));
        benchmark::DoNotOptimize(CutNodeManager::GetRapidLength(path));
        benchmark::DoNotOptimize(CutNodeManager::GetPierceCount(path));
    }
}

void BM_CloneAndPlaceEveryLoopFloor(benchmark::State& state)
{
    Sheet& s = SheetOf(state);
    auto const loops = boost::make_shared<LoopInstanceList>();
    for (const ICutSequencePtr& seq : *s.sequences)
        if (auto const loop = boost::dynamic_pointer_cast<LoopSequence>(seq))
            loops->push_back(loop->GetLoopInst());
    for (auto _ : state)
        benchmark::DoNotOptimize(LoopInstManager::LoopInsts_2_GeomLoops(loops));
}

// Both sheets in turn, every measurement of one before the next is built.
BENCHMARK(BM_CutSequences2CutNodes)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulateWithSoftwareOffset)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulateWithSoftwareOffsetAndAvoidance)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Statistics)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloneAndPlaceEveryLoopFloor)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutSequences2CutNodes)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulateWithSoftwareOffset)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulateWithSoftwareOffsetAndAvoidance)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Statistics)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloneAndPlaceEveryLoopFloor)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
