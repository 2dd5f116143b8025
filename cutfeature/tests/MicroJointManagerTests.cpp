// Building micro-joints, the fit test and the placement of joints from the rule's ranges.
#include "cutfeature/MicroJointManager.h"
#include "cutfeature/tests/support/CutLoopFactory.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Checks how joints are placed on a cut loop from a rule made of size ranges, how one joint is
// built or widened, and how joints whose pattern has gone are dropped. JointRuleOf turns short
// specs into a rule, Assigned runs the placement on a fresh joint set, and Count reduces that set
// to its number of joints where a test asks which range was picked. Loops made with PointLoop have
// their cache refreshed before a placement runs on them.
constexpr double kJointTol = 1e-9;

// x and y are the largest box the range covers, limits included: {60, 40} still covers a 60 x 40
// loop, {50, 50} does not. positionType is cast to the enum without a check.
struct RangeSpec {
    double x, y;
    int quantity;
    int positionType;
    double width;
};

// One range per spec, the same setting for holes and the boundary; leads on.
MicroJointAssignmentRulePtr JointRuleOf(std::vector<RangeSpec> const& specs)
{
    auto rule = boost::make_shared<MicroJointAssignmentRule>();
    MicroJointAssignmentRule::RangeList ranges;
    for (RangeSpec const& s : specs) {
        auto range = boost::make_shared<MicroJointRange>();
        // 0 fills the perimeter slot and 1 the hole slot, with a separate info object for both, so
        // the same spec applies whichever kind of loop is measured.
        for (int hole : {0, 1}) {
            auto info = boost::make_shared<MicroJointRangeInfo>();
            info->IsHole(hole);
            info->SetRangeX(s.x);
            info->SetRangeY(s.y);
            info->SetQuantity(s.quantity);
            info->SetMicroJointPositionType(MicroJointPositionType(s.positionType));
            info->SetJointWidth(s.width);
            hole ? range->SetHoleRange(info) : range->SetPerimeterRange(info);
        }
        ranges.push_back(range);
    }
    rule->SetRangeList(ranges);
    // The leads belong to the rule and not to a range, so a rule without ranges still passes them
    // to BuildMicroJoint.
    rule->IsLeadIn(1);
    rule->IsLeadOut(1);
    rule->SetLeadInLen(1);
    rule->SetLeadOutLen(1);
    rule->SetLeadInAng(90);
    rule->SetLeadOutAng(90);
    return rule;
}

PatternLoopMicroJointPtr Assigned(IPatternLoopPtr const& loop, MicroJointAssignmentRulePtr const& rule)
{
    // The manager fills a set that already exists, so a rule that places nothing gives an empty
    // list and not a null result.
    auto set = boost::make_shared<PatternLoopMicroJoint>(loop);
    MicroJointManager::AssignMicroJointOnPatternLoop(set, rule);
    return set;
}

PolygonPatternLoopPtr Boundary60x40()
{
    auto loop = PointLoop({Point2D(0, 0), Point2D(60, 0), Point2D(60, 40), Point2D(0, 40)});
    loop->IsBoundaryLoop(1);
    PatternLoopProcessor::UpdateCacheEx(loop);
    return loop;
}

size_t Count(IPatternLoopPtr const& loop, std::vector<RangeSpec> const& specs)
{
    return Assigned(loop, JointRuleOf(specs))->GetMicroJointList()->size();
}

TEST(MicroJointManager, PatternCanHoldMicroJoint)
{
    struct Case {
        const char* name;
        IPatternPtr pattern;
        Point2D pt;
        double width;
        int holds;
    };
    // With w = 2 a line must be longer than 4 and the centre more than 1 from both ends, so the
    // limits themselves fail. The arc up to 0.79 rad is 5 * 0.79 = 3.95 long, just short of 4. In
    // the last case the centre at 0.1 rad has 0.5 of arc behind it, less than the half width of 1.
    std::vector<Case> const cases{
        {"line of exactly 2w", Line(Point2D(0, 0), Point2D(4, 0)), Point2D(2, 0), 2, 0},
        {"line longer than 2w", Line(Point2D(0, 0), Point2D(4.001, 0)), Point2D(2, 0), 2, 1},
        {"centre w/2 from the start", Line(Point2D(0, 0), Point2D(10, 0)), Point2D(1, 0), 2, 0},
        {"centre beyond w/2", Line(Point2D(0, 0), Point2D(10, 0)), Point2D(1.001, 0), 2, 1},
        {"centre w/2 from the end", Line(Point2D(0, 0), Point2D(10, 0)), Point2D(9, 0), 2, 0},
        {"arc of radius w", Arc(Point2D(0, 0), 2, 0, 6), Point2D(0, 2), 2, 0},
        {"arc of radius above w", Arc(Point2D(0, 0), 5, 0, 3), Point2D(0, 5), 2, 1},
        {"arc too short", Arc(Point2D(0, 0), 5, 0, 0.79), Point2D(5 * std::cos(0.4), 5 * std::sin(0.4)), 2, 0},
        {"gap end past the arc's end", Arc(Point2D(0, 0), 5, 0, 3), Point2D(5 * std::cos(0.1), 5 * std::sin(0.1)), 2, 0},
    };
    for (Case const& c : cases)
        EXPECT_EQ(MicroJointManager::PatternCanHoldMicroJoint(c.pattern, c.pt, c.width), c.holds) << c.name;
}

TEST(MicroJointManager, RangesDecideInOrder)
{
    auto const boundary = Boundary60x40();
    // A box of 60 x 40 exceeds 50 in x, so the first range is passed over and the second places
    // its four joints.
    EXPECT_EQ(Count(boundary, {{50, 50, 1, 1, 2}, {200, 200, 4, 11, 2}}), 4u) << "the second range decides";
    EXPECT_EQ(Count(boundary, {{60, 40, 1, 1, 2}, {200, 200, 4, 11, 2}}), 1u) << "an exact fit passes";
    // A range that covers the loop ends the search even when it asks for no joints; falling
    // through to the second range would give 4.
    EXPECT_EQ(Count(boundary, {{200, 200, 0, 0, 2}, {200, 200, 4, 11, 2}}), 0u) << "quantity 0 stops";
    EXPECT_EQ(Count(boundary, {{50, 50, 1, 1, 2}}), 0u) << "no range covers";
    EXPECT_EQ(Count(boundary, {}), 0u);
    auto set = boost::make_shared<PatternLoopMicroJoint>(boundary);
    // A null rule is accepted and leaves the set empty.
    MicroJointManager::AssignMicroJointOnPatternLoop(set, MicroJointAssignmentRulePtr());
    EXPECT_TRUE(set->GetMicroJointList()->empty());
}

TEST(MicroJointManager, JointsOfAHole)
{
    CutLoopFactory factory;
    // The same rectangle as a polygon and as a standard loop must give the same joints in the same
    // order.
    for (IPatternLoopPtr const& hole : {IPatternLoopPtr(factory.RectPolygon()), IPatternLoopPtr(factory.RectStd())}) {
        auto const set = Assigned(hole, JointRuleOf({{100, 100, 4, 11, 2}}));
        auto const pts = set->GetAllMJPt();
        ASSERT_EQ(pts->size(), 4u);
        // The middles of the sides of the 20 x 10 rectangle, counter-clockwise from the right.
        // They are compared by index, so the order of placement counts too.
        std::vector<Point2D> const want{Point2D(20, 5), Point2D(10, 10), Point2D(0, 5), Point2D(10, 0)};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(pts->at(i).X(), want[i].X(), kJointTol) << i;
            EXPECT_NEAR(pts->at(i).Y(), want[i].Y(), kJointTol) << i;
        }
        for (auto const& joint : *set->GetMicroJointList()) {
            EXPECT_EQ(joint->GetParentID(), set->GetID());
            EXPECT_EQ(joint->EnableLeadIn(), 1);
            EXPECT_EQ(joint->GetWidth(), 2);
            // The flag swaps which gap end comes first; the distance between them must not depend
            // on it.
            for (int same : {0, 1}) {
                auto const ends = set->GetTwoLeadPtsOfMicroJoint(joint, same);
                EXPECT_NEAR(ends->at(0).DistanceTo(ends->at(1)), 2, kJointTol) << "the gap is the rule's width";
            }
        }
    }
    // Three joints are asked for but type 5 places two, so a quantity above zero does not set the
    // count.
    EXPECT_EQ(Count(factory.RectPolygon(), {{100, 100, 3, 5, 2}}), 0u + 2u) << "the position type decides";
}

TEST(MicroJointManager, JointsOfACircle)
{
    CutLoopFactory factory;
    auto const circle = factory.Circle();
    // Type 8 is 30, 180 and 330 degrees; the 30-degree ray leaves the box through its right side.
    auto const set = Assigned(circle, JointRuleOf({{100, 100, 3, 8, 1}}));
    ASSERT_EQ(set->GetMicroJointList()->size(), 3u);
    // The ray meets the box side x = 5 at y = 5 * tan 30 = 2.887. The joint keeps that y and takes
    // x = sqrt(25 - 8.333) = 4.082 on the circle, which is not where the ray itself crosses it, at
    // (4.330, 2.5).
    double const y = 5 * std::tan(MathEx::PI / 6);
    Point2D const first = set->GetAllMJPt()->at(0);
    EXPECT_NEAR(first.Y(), y, 1e-6);
    EXPECT_NEAR(first.X(), std::sqrt(25 - y * y), 1e-6);
    for (auto const& joint : *set->GetMicroJointList()) {
        // Ends left on the tangent would lie sqrt(25 + 0.25) = 5.025 from the centre, so the
        // distance of 5 proves they were moved onto the circle.
        auto const ends = set->GetTwoLeadPtsOfMicroJoint(joint, 1);
        EXPECT_NEAR(ends->at(0).DistanceTo(Point2D(0, 0)), 5, kJointTol) << "A on the circle";
        EXPECT_NEAR(ends->at(1).DistanceTo(Point2D(0, 0)), 5, kJointTol) << "B on the circle";
    }
}

TEST(MicroJointManager, ArrayUsesItsFirstCopy)
{
    CutLoopFactory factory;
    auto const grid = factory.CircleGrid();
    // Measuring the whole grid would exceed 10 and place nothing, so a count above zero shows that
    // one copy's box is compared.
    EXPECT_GT(Count(grid, {{10, 10, 4, 11, 1}}), 0u) << "the first copy is 10 x 10";
    EXPECT_EQ(Count(grid, {{9.9, 9.9, 4, 11, 1}}), 0u);
}

TEST(MicroJointManager, BuildAndWidthChanges)
{
    CutLoopFactory factory;
    auto const rule = JointRuleOf({});
    auto const open = boost::make_shared<PatternLoopMicroJoint>(factory.OpenPolyline());
    auto const onOpen = MicroJointManager::BuildMicroJoint(open.get(), 0, Point2D(5, 0), 1, rule.get());
    // An open loop turns both leads off although the rule has them on; the lengths are still taken
    // over from the rule.
    EXPECT_EQ(onOpen->EnableLeadIn(), 0);
    EXPECT_EQ(onOpen->EnableLeadOut(), 0);
    EXPECT_EQ(onOpen->GetLeadInLen(), 1);
    EXPECT_EQ(onOpen->GetParentID(), open->GetID());
    EXPECT_NEAR(onOpen->GetPatternPosition().GetPercent(), 0.5, kJointTol);

    auto const loop = factory.RectPolygon();
    auto const set = boost::make_shared<PatternLoopMicroJoint>(loop);
    auto const joint = MicroJointManager::BuildMicroJoint(set.get(), 1, Point2D(20, 5), 2, rule.get());
    EXPECT_EQ(joint->EnableLeadIn(), 1);
    EXPECT_EQ(joint->GetPatternID(), CutLoopFactory::PatternIdOf(loop, 1));
    set->GetMicroJointList()->push_back(joint);
    // The joint sits in the middle of a side of 10. Width 4.9 needs more than 9.8 and fits; width
    // 5 needs more than 10 and does not.
    EXPECT_EQ(MicroJointManager::CanChangeMicroJointWidth(loop, joint, 4.9), 1);
    EXPECT_EQ(MicroJointManager::CanChangeMicroJointWidth(loop, joint, 5), 0) << "the side is 10 long";

    auto const sets = boost::make_shared<PatternLoopMicroJointList>();
    // With no joints to check the answer is yes, even though the list of sets is empty.
    EXPECT_EQ(MicroJointManager::CanChangeMicroJointWidth(sets, boost::make_shared<MicroJointList>(), 3), 1);
    // The joint's own set has to be in the list, since its loop is reached through it; otherwise
    // the change is refused.
    EXPECT_EQ(MicroJointManager::CanChangeMicroJointWidth(sets, set->GetMicroJointList(), 3), 0) << "set missing";
    sets->push_back(set);
    EXPECT_EQ(MicroJointManager::CanChangeMicroJointWidth(sets, set->GetMicroJointList(), 3), 1);
    EXPECT_EQ(MicroJointManager::CanChangeMicroJointWidth(sets, set->GetMicroJointList(), 6), 0);
}

TEST(MicroJointManager, DeleteInvalidMicroJoints)
{
    auto loop = PointLoop({Point2D(0, 0), Point2D(20, 0), Point2D(20, 10), Point2D(0, 10)});
    PatternLoopProcessor::UpdateCacheEx(loop);
    auto const set = Assigned(loop, JointRuleOf({{100, 100, 4, 11, 2}}));
    ASSERT_EQ(set->GetMicroJointList()->size(), 4u);
    // The flags of the set, its list and its joints are all cleared, so that the final IsModified
    // check can be met by the deletion alone.
    set->SetModified(0);
    set->GetMicroJointList()->SetModified(0);
    for (auto const& joint : *set->GetMicroJointList())
        joint->SetModified(0);

    EXPECT_EQ(MicroJointManager::DeleteInvalidMicroJoints(set), 0);
    EXPECT_EQ(set->IsModified(), 0);
    // Taking one side out of the loop leaves the joint on it with a pattern ID that no longer
    // resolves. The four sides carry one joint each, so three remain.
    loop->RemovePattern(loop->GetPatByNodeIdx(1));
    EXPECT_EQ(MicroJointManager::DeleteInvalidMicroJoints(set), 1);
    EXPECT_EQ(set->GetMicroJointList()->size(), 3u);
    EXPECT_EQ(set->IsModified(), 1);
}

} // namespace
