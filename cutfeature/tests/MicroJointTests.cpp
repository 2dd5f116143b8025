// Micro-joints: the cut around one joint, the containers, and the placement from the rule.
#include "cutfeature/MicroJointManager.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/PatternLoopMicroJoint.h"
#include "cutfeature/tests/support/CutLoopFactory.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/PatternCache.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr double MicroJointTol = 1e-9;

void ExpectJointNear(Point2D const& got, Point2D const& want, std::string const& what)
{
    EXPECT_NEAR(got.X(), want.X(), MicroJointTol) << what;
    EXPECT_NEAR(got.Y(), want.Y(), MicroJointTol) << what;
}

MicroJointPtr Joint(double angle, int leadIn = 1, int leadOut = 1)
{
    auto joint = boost::make_shared<MicroJoint>(1, PatternPosition(0, 0.5), 2.0);
    joint->EnableLeadIn(leadIn);
    joint->EnableLeadOut(leadOut);
    joint->SetLeadInLen(1);
    joint->SetLeadOutLen(1);
    joint->SetLeadInAng(angle);
    joint->SetLeadOutAng(angle);
    return joint;
}

Point2D Towards(Point2D const& from, double degrees)
{
    double const a = degrees * MathEx::PI / 180;
    return from + Vector2D(std::cos(a), std::sin(a));
}

TEST(MicroJoint, CutAroundAJointOnALine)
{
    boost::shared_ptr<ILineArc2D> const element = boost::make_shared<Line2D>(Point2D(0, 0), Point2D(10, 0));
    Point2D const p(5, 0), a(4, 0), b(6, 0);
    Vector2D const d(1, 0);
    struct Case {
        const char* name;
        double angle;
        tagLoopCutSide side;
        Vector2D direction;
        Point2D outEnd, inStart, gapStart, gapEnd;
    };
    std::vector<Case> const cases{
        {"90, side 0", 90, LOOP_CUT_SIDE_LEFT, d, Point2D(4, 1), Point2D(6, 1), a, b},
        {"90, side 1", 90, LOOP_CUT_SIDE_RIGHT, d, Point2D(4, -1), Point2D(6, -1), a, b},
        {"30, side 0", 30, LOOP_CUT_SIDE_LEFT, d, Towards(a, 150), Towards(b, 30), a, b},
        {"side 2", 90, LOOP_CUT_SIDE_ON, d, Point2D(5, 0), Point2D(7, 0), a, b},
        {"against the loop", 90, LOOP_CUT_SIDE_LEFT, -d, Point2D(6, -1), Point2D(4, -1), b, a},
    };
    for (Case const& c : cases) {
        auto const joint = Joint(c.angle);
        auto const ends = joint->GetTwoLeadPtsOfMicroJoint(element, p, c.direction);
        ASSERT_EQ(ends->size(), 2u);
        ExpectJointNear(ends->at(0), c.gapStart, std::string(c.name) + ": A");
        ExpectJointNear(ends->at(1), c.gapEnd, std::string(c.name) + ": B");
        auto const lines = joint->GetLineArcs(element, p, c.direction, c.side, 0.2, 0);
        ASSERT_EQ(lines->size(), 2u) << c.name;
        ExpectJointNear(lines->at(0)->GetStartPoint(), c.gapStart, std::string(c.name) + ": lead-out from A");
        ExpectJointNear(lines->at(0)->GetEndPoint(), c.outEnd, std::string(c.name) + ": lead-out end");
        ExpectJointNear(lines->at(1)->GetStartPoint(), c.inStart, std::string(c.name) + ": lead-in start");
        ExpectJointNear(lines->at(1)->GetEndPoint(), c.gapEnd, std::string(c.name) + ": lead-in to B");
    }
    EXPECT_EQ(Joint(90, 0, 0)->GetLineArcs(element, p, d, LOOP_CUT_SIDE_LEFT, 0.2, 1)->size(), 2u);
    EXPECT_TRUE(Joint(90, 0, 0)->GetLineArcs(element, p, d, LOOP_CUT_SIDE_LEFT, 0.2, 0)->empty());
    auto const marked = Joint(90)->GetLineArcs(element, p, d, LOOP_CUT_SIDE_LEFT, 0.2, 1);
    ASSERT_EQ(marked->size(), 4u);
    ExpectJointNear(marked->at(0)->GetStartPoint(), Point2D(4, 0.2), "mark at A");
    ExpectJointNear(marked->at(1)->GetEndPoint(), Point2D(6, -0.2), "mark at B");
}

TEST(MicroJoint, GapEndPastTheArcStaysAtItsTangentPoint)
{
    // The arc of radius 5 about the origin from 0 to 0.4 rad; a joint of width 2 at 0.1 rad.
    // The gap end ahead is moved onto the circle along the normal at the joint, at
    // 0.1 + asin(1/5); the one behind would lie before the arc's start and stays 1 back on the
    // tangent.
    auto const arc = boost::make_shared<Arc2D>(Point2D(0, 0), 5.0, 0.0, 0.4);
    double const t = 0.1;
    Point2D const p(5 * std::cos(t), 5 * std::sin(t));
    Vector2D const d(-std::sin(t), std::cos(t));
    auto const joint = boost::make_shared<MicroJoint>(1, PatternPosition(0, 0.25), 2.0);
    auto const ends = joint->GetTwoLeadPtsOfMicroJoint(arc, p, d);
    ASSERT_EQ(ends->size(), 2u);
    ExpectJointNear(ends->at(0), p + d * -1.0, "A on the tangent");
    double const b = t + std::asin(0.2);
    ExpectJointNear(ends->at(1), Point2D(5 * std::cos(b), 5 * std::sin(b)), "B on the circle");
}

TEST(MicroJoint, GapEndsWithinTheArcLieOnTheArc)
{
    // The arc of radius 5 about the origin from 0 to 1 rad; a joint of width 2 at 0.5 rad.
    // Each gap end is where the normal to d through a tangent point 1 from the joint meets
    // the circle: 0.5 -/+ asin(1/5), not on the tangent.
    auto const arc = boost::make_shared<Arc2D>(Point2D(0, 0), 5.0, 0.0, 1.0);
    double const t = 0.5, e = std::asin(0.2);
    Point2D const p(5 * std::cos(t), 5 * std::sin(t));
    Vector2D const d(-std::sin(t), std::cos(t));
    auto const joint = boost::make_shared<MicroJoint>(1, PatternPosition(0, 0.5), 2.0);
    auto const ends = joint->GetTwoLeadPtsOfMicroJoint(arc, p, d);
    ASSERT_EQ(ends->size(), 2u);
    ExpectJointNear(ends->at(0), Point2D(5 * std::cos(t - e), 5 * std::sin(t - e)), "A on the circle");
    ExpectJointNear(ends->at(1), Point2D(5 * std::cos(t + e), 5 * std::sin(t + e)), "B on the circle");
}

TEST(MicroJoint, CopiesClonesAndPlacedPoints)
{
    auto const joint = Joint(45);
    joint->SetParentID(77);
    MicroJoint const copy(*joint);
    EXPECT_NE(copy.GetID(), joint->GetID()) << "the copy constructor draws a new id";
    EXPECT_EQ(copy.GetParentID(), -1);
    EXPECT_EQ(copy.GetLeadInAng(), 45);
    MicroJoint assigned;
    assigned = *joint;
    EXPECT_EQ(assigned.GetID(), joint->GetID());
    EXPECT_EQ(assigned.GetParentID(), 77);
    auto const clone = boost::dynamic_pointer_cast<MicroJoint>(joint->Clone());
    EXPECT_NE(clone->GetID(), joint->GetID());
    EXPECT_EQ(clone->GetParentID(), 77);
    EXPECT_EQ(clone->GetWidth(), 2.0);

    IPatternPtr const line = Line(Point2D(0, 0), Point2D(10, 0));
    Matrix2D shift;
    shift.SetTransfer(Vector2D(0, 3));
    ExpectJointNear(joint->GetBMJPt(line, shift), Point2D(5, 3), "placed point");
    EXPECT_NEAR(joint->DistanceTo(Point2D(5, 7), line, shift), 4, MicroJointTol);
    auto const other = boost::make_shared<MicroJoint>(1, PatternPosition(0, 0.7), 2.0);
    EXPECT_EQ(joint->Closer(other, Point2D(5, 0), line, Matrix2D()), 1);
    EXPECT_EQ(other->Closer(joint, Point2D(5, 0), line, Matrix2D()), 0);
    EXPECT_EQ(joint->Closer(joint, Point2D(5, 0), line, Matrix2D()), 1) << "a tie";

    CutLoopFactory factory;
    auto const grid = factory.CircleGrid();
    auto const onGrid = boost::make_shared<MicroJoint>(1, PatternPosition(0, 0.25), 1.0);
    Point2D const onFirst = onGrid->GetBMJPt(grid->GetPatByNodeIdx(0), Matrix2D());
    EXPECT_NEAR(onFirst.DistanceTo(Point2D(0, 0)), 5, MicroJointTol) << "on the first copy";
}

TEST(MicroJoint, SameValueChecks)
{
    MicroJointList list;
    EXPECT_EQ(list.HasSameWidth(), 1);
    EXPECT_TRUE(list.HasSamePosition());
    auto const a = Joint(30), b = Joint(30);
    list.assign({a, b});
    b->SetPatternPosition(PatternPosition(0, 0.5001));
    EXPECT_TRUE(list.HasSamePosition());
    b->SetPatternPosition(PatternPosition(0, 0.50011));
    EXPECT_FALSE(list.HasSamePosition());
    b->SetPatternPosition(PatternPosition(1, 0.5));
    EXPECT_FALSE(list.HasSamePosition());
    EXPECT_EQ(list.HasSameWidth(), 1);
    b->SetWidth(2.000001);
    EXPECT_EQ(list.HasSameWidth(), 0);
    EXPECT_EQ(list.EanbleLead(LEAD_TYPE_IN), 1);
    EXPECT_EQ(list.HasSameLeadLen(LEAD_TYPE_OUT), 1);
    EXPECT_EQ(list.HasSameLeadAng(LEAD_TYPE_IN), 1);
    b->EnableLeadIn(0);
    b->SetLeadOutLen(1.5);
    b->SetLeadInAng(31);
    EXPECT_EQ(list.EanbleLead(LEAD_TYPE_IN), 0);
    EXPECT_EQ(list.EanbleLead(LEAD_TYPE_OUT), 1);
    EXPECT_EQ(list.EanbleLead(tagLeadType(5)), 1);
    EXPECT_EQ(list.HasSameLeadLen(LEAD_TYPE_OUT), 0);
    EXPECT_EQ(list.HasSameLeadAng(LEAD_TYPE_IN), 0);
    a->EnableLeadIn(0);
    EXPECT_EQ(list.EanbleLead(LEAD_TYPE_IN), 1);
}

TEST(MicroJoint, SetsAndGatheredSets)
{
    CutLoopFactory factory;
    auto const loop = factory.RectPolygon();
    auto const set = boost::make_shared<PatternLoopMicroJoint>(loop);
    int64_t const bottom = CutLoopFactory::PatternIdOf(loop, 0);
    auto const j1 = boost::make_shared<MicroJoint>(bottom, PatternPosition(0, 0.5), 2.0);
    auto const j2 = boost::make_shared<MicroJoint>(CutLoopFactory::PatternIdOf(loop, 1), PatternPosition(0, 0.5), 2.0);
    auto const stray = boost::make_shared<MicroJoint>(123456, PatternPosition(0, 0.5), 2.0);
    for (auto const& j : {j1, j2}) {
        j->SetParentID(set->GetID());
        set->GetMicroJointList()->push_back(j);
    }

    auto const pts = set->GetAllMJPt();
    ASSERT_EQ(pts->size(), 2u);
    ExpectJointNear(pts->at(0), Point2D(10, 0), "bottom middle");
    ExpectJointNear(pts->at(1), Point2D(20, 5), "right middle");
    EXPECT_EQ(set->GetMJAtLoc(Point2D(20.00004, 5.00004)), j2);
    EXPECT_FALSE(set->GetMJAtLoc(Point2D(20.00006, 5.00006)));
    auto const ends = set->GetTwoLeadPtsOfMicroJoint(j1, 1);
    ExpectJointNear(ends->at(0), Point2D(9, 0), "A in loop direction");
    ExpectJointNear(set->GetTwoLeadPtsOfMicroJoint(j1, 0)->at(0), Point2D(11, 0), "A against it");
    EXPECT_EQ(set->GetMJLineArcs(1, LOOP_CUT_SIDE_LEFT, 0.2, 1)->size(), 4u);
    EXPECT_TRUE(set->GetTwoLeadPtsOfMicroJoint(stray, 1)->empty()) << "pattern not in the loop";
    EXPECT_TRUE(set->GetMJLineArcs(stray, 1, LOOP_CUT_SIDE_LEFT, 0.2, 1)->empty());

    // Clones: the list alone keeps the parents, the set re-parents.
    auto const listClone = boost::dynamic_pointer_cast<MicroJointList>(set->GetMicroJointList()->Clone());
    EXPECT_EQ(listClone->at(0)->GetParentID(), set->GetID());
    EXPECT_NE(listClone->at(0)->GetID(), j1->GetID());
    auto const setClone = boost::dynamic_pointer_cast<PatternLoopMicroJoint>(set->Clone());
    EXPECT_NE(setClone->GetID(), set->GetID());
    EXPECT_EQ(setClone->GetPatternLoop(), loop);
    EXPECT_EQ(setClone->GetMicroJointList()->at(1)->GetParentID(), setClone->GetID());

    // Removing a joint of an untouched set shows as a change.
    set->SetModified(0);
    set->GetMicroJointList()->SetModified(0);
    for (auto const& j : *set->GetMicroJointList())
        j->SetModified(0);
    EXPECT_EQ(set->IsModified(), 0);
    set->GetMicroJointList()->DeleteMJByID(stray->GetID());
    EXPECT_EQ(set->IsModified(), 0);
    set->GetMicroJointList()->DeleteMJByID(j2->GetID());
    EXPECT_EQ(set->IsModified(), 1);
    EXPECT_EQ(set->GetMicroJointList()->GetMJByID(j1->GetID()), j1);

    auto const sets = boost::make_shared<PatternLoopMicroJointList>();
    auto const other = boost::make_shared<PatternLoopMicroJoint>(factory.Circle());
    sets->push_back(set);
    sets->push_back(other);
    EXPECT_EQ(sets->GetItemByID(other->GetID()), other);
    EXPECT_EQ(sets->GetLoopMJByLoop(loop->GetID()), set);
    EXPECT_FALSE(sets->GetLoopMJByLoop(loop->GetID() + 1));
    EXPECT_EQ(sets->GetLoopMJByMJPt(Point2D(10, 0)), set);
    EXPECT_EQ(sets->GetLoopByBMJPt(Point2D(10, 0)), loop);
    EXPECT_FALSE(sets->GetLoopByBMJPt(Point2D(3, 3)));
    EXPECT_EQ(sets->GetAllMJPt()->size(), 1u);
    EXPECT_EQ(sets->GetAllMJPtPair().size(), 1u);
    auto const gatheredClone = boost::dynamic_pointer_cast<PatternLoopMicroJointList>(sets->Clone());
    ASSERT_EQ(gatheredClone->size(), 2u);
    EXPECT_NE(gatheredClone->at(0)->GetID(), set->GetID());
    EXPECT_EQ(gatheredClone->at(0)->GetMicroJointList()->size(), 1u);
}

// A start in a joint's gap moves beside the gap, so that the joint is cut as every other joint
// of the loop at its full width: its leads (none here) and the kerf's margin off the gap. Joints
// placed closer than their width (two rays of the rule meeting one short edge) overlap: the start
// must leave all of them behind, or the cut begins in the next gap and passes its middle. Joints
// of width 2 on the rectangle's bottom edge (0, 0)-(20, 0), the start at x 10.2 in the gap of the
// joint at 10, the cut either way round: the start moves to the nearer side of the span of
// touching gaps, a kerf (0.2) off it and off every other gap, with no negative over-cut.
TEST(MicroJoint, AStartInOverlappingGapsLeavesThemAllUncut)
{
    struct Case {
        const char* name;
        std::vector<double> joints; // their middles along the edge
        double low, high;           // the span left uncut
    };
    std::vector<Case> const cases{
        {"one joint", {10}, 9, 11},
        {"a joint apart", {10, 5}, 9, 11},
        {"two overlapping", {10, 8.5}, 7.5, 11},
        {"listed the other way", {8.5, 10}, 7.5, 11},
        {"three in a row", {11.5, 10, 8.5}, 7.5, 12.5},
        {"one inside another's reach", {10, 11.2, 14}, 9, 12.2},
    };
    for (bool const ccw : {true, false}) {
        for (Case const& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (ccw ? ", counter-clockwise" : ", clockwise"));
            CutLoopFactory factory;
            auto const loop = factory.RectPolygon(ccw);
            int node = 0;
            for (; node < 4; ++node) {
                auto const elements = loop->GetPatByNodeIdx(node)->GetCacheData()->GetLineArc2DList();
                Point2D const a = elements->front()->GetStartPoint(), b = elements->front()->GetEndPoint();
                if (std::fabs(a.Y()) < 1e-9 && std::fabs(b.Y()) < 1e-9)
                    break;
            }
            ASSERT_LT(node, 4);
            IPatternPtr const bottom = loop->GetPatByNodeIdx(node);
            auto const line = bottom->GetCacheData()->GetLineArc2DList()->front();
            bool const rightwards = line->GetEndPoint().X() > line->GetStartPoint().X();
            auto along = [&](double x) { return rightwards ? x / 20 : 1 - x / 20; };
            auto const set = boost::make_shared<PatternLoopMicroJoint>(loop);
            for (double const x : c.joints) {
                auto const joint = boost::make_shared<MicroJoint>(bottom->GetID(), PatternPosition(0, along(x)), 2.0);
                joint->SetParentID(set->GetID());
                set->GetMicroJointList()->push_back(joint);
            }
            auto const start = boost::make_shared<GeometryStartCutPt>(bottom->GetID(), PatternPosition(0, along(10.2)), 1);
            PatternLoopStartCutPtr const cut = CutLoopFactory::WithStart(loop, start);
            ASSERT_TRUE(MicroJointManager::KeepGapsOffStartCut(*set, cut, 0.2));
            double const x = CutLoopFactory::StartPointOf(loop, *start).X();
            EXPECT_GE(start->GetOverCut(), 0.0);
            EXPECT_TRUE(x < c.low - 0.2 + 1e-6 || x > c.high + 0.2 - 1e-6) << "the start at " << x;
            EXPECT_NEAR(std::min(std::fabs(x - c.low), std::fabs(x - c.high)), 0.2, 1e-3) << "the start at " << x;
            for (double const j : c.joints)
                EXPECT_GE(std::fabs(x - j), 1.2 - 1e-6) << "the start at " << x << " by the joint at " << j;
            // Moved beside the gaps, the start is left as it is.
            EXPECT_FALSE(MicroJointManager::KeepGapsOffStartCut(*set, cut, 0.2));
        }
    }
}

// A gap that leaves no room beside it on its element for the start and a kerf's margin: the
// start goes to the gap's end and the cut stops at its other end, so the gap stays uncut.
TEST(MicroJoint, AStartWithNoRoomBesideTheGapStopsTheCutAtTheGap)
{
    CutLoopFactory factory;
    auto const loop = factory.RectPolygon(true);
    int node = 0;
    for (; node < 4; ++node) {
        auto const elements = loop->GetPatByNodeIdx(node)->GetCacheData()->GetLineArc2DList();
        if (std::fabs(elements->front()->GetStartPoint().Y()) < 1e-9 && std::fabs(elements->front()->GetEndPoint().Y()) < 1e-9)
            break;
    }
    ASSERT_LT(node, 4);
    IPatternPtr const bottom = loop->GetPatByNodeIdx(node);
    auto const set = boost::make_shared<PatternLoopMicroJoint>(loop);
    auto const joint = boost::make_shared<MicroJoint>(bottom->GetID(), PatternPosition(0, 0.5), 19.8);
    joint->SetParentID(set->GetID());
    set->GetMicroJointList()->push_back(joint);
    auto const start = boost::make_shared<GeometryStartCutPt>(bottom->GetID(), PatternPosition(0, 0.51), 1);
    PatternLoopStartCutPtr const cut = CutLoopFactory::WithStart(loop, start);
    ASSERT_TRUE(MicroJointManager::KeepGapsOffStartCut(*set, cut, 0.2));
    EXPECT_NEAR(start->GetOverCut(), -19.8, 1e-6);
    double const x = CutLoopFactory::StartPointOf(loop, *start).X();
    EXPECT_TRUE(std::fabs(x - 0.1) < 1e-6 || std::fabs(x - 19.9) < 1e-6) << "the start at " << x;
}

} // namespace
