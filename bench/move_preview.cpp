// The move action's preview with 1,000 selected patterns (800 circles, 200 lines): one mouse
// move at the target step (the step matrix and the Transform of every working copy) plus the
// cache refresh of the copies that every repaint does, against its floor: the same step
// applied with Matrix2D to bare lists of the copies' lines and arcs. Aim: below 16 ms a frame.
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/editor/MovePatternAction.h"

#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Matrix2D.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

using namespace Quorvant;

namespace {

constexpr int kSelected = 1000;

struct Part {
    PatternListPtr patterns = boost::make_shared<PatternList>();
    PatternLoopListPtr loops = boost::make_shared<PatternLoopList>();
};

// 800 circles on a 40 x 20 grid, then 200 separate short lines below it.
Part MakePart()
{
    Part p;
    auto add = [&p](IPatternPtr pattern) {
        pattern->UpdateCache();
        p.patterns->push_back(pattern);
        PatternLoopProcessor::AddPatToLoopList(p.loops, pattern, 1e-4);
    };
    for (int i = 0; i < kSelected * 4 / 5; ++i)
        add(boost::make_shared<CirclePattern>(Point2D((i % 40) * 10.0, (i / 40) * 10.0), 3));
    for (int i = 0; i < kSelected / 5; ++i)
        add(boost::make_shared<LinePattern>(Point2D(i * 2.0, -10), Point2D(i * 2.0 + 1, -8)));
    PatternLoopProcessor::UpdateCache(p.loops);
    return p;
}

void BM_MovePreviewFrame(benchmark::State& state)
{
    Part const part = MakePart();
    auto selection = boost::make_shared<PatternList>(*part.patterns);
    MovePatternAction move(part.patterns, part.loops, {}, selection);
    double x = 0, y = 0;
    move.LButtonDown(x, y);
    int64_t i = 0;
    for (auto _ : state) {
        double cx = static_cast<double>(i % 97), cy = static_cast<double>(i % 53);
        ++i;
        move.MovePoint(cx, cy);
        move.GetCopies()->UpdateCache();
        benchmark::DoNotOptimize(move.GetCopies()->front()->GetCacheData());
    }
}
BENCHMARK(BM_MovePreviewFrame)->Unit(benchmark::kMillisecond);

// The floor: the same step applied to bare line and arc lists of the copies.
void BM_MovePreviewFloor(benchmark::State& state)
{
    Part const part = MakePart();
    std::vector<LineArc2DListPtr> curves;
    for (IPatternPtr const& p : *part.patterns)
        curves.push_back(p->Calculate2DLineArcs());
    int64_t i = 0;
    for (auto _ : state) {
        Matrix2D step;
        step.SetTransfer(Vector2D(static_cast<double>(i % 7) - 3, static_cast<double>(i % 5) - 2));
        ++i;
        for (LineArc2DListPtr const& c : curves)
            c->Transform(step);
        benchmark::DoNotOptimize(curves.front());
    }
}
BENCHMARK(BM_MovePreviewFloor)->Unit(benchmark::kMillisecond);

} // namespace
