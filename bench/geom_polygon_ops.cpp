// The polygon processor against Clipper and GEOS on the same seeded polygons: outward offsets
// with round corners, mitred inward offsets, union and difference of star polygons of 10 to
// 2000 vertices and of a part outline with arcs tessellated at 0.0052, and unions of many.
// Each case times ours (the reported time) and the anchors in the same iteration; the
// counters give the time ratio ours / anchor, the relative area difference and, for offsets,
// the vertex counts. Times are the thread's CPU time. No figure is asserted.
#include "bench/GeosAnchor.h"
#include "bench/ThreadCpuClock.h"
#include "geometrybase/PolygonProcessor.h"
#include "geometrybase/tests/ClipperOracle.h"
#include "geometrybase/tests/GeomFixtures.h"
#include "utility/HeadlessMessageSink.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>

#include <chrono>
#include <cmath>
#include <functional>

using namespace Quorvant;
using namespace Quorvant::Testing;
using namespace Quorvant::Bench;

namespace {

// The thread's CPU time: the machine the figures are taken on is shared.
using Clock = Quorvant::Bench::ThreadCpuClock;

double Seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// Adds our time (t0 to t1) and Clipper's (t1 to t2); the iteration's time is ours.
void Tally(benchmark::State& state, Clock::time_point t0, Clock::time_point t1, Clock::time_point t2, double& ours,
           double& clipper)
{
    ours += Seconds(t0, t1);
    clipper += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t0, t1));
}

void Report(benchmark::State& state, double ours, double clipper, double areaOurs, double areaClipper)
{
    state.counters["ratio"] = clipper > 0 ? ours / clipper : 0;
    state.counters["area_rel_diff"] = areaClipper != 0 ? (areaOurs - areaClipper) / areaClipper : 0;
}

// A further anchor's ratio and relative area difference, under its name.
void ReportAnchor(benchmark::State& state, char const* name, double ours, double anchor, double areaOurs,
                  double areaAnchor)
{
    state.counters[std::string("ratio_") + name] = anchor > 0 ? ours / anchor : 0;
    state.counters[std::string("area_rel_diff_") + name] = areaAnchor != 0 ? (areaOurs - areaAnchor) / areaAnchor : 0;
}

// GEOS's round buffer of p by d, the arcs tessellated as ours and Clipper's at g.
GeosGeom GeosRoundBuffer(GeosContext const& geos, Polygon2D const& p, double d, double g)
{
    GeosGeom const poly = GeosPolygon(geos, p);
    return GeosGeom(geos,
                    GEOSBufferWithStyle_r(geos.Handle(), poly.Get(), d, GeosQuadrantSegments(d, g), GEOSBUF_CAP_ROUND,
                                          GEOSBUF_JOIN_ROUND, 5.0),
                    "buffer");
}

// GEOS's unary union of the polygons (outer area of the result).
double GeosUnionArea(GeosContext const& geos, std::vector<GeosGeom>& polys)
{
    GeosGeom const all = GeosMulti(geos, polys);
    GeosGeom const united(geos, GEOSUnaryUnion_r(geos.Handle(), all.Get()), "unary union");
    return GeosOuterArea(geos, united.Get());
}

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint>;
using BoostMulti = bg::model::multi_polygon<BoostPolygon>;

// Boost.Geometry's union of many, pairwise in a balanced tree over the input order (it has no
// union of a set); the outer area of the result.
double BoostUnionArea(Poly2DList const& polys)
{
    std::vector<BoostMulti> level;
    level.reserve(polys.size());
    for (boost::shared_ptr<Polygon2D> const& p : polys) {
        BoostPolygon bp;
        for (Point2D const& v : *p)
            bg::append(bp.outer(), BoostPoint(v.X(), v.Y()));
        bg::correct(bp);
        level.push_back(BoostMulti{bp});
    }
    while (level.size() > 1) {
        std::vector<BoostMulti> next((level.size() + 1) / 2);
        for (size_t k = 0; k + 1 < level.size(); k += 2)
            bg::union_(level[k], level[k + 1], next[k / 2]);
        if (level.size() % 2)
            next.back() = std::move(level.back());
        level.swap(next);
    }
    double area = 0;
    if (!level.empty())
        for (BoostPolygon const& p : level.front())
            area += std::fabs(bg::area(p.outer()));
    return area;
}

void Offset(benchmark::State& state, Polygon2D const& input)
{
    double const d = state.range(1), g = 0.0052;
    double ours = 0, clipper = 0, areaOurs = 0, areaClipper = 0;
    double geos = 0, areaGeos = 0;
    GeosContext const context;
    size_t nOurs = 0, nClipper = 0;
    for (auto _ : state) {
        boost::shared_ptr<Polygon2D> p(new Polygon2D(input));
        auto t0 = Clock::now();
        PolygonProcessor::EnlargePolygon(p, d, g, 0);
        auto t1 = Clock::now();
        ClipperLib::ClipperOffset off(2.0, g * ClipperScale);
        off.AddPath(ToClipper(input), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        ClipperLib::Paths out;
        off.Execute(out, d * ClipperScale);
        auto t2 = Clock::now();
        GeosGeom const buffered = GeosRoundBuffer(context, input, d, g);
        auto t3 = Clock::now();
        Tally(state, t0, t1, t2, ours, clipper);
        geos += Seconds(t2, t3);
        areaOurs = p->GetArea();
        areaClipper = OuterArea(out);
        areaGeos = GeosOuterArea(context, buffered.Get());
        nOurs = p->size();
        nClipper = out.empty() ? 0 : out.front().size();
    }
    Report(state, ours, clipper, areaOurs, areaClipper);
    ReportAnchor(state, "geos", ours, geos, areaOurs, areaGeos);
    state.counters["vertices"] = static_cast<double>(nOurs);
    state.counters["clipper_vertices"] = static_cast<double>(nClipper);
}

void SetOp(benchmark::State& state, Polygon2D const& a, Polygon2D const& b, bool unite)
{
    double ours = 0, clipper = 0, areaOurs = 0, areaClipper = 0;
    boost::shared_ptr<Polygon2D> sa(new Polygon2D(a)), sb(new Polygon2D(b));
    auto sink = std::make_shared<HeadlessMessageSink>(); // counts the open chains dropped
    sink->SetEchoToStderr(false);
    ScopedMessageSink scope(sink);
    for (auto _ : state) {
        auto t0 = Clock::now();
        double area = 0;
        if (unite) {
            area = PolygonProcessor::MergePolygon(sa, sb)->GetArea();
        } else {
            for (Polygon2D const& p : PolygonProcessor::SubtractPolygon(a, b))
                area += std::max(0.0, p.GetArea());
        }
        auto t1 = Clock::now();
        ClipperLib::Clipper c;
        c.AddPath(ToClipper(a), ClipperLib::ptSubject, true);
        c.AddPath(ToClipper(b), ClipperLib::ptClip, true);
        ClipperLib::Paths out;
        c.Execute(unite ? ClipperLib::ctUnion : ClipperLib::ctDifference, out);
        auto t2 = Clock::now();
        Tally(state, t0, t1, t2, ours, clipper);
        areaOurs = area;
        areaClipper = OuterArea(out);
    }
    Report(state, ours, clipper, areaOurs, areaClipper);
    state.counters["open_chains"] = static_cast<double>(sink->Messages().size()) / static_cast<double>(state.iterations());
}

// The inward offset by d (CompressPolygon, mitred) against Clipper's mitred inward offset of
// the same polygon (mitre limit 1000, so that it mitres where ours does); the areas are
// those of all pieces.
void Compress(benchmark::State& state, Polygon2D const& input, double d)
{
    double ours = 0, clipper = 0, areaOurs = 0, areaClipper = 0;
    size_t pieces = 0;
    for (auto _ : state) {
        boost::shared_ptr<Polygon2D> p(new Polygon2D(input));
        auto t0 = Clock::now();
        boost::shared_ptr<Poly2DList> const result = PolygonProcessor::CompressPolygon(p, d);
        auto t1 = Clock::now();
        ClipperLib::ClipperOffset off(1000.0);
        off.AddPath(ToClipper(input), ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
        ClipperLib::Paths out;
        off.Execute(out, -d * ClipperScale);
        auto t2 = Clock::now();
        Tally(state, t0, t1, t2, ours, clipper);
        areaOurs = 0;
        for (boost::shared_ptr<Polygon2D> const& piece : *result)
            areaOurs += piece->GetArea();
        areaClipper = OuterArea(out);
        pieces = result->size();
    }
    Report(state, ours, clipper, areaOurs, areaClipper);
    state.counters["pieces"] = static_cast<double>(pieces);
}

// Case 0: a star of n vertices; case 1: the part outline.
Polygon2D Input(benchmark::State const& state, uint64_t seed, double dx)
{
    return state.range(0) > 0 ? Star(static_cast<int>(state.range(0)), seed, 10, dx, 0) : PartOutline(dx * 6);
}

void OffsetCase(benchmark::State& state) { Offset(state, Input(state, 1, 0)); }
// Argument 1 is d in tenths.
void CompressCase(benchmark::State& state) { Compress(state, Input(state, 1, 0), state.range(1) / 10.0); }
void UnionCrossing(benchmark::State& state) { SetOp(state, Input(state, 1, 0), Input(state, 2, 3), true); }
void DifferenceCrossing(benchmark::State& state) { SetOp(state, Input(state, 1, 0), Input(state, 2, 3), false); }
void DifferenceTouching(benchmark::State& state)
{
    Polygon2D a = Input(state, 1, 0);
    SetOp(state, a, TouchingAt(a, Input(state, 2, 0)), false);
}

// Offset stars for the unions of many: count stars of 32 vertices (reaching up to 100 from
// their middle), offset by 1 (about 180 vertices each), in groups of five along a row 16
// apart, each overlapping the next; the groups dx apart along a row and the rows dy apart.
Poly2DList ManyStars(int count, double dx, double dy)
{
    int const groups = (count + 4) / 5;
    int const columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(groups))));
    Poly2DList out;
    for (int k = 0; k < count; ++k) {
        int const g = k / 5, m = k % 5;
        boost::shared_ptr<Polygon2D> p(new Polygon2D(Star(32, static_cast<uint64_t>(k) + 1, 10,
                                                          (g % columns) * dx + m * 16.0, (g / columns) * dy)));
        PolygonProcessor::EnlargePolygon(p, 1, 0.0052, 0);
        out.push_back(p);
    }
    return out;
}

// Polygon offset over many: argument 0 stars of 64 vertices, each offset by 1 (round corners,
// 0.0052), against Clipper's offset of each in the same iteration.
void OffsetMany(benchmark::State& state)
{
    int const count = static_cast<int>(state.range(0));
    std::vector<Polygon2D> stars;
    for (int k = 0; k < count; ++k)
        stars.push_back(Star(64, static_cast<uint64_t>(k) + 1, 10, (k % 40) * 30.0, (k / 40) * 30.0));
    double const g = 0.0052;
    double ours = 0, clipper = 0, areaOurs = 0, areaClipper = 0, geos = 0, areaGeos = 0;
    GeosContext const context;
    std::vector<boost::shared_ptr<Polygon2D>> work(stars.size());
    for (auto _ : state) {
        for (size_t k = 0; k < stars.size(); ++k)
            work[k].reset(new Polygon2D(stars[k]));
        auto t0 = Clock::now();
        for (boost::shared_ptr<Polygon2D> const& p : work)
            PolygonProcessor::EnlargePolygon(p, 1, g, 0);
        auto t1 = Clock::now();
        areaClipper = 0;
        for (Polygon2D const& star : stars) {
            ClipperLib::ClipperOffset off(2.0, g * ClipperScale);
            off.AddPath(ToClipper(star), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
            ClipperLib::Paths out;
            off.Execute(out, 1 * ClipperScale);
            areaClipper += OuterArea(out);
        }
        auto t2 = Clock::now();
        double areaNow = 0;
        for (Polygon2D const& star : stars)
            areaNow += GeosOuterArea(context, GeosRoundBuffer(context, star, 1, g).Get());
        auto t3 = Clock::now();
        Tally(state, t0, t1, t2, ours, clipper);
        geos += Seconds(t2, t3);
        areaGeos = areaNow;
        areaOurs = 0;
        for (boost::shared_ptr<Polygon2D> const& p : work)
            areaOurs += p->GetArea();
    }
    Report(state, ours, clipper, areaOurs, areaClipper);
    ReportAnchor(state, "geos", ours, geos, areaOurs, areaGeos);
}

// Offset then union of overlapping concave outlines: argument 0 stars of 16 vertices on a
// grid 12 apart (each overlaps its neighbours, all of them one connected set), each offset
// by 1 and then united; Clipper offsets each and unites the results.
void OffsetThenUnion(benchmark::State& state)
{
    int const count = static_cast<int>(state.range(0));
    int const columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count))));
    std::vector<Polygon2D> outlines;
    for (int k = 0; k < count; ++k)
        outlines.push_back(Star(16, static_cast<uint64_t>(k) + 7, 10, (k % columns) * 12.0, (k / columns) * 12.0));
    double const g = 0.0052;
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scope(sink);
    double ours = 0, clipper = 0, areaOurs = 0, areaClipper = 0, geos = 0, areaGeos = 0;
    GeosContext const context;
    for (auto _ : state) {
        boost::shared_ptr<Poly2DList> work(new Poly2DList);
        for (Polygon2D const& o : outlines)
            work->push_back(boost::shared_ptr<Polygon2D>(new Polygon2D(o)));
        auto t0 = Clock::now();
        for (boost::shared_ptr<Polygon2D> const& p : *work)
            PolygonProcessor::EnlargePolygon(p, 1, g, 0);
        boost::shared_ptr<Poly2DList> const merged = PolygonProcessor::MergePolygonParts(work, 0, 0);
        auto t1 = Clock::now();
        ClipperLib::Clipper c;
        for (Polygon2D const& o : outlines) {
            ClipperLib::ClipperOffset off(2.0, g * ClipperScale);
            off.AddPath(ToClipper(o), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
            ClipperLib::Paths out;
            off.Execute(out, 1 * ClipperScale);
            c.AddPaths(out, ClipperLib::ptSubject, true);
        }
        ClipperLib::Paths united;
        c.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        auto t2 = Clock::now();
        std::vector<GeosGeom> buffered;
        for (Polygon2D const& o : outlines)
            buffered.push_back(GeosRoundBuffer(context, o, 1, g));
        areaGeos = GeosUnionArea(context, buffered);
        auto t3 = Clock::now();
        Tally(state, t0, t1, t2, ours, clipper);
        geos += Seconds(t2, t3);
        areaOurs = 0;
        for (boost::shared_ptr<Polygon2D> const& p : *merged)
            areaOurs += std::fabs(p->GetArea());
        areaClipper = OuterArea(united);
    }
    Report(state, ours, clipper, areaOurs, areaClipper);
    ReportAnchor(state, "geos", ours, geos, areaOurs, areaGeos);
}

// The union of many against Clipper's union of all in one call, GEOS's unary union and
// Boost.Geometry's pairwise union: MergePolygonParts gives one outline a connected group.
void UnionOfStars(benchmark::State& state, Poly2DList const& input)
{
    boost::shared_ptr<Poly2DList> const stars(new Poly2DList(input));
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scope(sink);
    double ours = 0, clipper = 0, areaOurs = 0, areaClipper = 0, geos = 0, areaGeos = 0, boostTime = 0, areaBoost = 0;
    GeosContext const context;
    size_t vertices = 0, outlines = 0;
    for (boost::shared_ptr<Polygon2D> const& p : *stars)
        vertices += p->size();
    for (auto _ : state) {
        auto t0 = Clock::now();
        boost::shared_ptr<Poly2DList> const merged = PolygonProcessor::MergePolygonParts(stars, 0, 0);
        auto t1 = Clock::now();
        ClipperLib::Clipper c;
        for (boost::shared_ptr<Polygon2D> const& p : *stars)
            c.AddPath(ToClipper(*p), ClipperLib::ptSubject, true);
        ClipperLib::Paths out;
        c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        auto t2 = Clock::now();
        std::vector<GeosGeom> polys;
        for (boost::shared_ptr<Polygon2D> const& p : *stars)
            polys.push_back(GeosPolygon(context, *p));
        areaGeos = GeosUnionArea(context, polys);
        auto t3 = Clock::now();
        areaBoost = BoostUnionArea(*stars);
        auto t4 = Clock::now();
        Tally(state, t0, t1, t2, ours, clipper);
        geos += Seconds(t2, t3);
        boostTime += Seconds(t3, t4);
        areaOurs = 0;
        for (boost::shared_ptr<Polygon2D> const& p : *merged)
            areaOurs += std::fabs(p->GetArea());
        areaClipper = OuterArea(out);
        outlines = merged->size();
    }
    Report(state, ours, clipper, areaOurs, areaClipper);
    ReportAnchor(state, "geos", ours, geos, areaOurs, areaGeos);
    ReportAnchor(state, "boost", ours, boostTime, areaOurs, areaBoost);
    state.counters["vertices_each"] = static_cast<double>(vertices) / static_cast<double>(stars->size());
    state.counters["outlines"] = static_cast<double>(outlines);
}

// Groups of five 300 apart both ways: each group is one connected set, apart from the others.
void UnionOfMany(benchmark::State& state) { UnionOfStars(state, ManyStars(static_cast<int>(state.range(0)), 300, 300)); }

// The same stars with the groups 120 apart along a row and 40 apart across: every star
// overlaps many others, and all of them make one connected blob.
void UnionOfOneBlob(benchmark::State& state) { UnionOfStars(state, ManyStars(static_cast<int>(state.range(0)), 120, 40)); }

// Up to 400 vertices: the star of 700 takes over a minute at d 1 (see docs/benchmarks.md).
void CompressSizes(benchmark::internal::Benchmark* b)
{
    for (int n : {10, 100, 400, 0})
        for (int d : {1, 10})
            b->Args({n, d});
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int n : {10, 100, 1000, 2000, 0})
        b->Args({n, 1});
}

void OffsetSizes(benchmark::internal::Benchmark* b)
{
    for (int n : {10, 100, 1000, 2000, 0})
        for (int d : {1, 5})
            b->Args({n, d});
}

} // namespace

// Argument 0 is the star's vertex count, 0 for the part outline; for offsets argument 1 is d.
BENCHMARK(OffsetCase)->Apply(OffsetSizes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CompressCase)->Apply(CompressSizes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UnionCrossing)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DifferenceCrossing)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OffsetMany)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OffsetThenUnion)->Arg(25)->Arg(100)->Arg(400)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UnionOfMany)->Arg(25)->Arg(100)->Arg(400)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UnionOfOneBlob)->Arg(100)->Arg(300)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DifferenceTouching)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);
