// The merge of an assembly of 1,000 parts into one part per shape: 50 shapes (irregular and
// regular polygons and circles as outer loops, 0 to 20 holes, some open paths) in 20 copies
// each, every copy turned and moved at random, the list shuffled; made once with a fixed seed.
//
// Anchors on the same parts: the plain reference of the tests (its output must be equal) and
// the floor of one outer-loop comparison per part against its shape's first copy. Counters:
// part pairs compared, outer-loop comparisons and inner-loop overlap tests.
#include "geometryfeature/PatternLoopProcessor.h"
#include "part/SameShapeMatcher.h"
#include "part/tests/SameShapeFixtures.h"
#include "part/tests/SameShapeReference.h"
#include "utility/HeadlessMessageSink.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int kShapes = 50;
constexpr int kCopies = 20;
constexpr int kMaxHoles = 20;
constexpr std::uint64_t kSeed = 20261217;

struct Assembly {
    PartList parts;
    std::vector<int> shapeOf;
};

Assembly const& TheAssembly()
{
    static Assembly const assembly = [] {
        Assembly a;
        a.parts = RandomAssembly(kSeed, kShapes, kCopies, kMaxHoles, &a.shapeOf);
        return a;
    }();
    return assembly;
}

struct QuietSink {
    QuietSink() : scoped(sink) { sink->SetEchoToStderr(false); }
    std::shared_ptr<HeadlessMessageSink> sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink scoped;
};

void Report(benchmark::State& state, SameShapeStats const& stats, double runs)
{
    state.counters["partPairs"] = static_cast<double>(stats.partPairs) / runs;
    state.counters["outerComparisons"] = static_cast<double>(stats.outerComparisons) / runs;
    state.counters["overlapTests"] = static_cast<double>(stats.overlapTests) / runs;
}

bool SameResult(PartList const& keptA, SameShapeMatrixMap const& a, PartList const& keptB,
                SameShapeMatrixMap const& b)
{
    if (keptA != keptB || a.size() != b.size())
        return false;
    for (auto const& [id, list] : a) {
        auto const other = b.find(id);
        if (other == b.end() || other->second.size() != list.size())
            return false;
        for (size_t i = 0; i < list.size(); ++i)
            if (!list[i].EqualTo(other->second[i]))
                return false;
    }
    return true;
}

void Merge(benchmark::State& state)
{
    QuietSink quiet;
    Assembly const& assembly = TheAssembly();
    SameShapeStats stats;
    PartListPtr kept;
    SameShapeMatrixMap matrices;
    double runs = 0;
    for (auto _ : state) {
        matrices.clear();
        kept = SameShapeMatcher::Merge(&assembly.parts, matrices, &stats);
        runs += 1;
    }
    Report(state, stats, runs);
    state.counters["kept"] = static_cast<double>(kept->size());
    // The output must be the reference's.
    SameShapeMatrixMap plain;
    PartListPtr const expected = ReferenceSameShape{}.Merge(assembly.parts, plain);
    if (!SameResult(*kept, matrices, *expected, plain)) {
        std::cerr << "the fast merge differs from the reference\n";
        std::abort();
    }
}

void ReferenceMerge(benchmark::State& state)
{
    QuietSink quiet;
    Assembly const& assembly = TheAssembly();
    SameShapeStats stats;
    ReferenceSameShape reference{&stats};
    double runs = 0;
    for (auto _ : state) {
        SameShapeMatrixMap matrices;
        benchmark::DoNotOptimize(reference.Merge(assembly.parts, matrices));
        runs += 1;
    }
    Report(state, stats, runs);
}

// One outer-loop comparison per part against its shape's first copy.
void Floor(benchmark::State& state)
{
    QuietSink quiet;
    Assembly const& assembly = TheAssembly();
    std::vector<int> first(kShapes, -1);
    for (size_t i = 0; i < assembly.parts.size(); ++i)
        if (first[static_cast<size_t>(assembly.shapeOf[i])] < 0)
            first[static_cast<size_t>(assembly.shapeOf[i])] = static_cast<int>(i);
    for (auto _ : state) {
        for (size_t i = 0; i < assembly.parts.size(); ++i) {
            auto const& u = *assembly.parts[static_cast<size_t>(first[static_cast<size_t>(assembly.shapeOf[i])])];
            std::vector<Matrix2D> matrices;
            bool ambiguous = false;
            benchmark::DoNotOptimize(PatternLoopProcessor::TwoCloseLoops_sameShape(
                *u.GetCadData()->GetPatternLoopList()->GetBoundaryLoopEx(),
                *assembly.parts[i]->GetCadData()->GetPatternLoopList()->GetBoundaryLoopEx(), matrices, ambiguous));
        }
    }
}

} // namespace

BENCHMARK(Merge)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReferenceMerge)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Floor)->Unit(benchmark::kMillisecond);
