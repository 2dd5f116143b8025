// Start-cut placement and lead geometry.
// - SetLoopStartPt on 10,000 closed polygon loops of 100 lines (a hole rule at position 1),
//   against the anchor of the same rays crossed with the same segments by Boost.Geometry.
// - CalcLeadBaseGeom of a line lead on a 1,000-node polygon loop, corner start against
//   geometry start, against the anchor of the loop's own Clone, which each corner call pays.
// Budgets (release): SetLoopStartPt 100 ms; corner lead 1 ms, geometry lead 0.1 ms.
// Measured (release, median of 3 runs, shared machine under load from other builds):
//   before: SetLoopStartPt 279 ms (Boost.Geometry 19.3 ms), corner lead 137 us, geometry
//           lead 20.3 us; the ray was crossed with every element, each crossing allocating
//           a point list, and the control points were listed afresh for every corner query;
//   after:  SetLoopStartPt 168 ms (Boost.Geometry 28.4 ms), 106 ms in a quieter spell,
//           corner lead 73.2 us, geometry lead 21.1 us. Elements wholly off one side of the
//           ray are passed over, corners are found without a list and the direction is
//           computed once. What is left is mostly cache misses walking 1,000,000 scattered
//           patterns; a flat per-loop copy of the element boxes would be the next step.
#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/LeadManager.h"
#include "cutfeature/PatternLoopStartCutPtProcessor.h"
#include "cutfeature/tests/support/CutLoopFactory.h"
#include "expertlib/PierceConfigItem.h"
#include "expertlib/PierceLocationInfo.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>

#include <cmath>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace bg = boost::geometry;

namespace {

using BgPoint = bg::model::d2::point_xy<double>;
using BgLine = bg::model::linestring<BgPoint>;

constexpr int kLoops = 10000;
constexpr int kSides = 100;

std::vector<PolygonPatternLoopPtr> const& Holes()
{
    static auto* loops = [] {
        auto* made = new std::vector<PolygonPatternLoopPtr>;
        for (int i = 0; i < kLoops; ++i) {
            made->push_back(CutLoopFactory::RoundLoop(kSides, 10, Point2D(30.0 * (i % 100), 30.0 * (i / 100))));
        }
        return made;
    }();
    return *loops;
}

void SetLoopStartPt(benchmark::State& state)
{
    PierceConfigItem rule;
    rule.GetPierceLocInfoList()->push_back(
        boost::make_shared<PierceLocationInfo>(PIERCE_SHAPE_INSIDE_CUTOUT, PIERCE_POSITION_FIRST));
    std::vector<PatternLoopStartCutPtr> cuts;
    for (auto const& loop : Holes())
        cuts.push_back(boost::make_shared<PatternLoopStartCut>(loop));
    Matrix2D const placement;
    for (auto _ : state) {
        for (auto const& cut : cuts)
            PatternLoopStartCutPtProcessor::SetLoopStartPt(cut, &rule, placement);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLoops);
}
BENCHMARK(SetLoopStartPt)->Unit(benchmark::kMillisecond);

// The anchor: a ray from each loop's centre to the right, crossed with the loop's sides.
void RaysByBoostGeometry(benchmark::State& state)
{
    std::vector<BgLine> rings;
    std::vector<BgLine> rays;
    for (int i = 0; i < kLoops; ++i) {
        double const cx = 30.0 * (i % 100), cy = 30.0 * (i / 100);
        BgLine ring;
        for (Point2D const& p : RoundPoints(kSides, 10, Point2D(cx, cy)))
            ring.emplace_back(p.X(), p.Y());
        ring.push_back(ring.front());
        rings.push_back(std::move(ring));
        rays.push_back(BgLine{{cx, cy}, {cx + 4294967295.0, cy}});
    }
    for (auto _ : state) {
        std::size_t hits = 0;
        for (std::size_t i = 0; i < rings.size(); ++i) {
            std::vector<BgPoint> crossings;
            bg::intersection(rays[i], rings[i], crossings);
            hits += crossings.size();
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kLoops);
}
BENCHMARK(RaysByBoostGeometry)->Unit(benchmark::kMillisecond);

constexpr int kNodes = 1000;

PolygonPatternLoopPtr const& BigLoop()
{
    static auto* loop = new PolygonPatternLoopPtr(CutLoopFactory::RoundLoop(kNodes, 500));
    return *loop;
}

void LeadAtCornerStart(benchmark::State& state)
{
    PolygonPatternLoopPtr const& loop = BigLoop();
    int const k = kNodes / 2;
    auto point = boost::make_shared<CornerStartCutPt>(CutLoopFactory::PatternIdOf(loop, k - 1), PatternPosition(0, 1),
                                                      CutLoopFactory::PatternIdOf(loop, k), PatternPosition(0, 0), 0.5, 1);
    PatternLoopStartCutPtr const cut = CutLoopFactory::WithStart(loop, point);
    cut->SetLeadIn(boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 5, MathEx::PI / 2));
    for (auto _ : state)
        benchmark::DoNotOptimize(LeadManager::CalcLeadBaseGeom(cut.get(), LEAD_TYPE_IN));
}
BENCHMARK(LeadAtCornerStart)->Unit(benchmark::kMicrosecond);

void LeadAtGeometryStart(benchmark::State& state)
{
    PolygonPatternLoopPtr const& loop = BigLoop();
    auto point = boost::make_shared<GeometryStartCutPt>(CutLoopFactory::PatternIdOf(loop, kNodes / 2),
                                                        PatternPosition(0, 0.5), 0.5, 1);
    PatternLoopStartCutPtr const cut = CutLoopFactory::WithStart(loop, point);
    cut->SetLeadIn(boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 5, MathEx::PI / 2));
    for (auto _ : state)
        benchmark::DoNotOptimize(LeadManager::CalcLeadBaseGeom(cut.get(), LEAD_TYPE_IN));
}
BENCHMARK(LeadAtGeometryStart)->Unit(benchmark::kMicrosecond);

void BigLoopClone(benchmark::State& state)
{
    PolygonPatternLoopPtr const& loop = BigLoop();
    for (auto _ : state)
        benchmark::DoNotOptimize(loop->Clone());
}
BENCHMARK(BigLoopClone)->Unit(benchmark::kMicrosecond);

} // namespace
