// The polygon processor against Clipper on the same seeded polygons: outward offsets with
// round corners, mitred inward offsets, union and difference of star polygons of 10 to 2000
// vertices and of a part outline with arcs tessellated at 0.0052. Each case times ours (the
// reported time) and
// Clipper in the same iteration; the counters give the time ratio ours / Clipper, the
// relative area difference and, for offsets, both vertex counts. Times are the thread's CPU
// time. No figure is asserted.
#include "bench/ThreadCpuClock.h"
#include "geometrybase/PolygonProcessor.h"
#include "geometrybase/tests/ClipperOracle.h"
#include "geometrybase/tests/GeomFixtures.h"
#include "utility/HeadlessMessageSink.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>

using namespace Quorvant;
using namespace Quorvant::Testing;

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

void Offset(benchmark::State& state, Polygon2D const& input)
{
    double const d = state.range(1), g = 0.0052;
    double ours = 0, clipper = 0, areaOurs = 0, areaClipper = 0;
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
        Tally(state, t0, t1, t2, ours, clipper);
        areaOurs = p->GetArea();
        areaClipper = OuterArea(out);
        nOurs = p->size();
        nClipper = out.empty() ? 0 : out.front().size();
    }
    Report(state, ours, clipper, areaOurs, areaClipper);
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

// The union of many: argument 0 offset stars (32 vertices, offset by 1, about 370 vertices
// each) in groups of five along a row, each overlapping the next, the groups apart.
// MergePolygonParts gives one outline a group; Clipper unites all of them in one call.
Poly2DList ManyStars(int count)
{
    int const groups = (count + 4) / 5;
    int const columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(groups))));
    Poly2DList out;
    for (int k = 0; k < count; ++k) {
        int const g = k / 5, m = k % 5;
        boost::shared_ptr<Polygon2D> p(new Polygon2D(
            Star(32, static_cast<uint64_t>(k) + 1, 10, (g % columns) * 120.0 + m * 16.0, (g / columns) * 40.0)));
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
    double ours = 0, clipper = 0, areaOurs = 0, areaClipper = 0;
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
        Tally(state, t0, t1, t2, ours, clipper);
        areaOurs = 0;
        for (boost::shared_ptr<Polygon2D> const& p : work)
            areaOurs += p->GetArea();
    }
    Report(state, ours, clipper, areaOurs, areaClipper);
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
    double ours = 0, clipper = 0, areaOurs = 0, areaClipper = 0;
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
        Tally(state, t0, t1, t2, ours, clipper);
        areaOurs = 0;
        for (boost::shared_ptr<Polygon2D> const& p : *merged)
            areaOurs += std::fabs(p->GetArea());
        areaClipper = OuterArea(united);
    }
    Report(state, ours, clipper, areaOurs, areaClipper);
}

void UnionOfMany(benchmark::State& state)
{
    boost::shared_ptr<Poly2DList> const stars(new Poly2DList(ManyStars(static_cast<int>(state.range(0)))));
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scope(sink);
    double ours = 0, clipper = 0, areaOurs = 0, areaClipper = 0;
    size_t vertices = 0;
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
        Tally(state, t0, t1, t2, ours, clipper);
        areaOurs = 0;
        for (boost::shared_ptr<Polygon2D> const& p : *merged)
            areaOurs += std::fabs(p->GetArea());
        areaClipper = OuterArea(out);
    }
    Report(state, ours, clipper, areaOurs, areaClipper);
    state.counters["vertices_each"] = static_cast<double>(vertices) / static_cast<double>(stars->size());
}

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
BENCHMARK(DifferenceTouching)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);
