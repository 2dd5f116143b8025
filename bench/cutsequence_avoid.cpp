// Rapid-move avoidance on the sheet of 1,000 plates with three holes nested 2 apart (the
// fixture's) and 12 apart (every loop counted as cut): 1,000 moves from a part's un-pierce point to the pierce point of one of its 20 nearest
// parts (fixed seed). Obstacles are the cut loops whose boxes meet the search square (half side
// 0.5 |AB| times the avoid ratio 1.5, cut to the sheet), avoid distance 2.
//  - Finder: the time of the 1,000 searches; the counters give the median and 95th percentile
//    per search, the share of empty results, the detour length against the straight line over
//    the blocked moves (median, 95th percentile, maximum) and the smallest clearance of a leg
//    that touches neither end of the move to a contour.
//  - Anchor: the Euclidean shortest path on the visibility graph of the same obstacles (their
//    boxes grown by the avoid distance, corners as nodes, inside the same square), visibility
//    by Boost.Geometry, Dijkstra by Boost.Graph: its time, and the finder's length against it.
//  - Adjustment: 200 plates of six holes sequenced hole by hole, then the plate; the moves
//    that cross their own just-cut loop before and after the start-cut adjustment.
// Measured (Debug + sanitizers, the shared 8-core host under load), gap 2 / gap 12:
//   per search median 25 / 12 ms, p95 66 / 27 ms; empty 88 % / 17 %; detours 72 / 777;
//   length to the straight line median 1.48 / 1.63, max 2.34 / 2.97; to the optimum median
//   1.06 / 1.29; smallest clearance of inner legs 2.0001; anchor 16 / 13 ms per path.
//   Adjustment: 1,147 of 1,399 moves crossed their own loop before, 147 after.
#include "cutsequence/AvoidPathFinder.h"
#include "cutsequence/StartCutPtAdjuster.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "expertlib/CollisionAvoidParam.h"
#include "geometrybase/LineArc2DList.h"
#include "partlayout/model/LoopInstManager.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgBox = bg::model::box<BgPoint>;
using BgSegment = bg::model::segment<BgPoint>;

constexpr double kRatio = 1.5;
constexpr double kDistance = 2.0;

struct Move {
    Point2D a, b;
    Rect2D search;
    boost::shared_ptr<GeomLoopList> loops;
    std::vector<Rect2D> boxes; // the obstacles' boxes, for the anchor and the clearance
};

Rect2D SearchRect(Point2D const& a, Point2D const& b)
{
    Point2D const c((a.X() + b.X()) / 2, (a.Y() + b.Y()) / 2);
    double const h = 0.5 * a.DistanceTo(b) * kRatio;
    Rect2D square(c.X() - h, c.X() + h, c.Y() - h, c.Y() + h), out = square;
    Rect2D const sheet(-1e4, 1e4, -1e4, 1e4); // the fixture's sheet grows as far as needed
    sheet.Intersect(square, out);
    return out;
}

double Length(Point2DList const& pts)
{
    double l = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        l += pts[i].DistanceTo(pts[i + 1]);
    return l;
}

BgBox Shrunk(Rect2D r)
{
    r.Expand(-1e-4);
    return BgBox(BgPoint(r.GetXMin(), r.GetYMin()), BgPoint(r.GetXMax(), r.GetYMax()));
}

// The shortest path from a to b around the obstacle boxes grown by the avoid distance.
double VisibilityOptimum(Move const& m)
{
    std::vector<Point2D> nodes{m.a, m.b};
    for (Rect2D r : m.boxes) {
        r.Expand(kDistance);
        boost::shared_ptr<Point2DList> const corners = r.GetAllCornerPoint();
        for (Point2D const& p : *corners)
            if (m.search.ContainPt(p))
                nodes.push_back(p);
    }
    std::vector<BgBox> obstacles;
    for (Rect2D const& r : m.boxes)
        obstacles.push_back(Shrunk(r));
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                        boost::property<boost::edge_weight_t, double>>;
    Graph g(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i)
        for (size_t j = i + 1; j < nodes.size(); ++j) {
            BgSegment const s(BgPoint(nodes[i].X(), nodes[i].Y()), BgPoint(nodes[j].X(), nodes[j].Y()));
            bool free = true;
            for (BgBox const& o : obstacles)
                if (bg::intersects(s, o)) {
                    free = false;
                    break;
                }
            if (free)
                boost::add_edge(i, j, nodes[i].DistanceTo(nodes[j]), g);
        }
    std::vector<double> dist(nodes.size());
    boost::dijkstra_shortest_paths(g, 0, boost::distance_map(dist.data()));
    return dist[1];
}

struct Sheet {
    // The fixture's plates of 40 x 30 with three holes of diameter 6, nested gap apart, cut
    // without leads: pierce and un-pierce points lie on the contours, where the finder lets a
    // move touch a loop.
    explicit Sheet(double gap)
    {
        HoleGrid holes;
        holes.width = 6;
        holes.columns = 3;
        holes.spacing = 12;
        CutSetup setup;
        setup.leadIn = setup.leadOut = false;
        sheet.Layout().PlaceNested(SheetFixture::HolePlatePart(40, 30, holes, setup), 1000, gap, 5);
        sheet.RebuildInstances();
        PartInstanceListPtr const instances = sheet.Instances();
        std::vector<boost::shared_ptr<GeomLoop>> loops;
        std::vector<Rect2D> boxes;
        std::vector<bool> boundary;
        for (PartInstancePtr const& instance : *instances) {
            LoopInstanceListPtr const instanceLoops = SequenceSheet::LoopsOf(instance);
            for (LoopInstancePtr const& l : *instanceLoops) {
                boost::shared_ptr<LineArc2DList> lines = l->CachedLoop()->GetCacheData()->GetLoopLineArc2Ds()->Clone();
                lines->Transform(l->GetTransformMat());
                boost::shared_ptr<GeomLoop> g(new GeomLoop);
                g->GetLineArc2Ds()->assign(lines->begin(), lines->end());
                loops.push_back(g);
                boxes.push_back(lines->GetRectBox());
                boundary.push_back(l->CachedLoop()->IsBoundaryLoop() != 0);
            }
        }
        std::vector<Point2D> centres;
        for (PartInstancePtr const& instance : *instances)
            centres.push_back(SequenceSheet::LoopOf(instance, 0)->GetCacheData()->GetOuterRect().GetCenterPt());
        std::mt19937_64 rng(88);
        std::uniform_int_distribution<size_t> pick(0, instances->size() - 1), near(1, 20);
        for (int n = 0; n < 1000; ++n) {
            size_t const i = pick(rng);
            std::vector<size_t> order(instances->size());
            for (size_t k = 0; k < order.size(); ++k)
                order[k] = k;
            std::partial_sort(order.begin(), order.begin() + 21, order.end(), [&](size_t x, size_t y) {
                return centres[x].DistanceTo(centres[i]) < centres[y].DistanceTo(centres[i]);
            });
            size_t const j = order[near(rng)];
            Move m;
            m.a = SequenceSheet::LoopOf(instances->at(i), 0)->GetEndCutPt(1);
            m.b = SequenceSheet::SequenceOf(SequenceSheet::LoopOf(instances->at(j), 0))->GetFirstCutPt();
            m.search = SearchRect(m.a, m.b);
            m.loops.reset(new GeomLoopList);
            for (size_t k = 0; k < loops.size(); ++k)
                if (boxes[k] & m.search) {
                    m.loops->push_back(loops[k]);
                    if (boundary[k])
                        m.boxes.push_back(boxes[k]);
                }
            moves.push_back(m);
        }
    }
    SequenceSheet sheet;
    std::vector<Move> moves;
};

// The fixture's sheet (gap 2, as the hole-plate sheet of the sequence tests) and a sparse one.
Sheet& TheSheet(double gap)
{
    static Sheet dense(2.0);
    static Sheet sparse(12.0);
    return gap < 5 ? dense : sparse;
}

double Quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

void FindTracePaths(benchmark::State& state)
{
    Sheet& s = TheSheet(static_cast<double>(state.range(0)));
    std::vector<double> times, ratios, optimumRatios;
    double empty = 0, clearance = 1e300;
    for (auto _ : state) {
        times.clear();
        ratios.clear();
        optimumRatios.clear();
        empty = 0;
        for (Move const& m : s.moves) {
            AvoidPathFinder f;
            f.Init(m.a, m.b, m.loops, m.search, kDistance);
            auto const t0 = std::chrono::steady_clock::now();
            boost::shared_ptr<Point2DList> const path = f.FindTracePath();
            times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
            benchmark::DoNotOptimize(path);
            if (path->empty()) {
                ++empty;
                continue;
            }
            if (path->size() > 2) {
                ratios.push_back(Length(*path) / m.a.DistanceTo(m.b));
                state.PauseTiming();
                double const optimum = VisibilityOptimum(m);
                if (optimum > 0 && optimum < 1e300)
                    optimumRatios.push_back(Length(*path) / optimum);
                for (size_t k = 1; k + 2 < path->size(); ++k) {
                    BgSegment const leg(BgPoint((*path)[k].X(), (*path)[k].Y()), BgPoint((*path)[k + 1].X(), (*path)[k + 1].Y()));
                    for (Rect2D const& r : m.boxes)
                        clearance = std::min(clearance, bg::distance(leg, Shrunk(r)));
                }
                state.ResumeTiming();
            }
        }
    }
    state.counters["median_us"] = Quantile(times, 0.5);
    state.counters["p95_us"] = Quantile(times, 0.95);
    state.counters["empty_share"] = empty / static_cast<double>(s.moves.size());
    state.counters["blocked_found"] = static_cast<double>(ratios.size());
    state.counters["ratio_med"] = Quantile(ratios, 0.5);
    state.counters["ratio_p95"] = Quantile(ratios, 0.95);
    state.counters["ratio_max"] = ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
    state.counters["vs_opt_med"] = Quantile(optimumRatios, 0.5);
    state.counters["vs_opt_max"] = optimumRatios.empty() ? 0 : *std::max_element(optimumRatios.begin(), optimumRatios.end());
    state.counters["min_clearance"] = clearance;
}
BENCHMARK(FindTracePaths)->Arg(2)->Arg(12)->Unit(benchmark::kMillisecond);

void VisibilityGraphAnchor(benchmark::State& state)
{
    Sheet& s = TheSheet(static_cast<double>(state.range(0)));
    for (auto _ : state)
        for (Move const& m : s.moves)
            benchmark::DoNotOptimize(VisibilityOptimum(m));
}
BENCHMARK(VisibilityGraphAnchor)->Arg(2)->Arg(12)->Unit(benchmark::kMillisecond);

void AdjustStartCutPts(benchmark::State& state)
{
    SequenceSheet sheet;
    HoleGrid holes;
    holes.round = false;
    holes.rows = 2;
    holes.columns = 3;
    holes.width = holes.height = 6;
    holes.spacing = 12;
    CutSetup setup;
    setup.leadIn = setup.leadOut = false;
    sheet.Layout().PlaceNested(SheetFixture::HolePlatePart(50, 40, holes, setup), 200, 2.0, 7);
    sheet.RebuildInstances();
    CutSequenceList seqs;
    for (PartInstancePtr const& instance : *sheet.Instances()) {
        LoopInstanceListPtr const loops = SequenceSheet::LoopsOf(instance);
        for (size_t k = 1; k < loops->size(); ++k)
            seqs.push_back(SequenceSheet::SequenceOf(loops->at(k)));
        seqs.push_back(SequenceSheet::SequenceOf(loops->at(0)));
    }
    auto crossing = [&] {
        int n = 0;
        for (size_t i = 1; i < seqs.size(); ++i)
            if (auto prev = boost::dynamic_pointer_cast<LoopSequence>(seqs[i - 1]))
                n += StartCutPtAdjuster::CountMoveCrossings(*seqs[i], *prev) > 1 ? 1 : 0;
        return n;
    };
    state.counters["crossing_before"] = crossing();
    CollisionAvoidParam param;
    param.SetIsAdjustStartCutPt(1);
    for (auto _ : state)
        StartCutPtAdjuster::AdjustStartCutPts(param, seqs);
    state.counters["crossing_after"] = crossing();
    state.counters["moves"] = static_cast<double>(seqs.size() - 1);
}
BENCHMARK(AdjustStartCutPts)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
