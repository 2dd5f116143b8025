// The polygon processor against Clipper and GEOS on the same seeded polygons: outward offsets
// with round corners, mitred inward offsets, union and difference of star polygons of 10 to
// 2000 vertices and of a part outline with arcs tessellated at 0.0052, offsets of plates with
// holes, and unions of many. Each case times ours (the reported time) and the anchors in the
// same iteration; the counters give the time ratio ours / anchor, the relative area difference
// and, for offsets, the vertex counts. The round offsets also compare the areas of the three at
// the fine tolerance 5.2e-6 (once per case, untimed), where our arcs' tangent points and the
// anchors' chord points lie 1000 times closer to the true arc, and with the exact area where the
// input is convex. Times are the thread's CPU time. No figure is asserted.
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
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>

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

// GEOS's round buffer of p (with the holes inside it) by d, the arcs tessellated as ours and
// Clipper's at g.
GeosGeom GeosRoundBuffer(GeosContext const& geos, Polygon2D const& p, double d, double g,
                         std::vector<Polygon2D> const& holes = {})
{
    GeosGeom const poly = GeosPolygon(geos, p, holes);
    return GeosGeom(geos,
                    GEOSBufferWithStyle_r(geos.Handle(), poly.Get(), d, GeosQuadrantSegments(d, g), GEOSBUF_CAP_ROUND,
                                          GEOSBUF_JOIN_ROUND, 5.0),
                    "buffer");
}

// Clipper's round offset of the paths by d at arc tolerance g.
ClipperLib::Paths ClipperRoundOffset(ClipperLib::Paths const& paths, double d, double g)
{
    ClipperLib::ClipperOffset off(2.0, g * ClipperScale);
    off.AddPaths(paths, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths out;
    off.Execute(out, d * ClipperScale);
    return out;
}

double const TimedTolerance = 0.0052, FineTolerance = 5.2e-6;
double const NoArea = std::numeric_limits<double>::quiet_NaN();

// The exterior turns of a counter-clockwise polygon (0 where it runs straight on); empty when
// it turns right anywhere, so is not convex.
std::vector<double> ConvexTurns(Polygon2D const& p)
{
    size_t const n = p.size();
    std::vector<double> turns;
    for (size_t i = 0; i < n; ++i) {
        Point2D const& a = p[(i + n - 1) % n];
        Point2D const& b = p[i];
        Point2D const& c = p[(i + 1) % n];
        double const ux = b.X() - a.X(), uy = b.Y() - a.Y(), vx = c.X() - b.X(), vy = c.Y() - b.Y();
        double const turn = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        if (turn < -1e-12)
            return {};
        turns.push_back(turn);
    }
    return turns;
}

// The exact area of a convex polygon's round outward offset by d (A + P d + pi d^2), NaN for
// a polygon that is not convex.
double ExactGrownArea(Polygon2D p, double d)
{
    p.AdjustToCCW();
    return ConvexTurns(p).empty() ? NoArea : p.GetArea() + p.GetLength() * d + M_PI * d * d;
}

// The exact area of a convex polygon's inward offset by d while every edge keeps some length:
// A - P d + d^2 sum tan(turn / 2); NaN otherwise.
double ExactShrunkArea(Polygon2D p, double d)
{
    p.AdjustToCCW();
    std::vector<double> const turns = ConvexTurns(p);
    size_t const n = turns.size();
    if (n == 0)
        return NoArea;
    double corners = 0;
    for (size_t i = 0; i < n; ++i) {
        double const cut = d * (std::tan(turns[i] / 2) + std::tan(turns[(i + 1) % n] / 2));
        if (p[i].DistanceTo(p[(i + 1) % n]) <= cut)
            return NoArea;
        corners += std::tan(turns[i] / 2);
    }
    return p.GetArea() - p.GetLength() * d + d * d * corners;
}

// One round offset case: our road and the anchors', each making its offset at arc tolerance g
// and giving the area of its result; prepare (untimed) gives ours fresh copies of the input.
struct OffsetRoads {
    std::function<void()> prepare = [] {};
    std::function<double(double)> ours, clipper, geos;
    double exact = NoArea; // of the input's offset, where it is known
};

// The areas of the three at the fine tolerance, once per case of the process.
struct FineAreas {
    double ours = 0, clipper = 0, geos = 0;
};

double RelDiff(double a, double b) { return b != 0 ? (a - b) / b : 0; }

// Times the roads at the tolerance 0.0052 in the same iteration and reports the ratios, the
// areas' relative differences at 0.0052 and at 5.2e-6, and each one's from the exact area.
void RunOffset(benchmark::State& state, std::string const& key, OffsetRoads const& roads)
{
    static std::map<std::string, FineAreas> fine;
    auto known = fine.find(key);
    if (known == fine.end()) {
        FineAreas f;
        roads.prepare();
        f.ours = roads.ours(FineTolerance);
        f.clipper = roads.clipper(FineTolerance);
        f.geos = roads.geos(FineTolerance);
        known = fine.emplace(key, f).first;
    }
    double ours = 0, clipper = 0, geos = 0, areaOurs = 0, areaClipper = 0, areaGeos = 0;
    for (auto _ : state) {
        roads.prepare();
        auto t0 = Clock::now();
        areaOurs = roads.ours(TimedTolerance);
        auto t1 = Clock::now();
        areaClipper = roads.clipper(TimedTolerance);
        auto t2 = Clock::now();
        areaGeos = roads.geos(TimedTolerance);
        auto t3 = Clock::now();
        Tally(state, t0, t1, t2, ours, clipper);
        geos += Seconds(t2, t3);
    }
    Report(state, ours, clipper, areaOurs, areaClipper);
    ReportAnchor(state, "geos", ours, geos, areaOurs, areaGeos);
    FineAreas const& f = known->second;
    state.counters["fine_rel_diff"] = RelDiff(f.ours, f.clipper);
    state.counters["fine_rel_diff_geos"] = RelDiff(f.ours, f.geos);
    if (!std::isnan(roads.exact)) {
        state.counters["exact_rel_diff"] = RelDiff(areaOurs, roads.exact);
        state.counters["exact_rel_diff_clipper"] = RelDiff(areaClipper, roads.exact);
        state.counters["exact_rel_diff_geos"] = RelDiff(areaGeos, roads.exact);
        state.counters["fine_exact_rel_diff"] = RelDiff(f.ours, roads.exact);
        state.counters["fine_exact_rel_diff_clipper"] = RelDiff(f.clipper, roads.exact);
        state.counters["fine_exact_rel_diff_geos"] = RelDiff(f.geos, roads.exact);
    }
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

void Offset(benchmark::State& state, std::string const& key, Polygon2D const& input)
{
    double const d = state.range(1);
    GeosContext const context;
    size_t nOurs = 0, nClipper = 0;
    boost::shared_ptr<Polygon2D> p;
    OffsetRoads roads;
    roads.prepare = [&] { p.reset(new Polygon2D(input)); };
    roads.ours = [&](double g) {
        PolygonProcessor::EnlargePolygon(p, d, g, 0);
        nOurs = p->size();
        return p->GetArea();
    };
    roads.clipper = [&](double g) {
        ClipperLib::Paths const out = ClipperRoundOffset({ToClipper(input)}, d, g);
        nClipper = out.empty() ? 0 : out.front().size();
        return OuterArea(out);
    };
    roads.geos = [&](double g) { return GeosOuterArea(context, GeosRoundBuffer(context, input, d, g).Get()); };
    roads.exact = ExactGrownArea(input, d);
    RunOffset(state, key, roads);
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

void OffsetCase(benchmark::State& state)
{
    Offset(state, "offset/" + std::to_string(state.range(0)) + "/" + std::to_string(state.range(1)),
           Input(state, 1, 0));
}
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
    GeosContext const context;
    std::vector<boost::shared_ptr<Polygon2D>> work(stars.size());
    OffsetRoads roads;
    roads.prepare = [&] {
        for (size_t k = 0; k < stars.size(); ++k)
            work[k].reset(new Polygon2D(stars[k]));
    };
    roads.ours = [&](double g) {
        double area = 0;
        for (boost::shared_ptr<Polygon2D> const& p : work) {
            PolygonProcessor::EnlargePolygon(p, 1, g, 0);
            area += p->GetArea();
        }
        return area;
    };
    roads.clipper = [&](double g) {
        double area = 0;
        for (Polygon2D const& star : stars)
            area += OuterArea(ClipperRoundOffset({ToClipper(star)}, 1, g));
        return area;
    };
    roads.geos = [&](double g) {
        double area = 0;
        for (Polygon2D const& star : stars)
            area += GeosOuterArea(context, GeosRoundBuffer(context, star, 1, g).Get());
        return area;
    };
    RunOffset(state, "many/" + std::to_string(count), roads);
}

// Offset then union of overlapping concave outlines: stars of 16 vertices 12 apart (each
// overlaps its neighbours, all of them one connected set), each offset by 1 and then united;
// Clipper offsets each and unites the results. The outlines lie in the given number of
// columns, the rows as many as they need.
void OffsetThenUnionIn(benchmark::State& state, int columns)
{
    int const count = static_cast<int>(state.range(0));
    std::vector<Polygon2D> outlines;
    for (int k = 0; k < count; ++k)
        outlines.push_back(Star(16, static_cast<uint64_t>(k) + 7, 10, (k % columns) * 12.0, (k / columns) * 12.0));
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scope(sink);
    GeosContext const context;
    boost::shared_ptr<Poly2DList> work;
    OffsetRoads roads;
    roads.prepare = [&] {
        work.reset(new Poly2DList);
        for (Polygon2D const& o : outlines)
            work->push_back(boost::shared_ptr<Polygon2D>(new Polygon2D(o)));
    };
    roads.ours = [&](double g) {
        for (boost::shared_ptr<Polygon2D> const& p : *work)
            PolygonProcessor::EnlargePolygon(p, 1, g, 0);
        double area = 0;
        boost::shared_ptr<Poly2DList> const merged = PolygonProcessor::MergePolygonParts(work, 0, 0);
        for (boost::shared_ptr<Polygon2D> const& p : *merged)
            area += std::fabs(p->GetArea());
        return area;
    };
    roads.clipper = [&](double g) {
        ClipperLib::Clipper c;
        for (Polygon2D const& o : outlines)
            c.AddPaths(ClipperRoundOffset({ToClipper(o)}, 1, g), ClipperLib::ptSubject, true);
        ClipperLib::Paths united;
        c.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        return OuterArea(united);
    };
    roads.geos = [&](double g) {
        std::vector<GeosGeom> buffered;
        for (Polygon2D const& o : outlines)
            buffered.push_back(GeosRoundBuffer(context, o, 1, g));
        return GeosUnionArea(context, buffered);
    };
    RunOffset(state, "then-union/" + std::to_string(columns) + "/" + std::to_string(count), roads);
}

// Argument 0 outlines on a square grid: Clipper's scan meets a row of them at every beam.
void OffsetThenUnion(benchmark::State& state)
{
    OffsetThenUnionIn(state, std::max(1, static_cast<int>(std::ceil(std::sqrt(state.range(0))))));
}

// Argument 0 outlines in two columns: a scan beam of Clipper's meets a few outlines only, so
// its time grows linearly with their count, where a sweep across the columns meets them all.
void OffsetThenUnionColumn(benchmark::State& state) { OffsetThenUnionIn(state, 1); }

// A plate: a rounded rectangle with holes, each a counter-clockwise polygon tessellated at
// 0.0052 as the part outline is.
struct Plate {
    Polygon2D outline;
    std::vector<Polygon2D> holes;
};

// Appends the arc's tessellation at 0.0052 to p (each segment's start point).
void AppendArc(Polygon2D& p, double cx, double cy, double r, double a0, double sweep)
{
    boost::shared_ptr<Arc2D> const arc(new Arc2D(Point2D(cx, cy), r, a0, sweep));
    boost::shared_ptr<Line2DList> const lines = LineArcProcessor::DevideArcToLine(arc, TimedTolerance);
    for (boost::shared_ptr<Line2D> const& l : *lines)
        p.push_back(l->GetStartPoint());
}

// Seeded plates 150 apart in rows of ten: each 60-100 wide, 40-70 high, corners rounded at 3
// to 8, with twelve holes on a grid of 4 x 3 cells inside a margin of 8: circles of radius 1.5
// to 3 and, every third, a slot along x of half-width 1.5 to 2.5.
std::vector<Plate> Plates(int count)
{
    std::mt19937_64 rng(155);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    std::vector<Plate> plates;
    for (int k = 0; k < count; ++k) {
        double const x = (k % 10) * 150.0, y = (k / 10) * 150.0;
        double const w = uniform(60, 100), h = uniform(40, 70), r = uniform(3, 8);
        Plate plate;
        AppendArc(plate.outline, x + w - r, y + r, r, -Pi / 2, Pi / 2);
        AppendArc(plate.outline, x + w - r, y + h - r, r, 0, Pi / 2);
        AppendArc(plate.outline, x + r, y + h - r, r, Pi / 2, Pi / 2);
        AppendArc(plate.outline, x + r, y + r, r, Pi, Pi / 2);
        double const cw = (w - 16) / 4, ch = (h - 16) / 3;
        for (int c = 0; c < 12; ++c) {
            double const mx = x + 8 + (c % 4 + 0.5) * cw, my = y + 8 + (c / 4 + 0.5) * ch;
            Polygon2D hole;
            if (c % 3 == 2) {
                double const half = uniform(1.5, 2.5), length = uniform(1, cw - 2 * half - 1);
                AppendArc(hole, mx + length / 2, my, half, -Pi / 2, Pi);
                AppendArc(hole, mx - length / 2, my, half, Pi / 2, Pi);
            } else {
                double const radius = uniform(1.5, 3);
                AppendArc(hole, mx, my, radius, 0, Pi);
                AppendArc(hole, mx, my, radius, Pi, Pi);
            }
            plate.holes.push_back(hole);
        }
        plates.push_back(plate);
    }
    return plates;
}

// The plates grown by 1, as a part gap grows a part: ours the outline outward (EnlargePolygon,
// round corners) and each hole inward (CompressPolygon: a convex hole's inward offset has no
// round corners), Clipper one offset of the outline with the holes reversed, GEOS the buffer
// of the polygon with holes. The area is the outline's less the holes'.
void OffsetPlates(benchmark::State& state)
{
    double const d = 1;
    std::vector<Plate> const plates = Plates(static_cast<int>(state.range(0)));
    std::vector<std::vector<boost::shared_ptr<Polygon2D>>> holes;
    std::vector<ClipperLib::Paths> paths;
    for (Plate const& plate : plates) {
        holes.emplace_back();
        paths.push_back({ToClipper(plate.outline)});
        for (Polygon2D const& hole : plate.holes) {
            holes.back().push_back(boost::shared_ptr<Polygon2D>(new Polygon2D(hole)));
            paths.back().push_back(ToClipper(hole));
            ClipperLib::ReversePath(paths.back().back());
        }
    }
    GeosContext const context;
    std::vector<boost::shared_ptr<Polygon2D>> work(plates.size());
    size_t vertices = 0, pieces = 0;
    double outlineTime = 0, holeTime = 0; // of our road since the last preparation
    OffsetRoads roads;
    roads.prepare = [&] {
        for (size_t k = 0; k < plates.size(); ++k)
            work[k].reset(new Polygon2D(plates[k].outline));
        outlineTime = holeTime = 0;
    };
    // Our road on the prepared copies; the grown outlines and the holes' pieces go to kept
    // when it is given.
    auto grow = [&](double g, Poly2DList* kept) {
        double area = 0;
        vertices = pieces = 0;
        for (size_t k = 0; k < plates.size(); ++k) {
            auto t0 = Clock::now();
            PolygonProcessor::EnlargePolygon(work[k], d, g, 0);
            auto t1 = Clock::now();
            outlineTime += Seconds(t0, t1);
            vertices += work[k]->size();
            area += work[k]->GetArea();
            if (kept)
                kept->push_back(work[k]);
            for (boost::shared_ptr<Polygon2D> const& hole : holes[k]) {
                boost::shared_ptr<Poly2DList> const shrunk = PolygonProcessor::CompressPolygon(hole, d);
                for (boost::shared_ptr<Polygon2D> const& piece : *shrunk) {
                    area -= piece->GetArea();
                    vertices += piece->size();
                    ++pieces;
                    if (kept)
                        kept->push_back(piece);
                }
            }
            holeTime += Seconds(t1, Clock::now());
        }
        return area;
    };
    roads.ours = [&](double g) { return grow(g, nullptr); };
    roads.clipper = [&](double g) {
        double area = 0;
        for (ClipperLib::Paths const& plate : paths)
            for (ClipperLib::Path const& ring : ClipperRoundOffset(plate, d, g))
                area += ClipperArea(ring);
        return area;
    };
    roads.geos = [&](double g) {
        double area = 0;
        for (Plate const& plate : plates) {
            double one = NoArea;
            GEOSArea_r(context.Handle(), GeosRoundBuffer(context, plate.outline, d, g, plate.holes).Get(), &one);
            area += one;
        }
        return area;
    };
    roads.exact = 0;
    for (Plate const& plate : plates) {
        roads.exact += ExactGrownArea(plate.outline, d);
        for (Polygon2D const& hole : plate.holes)
            roads.exact -= ExactShrunkArea(hole, d);
    }
    RunOffset(state, "plates/" + std::to_string(state.range(0)), roads);
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["hole_pieces"] = static_cast<double>(pieces);
    state.counters["holes_share"] = holeTime / (outlineTime + holeTime); // of the last iteration
    // QV_DUMP_PLATES names a file for our results at both tolerances in hex floats, so that a
    // change of the road can be checked to leave them as they were, bit for bit.
    if (char const* dump = std::getenv("QV_DUMP_PLATES")) {
        std::FILE* out = std::fopen((std::string(dump) + "-" + std::to_string(state.range(0))).c_str(), "w");
        for (double g : {TimedTolerance, FineTolerance}) {
            roads.prepare();
            Poly2DList kept;
            grow(g, &kept);
            for (boost::shared_ptr<Polygon2D> const& p : kept) {
                for (Point2D const& v : *p)
                    std::fprintf(out, "%a %a\n", v.X(), v.Y());
                std::fprintf(out, "\n");
            }
        }
        std::fclose(out);
    }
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
BENCHMARK(OffsetPlates)->Arg(25)->Arg(100)->Arg(400)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OffsetThenUnion)->Arg(25)->Arg(100)->Arg(400)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OffsetThenUnionColumn)->Arg(25)->Arg(100)->Arg(400)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UnionOfMany)->Arg(25)->Arg(100)->Arg(400)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UnionOfOneBlob)->Arg(100)->Arg(300)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DifferenceTouching)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);
