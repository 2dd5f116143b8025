// Finding the common-cut groups of 1,000 part instances, and generating the sequences of the
// largest group. The layouts (instances numbered 1, 2, ... in placement order):
//  - Grid: a 40 x 25 grid of 50 x 30 rectangles one kerf (0.2) apart: one group of 1,000;
//  - Spread: the same grid five kerfs apart: no group;
//  - Mixed: 40 x 40 rectangles and 40 x 40 L shapes (notch leg 20, inner corner rounded by 5,
//    each turned by a quarter turn drawn from a seed) alternating in a 40 x 25 grid of cells
//    one kerf apart.
// Benchmarks:
//  - FindGroups/<layout>: CommonCutSequenceManager::FindComCutGroups. Counters: pairs put to
//    the box test and to the exact adjacency test, groups, instances in groups, and the pairs
//    a test of every pair would put to the box test (n (n - 1) / 2);
//  - RTreeAnchor/<layout>: the floor of the pair search, a boost::geometry::index::rtree
//    (quadratic<16>) of the outer boxes, queried with each box grown by w + 0.001; it must
//    yield exactly the pairs that pass the box test (checked against a test of every pair
//    once, before timing; a difference fails the benchmark);
//  - GenerateGrid: the 1,000 sequences of the Grid's group in group order against edge loops
//    built once per run (the build is not timed). Counters: time per sequence, lead-mode
//    sequences.
// Measured (the test tree: Debug with sanitizers, shared 8-core host, load 8-12):
//  FindGroups: Grid 276 ms, 36,375 box tests, 3,807 exact tests, one group of 1,000; Spread
//  285 ms, 12,000 box tests, none exact, no group; Mixed 547 ms (one run), 36,375 and 3,807,
//  one group of 1,000. A test of every pair would make 499,500 box tests. The time is the
//  records (outer loop instance, geometry loop) of the 1,000 instances: Spread, whose pairs
//  all fail the box test, costs as much as Grid.
//  RTreeAnchor: Grid 38.6 ms, Spread 18.5 ms, Mixed 32.8 ms, 3,807, 0 and 3,807 pairs, the
//  same pairs as the box test. The search's own sweep along x is not timed apart from the
//  records; it puts about ten times the anchor's pairs to the box test.
//  GenerateGrid: 2.2-2.4 ms per sequence (3.1 while every call gathered the cut part
//  instances even without C-style), 1,000 sequences, one in lead mode. Under perf about 40%
//  is the pass over the group's loops after each sequence (CheckWhetherCutAnotherLoopInstance)
//  and about a quarter the walk's set of cut part instances, built from the whole cut list.
#include "cutsequence/CommonCutSequenceManager.h"
#include "cutsequence/EdgeLoopBuilder.h"
#include "cutfeature/tests/support/CutRules.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopList.h"
#include "part/Part.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstanceCache.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BoxPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<BoxPoint>;

constexpr double kSlack = 0.001;

enum Layout { GRID = 0, SPREAD = 1, MIXED = 2 };

struct Sheet {
    explicit Sheet(Layout layout)
    {
        SheetFixture& s = sheet.Layout();
        if (layout == GRID || layout == SPREAD) {
            s.PlaceBlock(SheetFixture::RectanglePart(50, 30), Point2D(0, 0), 25, 40, layout == GRID ? kKerf : 5 * kKerf);
        } else {
            PartPtr const square = SheetFixture::RectanglePart(40, 40), l = SheetFixture::LPart(40, 40, 20, 5);
            double const cell = 40 + kKerf;
            std::mt19937_64 rng(7);
            std::uniform_int_distribution<int> quarter(0, 3);
            // Where a turned 40 x 40 box's lower-left corner lies relative to the part origin.
            Point2D const shift[] = {Point2D(0, 0), Point2D(40, 0), Point2D(40, 40), Point2D(0, 40)};
            for (int i = 0; i < 1000; ++i) {
                Point2D const corner((i % 40) * cell, (i / 40) * cell);
                if (i % 2 == 0) {
                    s.Place(square, corner);
                } else {
                    int const turn = quarter(rng);
                    s.Place(l, Point2D(corner.X() + shift[turn].X(), corner.Y() + shift[turn].Y()),
                            turn * std::numbers::pi / 2);
                }
            }
        }
        instances = sheet.Instances();
        for (const PartInstancePtr& instance : *instances)
            boxes.push_back(LoopInstManager::GetOuterLoopInst(instance)->GetCacheData()->GetOuterRect());
    }
    SequenceSheet sheet;
    PartInstanceListPtr instances;
    std::vector<Rect2D> boxes;
};

Sheet& SheetOf(Layout layout)
{
    static std::map<Layout, std::unique_ptr<Sheet>> sheets;
    std::unique_ptr<Sheet>& sheet = sheets[layout];
    if (!sheet)
        sheet = std::make_unique<Sheet>(layout);
    return *sheet;
}

// The box test of the group search, on every pair.
std::vector<std::pair<size_t, size_t>> BoxPairsOfEveryPair(const std::vector<Rect2D>& boxes)
{
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            Rect2D u = boxes[i];
            u.Unite(boxes[j]);
            if (!(u.GetWidth() > boxes[i].GetWidth() + boxes[j].GetWidth() + kKerf + kSlack ||
                  u.GetHeight() > boxes[i].GetHeight() + boxes[j].GetHeight() + kKerf + kSlack))
                pairs.emplace_back(i, j);
        }
    return pairs;
}

std::vector<std::pair<size_t, size_t>> BoxPairsOfRTree(const std::vector<Rect2D>& boxes)
{
    std::vector<std::pair<Box, size_t>> values;
    values.reserve(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i)
        values.emplace_back(Box(BoxPoint(boxes[i].GetXMin(), boxes[i].GetYMin()), BoxPoint(boxes[i].GetXMax(), boxes[i].GetYMax())),
                            i);
    bgi::rtree<std::pair<Box, size_t>, bgi::quadratic<16>> const tree(values.begin(), values.end());
    std::vector<std::pair<size_t, size_t>> pairs;
    std::vector<std::pair<Box, size_t>> hits;
    double const grow = kKerf + kSlack;
    for (size_t i = 0; i < boxes.size(); ++i) {
        Box const query(BoxPoint(boxes[i].GetXMin() - grow, boxes[i].GetYMin() - grow),
                        BoxPoint(boxes[i].GetXMax() + grow, boxes[i].GetYMax() + grow));
        hits.clear();
        tree.query(bgi::intersects(query), std::back_inserter(hits));
        for (const auto& hit : hits)
            if (hit.second > i)
                pairs.emplace_back(i, hit.second);
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

void FindGroups(benchmark::State& state)
{
    Sheet& sheet = SheetOf(static_cast<Layout>(state.range(0)));
    auto const rule = boost::make_shared<CutSequenceGenerationRule>();
    CommonCutSequenceManager::GroupSearchStats stats;
    ComCutGroupListPtr groups;
    for (auto _ : state) {
        stats = CommonCutSequenceManager::GroupSearchStats();
        groups = CommonCutSequenceManager::FindComCutGroups(sheet.instances.get(), nullptr, rule.get(), AvoidDataPtr(),
                                                            &stats);
        benchmark::DoNotOptimize(groups);
    }
    size_t members = 0;
    for (const ComCutGroupPtr& group : *groups)
        members += group->GetPartInstances()->size();
    double const n = static_cast<double>(sheet.instances->size());
    state.counters["boxTests"] = static_cast<double>(stats.boxTests);
    state.counters["adjacencyTests"] = static_cast<double>(stats.adjacencyTests);
    state.counters["everyPairBoxTests"] = n * (n - 1) / 2;
    state.counters["groups"] = static_cast<double>(groups->size());
    state.counters["inGroups"] = static_cast<double>(members);
}

void RTreeAnchor(benchmark::State& state)
{
    Sheet& sheet = SheetOf(static_cast<Layout>(state.range(0)));
    if (BoxPairsOfRTree(sheet.boxes) != BoxPairsOfEveryPair(sheet.boxes)) {
        state.SkipWithError("the R-tree pairs differ from the pairs that pass the box test");
        return;
    }
    size_t pairs = 0;
    for (auto _ : state) {
        std::vector<std::pair<size_t, size_t>> const found = BoxPairsOfRTree(sheet.boxes);
        pairs = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["pairs"] = static_cast<double>(pairs);
}

void GenerateGrid(benchmark::State& state)
{
    Sheet& sheet = SheetOf(GRID);
    auto const rule = boost::make_shared<CutSequenceGenerationRule>();
    rule->GetComCutParam()->SetOverCut(1.0);
    ComCutGroupPtr const group =
        CommonCutSequenceManager::FindComCutGroups(sheet.instances.get(), nullptr, rule.get(), AvoidDataPtr())->front();
    PartTopItemMap items;
    PartInstTopItemListPtr const top =
        PartPmtManager::CalcPartTopStruct(sheet.instances, sheet.instances->GetAllLoopInstanceRect(), items);
    OuterLoopGeomMap const geoms = PartPmtManager::CalcOutLoopGeom(sheet.instances);
    ConfigData const config(CutRules::LeadRule(), rule, SheetFixture::SheetSize());
    size_t made = 0, lead = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EdgeLoopListPtr const loops =
            EdgeLoopBuilder::BuildEdgeLoopList(group->m_cutDir, group->m_toolWidth, group->GetPartInstances());
        auto const cut = boost::make_shared<LoopInstanceList>();
        Point2D position(0, 0);
        made = lead = 0;
        state.ResumeTiming();
        for (const PartInstancePtr& member : *group->GetPartInstances()) {
            ComCutSequencePtr const s = CommonCutSequenceManager::GenerateComCutSequence(
                position, top.get(), items.at(member->GetID()).get(), group, loops, cut, geoms, &config);
            made += s ? 1 : 0;
            lead += s && s->m_ownStart == 0 ? 1 : 0;
        }
    }
    state.counters["sequences"] = static_cast<double>(made);
    state.counters["leadMode"] = static_cast<double>(lead);
    state.counters["perSequence"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(FindGroups)->Arg(GRID)->Arg(SPREAD)->Arg(MIXED)->Unit(benchmark::kMillisecond);
BENCHMARK(RTreeAnchor)->Arg(GRID)->Arg(SPREAD)->Arg(MIXED)->Unit(benchmark::kMillisecond);
BENCHMARK(GenerateGrid)->Unit(benchmark::kMillisecond)->Iterations(1);
