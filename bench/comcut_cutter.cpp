// The cut nodes of a common-cut group of 1,000 instances: a 40 x 25 grid of 50 x 30 rectangles
// one kerf (0.2) apart, over-cut 1, every sequence in grid order against edge loops built once
// per run (the build is not timed).
//  - Group: CommonCutSequenceCutter::ComCutSequence2CutNodes for each sequence. Counters: time
//    per sequence, pierces (pierce nodes, re-pierces included), stubs, cut length (part cuts,
//    lead moves left out) and the length saved against the anchor;
//  - anchor PlainLoops: the same 1,000 outer loops cut one by one as plain loops (rapid move,
//    tool, loop information, lead-in, one cut per line of the loop, lead-out), the way a loop
//    sequence is cut: its time per loop, pierces and cut length.
// Measured (the test tree: Debug with sanitizers, shared 8-core host, two runs): Group 3.1-4.4
// ms per sequence, 2,101 pierces (1,101 re-pierces in grid order), 1,998 stubs, cut length
// 84,787 (75,213 less); PlainLoops 0.29-0.35 ms per loop, 1,000 pierces, cut length 160,000.
// Loops of four edges keep the linear lookups by edge id cheap; the time goes to the pass over
// every loop of the group after each sequence (CheckWhetherCutAnotherLoopInstance), which
// first looked each part instance up in the cut list one by one (33 and then 10 ms per
// sequence before the lookups by id and the walk bound from the group's edge count).
#include "cutsequence/CommonCutSequenceCutter.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/EdgeLoopBuilder.h"
#include "cutsequence/LeadCutter.h"
#include "cutsequence/LoopToolCutter.h"
#include "cutsequence/PierceCutter.h"
#include "cutsequence/TraceLineNodes.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/LineArc2DList.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstanceCache.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <memory>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr double kOverCut = 1.0;

struct Grid {
    Grid()
    {
        sheet.Layout().PlaceBlock(SheetFixture::RectanglePart(50, 30), Point2D(0, 0), 25, 40, kKerf);
        instances = sheet.Instances();
        group = boost::make_shared<ComCutGroup>(instances, AvoidDataPtr(), DIRECTION_CCW, kOverCut, kKerf, false);
        for (const PartInstancePtr& instance : *instances)
            sequences.push_back(boost::make_shared<ComCutSequence>(group, instance->GetID()));
    }
    SequenceSheet sheet;
    PartInstanceListPtr instances;
    ComCutGroupPtr group;
    std::vector<ComCutSequencePtr> sequences;
};

Grid& TheGrid()
{
    static std::unique_ptr<Grid> grid;
    if (!grid)
        grid = std::make_unique<Grid>();
    return *grid;
}

struct PathFigures {
    double pierces = 0, stubs = 0, length = 0;
};

// Pierces, stubs (a cut line followed by its own reverse) and the length of the part cuts.
PathFigures Measure(const CutNodeList& nodes)
{
    PathFigures f;
    CutLineNodePtr previous;
    for (const ICutNodePtr& node : nodes) {
        f.pierces += node->GetCutNodeType() == CUTNODE_DO_PIERCE ? 1 : 0;
        auto const line = node->GetCutNodeType() == CUTNODE_CUT_LINE ? boost::static_pointer_cast<CutLineNode>(node)
                                                                      : CutLineNodePtr();
        if (line && line->IsCutPart() && !line->IsCutLead())
            f.length += line->GetLine()->GetLength();
        if (line && previous && line->GetLine()->GetStartPoint() == previous->GetLine()->GetEndPoint() &&
            line->GetLine()->GetEndPoint() == previous->GetLine()->GetStartPoint())
            f.stubs += 1;
        previous = line;
    }
    return f;
}

PathFigures Sum(const std::vector<CutNodeListPtr>& paths)
{
    PathFigures total;
    for (const CutNodeListPtr& path : paths) {
        PathFigures const f = Measure(*path);
        total.pierces += f.pierces;
        total.stubs += f.stubs;
        total.length += f.length;
    }
    return total;
}

// The anchor's cut of one outer loop as a plain loop.
CutNodeListPtr PlainLoop(const LoopInstancePtr& loop, Point2D& current)
{
    auto nodes = boost::make_shared<CutNodeList>();
    LoopInstanceCachePtr const cache = loop->GetCacheData();
    PatternLoopStartCutPtr const startCut = cache->GetLoopStartCutData();
    Matrix2D const m = loop->GetTransformMat();
    nodes->Append(GenTraceLineNodes(current, LoopInstManager::GetPiercePt(loop.get()), nullptr));
    nodes->Append(LoopToolCutter::GenerateCutNodes(cache->GetLoopTool()));
    auto const loops = boost::make_shared<LoopInstanceList>();
    loops->push_back(loop);
    nodes->push_back(GenLoopInfoNode(0, loops));
    nodes->Append(LeadCutter::GenLeadinCutNodes(*startCut, m, 1));
    boost::shared_ptr<GeomLoop> const geometry = LoopInstManager::LoopInst_2_GeomLoop(loop.get());
    for (const boost::shared_ptr<ILineArc2D>& element : *geometry->GetLineArc2Ds())
        if (auto const line = boost::dynamic_pointer_cast<Line2D>(element))
            nodes->push_back(boost::make_shared<CutLineNode>(line, LINE_SIDE_RIGHT, 0, 0, 1));
    nodes->Append(LeadCutter::GenLeadoutCutNodes(*startCut, m, 1));
    current = LoopInstManager::GetUnPiercePt(loop.get(), 1);
    return nodes;
}

double PlainLength()
{
    Grid& g = TheGrid();
    Point2D current;
    std::vector<CutNodeListPtr> paths;
    for (const PartInstancePtr& instance : *g.instances)
        paths.push_back(PlainLoop(LoopInstManager::GetOuterLoopInst(instance), current));
    return Sum(paths).length;
}

void Group(benchmark::State& state)
{
    Grid& g = TheGrid();
    double const plain = PlainLength();
    PathFigures total;
    for (auto _ : state) {
        state.PauseTiming();
        EdgeLoopListPtr const loops = EdgeLoopBuilder::BuildEdgeLoopList(DIRECTION_CCW, kKerf, g.instances);
        auto const cut = boost::make_shared<LoopInstanceList>();
        std::vector<CutNodeListPtr> paths;
        paths.reserve(g.sequences.size());
        state.ResumeTiming();
        Point2D current;
        for (const ComCutSequencePtr& sequence : g.sequences) {
            paths.push_back(
                CommonCutSequenceCutter(sequence).ComCutSequence2CutNodes(current, cut, loops.get(), nullptr, 0));
            if (!paths.back()->empty())
                current = sequence->GetLastCutPt();
        }
        state.PauseTiming();
        total = Sum(paths);
        state.ResumeTiming();
    }
    state.counters["us_per_sequence"] = benchmark::Counter(static_cast<double>(g.sequences.size()) * 1e-6,
                                                           benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
    state.counters["pierces"] = total.pierces;
    state.counters["stubs"] = total.stubs;
    state.counters["cut_length"] = total.length;
    state.counters["length_saved"] = plain - total.length;
}

void PlainLoops(benchmark::State& state)
{
    Grid& g = TheGrid();
    std::vector<LoopInstancePtr> loops;
    for (const PartInstancePtr& instance : *g.instances)
        loops.push_back(LoopInstManager::GetOuterLoopInst(instance));
    PathFigures total;
    for (auto _ : state) {
        std::vector<CutNodeListPtr> paths;
        paths.reserve(loops.size());
        Point2D current;
        for (const LoopInstancePtr& loop : loops)
            paths.push_back(PlainLoop(loop, current));
        state.PauseTiming();
        total = Sum(paths);
        state.ResumeTiming();
    }
    state.counters["us_per_loop"] = benchmark::Counter(static_cast<double>(loops.size()) * 1e-6,
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    state.counters["pierces"] = total.pierces;
    state.counters["cut_length"] = total.length;
}

} // namespace

BENCHMARK(Group)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoops)->Unit(benchmark::kMillisecond);
