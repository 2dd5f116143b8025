// Micro-joint placement on 10,000 round holes with position type 13 (six rays each), and
// the joint under a point in a set of 1,000 joints; the anchor is the same six ray
// crossings per hole computed on plain circles.
#include "cutfeature/MicroJointManager.h"
#include "cutfeature/tests/support/CutLoopFactory.h"

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int kHoles = 10000;
constexpr int kJoints = 1000;

// The sets are built on the first call and then kept, so callers fetch them before their timed
// loop. Hole 205 sits at (100, 40): column 205 % 100 = 5 and row 205 / 100 = 2, each times the
// pitch of 20.
std::vector<PatternLoopMicroJointPtr> const& Holes()
{
    static auto* sets = [] {
        auto* all = new std::vector<PatternLoopMicroJointPtr>;
        static CutLoopFactory factory;
        for (int i = 0; i < kHoles; ++i)
            all->push_back(boost::make_shared<PatternLoopMicroJoint>(
                factory.Circle(Point2D(20.0 * (i % 100), 20.0 * (i / 100)), 5)));
        return all;
    }();
    return *sets;
}

MicroJointAssignmentRulePtr Rule()
{
    auto rule = boost::make_shared<MicroJointAssignmentRule>();
    auto range = boost::make_shared<MicroJointRange>();
    auto info = boost::make_shared<MicroJointRangeInfo>();
    info->IsHole(1);
    info->SetRangeX(100);
    info->SetRangeY(100);
    info->SetQuantity(6);
    info->SetMicroJointPositionType(MicroJointPositionType(13));
    info->SetJointWidth(0.5);
    range->SetHoleRange(info);
    range->SetPerimeterRange(boost::make_shared<MicroJointRangeInfo>());
    rule->SetRangeList({range});
    return rule;
}

void AssignOnHoles(benchmark::State& state)
{
    auto const& holes = Holes();
    MicroJointAssignmentRulePtr const rule = Rule();
    for (auto _ : state) {
        for (auto const& set : holes) {
            // Each pass starts from an empty list, so joints of the previous pass cannot pile up;
            // the clearing is part of the measured time.
            set->GetMicroJointList()->clear();
            MicroJointManager::AssignMicroJointOnPatternLoop(set, rule);
        }
        benchmark::DoNotOptimize(holes.back()->GetMicroJointList()->size());
    }
}
BENCHMARK(AssignOnHoles)->Unit(benchmark::kMillisecond);

void AnchorRayCrossings(benchmark::State& state)
{
    double const degrees[6] = {90, 135, 180, 270, 315, 0};
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kHoles; ++i) {
            double const cx = 20.0 * (i % 100), cy = 20.0 * (i / 100), r = 5;
            for (double deg : degrees) {
                double const a = deg * MathEx::PI / 180;
                // The side point of the box and the crossing of the inward ray with the circle.
                double const c = std::cos(a), s = std::sin(a);
                // Distance from the centre to the box side along the ray. At 135 degrees it is 5 /
                // 0.707, about 7.07, which lands on the corner (-5, 5). The divisor never drops
                // below about 0.707.
                double const t = r / std::max(std::fabs(c), std::fabs(s));
                // Sideways distance of the inward ray from the centre. At 90 degrees it is about 0
                // and the root gives 5; at 135 degrees its size is about 5 and the root gives
                // about 0, where rounding could make the difference negative, hence the clamp.
                double const off = std::fabs(c) >= std::fabs(s) ? t * s : t * c;
                sum += std::sqrt(std::max(0.0, r * r - off * off)) + cx + cy;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(AnchorRayCrossings)->Unit(benchmark::kMillisecond);

void JointAtLocation(benchmark::State& state)
{
    static CutLoopFactory factory;
    auto const set = boost::make_shared<PatternLoopMicroJoint>(factory.Circle(Point2D(), 500));
    int64_t const id = CutLoopFactory::PatternIdOf(set->GetPatternLoop(), 0);
    // The half step keeps the joints off both ends of the pattern: positions run from 0.0005 to
    // 0.9995.
    for (int i = 0; i < kJoints; ++i)
        set->GetMicroJointList()->push_back(
            boost::make_shared<MicroJoint>(id, PatternPosition(0, (i + 0.5) / kJoints), 0.5));
    // Copied out before timing starts, so the loop pays only for the search. A front-to-back
    // search would reach this joint last.
    Point2D const last = set->GetAllMJPt()->back();
    for (auto _ : state)
        benchmark::DoNotOptimize(set->GetMJAtLoc(last));
}
BENCHMARK(JointAtLocation)->Unit(benchmark::kMicrosecond);

} // namespace
