// What the part manager computes from a part's shape:
//   Preview: the 180 x 180 BMP of 10,000 lines and arcs, against the same elements drawn by
//            the viewport without encoding;
//   Area:    the net area of a circle of radius 1,000 (some 3 x 10^4 polygon vertices at
//            5.2e-6) and of a 2,000-loop part, against building their polygons alone.
#include "drawwrapper/GplusViewPort.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/StdPatternLoop.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "part/PartManager.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Holes stand in rows of 100 at a pitch of 10, so hole 1998 is centred on (980, 190), and a radius
// of 4 keeps neighbours at least 2 apart. The plate is pushed first, so 1,999 holes give 2,000
// loops.
PartCadDataPtr Holes(int holes, int sides)
{
    auto loops = boost::make_shared<PatternLoopList>();
    loops->push_back(SquareLoop(Point2D(-10, -10), 1020));
    for (int i = 0; i < holes; ++i)
        loops->push_back(PointLoop(RoundPoints(sides, 4, Point2D(10.0 * (i % 100), 10.0 * (i / 100)))));
    PatternLoopProcessor::UpdateCacheEx(loops);
    loops->UpdateBoundaryLoop();
    return boost::make_shared<PartCadData>(loops->GetPatList(), loops);
}

PartCadDataPtr Disc(double radius)
{
    auto circle = boost::make_shared<CirclePattern>(Point2D(), radius);
    auto loops = boost::make_shared<PatternLoopList>();
    // The loop node and the pattern list below share this one circle object.
    loops->push_back(boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(circle, 1)));
    PatternLoopProcessor::UpdateCacheEx(loops);
    loops->UpdateBoundaryLoop();
    auto patterns = boost::make_shared<PatternList>();
    patterns->push_back(circle);
    return boost::make_shared<PartCadData>(patterns, loops);
}

// 10,000 elements: the plate's 4 lines and 1,999 pentagons (9,995 lines), plus one circle.
PartCadDataPtr const& TenThousand()
{
    // Built on the first call and kept for the process, so Preview and AnchorDraw work on the same
    // part.
    static PartCadDataPtr cad = Holes(1999, 5);
    return cad;
}

void Preview(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PartManager::CalcPreviewData(TenThousand().get()));
}
BENCHMARK(Preview)->Unit(benchmark::kMillisecond);

void AnchorDraw(benchmark::State& state)
{
    // Taken before the timed loop, so the anchor pays for viewport setup and drawing but not for
    // collecting the elements.
    auto const elements = TenThousand()->GetPatternLoopList()->Calculate2DLineArcs();
    for (auto _ : state) {
        GplusViewPort view;
        view.Initialize(DrawTarget(), 180, 180, 0);
        // 1.1 * 1020 = 1122 is the plate's side plus a tenth; it has to follow the side set in
        // Holes.
        view.SetViewPort(1.1 * 1020, 180, 180, -50, -50);
        view.SetSmoothingMode(MSDrawSmoothingModeHighQuality);
        view.SetBackGroundColor(RGB(239, 247, 253));
        view.SetDrawColor(0);
        view.SetLineWidth(1);
        view.ClearScreen();
        // Only the end points are used, which is exact for the straight edges of this part; an arc
        // would come out as its chord.
        for (auto const& e : *elements)
            view.DrawLinePoint2D(e->GetStartPoint().X(), e->GetStartPoint().Y(), e->GetEndPoint().X(),
                                 e->GetEndPoint().Y());
        view.SwapBuffers();
    }
}
BENCHMARK(AnchorDraw)->Unit(benchmark::kMillisecond);

void Area(benchmark::State& state)
{
    // Argument 0 is the disc and 1 the plate; AnchorPolygons must pick the same parts for the same
    // arguments, or the pairs no longer compare.
    PartCadDataPtr const cad = state.range(0) == 0 ? Disc(1000) : Holes(1999, 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(PartManager::GetPartArea(cad.get()));
}
BENCHMARK(Area)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void AnchorPolygons(benchmark::State& state)
{
    PartCadDataPtr const cad = state.range(0) == 0 ? Disc(1000) : Holes(1999, 5);
    auto const elements = cad->GetPatternLoopList()->Calculate2DLineArcs();
    // For the disc, tangent edges with half-step angle a put the corners about r * a^2 / 2 outside
    // the circle: 5.2e-6 at r = 1,000 gives a = 1.02e-4, so pi / a is some 30,800 vertices.
    for (auto _ : state)
        benchmark::DoNotOptimize(PolygonBuilder::BuildPolyListFromLineArc(elements, 5.2e-6, POLY_FROM_ARC_TANGENT));
}
BENCHMARK(AnchorPolygons)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
