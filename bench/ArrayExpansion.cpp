// The expansion of a 100 x 100 grid of obrounds (40,000 elements) against cloning and moving
// the same elements straight (LineArc2DList::Clone + Transform, 10^4 times the first
// instance's four), and GetPointByPatPos on the cached first instance against building the
// first instance anew for every call (what positions cost before the instance was kept).
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/OBroundPattern.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

using namespace Quorvant;

namespace {

struct Grid {
    Grid()
        : array(boost::make_shared<GridArrayPattern>(Point2D(0, 0), 5.0, 100, 8.0, 100)),
          control(boost::make_shared<OBroundPattern>(Point2D(-3, -3), Vector2D(3, 0), 0.5))
    {
        array->SetControlPat(control);
        control->SetBeControlPat(array);
        array->UpdateCache();
    }
    GridArrayPatternPtr array;
    boost::shared_ptr<OBroundPattern> control;
};

void BM_GridExpansion(benchmark::State& state)
{
    Grid g;
    for (auto _ : state) {
        LineArc2DListPtr elems = g.array->Calculate2DLineArcs();
        benchmark::DoNotOptimize(elems->size());
    }
    state.SetItemsProcessed(state.iterations() * 40000);
}

void BM_CloneTransformAnchor(benchmark::State& state)
{
    Grid g;
    LineArc2DListPtr first = g.array->GetFirstInst()->GetCacheData()->GetLineArc2DList();
    boost::shared_ptr<RepeatData> repeat = g.array->GetRepeatData();
    for (auto _ : state) {
        LineArc2DListPtr result(new LineArc2DList);
        result->reserve(40000);
        LineArc2DListPtr copy = first->Clone();
        result->insert(result->end(), copy->begin(), copy->end());
        for (Matrix2D const& m : *repeat) {
            copy = first->Clone();
            copy->Transform(m);
            result->insert(result->end(), copy->begin(), copy->end());
        }
        benchmark::DoNotOptimize(result->size());
    }
    state.SetItemsProcessed(state.iterations() * 40000);
}

void BM_PointByPatPosCached(benchmark::State& state)
{
    Grid g;
    PatternPosition const pos(1, 0.5);
    for (auto _ : state)
        benchmark::DoNotOptimize(g.array->GetPointByPatPos(pos));
}

void BM_PointByPatPosRebuilt(benchmark::State& state)
{
    Grid g;
    PatternPosition const pos(1, 0.5);
    for (auto _ : state)
        benchmark::DoNotOptimize(g.array->GetFirstInst()->GetPointByPatPos(pos));
}

} // namespace

BENCHMARK(BM_GridExpansion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloneTransformAnchor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointByPatPosCached);
BENCHMARK(BM_PointByPatPosRebuilt);
