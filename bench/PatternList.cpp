// The pattern-list queries that the editors run on every mouse move (nearest pattern, nearest
// snap point, patterns inside a rectangle) on 10^5 line patterns, against the nearest and box
// queries of a Boost.Geometry R-tree over the same boxes; and the removal of 5 * 10^4 ids
// from 10^5 patterns against std::erase_if with a hash set, and Clone's control remap.
//
// The three queries go through the list's own index once the list stays unchanged (the first
// iteration scans, the second builds). Release, median of 3 runs on the shared 8-core machine:
// nearest 2.98 ms -> 49 us, snap point 4.16 ms -> 47 us, window 2.93 ms -> 122 us (the scan
// before). What is left is mostly the check that the list still holds the same patterns (a
// pass over 10^5 pointers) and, for the window, the ~250 patterns it answers.
#include "geometryfeature/PatternList.h"
#include "geometryfeature/tests/support/PatternDoubles.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <random>
#include <unordered_set>

using namespace Quorvant;

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

constexpr int kCount = 100000;

using BgPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BgBox = bg::model::box<BgPoint>;
using BgValue = std::pair<BgBox, size_t>;

// 10^5 short lines scattered over a 1000 x 1000 sheet, caches filled.
PatternListPtr MakeLines(int count = kCount)
{
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> pos(0, 1000), step(-2, 2);
    PatternListPtr list(new PatternList);
    list->reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Point2D s(pos(rng), pos(rng));
        list->push_back(boost::make_shared<LinePattern>(s, Vector2D(step(rng), step(rng))));
    }
    list->UpdateCache();
    return list;
}

PatternList const& Lines()
{
    static PatternListPtr list = MakeLines();
    return *list;
}

bgi::rtree<BgValue, bgi::quadratic<16>> const& Tree()
{
    static auto tree = [] {
        std::vector<BgValue> values;
        PatternList const& list = Lines();
        for (size_t i = 0; i < list.size(); ++i) {
            Rect2D const r = list[i]->GetCacheData()->GetRect();
            values.emplace_back(BgBox(BgPoint(r.GetXMin(), r.GetYMin()), BgPoint(r.GetXMax(), r.GetYMax())), i);
        }
        return bgi::rtree<BgValue, bgi::quadratic<16>>(values.begin(), values.end());
    }();
    return tree;
}

Point2D Probe(std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> pos(0, 1000);
    return Point2D(pos(rng), pos(rng));
}

void GetPatternClosestTo(benchmark::State& state)
{
    PatternList const& list = Lines();
    std::mt19937_64 rng(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(list.GetPatternClosestTo(Probe(rng), 1));
}
BENCHMARK(GetPatternClosestTo)->Unit(benchmark::kMicrosecond);

void GetCtrlPtClosestTo(benchmark::State& state)
{
    PatternList const& list = Lines();
    std::mt19937_64 rng(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(list.GetCtrlPtClosestTo(Probe(rng), 5.0));
}
BENCHMARK(GetCtrlPtClosestTo)->Unit(benchmark::kMicrosecond);

void GetPatternInRect(benchmark::State& state)
{
    PatternList const& list = Lines();
    std::mt19937_64 rng(7);
    for (auto _ : state) {
        Point2D p = Probe(rng);
        Rect2D r(p.X(), p.X() + 50, p.Y(), p.Y() + 50);
        benchmark::DoNotOptimize(list.GetPatternInRect(r, 1));
    }
}
BENCHMARK(GetPatternInRect)->Unit(benchmark::kMicrosecond);

void RTreeNearest(benchmark::State& state)
{
    auto const& tree = Tree();
    std::mt19937_64 rng(7);
    std::vector<BgValue> out;
    for (auto _ : state) {
        Point2D p = Probe(rng);
        out.clear();
        tree.query(bgi::nearest(BgPoint(p.X(), p.Y()), 1), std::back_inserter(out));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(RTreeNearest)->Unit(benchmark::kMicrosecond);

void RTreeBox(benchmark::State& state)
{
    auto const& tree = Tree();
    std::mt19937_64 rng(7);
    std::vector<BgValue> out;
    for (auto _ : state) {
        Point2D p = Probe(rng);
        out.clear();
        tree.query(bgi::covered_by(BgBox(BgPoint(p.X(), p.Y()), BgPoint(p.X() + 50, p.Y() + 50))),
                   std::back_inserter(out));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(RTreeBox)->Unit(benchmark::kMicrosecond);

IntegerListPtr HalfTheIds(PatternList const& list)
{
    IntegerListPtr ids(new IntegerList);
    for (size_t i = 0; i < list.size(); i += 2)
        ids->AddInt(list[i]->GetID());
    return ids;
}

void RemovePatternsEx(benchmark::State& state)
{
    IntegerListPtr ids = HalfTheIds(Lines());
    for (auto _ : state) {
        state.PauseTiming();
        PatternList copy(Lines());
        state.ResumeTiming();
        copy.RemovePatternsEx(ids);
        benchmark::DoNotOptimize(copy.size());
    }
}
BENCHMARK(RemovePatternsEx)->Unit(benchmark::kMillisecond);

void EraseIfHashSet(benchmark::State& state)
{
    IntegerListPtr ids = HalfTheIds(Lines());
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<IPatternPtr> copy(Lines().begin(), Lines().end());
        state.ResumeTiming();
        std::unordered_set<int64_t> set(ids->begin(), ids->end());
        std::erase_if(copy, [&set](IPatternPtr const& p) { return set.count(p->GetID()) != 0; });
        benchmark::DoNotOptimize(copy.size());
    }
}
BENCHMARK(EraseIfHashSet)->Unit(benchmark::kMillisecond);

// Clone of a list of n control patterns followed by their n arrays: every array's control is
// searched among the source's ids.
void CloneWithArrays(benchmark::State& state)
{
    int const n = static_cast<int>(state.range(0));
    PatternListPtr list(new PatternList);
    std::vector<boost::shared_ptr<Testing::FakeArray>> arrays;
    for (int i = 0; i < n; ++i) {
        auto control = boost::make_shared<LinePattern>(Point2D(i, 0), Vector2D(1, 0));
        auto array = boost::make_shared<Testing::FakeArray>();
        Testing::Link(control, array);
        list->push_back(control);
        arrays.push_back(array);
    }
    list->insert(list->end(), arrays.begin(), arrays.end());
    for (auto _ : state) {
        auto clone = boost::dynamic_pointer_cast<PatternList>(list->Clone());
        benchmark::DoNotOptimize(clone->size());
    }
}
BENCHMARK(CloneWithArrays)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
