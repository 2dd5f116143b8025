// The edge loops of one common-cut group of 1,000 instances: a 40 x 25 grid of 50 x 30
// rectangles one kerf (0.2) apart, and the same 1,000 spread five kerfs apart (nothing shared).
//  - Build: BuildEdgeLoopList whole;
//  - Pairs: the pair step alone (box test of every pair and FindComEdges of the neighbours)
//    on fresh loops, the share of the pair step in the whole;
//  - anchor Outside: the group's outside the library way (each rectangle buffered by half the
//    kerf, then one union), and anchor Candidates: the neighbour pairs from an R-tree query
//    of the grown boxes instead of the box test of every pair.
// Counters: edges per loop after the build.
// Measured (release, shared 8-core host): Build 23 ms (grid, 4 edges per loop) and 21 ms
// (spread); Pairs 9.5 ms and 4.1 ms (about 40 % and 20 % of the build); anchors: Outside
// 53 ms and 7.3 ms, Candidates 0.5 ms and 0.2 ms. The scans by edge id stay: loops of a
// handful of edges.
#include "cutsequence/EdgeLoopBuilder.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstanceCache.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <memory>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BgPoint = bg::model::d2::point_xy<double>;
using BgBox = bg::model::box<BgPoint>;
using BgPolygon = bg::model::polygon<BgPoint>;
using BgMulti = bg::model::multi_polygon<BgPolygon>;

struct Group {
    explicit Group(double gap)
    {
        sheet.Layout().PlaceBlock(SheetFixture::RectanglePart(50, 30), Point2D(0, 0), 25, 40, gap);
        instances = sheet.Instances();
        for (const PartInstancePtr& instance : *instances)
            rects.push_back(LoopInstManager::GetOuterLoopInst(instance)->GetCacheData()->GetOuterRect());
    }
    SequenceSheet sheet;
    PartInstanceListPtr instances;
    std::vector<Rect2D> rects;
};

Group& GroupAt(double gap)
{
    static std::unique_ptr<Group> tight, spread;
    std::unique_ptr<Group>& g = gap == kKerf ? tight : spread;
    if (!g)
        g = std::make_unique<Group>(gap);
    return *g;
}

double GapOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? kKerf : 5 * kKerf;
}

void Build(benchmark::State& state)
{
    Group& g = GroupAt(GapOf(state));
    size_t edges = 0, loops = 0;
    for (auto _ : state) {
        EdgeLoopListPtr const list = EdgeLoopBuilder::BuildEdgeLoopList(DIRECTION_CCW, kKerf, g.instances);
        edges = list->GetEdgeCount();
        loops = list->size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["edges_per_loop"] = loops ? static_cast<double>(edges) / static_cast<double>(loops) : 0.0;
}

void Pairs(benchmark::State& state)
{
    Group& g = GroupAt(GapOf(state));
    for (auto _ : state) {
        state.PauseTiming();
        // Unshared loops of each instance alone: one edge per line of the outline.
        EdgeLoopList loops;
        for (const PartInstancePtr& instance : *g.instances) {
            auto single = boost::make_shared<PartInstanceList>();
            single->push_back(instance);
            loops.push_back(EdgeLoopBuilder::BuildEdgeLoopList(DIRECTION_CCW, kKerf, single)->front());
        }
        state.ResumeTiming();
        for (size_t i = 0; i < loops.size(); ++i) {
            for (size_t j = i + 1; j < loops.size(); ++j) {
                Rect2D u = g.rects[i];
                u.Unite(g.rects[j]);
                if (u.GetWidth() > g.rects[i].GetWidth() + g.rects[j].GetWidth() + kKerf + 0.001 ||
                    u.GetHeight() > g.rects[i].GetHeight() + g.rects[j].GetHeight() + kKerf + 0.001)
                    continue;
                EdgeLoopBuilder::FindComEdges(loops[i], loops[j], kKerf);
            }
        }
        benchmark::DoNotOptimize(loops);
    }
}

void AnchorOutside(benchmark::State& state)
{
    Group& g = GroupAt(GapOf(state));
    bg::strategy::buffer::distance_symmetric<double> const grow(kKerf / 2 + 1e-4);
    bg::strategy::buffer::join_miter const join;
    bg::strategy::buffer::end_flat const end;
    bg::strategy::buffer::point_square const point;
    bg::strategy::buffer::side_straight const side;
    for (auto _ : state) {
        BgMulti parts;
        for (const Rect2D& r : g.rects) {
            BgPolygon p;
            bg::convert(BgBox(BgPoint(r.GetXMin(), r.GetYMin()), BgPoint(r.GetXMax(), r.GetYMax())), p);
            parts.push_back(p);
        }
        // Buffering the set at once unites the grown rectangles.
        BgMulti grown;
        bg::buffer(parts, grown, grow, side, join, end, point);
        benchmark::DoNotOptimize(grown);
        state.counters["polygons"] = static_cast<double>(grown.size());
    }
}

void AnchorCandidates(benchmark::State& state)
{
    Group& g = GroupAt(GapOf(state));
    for (auto _ : state) {
        using Entry = std::pair<BgBox, size_t>;
        std::vector<Entry> entries;
        for (size_t i = 0; i < g.rects.size(); ++i) {
            Rect2D const& r = g.rects[i];
            double const h = (kKerf + 0.001) / 2;
            entries.emplace_back(BgBox(BgPoint(r.GetXMin() - h, r.GetYMin() - h), BgPoint(r.GetXMax() + h, r.GetYMax() + h)), i);
        }
        bgi::rtree<Entry, bgi::rstar<16>> const tree(entries.begin(), entries.end());
        size_t pairs = 0;
        std::vector<Entry> hits;
        for (const Entry& e : entries) {
            hits.clear();
            tree.query(bgi::intersects(e.first), std::back_inserter(hits));
            for (const Entry& h : hits)
                pairs += h.second > e.second ? 1 : 0;
        }
        benchmark::DoNotOptimize(pairs);
        state.counters["pairs"] = static_cast<double>(pairs);
    }
}

} // namespace

// Argument 0: the grid one kerf apart; 1: five kerfs apart.
BENCHMARK(Build)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Pairs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(AnchorOutside)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(AnchorCandidates)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
