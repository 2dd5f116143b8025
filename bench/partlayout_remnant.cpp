// The grid, remnant-region, stick-polygon and remnant-line calculations, each against the
// kernel calls it cannot do without (its anchor):
//  - the grid spacing of a 500-vertex outline (per grid preview and gap change); anchor: its
//    one no-fit polygon of the outline around itself; aim below 50 ms;
//  - the remnant regions of the generated 1,000-part sheet (per carry start, undo and arrow
//    push); anchor: the topology alone;
//  - the inner stick polygons of three carried outlines in the sheet region of a sheet with
//    20 parts, and the outer stick polygon against a 200-vertex neighbour (the first stick of
//    a drag); anchors: the inner and outer no-fit polygons alone; aim below 20 ms;
//  - the remnant cut line over 500 instances with 100 beams; anchor: the instance outlines
//    alone; aim below 100 ms.
// Measured (release, three runs on the shared 8-core host):
//   GridSpacing     19-27 ms    anchor 14-19 ms
//   RemnantRegions  59-96 ms    anchor 22-32 ms
//   InnerStick      0.04-0.08 ms anchor 0.03-0.05 ms
//   OuterStick      1.5-2.3 ms  anchor 0.14-0.23 ms
//   RemnantLine     1.6-1.8 ms  anchor 0.08-0.14 ms
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/tests/support/SheetFixture.h"

#include "geometrybase/PolygonProcessor.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "part/PartManager.h"
#include "utility/HeadlessMessageSink.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

std::vector<Point2D> Outline(int vertices, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    return RandomStarPoints(rng, vertices, Point2D(100, 100), 95, 100);
}

boost::shared_ptr<Polygon2D> Polygon(std::vector<Point2D> const& points, double dx = 0, double dy = 0)
{
    auto p = boost::make_shared<Polygon2D>();
    for (const Point2D& v : points)
        p->push_back(Point2D(v.X() + dx, v.Y() + dy));
    return p;
}

void GridSpacing(benchmark::State& state)
{
    PartPtr const part = SheetFixture::BuildPart("star", {PointLoop(Outline(500, 11))});
    PartPlacementPtr const grid = SheetFixture::Make(part, Point2D(0, 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(PartPmtManager::CalcGridPartSpacing(grid, 2.0));
}

void GridSpacingAnchor(benchmark::State& state)
{
    boost::shared_ptr<Polygon2D> const outline = Polygon(Outline(500, 11));
    PolygonProcessor::EnlargePolygon(outline, 1.0, 0.0052, 2.8e-5);
    for (auto _ : state) {
        auto const nfp = boost::make_shared<Polygon2D>();
        PolygonProcessor::BuildNFP(outline.get(), outline.get(), nfp, 1);
        benchmark::DoNotOptimize(nfp->size());
    }
}

struct LargeSheet {
    LargeSheet() { sheet.GenerateLayout(75, 1000); }
    SheetFixture sheet;
};

void RemnantRegions(benchmark::State& state)
{
    static LargeSheet large;
    PartInstanceListPtr const instances = large.sheet.Instances();
    IMaterialSizePtr const size = SheetFixture::SheetSize();
    for (auto _ : state)
        benchmark::DoNotOptimize(PartPmtManager::CalcRemnantRegions(size, instances, 10, 10)->size());
}

void RemnantRegionsAnchor(benchmark::State& state)
{
    static LargeSheet large;
    PartInstanceListPtr const instances = large.sheet.Instances();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PartPmtManager::CalcPartTopStruct(instances, instances->GetAllLoopInstanceRect())->size());
}

boost::shared_ptr<Poly2DList> Carried()
{
    auto carried = boost::make_shared<Poly2DList>();
    carried->push_back(Polygon({Point2D(0, 0), Point2D(100, 0), Point2D(100, 40), Point2D(0, 40)}, 400, 200));
    carried->push_back(Polygon({Point2D(0, 0), Point2D(100, 0), Point2D(100, 40), Point2D(40, 40), Point2D(40, 100),
                                Point2D(0, 100)},
                               510, 200));
    carried->push_back(Polygon(RoundPoints(64, 40, Point2D(660, 250))));
    return carried;
}

RemnantRegionPtr SheetRegion()
{
    SheetFixture sheet;
    for (int i = 0; i < 20; ++i)
        sheet.Place(i % 2 ? SheetPart::R : SheetPart::P, Point2D(20 + 240 * (i % 4), 10 + 100 * (i / 4)));
    return PartPmtManager::CalcRemnantRegions(SheetFixture::SheetSize(), sheet.Instances(), 0, 0)->back();
}

void InnerStick(benchmark::State& state)
{
    RemnantRegionPtr const region = SheetRegion();
    boost::shared_ptr<Poly2DList> const carried = Carried();
    Rect2D const rect = carried->GetRectBox();
    for (auto _ : state)
        benchmark::DoNotOptimize(PartPmtManager::CalcInnerStickPolys(region, carried, rect, 2.0));
}

void InnerStickAnchor(benchmark::State& state)
{
    RemnantRegionPtr const region = SheetRegion();
    boost::shared_ptr<Poly2DList> const carried = Carried();
    Point2D const centre = carried->GetRectBox().GetCenterPt();
    boost::shared_ptr<Polygon2D> const boundary = PolygonProcessor::CompressPolygon(region->polygon, 2.0)->front();
    for (auto _ : state)
        for (const boost::shared_ptr<Polygon2D>& m : *carried)
            benchmark::DoNotOptimize(PolygonProcessor::BuildInnerNFP(boundary.get(), boundary->GetLineList().get(), m.get(),
                                                                     m->GetLineList().get(), centre));
}

void OuterStick(benchmark::State& state)
{
    boost::shared_ptr<Polygon2D> const neighbour = Polygon(Outline(200, 12), 300, 100);
    auto carried = boost::make_shared<Poly2DList>(1, Carried()->front());
    Rect2D const rect = carried->GetRectBox();
    for (auto _ : state)
        benchmark::DoNotOptimize(PartPmtManager::CalcOuterStickPolys(neighbour, carried, rect, 2.0));
}

void OuterStickAnchor(benchmark::State& state)
{
    boost::shared_ptr<Polygon2D> const neighbour = Polygon(Outline(200, 12), 300, 100);
    PolygonProcessor::EnlargePolygon(neighbour, 2.0, 0.0052, 2.8e-5);
    boost::shared_ptr<Polygon2D> const carried = Carried()->front();
    for (auto _ : state) {
        auto const nfp = boost::make_shared<Polygon2D>();
        PolygonProcessor::BuildNFP(neighbour.get(), carried.get(), nfp, 1);
        benchmark::DoNotOptimize(nfp->size());
    }
}

struct BottomRows {
    // 500 squares of 10 in rows along the bottom, ragged on top.
    BottomRows()
    {
        sink->SetEchoToStderr(false);
        PartPtr const square = sheet.GetPart(SheetPart::S);
        for (int i = 0; i < 500; ++i)
            sheet.Place(square, Point2D(12.0 * (i % 80), 12.0 * (i / 80) + (i % 7)));
    }
    std::shared_ptr<HeadlessMessageSink> sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink scoped{sink};
    SheetFixture sheet;
};

void RemnantLine(benchmark::State& state)
{
    static BottomRows rows;
    RectMaterialPtr const size = SheetFixture::SheetSize();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PartPmtManager::CalcRemCutLine(rows.sheet.Placements(), size.get(), RECT_SIDE_BOTTOM, 100, 5.0)->size());
}

void RemnantLineAnchor(benchmark::State& state)
{
    static BottomRows rows;
    std::map<int64_t, boost::shared_ptr<Polygon2D>> outlines;
    for (const auto& [id, cad] : rows.sheet.Placements()->GetAllPartCadData())
        outlines[id] = PartManager::GetPartAreaEx(cad).second;
    for (auto _ : state)
        benchmark::DoNotOptimize(PartPmtManager::GetPartInstOuterPoly(rows.sheet.Placements(), outlines)->size());
}

} // namespace

BENCHMARK(GridSpacing)->Unit(benchmark::kMillisecond);
BENCHMARK(GridSpacingAnchor)->Unit(benchmark::kMillisecond);
BENCHMARK(RemnantRegions)->Unit(benchmark::kMillisecond);
BENCHMARK(RemnantRegionsAnchor)->Unit(benchmark::kMillisecond);
BENCHMARK(InnerStick)->Unit(benchmark::kMillisecond);
BENCHMARK(InnerStickAnchor)->Unit(benchmark::kMillisecond);
BENCHMARK(OuterStick)->Unit(benchmark::kMillisecond);
BENCHMARK(OuterStickAnchor)->Unit(benchmark::kMillisecond);
BENCHMARK(RemnantLine)->Unit(benchmark::kMillisecond);
BENCHMARK(RemnantLineAnchor)->Unit(benchmark::kMillisecond);
