// Cut-node paths of 10^6 moves:
//  - building cut-line nodes from two points, against the floor of making the same lines
//    with boost::make_shared (the rest is the id draw and the node itself);
//  - the four statistics (total, cutting and rapid length, pierce count) over a path of
//    alternating trace lines, pierces, cut lines and arcs, against a plain loop over a
//    std::vector<Line2D> of the same moves. Goal: at most twice the floor.
// Measured (release, shared 8-core host, two runs):
//   CutLineNodesFromTwoPoints  336-629 ms   floor 92-177 ms
//   PathStatistics             115-176 ms   floor 30-33 ms (about 4-5 times: every node and
//   its line are two heap objects reached through pointers, and an arc's sweep is worked out
//   from its vectors on every call; the goal is not met)
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/TraceLineNode.h"
#include "utility/RandomGen.h"

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <cmath>

using namespace Quorvant;

namespace {

constexpr int Moves = 1000000;

Point2D At(int i)
{
    return Point2D(double(i % 1000), double(i / 1000));
}

void BM_CutLineNodesFromTwoPoints(benchmark::State& state)
{
    RandomGen::Initialize(1);
    for (auto _ : state) {
        CutNodeList path;
        path.reserve(Moves);
        for (int i = 0; i < Moves; ++i)
            path.push_back(boost::make_shared<CutLineNode>(At(i), At(i + 1), LINE_SIDE_ON, 0, 0, 1));
        benchmark::DoNotOptimize(path.data());
    }
}
BENCHMARK(BM_CutLineNodesFromTwoPoints)->Unit(benchmark::kMillisecond);

void BM_LinesFloor(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<boost::shared_ptr<Line2D>> lines;
        lines.reserve(Moves);
        for (int i = 0; i < Moves; ++i)
            lines.push_back(boost::make_shared<Line2D>(At(i), At(i + 1)));
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_LinesFloor)->Unit(benchmark::kMillisecond);

// Every fourth node a trace line, a pierce, a cut line and an arc of quarter sweep.
CutNodeListPtr MixedPath()
{
    RandomGen::Initialize(1);
    auto path = boost::make_shared<CutNodeList>();
    path->reserve(Moves);
    for (int i = 0; i < Moves; ++i) {
        switch (i % 4) {
        case 0: path->push_back(boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(At(i), At(i + 1)))); break;
        case 1: path->push_back(boost::make_shared<DoPierceNode>(At(i), 0)); break;
        case 2: path->push_back(boost::make_shared<CutLineNode>(At(i), At(i + 1), LINE_SIDE_ON, 0, 0, 1)); break;
        default: path->push_back(boost::make_shared<CutArcNode>(At(i), 1.0, 0.0, M_PI / 2, ARC_SIDE_ON, 0, 0, 1)); break;
        }
    }
    return path;
}

void BM_PathStatistics(benchmark::State& state)
{
    auto const path = MixedPath();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CutNodeManager::GetTotalPathLength(path));
        benchmark::DoNotOptimize(CutNodeManager::GetCutPathLength(path));
        benchmark::DoNotOptimize(CutNodeManager::GetRapidLength(path));
        benchmark::DoNotOptimize(CutNodeManager::GetPierceCount(path));
    }
}
BENCHMARK(BM_PathStatistics)->Unit(benchmark::kMillisecond);

void BM_PathStatisticsFloor(benchmark::State& state)
{
    std::vector<Line2D> lines;
    lines.reserve(Moves);
    for (int i = 0; i < Moves; ++i)
        lines.emplace_back(At(i), At(i + 1));
    for (auto _ : state) {
        // Four passes as the four statistics make.
        for (int pass = 0; pass < 4; ++pass) {
            double sum = 0.0;
            for (const auto& line : lines)
                sum += line.GetStartPoint().DistanceTo(line.GetEndPoint());
            benchmark::DoNotOptimize(sum);
        }
    }
}
BENCHMARK(BM_PathStatisticsFloor)->Unit(benchmark::kMillisecond);

} // namespace
