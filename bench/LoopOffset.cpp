// Offsetting star loops of 100, 1,000 and 10,000 elements with shallow arcs outward, against
// the anchor of Clipper's mitred offset of the same loop polygonised at 0.0052: the counters
// give the time ratio (ours / Clipper) and the relative area difference. And the sixteen
// samples of a 1,000-element loop, which the layout asks for per loop instance.
#include "geometrybase/Polygon2D.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/tests/support/LoopBuilders.h"

#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <chrono>
#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

double const kScale = 1e6;
double const kDistance = 0.5;

// n vertices alternating between radius 1000 and 980, every third side bowed into an arc.
std::vector<Point2D> StarPoints(int n)
{
    std::vector<Point2D> pts;
    for (int i = 0; i < n; ++i) {
        double const a = MathEx::TWO_PI * i / n;
        double const r = i % 2 == 0 ? 1000 : 980;
        pts.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return pts;
}

PolygonPatternLoopPtr StarLoop(std::vector<Point2D> const& pts)
{
    PatternVector chain;
    for (size_t i = 0; i < pts.size(); ++i) {
        Point2D const& a = pts[i];
        Point2D const& b = pts[(i + 1) % pts.size()];
        if (i % 3 == 0)
            chain.push_back(ArcOnChord(a, b, 0.2));
        else
            chain.push_back(Line(a, b));
    }
    PolygonPatternLoopPtr loop = LoopOf(chain);
    PatternLoopProcessor::UpdateCache(loop);
    return loop;
}

double AreaOf(PolygonPatternLoop const& loop)
{
    return std::fabs(
        PolygonBuilder::BuildPolyFromLineArc(loop.GetPath_of_openLoop(), POLY_FROM_ARC_CHORD, 0.0052, 0)->GetArea());
}

ClipperLib::Path Polygonised(PolygonPatternLoop const& loop)
{
    boost::shared_ptr<Polygon2D> const poly =
        PolygonBuilder::BuildPolyFromLineArc(loop.GetPath_of_openLoop(), POLY_FROM_ARC_CHORD, 0.0052, 0);
    ClipperLib::Path path;
    for (Point2D const& p : *poly)
        path.emplace_back(std::llround(p.X() * kScale), std::llround(p.Y() * kScale));
    return path;
}

// Clipper's offset of the path: its area and the seconds per run.
std::pair<double, double> ClipperRun(ClipperLib::Path const& path)
{
    int const runs = 5;
    double area = 0;
    auto const t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < runs; ++k) {
        ClipperLib::ClipperOffset offset(10.0);
        offset.AddPath(path, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
        ClipperLib::Paths out;
        offset.Execute(out, kDistance * kScale);
        area = 0;
        for (ClipperLib::Path const& p : out)
            area += ClipperLib::Area(p);
    }
    double const seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / runs;
    return {area / (kScale * kScale), seconds};
}

void OffsetStarLoop(benchmark::State& state)
{
    std::vector<Point2D> const pts = StarPoints(static_cast<int>(state.range(0)));
    std::pair<double, double> const anchor = ClipperRun(Polygonised(*StarLoop(pts)));
    double ours = 0;
    double area = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PolygonPatternLoopPtr loop = StarLoop(pts);
        state.ResumeTiming();
        auto const t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PatternLoopProcessor::OffsetPolyLoop(loop, 0, kDistance, {}));
        ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        area = AreaOf(*loop);
        state.ResumeTiming();
    }
    state.counters["ratio"] = ours / static_cast<double>(state.iterations()) / anchor.second;
    state.counters["areaDiff"] = std::fabs(area - anchor.first) / anchor.first;
}
BENCHMARK(OffsetStarLoop)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void SixteenSamples(benchmark::State& state)
{
    PolygonPatternLoopPtr const loop = StarLoop(StarPoints(1000));
    for (auto _ : state) {
        boost::shared_ptr<Point2DList> pts(new Point2DList), corners(new Point2DList);
        IntegerListPtr idx(new IntegerList), cornerIdx(new IntegerList);
        PatternLoopProcessor::Get16PercentPt(loop, pts, idx, corners, cornerIdx, 5.0);
        benchmark::DoNotOptimize(corners->size());
    }
}
BENCHMARK(SixteenSamples)->Unit(benchmark::kMicrosecond);

} // namespace
