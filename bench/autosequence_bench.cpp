// Automatic sequencing of whole sheets, cut without leads (every loop's first and last cut
// point is its pierce point), parts in X strips, holes by shortest path, from the lower left,
// start cuts adjusted:
//  - Grid: 3000 x 1500, a 40 x 25 grid of a 60 x 40 plate with four round holes (1,000 part
//    instances, 5,000 loops), with rapid-move avoidance on and off;
//  - Nested: 100 frames holding a plate each (200 part instances), in both orders of nested
//    parts;
//  - PlateOfManyHoles/n: four copies of a plate of n x n small holes, avoidance on (the
//    pierce-room check of each hole against the part's other loops).
// Besides the time, each case reports the rapid length of the run (from the start corner
// through the first cut point of every new sequence in order) against an anchor tour over the
// same points: Boost.Graph's metric_tsp_approx_tour (over the graph of the 12 nearest
// neighbours of each point and the points' Euclidean minimum spanning tree, so that it walks
// the tree the complete graph would give), opened at the start corner and improved by 2-opt
// over the 12-neighbour lists until no move shortens it. The anchor
// may cut a hole after its part's boundary, which a real order must not: "anchorHolesLate"
// counts them. "legalAnchor" is our order improved by the same 2-opt restricted to moves that
// keep every part's holes before its boundary.
// Measured (Release, pinned to one core, shared host, 3 iterations, 2026-12-18): the grid
// sheet 437 to 517 ms with avoidance on (goal under 1 s), 115 to 133 ms off; its rapid length 144.3 m against an
// anchor of 118.3 m (ratio 1.22; the anchor cuts 2,041 of the 4,000 holes after their
// boundary) and a legal anchor of 133.4 m (ratio 1.08). Nested: 8.6 to 9.2 ms in both orders,
// ratio 1.39 (the anchor cuts 302 of 500 holes late), 1.03 against the legal anchor.
#include "bench/GridHolePlateSheet.h"
#include "bench/SequencingSheet.h"
#include "expertlib/CollisionAvoidParam.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/connected_components.hpp>
#include <boost/graph/metric_tsp_approx.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr double kWidth = 3000, kHeight = 1500;
constexpr size_t kNeighbours = 12;

enum class Layout { Grid, Nested };

// One sheet ready for a run: its instances, topology, caches and rule.
struct Sheet : Bench::SequencingSheet {
    Sheet(Layout layout, bool avoid, bool byHoleOrder)
    {
        PartPtr const plate = Bench::GridHolePlate();
        if (layout == Layout::Grid) {
            Bench::PlaceGridHolePlates(sheet, plate);
        } else {
            PartPtr const frame = SheetFixture::BuildPart(
                "frame", {SheetFixture::RectangleLoop(0, 0, 120, 100), SheetFixture::RectangleLoop(20, 20, 100, 80)},
                Bench::NoLeads());
            sheet.Layout().PlaceGrid(frame, Point2D(50, 50), 10, 10, 290, 140);
            sheet.Layout().PlaceGrid(plate, Point2D(80, 80), 10, 10, 290, 140);
        }
        sheet.RebuildInstances();
        CutSequenceGenerationRulePtr const rule = Prepare(SEQ_POLICY_X, kWidth, kHeight);
        rule->SetIsCutEmbededPartsByInnerLoopCutOrder(byHoleOrder ? 1 : 0);
        auto param = boost::make_shared<CollisionAvoidParam>();
        param->SetIsAdjustStartCutPt(1);
        param->SetIsGenerateAvoidPath(avoid ? 1 : 0);
        param->SetCutOutAvoid(3);
        param->SetAvoidDis(2);
        param->SetAvoidRatio(1.5);
        rule->SetCollisionAvoidParam(param);
    }
};

// Four copies of a plate with n x n small round holes (diameter 2, 4 apart) cut without leads,
// avoidance on: every hole's pierce lies on its contour, so the sequencing asks for each hole
// whether its scrap has room for a pierce (NarrowMaterial::PierceRoom), with the part's other
// loops about it.
struct ManyHolesSheet : Bench::SequencingSheet {
    explicit ManyHolesSheet(int n)
    {
        HoleGrid holes;
        holes.width = 2;
        holes.rows = n;
        holes.columns = n;
        holes.spacing = 4;
        double const side = 4.0 * n + 6;
        PartPtr const plate = SheetFixture::HolePlatePart(side, side, holes, Bench::NoLeads());
        sheet.Layout().PlaceGrid(plate, Point2D(10, 10), 2, 2, side + 10, side + 10);
        sheet.RebuildInstances();
        CutSequenceGenerationRulePtr const rule = Prepare(SEQ_POLICY_X, kWidth, kHeight);
        auto param = boost::make_shared<CollisionAvoidParam>();
        param->SetIsAdjustStartCutPt(1);
        param->SetIsGenerateAvoidPath(1);
        param->SetCutOutAvoid(3);
        param->SetAvoidDis(2);
        param->SetAvoidRatio(1.5);
        rule->SetCollisionAvoidParam(param);
    }
};

double Dist(Point2D const& a, Point2D const& b)
{
    return a.DistanceTo(b);
}

// The k nearest other points of each point (brute force; a few thousand points).
std::vector<std::vector<size_t>> NearestOf(std::vector<Point2D> const& pts, size_t k)
{
    std::vector<std::vector<size_t>> near(pts.size());
    std::vector<std::pair<double, size_t>> all;
    for (size_t i = 0; i < pts.size(); ++i) {
        all.clear();
        for (size_t j = 0; j < pts.size(); ++j)
            if (j != i)
                all.emplace_back(Dist(pts[i], pts[j]), j);
        size_t const n = std::min(k, all.size());
        std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n), all.end());
        for (size_t m = 0; m < n; ++m)
            near[i].push_back(all[m].second);
    }
    return near;
}

// The edges of the points' Euclidean minimum spanning tree (Prim over the complete graph).
std::vector<std::pair<size_t, size_t>> EuclideanTree(std::vector<Point2D> const& pts)
{
    size_t const n = pts.size();
    std::vector<double> best(n, HUGE_VAL);
    std::vector<size_t> from(n, 0);
    std::vector<bool> in(n, false);
    std::vector<std::pair<size_t, size_t>> edges;
    best[0] = 0;
    for (size_t step = 0; step < n; ++step) {
        size_t u = n;
        for (size_t v = 0; v < n; ++v)
            if (!in[v] && (u == n || best[v] < best[u]))
                u = v;
        in[u] = true;
        if (step > 0)
            edges.emplace_back(from[u], u);
        for (size_t v = 0; v < n; ++v) {
            double const dv = Dist(pts[u], pts[v]);
            if (!in[v] && dv < best[v]) {
                best[v] = dv;
                from[v] = u;
            }
        }
    }
    return edges;
}

double PathLength(std::vector<Point2D> const& pts, std::vector<size_t> const& tour)
{
    double length = 0;
    for (size_t i = 1; i < tour.size(); ++i)
        length += Dist(pts[tour[i - 1]], pts[tour[i]]);
    return length;
}

// 2-opt on the open tour from point 0 (which stays first): moves that make a point adjacent
// to one of its neighbours, until none shortens the tour; a move reverses a run of the tour
// and is made only when 'allowed' accepts that run.
void TwoOpt(std::vector<Point2D> const& pts, std::vector<std::vector<size_t>> const& near, std::vector<size_t>& tour,
            std::function<bool(size_t, size_t)> const& allowed)
{
    size_t const n = tour.size();
    std::vector<size_t> pos(n);
    auto reindex = [&](size_t from, size_t to) {
        for (size_t p = from; p <= to; ++p)
            pos[tour[p]] = p;
    };
    reindex(0, n - 1);
    auto d = [&](size_t p, size_t q) { return Dist(pts[tour[p]], pts[tour[q]]); };
    for (bool improved = true; improved;) {
        improved = false;
        for (size_t i = 0; i < n; ++i) {
            for (size_t c : near[tour[i]]) {
                size_t const j = pos[c];
                double delta = 0;
                size_t from = 0, to = 0;
                if (j > i + 1) { // reverse i+1..j: i next to j
                    delta = d(i, j) - d(i, i + 1) + (j + 1 < n ? d(i + 1, j + 1) - d(j, j + 1) : 0.0);
                    from = i + 1, to = j;
                } else if (j + 1 < i) { // reverse j+1..i: j next to i
                    delta = d(j, i) - d(j, j + 1) + (i + 1 < n ? d(j + 1, i + 1) - d(i, i + 1) : 0.0);
                    from = j + 1, to = i;
                } else {
                    continue;
                }
                if (delta < -1e-9 && allowed(from, to)) {
                    std::reverse(tour.begin() + static_cast<std::ptrdiff_t>(from),
                                 tour.begin() + static_cast<std::ptrdiff_t>(to) + 1);
                    reindex(from, to);
                    improved = true;
                    break;
                }
            }
        }
    }
}

// The open tour from point 0: the approximate metric tour over the neighbour graph, opened at
// 0, then 2-opt.
std::vector<size_t> AnchorTour(std::vector<Point2D> const& pts, std::vector<std::vector<size_t>> const& near)
{
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                        boost::property<boost::edge_weight_t, double>>;
    Graph g(pts.size());
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j : near[i])
            if (i < j || std::find(near[j].begin(), near[j].end(), i) == near[j].end())
                boost::add_edge(i, j, Dist(pts[i], pts[j]), g);
    for (auto const& [i, j] : EuclideanTree(pts))
        boost::add_edge(i, j, Dist(pts[i], pts[j]), g);
    std::vector<int> component(pts.size());
    if (boost::connected_components(g, component.data()) != 1)
        return {};
    std::vector<size_t> tour;
    boost::metric_tsp_approx_tour_from_vertex(g, 0, std::back_inserter(tour));
    tour.pop_back(); // back at 0: opened
    TwoOpt(pts, near, tour, [](size_t, size_t) { return true; });
    return tour;
}

// The quality figures of a finished run.
void Report(benchmark::State& state, Sheet& s)
{
    Point2D const start(0, 0);
    std::vector<Point2D> pts{start};
    std::vector<ICutSequencePtr> const seqs(s.list->begin(), s.list->end());
    double ours = 0;
    Point2D at = start;
    for (ICutSequencePtr const& seq : seqs) {
        ours += Dist(at, seq->GetFirstCutPt());
        at = seq->GetLastCutPt();
        pts.push_back(seq->GetFirstCutPt());
    }
    std::vector<std::vector<size_t>> const near = NearestOf(pts, kNeighbours);
    std::vector<size_t> const tour = AnchorTour(pts, near);
    if (tour.size() != pts.size()) {
        state.SkipWithError("the neighbour graph is not connected");
        return;
    }
    double const anchor = PathLength(pts, tour);

    // The legal anchor: our order improved by 2-opt moves that never turn a part's boundary
    // ahead of one of its holes (a reversed run must not hold both).
    std::vector<int64_t> partOf(pts.size(), -1);
    std::vector<bool> boundary(pts.size(), false);
    for (size_t k = 0; k < seqs.size(); ++k) {
        if (auto const loop = boost::dynamic_pointer_cast<LoopSequence>(seqs[k])) {
            partOf[k + 1] = loop->GetLoopInst()->GetPartInstanceID();
            boundary[k + 1] = loop->GetLoopInst()->CachedLoop()->IsBoundaryLoop() != 0;
        }
    }
    std::vector<size_t> legal(pts.size());
    for (size_t k = 0; k < legal.size(); ++k)
        legal[k] = k;
    TwoOpt(pts, near, legal, [&](size_t from, size_t to) {
        std::set<int64_t> bounded, holed;
        for (size_t p = from; p <= to; ++p) {
            int64_t const part = partOf[legal[p]];
            if (part < 0)
                continue;
            if ((boundary[legal[p]] ? holed : bounded).count(part))
                return false;
            (boundary[legal[p]] ? bounded : holed).insert(part);
        }
        return true;
    });
    double const legalAnchor = PathLength(pts, legal);
    // Holes the anchor cuts after their part's boundary.
    std::vector<size_t> posInTour(pts.size());
    for (size_t p = 0; p < tour.size(); ++p)
        posInTour[tour[p]] = p;
    std::map<int64_t, size_t> boundaryAt;
    for (size_t k = 0; k < seqs.size(); ++k) {
        auto const loop = boost::dynamic_pointer_cast<LoopSequence>(seqs[k]);
        if (loop && loop->GetLoopInst()->CachedLoop()->IsBoundaryLoop())
            boundaryAt[loop->GetLoopInst()->GetPartInstanceID()] = posInTour[k + 1];
    }
    size_t late = 0;
    for (size_t k = 0; k < seqs.size(); ++k) {
        auto const loop = boost::dynamic_pointer_cast<LoopSequence>(seqs[k]);
        if (loop && !loop->GetLoopInst()->CachedLoop()->IsBoundaryLoop()) {
            auto const b = boundaryAt.find(loop->GetLoopInst()->GetPartInstanceID());
            late += b != boundaryAt.end() && posInTour[k + 1] > b->second ? 1 : 0;
        }
    }
    state.counters["sequences"] = static_cast<double>(seqs.size());
    state.counters["ours"] = ours;
    state.counters["anchor"] = anchor;
    state.counters["ratio"] = ours / anchor;
    state.counters["anchorHolesLate"] = static_cast<double>(late);
    state.counters["legalAnchor"] = legalAnchor;
    state.counters["legalRatio"] = ours / legalAnchor;
}

void Sequence(benchmark::State& state, Layout layout, bool avoid, bool byHoleOrder)
{
    std::unique_ptr<Sheet> last;
    for (auto _ : state) {
        state.PauseTiming();
        last = std::make_unique<Sheet>(layout, avoid, byHoleOrder);
        state.ResumeTiming();
        benchmark::DoNotOptimize(last->Run());
    }
    if (!avoid)
        Report(state, *last);
}

void BM_GridAvoidanceOn(benchmark::State& state)
{
    Sequence(state, Layout::Grid, true, false);
}
void BM_GridAvoidanceOff(benchmark::State& state)
{
    Sequence(state, Layout::Grid, false, false);
}
void BM_NestedPartsFirst(benchmark::State& state)
{
    Sequence(state, Layout::Nested, false, false);
}
void BM_NestedByHoleOrder(benchmark::State& state)
{
    Sequence(state, Layout::Nested, false, true);
}

// The plate of n x n holes: the time grows with the holes of the part as a line does when each
// hole's room is worked out from the loops near it, as a square when from all of them.
void BM_PlateOfManyHoles(benchmark::State& state)
{
    int const n = static_cast<int>(state.range(0));
    std::unique_ptr<ManyHolesSheet> last;
    for (auto _ : state) {
        state.PauseTiming();
        last = std::make_unique<ManyHolesSheet>(n);
        state.ResumeTiming();
        benchmark::DoNotOptimize(last->Run());
    }
    state.counters["holes"] = static_cast<double>(n * n);
    state.counters["sequences"] = static_cast<double>(last ? last->list->size() : 0);
}

} // namespace

BENCHMARK(BM_PlateOfManyHoles)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(10)->Arg(14)->Arg(20);
BENCHMARK(BM_GridAvoidanceOn)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GridAvoidanceOff)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NestedPartsFirst)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NestedByHoleOrder)->Unit(benchmark::kMillisecond)->Iterations(3);
