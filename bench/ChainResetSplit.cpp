// The reset split of a chain run: 200 chained square loops (about 1200 cut moves) and 400
// reset points. The literal form sorts every reset point against every move; the grid form
// first buckets the reset points in cells and hands each move only the points of the cells
// its box covers (timing only: it splits move by move, so a point on a shared end gives an
// instruction per move).
#include "cutsequence/ChainCutSequenceCutter.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/UnPierceNode.h"

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <map>

using namespace Quorvant;

namespace {

const int LoopCount = 200;
const double Pitch = 20;

ICutNodePtr Line(const Point2D& a, const Point2D& b)
{
    return boost::make_shared<CutLineNode>(a, b, LINE_SIDE_ON, 0, 0, 1);
}

// Squares of side 10 in a row of 20 columns, joined by chain lines; two reset points per loop.
void BuildChain(CutNodeList& run, Point2DList& resets)
{
    run.push_back(boost::make_shared<DoPierceNode>(Point2D(0, 0), 0));
    Point2D previous(0, 0);
    for (int i = 0; i < LoopCount; ++i) {
        double x = (i % 20) * Pitch, y = (i / 20) * Pitch;
        Point2D p0(x, y), p1(x + 10, y), p2(x + 10, y + 10), p3(x, y + 10);
        if (i > 0)
            run.push_back(Line(previous, p0));
        run.push_back(Line(p0, p1));
        run.push_back(Line(p1, p2));
        run.push_back(Line(p2, p3));
        run.push_back(Line(p3, p0));
        resets.push_back(Point2D(x + 5, y));
        resets.push_back(Point2D(x + 10, y + 3));
        previous = p0;
    }
    run.push_back(boost::make_shared<UnPierceNode>(previous, 0));
}

void BM_ResetSplitLiteral(benchmark::State& state)
{
    CutNodeList run;
    auto resets = boost::make_shared<Point2DList>();
    BuildChain(run, *resets);
    for (auto _ : state)
        benchmark::DoNotOptimize(ChainCutSequenceCutter::SplitAtResetPts(run, resets));
}
BENCHMARK(BM_ResetSplitLiteral)->Unit(benchmark::kMillisecond);

void BM_ResetSplitGrid(benchmark::State& state)
{
    CutNodeList run;
    auto resets = boost::make_shared<Point2DList>();
    BuildChain(run, *resets);
    const double cell = Pitch;
    auto key = [cell](double x, double y) {
        return std::make_pair(static_cast<long>(std::floor(x / cell)), static_cast<long>(std::floor(y / cell)));
    };
    for (auto _ : state) {
        std::map<std::pair<long, long>, Point2DList> grid;
        for (const Point2D& p : *resets)
            grid[key(p.X(), p.Y())].push_back(p);
        CutNodeList result;
        for (const ICutNodePtr& node : run) {
            auto near = boost::make_shared<Point2DList>();
            if (node->GetCutNodeType() == CUTNODE_CUT_LINE) {
                auto line = boost::static_pointer_cast<CutLineNode>(node)->GetLine();
                Rect2D box = line->GetRectBox();
                auto lo = key(box.GetXMin() - 1e-4, box.GetYMin() - 1e-4);
                auto hi = key(box.GetXMax() + 1e-4, box.GetYMax() + 1e-4);
                for (long cx = lo.first; cx <= hi.first; ++cx)
                    for (long cy = lo.second; cy <= hi.second; ++cy) {
                        auto it = grid.find({cx, cy});
                        if (it != grid.end())
                            near->insert(near->end(), it->second.begin(), it->second.end());
                    }
            }
            CutNodeList piece = ChainCutSequenceCutter::SplitAtResetPts(CutNodeList{node}, near);
            result.insert(result.end(), piece.begin(), piece.end());
        }
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ResetSplitGrid)->Unit(benchmark::kMillisecond);

} // namespace
