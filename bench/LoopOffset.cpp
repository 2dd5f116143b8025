// Offsetting loops outward by 0.5 against the anchors of Clipper's and GEOS's mitred offset of
// the same loop polygonised at 0.0052, all timed in the same iteration: star loops of 100 ...
// 30,000 elements with shallow arcs (the largest crosses itself once offset) and a toothed
// plate of lines, and of lines with arc tips and roots. The counters give the time ratio (ours / anchor) and the relative area
// difference.
// And the sixteen samples of a 1,000-element loop, which the layout asks for per loop
// instance.
#include "bench/GeosAnchor.h"
#include "bench/ThreadCpuClock.h"
#include "geometrybase/Polygon2D.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/tests/support/LoopBuilders.h"

#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <chrono>
#include <cmath>
#include <functional>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

double const kScale = 1e6;
double const kDistance = 0.5;

// n vertices alternating between radius outer and outer - 20, every third side bowed into an arc.
std::vector<Point2D> StarPoints(int n, double outer = 1000)
{
    std::vector<Point2D> pts;
    for (int i = 0; i < n; ++i) {
        double const a = MathEx::TWO_PI * i / n;
        double const r = i % 2 == 0 ? outer : outer - 20;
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

boost::shared_ptr<Polygon2D> Tessellated(PolygonPatternLoop const& loop)
{
    return PolygonBuilder::BuildPolyFromLineArc(loop.GetPath_of_openLoop(), POLY_FROM_ARC_CHORD, 0.0052, 0);
}

ClipperLib::Path Polygonised(Polygon2D const& poly)
{
    ClipperLib::Path path;
    for (Point2D const& p : poly)
        path.emplace_back(std::llround(p.X() * kScale), std::llround(p.Y() * kScale));
    return path;
}

// Clipper's mitred offset of the polygonised loop, as the anchor; its area.
double ClipperOffset(ClipperLib::Path const& path)
{
    ClipperLib::ClipperOffset offset(10.0);
    offset.AddPath(path, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ClipperLib::Paths out;
    offset.Execute(out, kDistance * kScale);
    double area = 0;
    for (ClipperLib::Path const& p : out)
        area += ClipperLib::Area(p);
    return area / (kScale * kScale);
}

// GEOS's mitred buffer of the polygonised loop (the same mitre limit); its area.
double GeosOffset(Bench::GeosContext const& context, Polygon2D const& poly)
{
    Bench::GeosGeom const input = Bench::GeosPolygon(context, poly);
    Bench::GeosGeom const out(context,
                              GEOSBufferWithStyle_r(context.Handle(), input.Get(), kDistance, 8, GEOSBUF_CAP_FLAT,
                                                    GEOSBUF_JOIN_MITRE, 10.0),
                              "buffer");
    return GEOSGetNumGeometries_r(context.Handle(), out.Get()) > 0 ? Bench::GeosOuterArea(context, out.Get()) : 0;
}

// Ours, Clipper and GEOS on the same loop in the same iteration; the reported time is ours.
// The loop is built and polygonised outside the timed region (Clipper's integer path too),
// and the offset loop is freed outside it.
void OffsetAgainstClipper(benchmark::State& state, std::function<PolygonPatternLoopPtr()> const& make)
{
    using Clock = Quorvant::Bench::ThreadCpuClock; // the machine may be shared
    double ours = 0, clipper = 0, geos = 0, area = 0, anchorArea = 0, geosArea = 0;
    Bench::GeosContext const context;
    size_t elements = 0;
    for (auto _ : state) {
        PolygonPatternLoopPtr loop = make();
        boost::shared_ptr<Polygon2D> const tessellated = Tessellated(*loop);
        ClipperLib::Path const path = Polygonised(*tessellated);
        elements = loop->GetLoopNodes()->size();
        auto const t0 = Clock::now();
        int const done = PatternLoopProcessor::OffsetPolyLoop(loop, 0, kDistance, {});
        auto const t1 = Clock::now();
        anchorArea = ClipperOffset(path);
        auto const t2 = Clock::now();
        geosArea = GeosOffset(context, *tessellated);
        auto const t3 = Clock::now();
        benchmark::DoNotOptimize(done);
        double const mine = std::chrono::duration<double>(t1 - t0).count();
        ours += mine;
        clipper += std::chrono::duration<double>(t2 - t1).count();
        geos += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(mine);
        area = AreaOf(*loop);
    }
    state.counters["ratio"] = clipper > 0 ? ours / clipper : 0;
    state.counters["areaDiff"] = anchorArea != 0 ? std::fabs(area - anchorArea) / anchorArea : 0;
    state.counters["ratio_geos"] = geos > 0 ? ours / geos : 0;
    state.counters["areaDiff_geos"] = geosArea != 0 ? std::fabs(area - geosArea) / geosArea : 0;
    state.counters["elements"] = static_cast<double>(elements);
}

// The star: its notches are wider than twice the offset up to 10^4 elements; at 3x10^4 they
// are narrower, so the offset crosses itself and is split into sub-loops.
void OffsetStarLoop(benchmark::State& state)
{
    std::vector<Point2D> const pts = StarPoints(static_cast<int>(state.range(0)));
    OffsetAgainstClipper(state, [&pts] { return StarLoop(pts); });
}
BENCHMARK(OffsetStarLoop)->Arg(100)->Arg(1000)->Arg(10000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The star of 3x10^4 elements grown or shrunk with its count: its notches stay as narrow as
// there at every size, so every offset crosses itself in every notch, and a doubling of the
// count doubles the crossings.
void OffsetCrossingStar(benchmark::State& state)
{
    int const n = static_cast<int>(state.range(0));
    std::vector<Point2D> const pts = StarPoints(n, 1000.0 * n / 30000);
    OffsetAgainstClipper(state, [&pts] { return StarLoop(pts); });
}
BENCHMARK(OffsetCrossingStar)->Arg(7500)->Arg(15000)->Arg(30000)->Arg(60000)->UseManualTime()->Unit(benchmark::kMillisecond);

// A plate with square teeth (2 wide, 2 high, 2 apart) along its top edge, of about argument 0
// elements: lines only, or with every tooth's tip bowed out and every root between two teeth
// bowed in, each an arc of 2 radians kept as an arc.
PolygonPatternLoopPtr ToothedPlate(int elements, bool arcs = false)
{
    int const teeth = std::max(1, (elements - 3) / 4);
    std::vector<Point2D> pts{Point2D(0, 0), Point2D(4.0 * teeth + 2, 0)};
    for (int t = teeth - 1; t >= 0; --t) {
        double const x = 4.0 * t + 2;
        pts.emplace_back(x + 2, 50);
        pts.emplace_back(x + 2, 52);
        pts.emplace_back(x, 52);
        pts.emplace_back(x, 50);
    }
    pts.emplace_back(0, 50);
    PatternVector chain;
    for (size_t i = 0; i < pts.size(); ++i) {
        Point2D const& a = pts[i];
        Point2D const& b = pts[(i + 1) % pts.size()];
        bool const level = a.Y() == b.Y() && a.Y() >= 50;
        if (arcs && level && a.Y() == 52)
            chain.push_back(ArcOnChord(a, b, 2.0)); // a tip, out of the plate
        else if (arcs && level && a.Y() == 50 && b.X() > 0 && a.X() - b.X() == 2)
            chain.push_back(ArcOnChord(a, b, -2.0)); // a root, into the plate
        else
            chain.push_back(Line(a, b));
    }
    PolygonPatternLoopPtr loop = LoopOf(chain);
    PatternLoopProcessor::UpdateCache(loop);
    return loop;
}

void OffsetToothedPlate(benchmark::State& state)
{
    int const n = static_cast<int>(state.range(0));
    OffsetAgainstClipper(state, [n] { return ToothedPlate(n); });
}
BENCHMARK(OffsetToothedPlate)->Arg(100)->Arg(1000)->Arg(10000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond);

void OffsetToothedPlateWithArcs(benchmark::State& state)
{
    int const n = static_cast<int>(state.range(0));
    OffsetAgainstClipper(state, [n] { return ToothedPlate(n, true); });
}
BENCHMARK(OffsetToothedPlateWithArcs)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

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
