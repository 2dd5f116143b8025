// The orientation of polygon loops of 10, 10^3 and 10^5 nodes, lines only and with large
// arcs (which quarter every arc before the turn test, so four times the nodes), against the
// anchor of Boost.Geometry's area of the same loop polygonised once. GetDirection is
// recomputed on every call; the ratio tells callers whether to keep the answer per call site.
#include "geometrybase/Polygon2D.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometryfeature/tests/support/LoopBuilders.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>

#include <map>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace bg = boost::geometry;

namespace {

using BgPoint = bg::model::d2::point_xy<double>;
using BgRing = bg::model::ring<BgPoint, false, false>;

// A regular polygon of n vertices, counter-clockwise; with arcs every side bows outwards
// with a sweep of 2 rad (a simple scalloped loop).
PolygonPatternLoopPtr MakeLoop(int n, bool arcs)
{
    std::vector<Point2D> pts;
    for (int i = 0; i < n; ++i) {
        double const a = MathEx::TWO_PI * i / n;
        pts.emplace_back(1000 * std::cos(a), 1000 * std::sin(a));
    }
    PatternVector chain;
    for (int i = 0; i < n; ++i) {
        Point2D const& from = pts[static_cast<size_t>(i)];
        Point2D const& to = pts[static_cast<size_t>((i + 1) % n)];
        if (arcs)
            chain.push_back(ArcOnChord(from, to, 2.0));
        else
            chain.push_back(Line(from, to));
    }
    return LoopOf(chain);
}

PolygonPatternLoopPtr const& Loop(int n, bool arcs)
{
    static std::map<std::pair<int, bool>, PolygonPatternLoopPtr> loops;
    PolygonPatternLoopPtr& loop = loops[{n, arcs}];
    if (!loop)
        loop = MakeLoop(n, arcs);
    return loop;
}

BgRing Polygonised(PolygonPatternLoop const& loop)
{
    boost::shared_ptr<Polygon2D> poly =
        PolygonBuilder::BuildPolyFromLineArc(loop.GetPath_of_openLoop(), POLY_FROM_ARC_CHORD, 0.0052, 0);
    BgRing ring;
    for (Point2D const& p : *poly)
        ring.push_back(BgPoint(p.X(), p.Y()));
    return ring;
}

void GetDirectionLines(benchmark::State& state)
{
    PolygonPatternLoopPtr const& loop = Loop(static_cast<int>(state.range(0)), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(loop->GetDirection());
}
BENCHMARK(GetDirectionLines)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void GetDirectionLargeArcs(benchmark::State& state)
{
    PolygonPatternLoopPtr const& loop = Loop(static_cast<int>(state.range(0)), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(loop->GetDirection());
}
BENCHMARK(GetDirectionLargeArcs)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void AreaOfPolygonisedLines(benchmark::State& state)
{
    BgRing const ring = Polygonised(*Loop(static_cast<int>(state.range(0)), false));
    for (auto _ : state)
        benchmark::DoNotOptimize(bg::area(ring));
}
BENCHMARK(AreaOfPolygonisedLines)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void AreaOfPolygonisedLargeArcs(benchmark::State& state)
{
    BgRing const ring = Polygonised(*Loop(static_cast<int>(state.range(0)), true));
    state.counters["vertices"] = static_cast<double>(ring.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(bg::area(ring));
}
BENCHMARK(AreaOfPolygonisedLargeArcs)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
