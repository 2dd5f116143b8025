// The hole check of a part of 500 holes (circles of 64 lines), against the anchor of the same
// unions and areas by Clipper's union.
// - every hole with its leads inside: one evaluation a hole, the path nearly every part takes;
// - one hole whose leads stick out at every position: five passes of nine evaluations.
// Budgets (release): 20 us a hole on the fast path, 5 ms for the hole that never fits.
// Measured (release, median of 3 runs on the shared 8-core host):
//                      before     after
//   LeadsInside        57.4 ms    11.6 ms   (115 us -> 23 us a hole)
//   HoleThatNeverFits  4.99 ms    0.71 ms
//   UnionsByClipper    7.53 ms    8.32 ms   (anchor, 15-17 us a hole)
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/LeadManager.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/tests/support/CutLoopFactory.h"
#include "geometryfeature/LoopPolygon.h"
#include "geometrybase/tests/ClipperOracle.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int kHoles = 500;
constexpr int kSides = 64;
constexpr double kTol = 0.0001;

std::vector<PolygonPatternLoopPtr> const& Holes()
{
    static auto* loops = [] {
        auto* made = new std::vector<PolygonPatternLoopPtr>;
        for (int i = 0; i < kHoles; ++i) {
            made->push_back(CutLoopFactory::RoundLoop(kSides, 10, Point2D(30.0 * (i % 25), 30.0 * (i / 25))));
        }
        return made;
    }();
    return *loops;
}

// Perpendicular line leads at the middle of the hole's first side; kerfAway puts the kerf,
// and so the leads, outside the hole.
void SetUp(PatternLoopStartCutPtr const& cut, bool kerfAway)
{
    IPatternLoopPtr const loop = cut->GetPatternLoop();
    cut->SetLoopStartCutPt(
        boost::make_shared<GeometryStartCutPt>(CutLoopFactory::PatternIdOf(loop, 0), PatternPosition(0, 0.5), 1));
    cut->SetLeadIn(boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 3, MathEx::PI / 2));
    cut->SetLeadOut(boost::make_shared<LeadInOutLine>(LEAD_TYPE_OUT, 2, MathEx::PI / 2));
    PatternLoopStartCutDataProcessor::SetLoopCutOffset_4_closedLoop(cut);
    if (kerfAway)
        PatternLoopStartCutDataProcessor::ReverseCutSide(cut);
    PatternLoopStartCutDataProcessor::UpdateCache(cut);
}

std::vector<PatternLoopStartCutPtr> Cuts(bool kerfAway)
{
    std::vector<PatternLoopStartCutPtr> cuts;
    for (auto const& loop : Holes()) {
        cuts.push_back(boost::make_shared<PatternLoopStartCut>(loop));
        SetUp(cuts.back(), kerfAway);
    }
    return cuts;
}

void LeadsInside(benchmark::State& state)
{
    std::vector<PatternLoopStartCutPtr> const cuts = Cuts(false);
    for (auto _ : state) {
        int fitted = 0;
        for (auto const& cut : cuts)
            fitted += PatternLoopStartCutDataProcessor::CheckInnerLoopIntf(cut, kTol) ? 1 : 0;
        benchmark::DoNotOptimize(fitted);
    }
    state.SetItemsProcessed(state.iterations() * kHoles);
}
BENCHMARK(LeadsInside)->Unit(benchmark::kMillisecond);

void HoleThatNeverFits(benchmark::State& state)
{
    PatternLoopStartCutPtr const cut = boost::make_shared<PatternLoopStartCut>(Holes().front());
    for (auto _ : state) {
        state.PauseTiming();
        SetUp(cut, true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(PatternLoopStartCutDataProcessor::CheckInnerLoopIntf(cut, kTol));
    }
}
BENCHMARK(HoleThatNeverFits)->Unit(benchmark::kMillisecond);

// The anchor: for every hole of the fast path, its polygon's area and the areas of its union
// with the hull of each lead.
void UnionsByClipper(benchmark::State& state)
{
    struct Hole {
        ClipperLib::Path outline, in, out;
    };
    std::vector<Hole> holes;
    for (auto const& cut : Cuts(false)) {
        auto const polygon = FirstLoopPolygon(LoopCacheCurves(*cut->GetPatternLoop()), POLY_FROM_ARC_TANGENT);
        holes.push_back(Hole{ToClipper(*polygon), ToClipper(*LeadManager::GetLeadHull(cut.get(), LEAD_TYPE_IN)),
                             ToClipper(*LeadManager::GetLeadHull(cut.get(), LEAD_TYPE_OUT))});
    }
    for (auto _ : state) {
        double gain = 0;
        for (Hole const& h : holes) {
            double const area = ClipperLib::Area(h.outline);
            for (ClipperLib::Path const* hull : {&h.in, &h.out}) {
                ClipperLib::Clipper c;
                c.AddPath(h.outline, ClipperLib::ptSubject, true);
                c.AddPath(*hull, ClipperLib::ptClip, true);
                ClipperLib::Paths merged;
                c.Execute(ClipperLib::ctUnion, merged);
                gain += OuterArea(merged) - area / (ClipperScale * ClipperScale);
            }
        }
        benchmark::DoNotOptimize(gain);
    }
    state.SetItemsProcessed(state.iterations() * kHoles);
}
BENCHMARK(UnionsByClipper)->Unit(benchmark::kMillisecond);

} // namespace
