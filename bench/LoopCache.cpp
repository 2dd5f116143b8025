// UpdateCache of polygon loops up to 10^5 nodes: the single backward pass against inserting
// each pattern's elements at the front of the list node by node, which builds the same list
// at quadratic cost (kept here only, as the yardstick of the linear pass).
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/tests/support/LoopBuilders.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

PolygonPatternLoopPtr const& Loop(int n)
{
    static std::map<int, PolygonPatternLoopPtr> loops;
    PolygonPatternLoopPtr& loop = loops[n];
    if (!loop) {
        std::vector<Point2D> pts;
        for (int i = 0; i < n; ++i) {
            double const a = MathEx::TWO_PI * i / n;
            pts.emplace_back(1000 * std::cos(a), 1000 * std::sin(a));
        }
        loop = PointLoop(pts);
    }
    return loop;
}

// The loop's element list by front insertion, node after node.
void FrontInsertion(IPatternLoop const& loop)
{
    PatternLoopCachePtr const cache = loop.GetCacheData();
    LineArc2DList& elems = *cache->GetLoopLineArc2Ds();
    elems.clear();
    Rect2D box;
    PatternLoopNodeList const& nodes = *loop.GetLoopNodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        PatternCachePtr const pc = nodes[i]->GetPattern()->GetCacheData();
        Rect2D const& r = pc->GetRect();
        if (i == 0) {
            box = r;
        } else {
            box.SetXMin(std::min(box.GetXMin(), r.GetXMin()));
            box.SetXMax(std::max(box.GetXMax(), r.GetXMax()));
            box.SetYMin(std::min(box.GetYMin(), r.GetYMin()));
            box.SetYMax(std::max(box.GetYMax(), r.GetYMax()));
        }
        LineArc2DList const& own = *pc->GetLineArc2DList();
        elems.insert(elems.begin(), own.begin(), own.end());
    }
    cache->SetLoopRect(box);
}

void UpdateCacheLinear(benchmark::State& state)
{
    PolygonPatternLoopPtr const& loop = Loop(static_cast<int>(state.range(0)));
    for (auto _ : state)
        PatternLoopProcessor::UpdateCache(loop);
}
BENCHMARK(UpdateCacheLinear)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void UpdateCacheFrontInsertion(benchmark::State& state)
{
    PolygonPatternLoopPtr const& loop = Loop(static_cast<int>(state.range(0)));
    for (auto _ : state)
        FrontInsertion(*loop);
}
BENCHMARK(UpdateCacheFrontInsertion)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
