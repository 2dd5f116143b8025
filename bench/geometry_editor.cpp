// The geometry editor's work on every mouse move, on a part of 5,000 patterns (a grid of
// 4,000 circles and 1,000 short lines, each its own loop): one RefreshAssistor against its
// floor (one Calculate2DLineArcs and one GetCtrlPtClosestTo of the same part), and the
// selection's nearest-pattern search over the loops against the plain list scan. Aims: a
// refresh below 5 ms, the nearest pattern below 2 ms.
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/editor/DrawAssistor.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/LineArc2DList.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

using namespace Quorvant;

namespace {

constexpr int kColumns = 100;
constexpr int kRows = 50;
constexpr double kPitch = 10;

struct Part {
    PatternListPtr patterns = boost::make_shared<PatternList>();
    PatternLoopListPtr loops = boost::make_shared<PatternLoopList>();
    boost::shared_ptr<GlViewPort> viewPort = boost::make_shared<GlViewPort>();
};

Part const& ThePart()
{
    static Part const part = [] {
        Part p;
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                const double x = c * kPitch, y = r * kPitch;
                IPatternPtr pattern;
                if ((r * kColumns + c) % 5 == 4)
                    pattern = boost::make_shared<LinePattern>(Point2D(x - 3, y), Point2D(x + 3, y + 2));
                else
                    pattern = boost::make_shared<CirclePattern>(Point2D(x, y), 3);
                pattern->UpdateCache();
                p.patterns->push_back(pattern);
                PatternLoopProcessor::AddPatToLoopList(p.loops, pattern, 1e-4);
            }
        }
        PatternLoopProcessor::UpdateCache(p.loops);
        // The whole part on 1,000 px: 5 px are 5 units.
        p.viewPort->SetDrawingArea(kColumns * kPitch, 1000, 1000, -kPitch, -kPitch);
        return p;
    }();
    return part;
}

// Cursor positions that sweep the part, some on elements, some between them.
Point2D Cursor(int64_t i)
{
    return Point2D(static_cast<double>(i % 997) * kColumns * kPitch / 997.0 + 0.7,
        static_cast<double>(i % 491) * kRows * kPitch / 491.0 + 0.3);
}

void BM_RefreshAssistor(benchmark::State& state)
{
    Part const& part = ThePart();
    DrawAssistor assistor(part.viewPort);
    auto base = boost::make_shared<Point2D>(250.2, 120.1);
    int64_t i = 0;
    for (auto _ : state) {
        assistor.Init(part.patterns, base);
        const Point2D c = Cursor(i++);
        assistor.RefreshAssistor(c.X(), c.Y());
        benchmark::DoNotOptimize(assistor.GetSnapPt());
    }
}
BENCHMARK(BM_RefreshAssistor)->Unit(benchmark::kMillisecond);

// The floor of a refresh: what it cannot do without.
void BM_AssistorFloor(benchmark::State& state)
{
    Part const& part = ThePart();
    int64_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(part.patterns->Calculate2DLineArcs());
        benchmark::DoNotOptimize(part.patterns->GetCtrlPtClosestTo(Cursor(i++), 5.0));
    }
}
BENCHMARK(BM_AssistorFloor)->Unit(benchmark::kMillisecond);

void BM_NearestPatternOverLoops(benchmark::State& state)
{
    Part const& part = ThePart();
    int64_t i = 0;
    for (auto _ : state) {
        double distance = -1;
        benchmark::DoNotOptimize(part.loops->GetClosestPat(Cursor(i++), distance));
    }
}
BENCHMARK(BM_NearestPatternOverLoops)->Unit(benchmark::kMillisecond);

void BM_NearestPatternOverList(benchmark::State& state)
{
    Part const& part = ThePart();
    int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(part.patterns->GetPatternClosestTo(Cursor(i++), 1));
}
BENCHMARK(BM_NearestPatternOverList)->Unit(benchmark::kMillisecond);

} // namespace
