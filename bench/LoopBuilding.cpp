// Loop building and pattern merging on shuffled drawings of 10^3 and 10^4 segments: squares
// of four lines each, in random order and direction. Loop building looks only at the ends near
// the loop (an end-point index); pattern merging compares only patterns whose reach boxes meet
// (a box grid), against the scan over every pair (ReferenceMerging.h), which gives the same
// result.
// The merged list and the loops of a round are freed outside the timed region. Figures in
// docs/benchmarks.md.
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/PatternProcessor.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "geometryfeature/tests/support/ReferenceMerging.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// n segments: n / 4 disjoint squares, shuffled and randomly reversed; with duplicates, about
// one segment in ten is a copy of another.
PatternVector const& Drawing(int n, bool duplicates)
{
    static std::map<std::pair<int, bool>, PatternVector> drawings;
    PatternVector& d = drawings[{n, duplicates}];
    if (d.empty()) {
        std::mt19937_64 rng(static_cast<std::uint64_t>(n));
        int const squares = n / 4;
        int const side = static_cast<int>(std::ceil(std::sqrt(squares)));
        for (int i = 0; i < squares; ++i) {
            double const x = 20.0 * (i % side), y = 20.0 * (i / side);
            PatternVector const sq = ChainOfPoints({{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}}, true);
            d.insert(d.end(), sq.begin(), sq.end());
        }
        if (duplicates) {
            std::uniform_int_distribution<size_t> pick(0, d.size() - 1);
            for (size_t k = d.size() / 10, i = 0; i < k; ++i) {
                IPatternPtr const p = d[pick(rng)];
                d[pick(rng)] = Line(p->GetStartPoint(), p->GetEndPoint());
            }
        }
        d = ShuffledOrder(WithRandomDirections(d, static_cast<std::uint64_t>(n) + 1), static_cast<std::uint64_t>(n) + 2);
    }
    return d;
}

PatternListPtr ListOf(PatternVector const& patterns)
{
    PatternListPtr list = boost::make_shared<PatternList>();
    list->assign(patterns.begin(), patterns.end());
    return list;
}

void BuildPatternLoops(benchmark::State& state)
{
    int const n = static_cast<int>(state.range(0));
    PatternListPtr const list = ListOf(Drawing(n, false));
    // The loops of the last round are freed outside the timed region.
    auto loops = PatternLoopBuilder::BuildPatternLoops(list, 1e-3);
    for (auto _ : state) {
        state.PauseTiming();
        loops.reset();
        state.ResumeTiming();
        loops = PatternLoopBuilder::BuildPatternLoops(list, 1e-3);
        benchmark::DoNotOptimize(loops.get());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

template <typename Merge>
void Merging(benchmark::State& state, Merge merge)
{
    int const n = static_cast<int>(state.range(0));
    PatternVector const& drawing = Drawing(n, true);
    // The list of the last round is freed outside the timed region.
    PatternListPtr list;
    std::vector<int64_t> removed;
    for (auto _ : state) {
        state.PauseTiming();
        // Merging extends lines in place: every round works on fresh copies.
        list = boost::make_shared<PatternList>();
        for (IPatternPtr const& p : drawing)
            list->push_back(Line(p->GetStartPoint(), p->GetEndPoint()));
        removed.clear();
        state.ResumeTiming();
        merge(list, 1e-4, removed);
        benchmark::DoNotOptimize(removed.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void MergePattern(benchmark::State& state) { Merging(state, PatternProcessor::MergePattern); }
void MergePatternPairwiseScan(benchmark::State& state) { Merging(state, ReferenceMergePattern); }

} // namespace

BENCHMARK(BuildPatternLoops)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(MergePattern)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(MergePatternPairwiseScan)->Arg(1000)->Unit(benchmark::kMillisecond);

