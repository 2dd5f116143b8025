// The hover of the placement actions: the nearest placement and the nearest part instance at
// each of 1,000 pointer positions over a generated sheet of 500 placements (one a 20 x 25
// grid), about 1,000 instances. The caller's box maps are built once, as the actions do.
//
// Anchor: the exact searches at the same points, whose answers the pruned ones must equal
// (checked once before timing). Aim: below 2 ms per position for each pruned search.
#include "partlayout/tests/support/SheetFixture.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <map>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

struct Hover {
    Hover()
    {
        sheet.GenerateLayout(72, 500);
        instances = sheet.Instances();
        for (const PartPlacementPtr& p : *sheet.Placements())
            placementRects[p->GetID()] = p->GetRectBox();
        instanceRects = instances->GetAllLoopInstanceRect();
        points = SheetFixture::RandomPoints(7, 1000);
        PartInstanceRectMap const none;
        for (const Point2D& pt : points) {
            if (sheet.Placements()->GetPartPlacementClosestTo(pt, placementRects) !=
                    sheet.Placements()->GetPartPlacementClosestTo(pt) ||
                instances->GetClosestPartInstance(pt, instanceRects) != instances->GetClosestPartInstance(pt, none)) {
                std::cerr << "pruned and exact searches differ\n";
                std::abort();
            }
        }
    }

    SheetFixture sheet;
    PartInstanceListPtr instances;
    std::map<int64_t, Rect2D> placementRects;
    PartInstanceRectMap instanceRects;
    std::vector<Point2D> points;
};

Hover& TheHover()
{
    static Hover hover;
    return hover;
}

void PerPosition(benchmark::State& state, size_t positions)
{
    // items_per_second: pointer positions per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * positions));
}

void ClosestPlacementPruned(benchmark::State& state)
{
    Hover& h = TheHover();
    for (auto _ : state) {
        for (const Point2D& pt : h.points)
            benchmark::DoNotOptimize(h.sheet.Placements()->GetPartPlacementClosestTo(pt, h.placementRects));
    }
    PerPosition(state, h.points.size());
}

void ClosestPlacementExact(benchmark::State& state)
{
    Hover& h = TheHover();
    for (auto _ : state) {
        for (const Point2D& pt : h.points)
            benchmark::DoNotOptimize(h.sheet.Placements()->GetPartPlacementClosestTo(pt));
    }
    PerPosition(state, h.points.size());
}

void ClosestInstancePruned(benchmark::State& state)
{
    Hover& h = TheHover();
    for (auto _ : state) {
        for (const Point2D& pt : h.points)
            benchmark::DoNotOptimize(h.instances->GetClosestPartInstance(pt, h.instanceRects));
    }
    PerPosition(state, h.points.size());
}

void ClosestInstanceExact(benchmark::State& state)
{
    Hover& h = TheHover();
    PartInstanceRectMap const none;
    for (auto _ : state) {
        for (const Point2D& pt : h.points)
            benchmark::DoNotOptimize(h.instances->GetClosestPartInstance(pt, none));
    }
    PerPosition(state, h.points.size());
}

} // namespace

BENCHMARK(ClosestPlacementPruned)->Unit(benchmark::kMillisecond);
BENCHMARK(ClosestPlacementExact)->Unit(benchmark::kMillisecond);
BENCHMARK(ClosestInstancePruned)->Unit(benchmark::kMillisecond);
BENCHMARK(ClosestInstanceExact)->Unit(benchmark::kMillisecond);
