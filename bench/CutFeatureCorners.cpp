// Corner assignment over an imported polyline loop of 10,000 lines whose every vertex is a
// corner (a star of alternating radii), with radius corners, whose value check builds each
// rounding arc, and with cross corners, which need no geometry; the anchor is one pass of
// inside angles over a plain vector of the same points, the floor of any assignment.
#include "cutfeature/CornerManager.h"
#include "cutfeature/tests/support/CutLoopFactory.h"

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int kNodes = 10000;

std::vector<Point2D> StarPoints()
{
    std::vector<Point2D> pts;
    for (int i = 0; i < kNodes; ++i) {
        double const a = MathEx::TWO_PI * i / kNodes;
        double const r = i % 2 ? 5000 : 4990;
        pts.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return pts;
}

PolygonPatternLoopPtr const& Loop()
{
    static PolygonPatternLoopPtr* loop = [] {
        auto* l = new PolygonPatternLoopPtr(PointLoop(StarPoints()));
        PatternLoopProcessor::UpdateCacheEx(IPatternLoopPtr(*l));
        return l;
    }();
    return *loop;
}

CornerAssignmentRulePtr Everywhere(tagCornerType type, double value)
{
    auto rule = boost::make_shared<CornerAssignmentRule>();
    std::vector<RangeCornerInfoPtr> settings;
    for (int r = 0; r < RangeCornerInfo::RangeCount; ++r)
        settings.push_back(boost::make_shared<RangeCornerInfo>(tagCornerRangeType(r), type, value));
    rule->SetRangeCornerInfoList(settings);
    return rule;
}

void Assign(benchmark::State& state, tagCornerType type)
{
    PolygonPatternLoopPtr const& loop = Loop();
    CornerAssignmentRulePtr const rule = Everywhere(type, 0.1);
    for (auto _ : state) {
        auto set = boost::make_shared<PatternLoopCorner>(loop);
        CornerManager::AssignLoopCorner(set, rule);
        benchmark::DoNotOptimize(set->GetCornerList()->size());
    }
}

void RadiusCorners(benchmark::State& state) { Assign(state, CORNER_RADIUS); }
BENCHMARK(RadiusCorners)->Unit(benchmark::kMillisecond);

void CrossCorners(benchmark::State& state) { Assign(state, CORNER_CROSS); }
BENCHMARK(CrossCorners)->Unit(benchmark::kMillisecond);

void AnchorInsideAngles(benchmark::State& state)
{
    std::vector<Point2D> const pts = StarPoints();
    for (auto _ : state) {
        double sum = 0;
        size_t const n = pts.size();
        for (size_t i = 0; i < n; ++i) {
            Point2D const& a = pts[(i + n - 1) % n];
            Point2D const& b = pts[i];
            Point2D const& c = pts[(i + 1) % n];
            double const turn = Vector2D(a, b).AngleTo(Vector2D(b, c));
            sum += MathEx::PI - turn;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(AnchorInsideAngles)->Unit(benchmark::kMillisecond);

} // namespace
