/*
 * Runs the start-cut processor on small loops and checks the start point, leads, cut side and
 * cached geometry it leaves behind. Most tests build a pierce rule and a lead rule, let the
 * fixture assign a start cut from them, then change that cut and compare the cache with
 * hand-worked points and lengths. Others place a start point and leads themselves, and must then
 * call UpdateCache before reading cached points or lead geometry. Lengths are compared through the
 * cached lead geometry rather than the lead's own fields where a move or a switch may rebuild the
 * lead.
 */
#include "support/CutLoopFactory.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutArc.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/LeadInOutNone.h"
#include "cutfeature/OpenLoopStartCutPt.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/PatternLoopStartCutPtProcessor.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/LeadInOutData.h"
#include "expertlib/PierceConfigItem.h"
#include "expertlib/PierceLocationInfo.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/MathEx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

using namespace Quorvant;
using Quorvant::Testing::CutLoopFactory;
using Quorvant::Testing::ExpectAt;
using Processor = PatternLoopStartCutDataProcessor;

namespace {

// Builds a pierce rule with one location entry, so a loop of another shape type finds no entry of
// its own. In these tests position 1 leads to a geometry start on the rectangle and the boundary,
// and position 2 to a corner start on the boundary.
PierceConfigItem PierceAt(tagPIERCE_SHAPETYPE shape, int position)
{
    PierceConfigItem rule;
    rule.GetPierceLocInfoList()->push_back(
        boost::make_shared<PierceLocationInfo>(shape, static_cast<tagPIERCE_POSITION>(position)));
    rule.SetInsideDir(DIRECTION_CW);
    rule.SetOutSideDir(DIRECTION_CCW);
    return rule;
}

// Fills in the values of several lead kinds at once, so the same data serves a line as well as a
// line and arc. Angles are given in degrees here, while the leads built from them hold radians: 90
// comes back as PI / 2 in MovedStartsKeepTheLeadLengthsTheyHad.
LeadInOutDataPtr LeadData(tagLeadInOutType kind, double length, double overCut)
{
    auto d = boost::make_shared<LeadInOutData>();
    d->SetType(kind);
    d->SetLength(length);
    d->SetAngle(90);
    d->SetArcRadius(2);
    d->SetArcAngle(90);
    d->SetOverCut(overCut);
    return d;
}

// Line leads of length 3 (in) and 2 (out); outer lead-outs over-cut 0.5, inner 0.25.
LeadAssignmentRule LeadRule(double overCutAtCorner = 0.0)
{
    LeadAssignmentRule rule;
    rule.SetInnerLeadInData(LeadData(LEAD_LINE, 3, 0));
    rule.SetOuterLeadInData(LeadData(LEAD_LINE, 3, 0));
    rule.SetInnerLeadOutData(LeadData(LEAD_LINE, 2, 0.25));
    rule.SetOuterLeadOutData(LeadData(LEAD_LINE, 2, 0.5));
    // The corner line lengths equal the geometry lengths 3 and 2. A test that has to tell a kept
    // length from one taken from the rule must therefore scale the leads first.
    rule.SetCornerLineLen_leadIn(3);
    rule.SetCornerLineLen_leadOut(2);
    rule.SetCornerArcAngle_leadIn(90);
    rule.SetCornerArcAngle_leadOut(90);
    rule.SetOverCutAtCorner(overCutAtCorner);
    return rule;
}

// The message sink is installed for the life of the fixture. It must be declared before the scoped
// guard, since members are built in declaration order and the guard's initializer already uses it;
// the body then only turns off the echo to stderr.
struct StartCutProcessing : ::testing::Test {
    StartCutProcessing() : scoped(sink) { sink->SetEchoToStderr(false); }

    // Starts from a fresh start cut, so nothing from an earlier assignment can influence the
    // result. Several callers pass a temporary pierce rule, which means the pointer handed to the
    // processor is good for the duration of this call only.
    PatternLoopStartCutPtr Assigned(const IPatternLoopPtr& loop, const LeadAssignmentRule& leads,
                                    const PierceConfigItem& pierce, bool onContour = false)
    {
        auto cut = boost::make_shared<PatternLoopStartCut>(loop);
        Processor::AssignLoopStaEndCut(cut, &leads, &pierce, onContour, Matrix2D());
        return cut;
    }

    std::shared_ptr<HeadlessMessageSink> sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink scoped;
    CutLoopFactory factory;
};

} // namespace

TEST_F(StartCutProcessing, OpenLoopAndOnContourKeepTheirLeads)
{
    LeadAssignmentRule const leads = LeadRule();
    PierceConfigItem const pierce = PierceAt(PIERCE_SHAPE_INSIDE_CUTOUT, 1);
    // Length 7 and angle 1 occur nowhere in the rule, and the tests below compare pointers, so
    // neither a rebuilt lead nor an equal copy would pass.
    auto const mark = boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 7, 1);

    auto open = boost::make_shared<PatternLoopStartCut>(factory.OpenPolyline());
    open->SetLeadIn(mark);
    Processor::AssignLoopStaEndCut(open, &leads, &pierce, false, Matrix2D());
    EXPECT_EQ(open->GetLoopCutSide(), LOOP_CUT_SIDE_ON);
    EXPECT_EQ(open->GetLeadIn(), mark);
    ASSERT_TRUE(open->GetLoopStartCutPt());
    EXPECT_EQ(open->GetLoopStartCutPt()->GetStartCutPtType(), START_CUT_PT_OPEN_LOOP);

    // The rectangle is closed and would normally get a side and new leads. Only the on-contour
    // argument makes the processor cut on the line and leave the lead-in alone.
    auto onContour = boost::make_shared<PatternLoopStartCut>(factory.RectPolygon());
    onContour->SetLeadIn(mark);
    Processor::AssignLoopStaEndCut(onContour, &leads, &pierce, true, Matrix2D());
    EXPECT_EQ(onContour->GetLoopCutSide(), LOOP_CUT_SIDE_ON);
    EXPECT_EQ(onContour->GetLeadIn(), mark);
    EXPECT_TRUE(onContour->GetLoopStartCutPt());
}

TEST_F(StartCutProcessing, GeometryStartTakesTheLeadOutOverCut)
{
    LeadAssignmentRule const leads = LeadRule();
    PierceConfigItem const pierce = PierceAt(PIERCE_SHAPE_INSIDE_CUTOUT, 1);
    PierceConfigItem const outer = PierceAt(PIERCE_SHAPE_OUTSIDE_PERIMETER, 1);
    struct Case {
        IPatternLoopPtr loop;
        const PierceConfigItem* pierce;
        // The two over-cuts tell which lead-out settings were used: the rectangle as a cutout
        // takes the inner 0.25, the boundary as a perimeter the outer 0.5.
        double overCut;
    } const cases[] = {{factory.RectPolygon(), &pierce, 0.25}, {factory.LBoundary(), &outer, 0.5}};
    for (auto const& c : cases) {
        auto const cut = Assigned(c.loop, leads, *c.pierce);
        auto const point = boost::dynamic_pointer_cast<GeometryStartCutPt>(cut->GetLoopStartCutPt());
        ASSERT_TRUE(point);
        EXPECT_DOUBLE_EQ(point->GetOverCut(), c.overCut);
        EXPECT_EQ(cut->GetLeadIn()->GetLeadInOutType(), LEAD_LINE);
        EXPECT_EQ(cut->GetLeadOut()->GetLeadInOutType(), LEAD_LINE);
        // The cache is complete: a lead-in of length 3 ends at the start point.
        auto const cache = cut->GetCacheData();
        ExpectAt(cache->GetStartCutPt(), PatternLoopStartCutPtProcessor::CalcStartCutPt(cut.get()));
        // A line lead is straight, so the distance from pierce point to start point equals its
        // length 3. The geometry length is checked on its own, since the point and the geometry
        // are separate entries of the cache.
        EXPECT_NEAR(cache->GetPiercePt().DistanceTo(cache->GetStartCutPt()), 3, 1e-9);
        EXPECT_TRUE(cache->GetStartPtGeom());
        EXPECT_NEAR(cache->GetLeadInGeom()->GetTotalLength(), 3, 1e-9);
        EXPECT_NEAR(cache->GetLeadOutGeom()->GetTotalLength(), 2, 1e-9);
        // A loop without copies has no repeat data at all, a null pointer rather than an empty
        // list; the array test below sees the other case.
        EXPECT_FALSE(cache->GetRepeatData());
    }
}

// The over-cut at a corner and the lead-out exclude each other, with 0.0001 as the limit. At
// 0.0002 the corner keeps the over-cut and the lead-out shrinks to length 0; at 0.00005 the
// over-cut counts as none and the lead-out keeps the rule's length 2.
TEST_F(StartCutProcessing, CornerStartOverCutAtCorner)
{
    PierceConfigItem const pierce = PierceAt(PIERCE_SHAPE_OUTSIDE_PERIMETER, 2);
    for (double overCut : {0.0002, 0.00005}) {
        LeadAssignmentRule const leads = LeadRule(overCut);
        auto const cut = Assigned(factory.LBoundary(), leads, pierce);
        auto const corner = boost::dynamic_pointer_cast<CornerStartCutPt>(cut->GetLoopStartCutPt());
        ASSERT_TRUE(corner) << "an even position on the boundary starts at a corner";
        auto const out = boost::dynamic_pointer_cast<LeadInOutLine>(cut->GetLeadOut());
        ASSERT_TRUE(out);
        if (overCut > 0.0001) {
            EXPECT_DOUBLE_EQ(corner->GetOverCut(), overCut);
            EXPECT_DOUBLE_EQ(out->GetLength(), 0.0);
        } else {
            EXPECT_DOUBLE_EQ(corner->GetOverCut(), 0.0);
            EXPECT_DOUBLE_EQ(out->GetLength(), 2.0);
        }
    }
}

// Without rules the processor falls back to the very beginning of the loop's first pattern, index
// 0 at fraction 0, and sets leads of kind none instead of leaving them null.
TEST_F(StartCutProcessing, MissingRulesAreReportedAndGiveNoLeads)
{
    auto cut = boost::make_shared<PatternLoopStartCut>(factory.RectPolygon());
    Processor::AssignLoopStaEndCut(cut, nullptr, nullptr, false, Matrix2D());
    auto const point = boost::dynamic_pointer_cast<GeometryStartCutPt>(cut->GetLoopStartCutPt());
    ASSERT_TRUE(point);
    EXPECT_EQ(point->GetStartPatternID(), CutLoopFactory::PatternIdOf(cut->GetPatternLoop(), 0));
    EXPECT_EQ(point->GetPatternPosition().GetIndex(), 0);
    EXPECT_DOUBLE_EQ(point->GetPatternPosition().GetPercent(), 0.0);
    EXPECT_EQ(cut->GetLeadIn()->GetLeadInOutType(), LEAD_NONE);
    EXPECT_EQ(cut->GetLeadOut()->GetLeadInOutType(), LEAD_NONE);
    // A lead of kind none has no extent, so the pierce point falls on the start point (0, 0) and
    // the un-pierce point on the end of the cut.
    ExpectAt(cut->GetCacheData()->GetPiercePt(), Point2D(0, 0));
    ExpectAt(Processor::CalcUnPiercePt(cut.get(), 0), cut->CalculateEndCutPt(0));
}

TEST_F(StartCutProcessing, ArrayCacheAndLastCopy)
{
    auto const grid = factory.CircleGrid();
    LeadAssignmentRule const leads = LeadRule();
    PierceConfigItem const pierce = PierceAt(PIERCE_SHAPE_ROUND_HOLE, 1);
    auto const cut = Assigned(grid, leads, pierce);
    // The grid has six circles and the list holds five moves, because the first copy is the loop
    // itself and needs none.
    auto const repeat = cut->GetCacheData()->GetRepeatData();
    ASSERT_TRUE(repeat);
    ASSERT_EQ(repeat->size(), 5u) << "the moves to the other five copies";
    Point2D expected = Processor::CalcUnPiercePt(cut.get(), 0);
    // Applying the last move alone must reach the last copy. That works because each move is
    // measured from the first copy, not from the one before it; chained steps would land on a
    // nearer circle.
    expected *= repeat->back();
    ExpectAt(Processor::CalcUnPiercePt(cut.get(), 1), expected);
}

TEST_F(StartCutProcessing, PiercePointsOfLineLeadsAtAGeometryStart)
{
    // The rectangle followed from (0, 0) towards (20, 0): v = (1, 0).
    IPatternLoopPtr const loop = factory.RectPolygon();
    // A quarter of the way along the 20 long bottom line puts the start at (5, 0). A lead of
    // length 4 at PI / 2 stands square to the cut, so it begins 4 above on the left side and 4
    // below on the right.
    struct Case {
        tagLoopCutSide side;
        Point2D pierce;
    } const cases[] = {{LOOP_CUT_SIDE_LEFT, Point2D(5, 4)}, {LOOP_CUT_SIDE_RIGHT, Point2D(5, -4)}};
    for (auto const& c : cases) {
        auto const point = boost::make_shared<GeometryStartCutPt>(CutLoopFactory::PatternIdOf(loop, 0),
                                                                  PatternPosition(0, 0.25), 1);
        auto cut = CutLoopFactory::WithStart(loop, point);
        cut->SetLoopCutSide(c.side);
        cut->SetLeadIn(boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 4, MathEx::PI / 2));
        cut->SetLeadOut(boost::make_shared<LeadInOutNone>(LEAD_TYPE_OUT));
        Processor::UpdateCache(cut);
        ExpectAt(cut->GetCacheData()->GetPiercePt(), c.pierce);
        ExpectAt(Processor::CalcUnPiercePt(cut.get(), 0), cut->CalculateEndCutPt(0));
    }
}

TEST_F(StartCutProcessing, ReverseCutDir)
{
    LeadAssignmentRule const leads = LeadRule();
    auto const cut = Assigned(factory.RectPolygon(), leads, PierceAt(PIERCE_SHAPE_INSIDE_CUTOUT, 1));
    auto const point = boost::dynamic_pointer_cast<GeometryStartCutPt>(cut->GetLoopStartCutPt());
    // Direction, side and offset are taken before the reversal. The point itself is held by
    // pointer and read again afterwards, so the test also relies on the reversal changing the
    // start point in place.
    int const follow = point->GetIsFollowPatternLoopDirection();
    tagLoopCutSide const side = cut->GetLoopCutSide();
    LOOP_CUT_OFFSET_TYPE const offset = Processor::CalculateLoopCutOffset(cut.get());
    Processor::ReverseCutDir(cut);
    EXPECT_NE(point->GetIsFollowPatternLoopDirection(), follow);
    EXPECT_NE(cut->GetLoopCutSide(), side);
    // Flipping both the direction and the side leaves the tool on the same side of the material:
    // left of a path is right of the same path travelled backwards. Flipping just one of them
    // would move the cut to the wrong side of the line.
    EXPECT_EQ(Processor::CalculateLoopCutOffset(cut.get()), offset);
    Processor::ReverseCutDir(cut);
    EXPECT_EQ(point->GetIsFollowPatternLoopDirection(), follow);
    EXPECT_EQ(cut->GetLoopCutSide(), side);

    auto const corner = Assigned(factory.LBoundary(), leads, PierceAt(PIERCE_SHAPE_OUTSIDE_PERIMETER, 2));
    ASSERT_EQ(corner->GetLoopStartCutPt()->GetStartCutPtType(), START_CUT_PT_CORNER);
    // At a corner the two leads trade places as objects. Their type marks do not follow, so after
    // a reversal the lead-in slot can hold a lead still marked as lead-out; the slot, not the
    // mark, tells its role.
    ILeadInOutPtr const in = corner->GetLeadIn(), out = corner->GetLeadOut();
    Processor::ReverseCutDir(corner);
    EXPECT_EQ(corner->GetLeadIn(), out);
    EXPECT_EQ(corner->GetLeadOut(), in);
    EXPECT_EQ(out->GetLeadType(), LEAD_TYPE_OUT) << "the marks stay";

    // An open loop can only be started at an end, so reversing moves the start to the far end (20,
    // 10), and a second reversal brings it back.
    auto const open = Assigned(factory.OpenPolyline(), leads, PierceAt(PIERCE_SHAPE_INSIDE_CUTOUT, 1));
    Point2D const first = open->GetCacheData()->GetStartCutPt();
    Processor::ReverseCutDir(open);
    ExpectAt(open->GetCacheData()->GetStartCutPt(), Point2D(20, 10));
    Processor::ReverseCutDir(open);
    ExpectAt(open->GetCacheData()->GetStartCutPt(), first);
}

TEST_F(StartCutProcessing, SwitchCutSideCycles)
{
    LeadAssignmentRule const leads = LeadRule();
    auto const cut = Assigned(factory.LBoundary(), leads, PierceAt(PIERCE_SHAPE_OUTSIDE_PERIMETER, 1));
    // Takes a snapshot of the offset, the leads and their cached lengths. It has to be called anew
    // before each switch, as the switch decides its next step from the state handed in.
    auto capture = [&] {
        auto const cache = cut->GetCacheData();
        return CutSideSwitchState(Processor::CalculateLoopCutOffset(cut.get()), cut->GetLeadIn(), cut->GetLeadOut(),
                                  cache->GetLeadInGeom()->GetTotalLength(), cache->GetLeadOutGeom()->GetTotalLength());
    };
    ASSERT_EQ(Processor::CalculateLoopCutOffset(cut.get()), LOOP_CUT_OFFSET_OUTSIDE);
    // The order of the cycle is outside, none, inside and then outside again.
    Processor::SwitchCutSide(cut, capture(), &leads);
    EXPECT_EQ(Processor::CalculateLoopCutOffset(cut.get()), LOOP_CUT_OFFSET_NONE);
    EXPECT_EQ(cut->GetLeadIn()->GetLeadInOutType(), LEAD_NONE);
    // With the cut on the line the lead geometry is an empty list, not null, so its total length
    // can still be asked for by the next snapshot.
    EXPECT_TRUE(cut->GetCacheData()->GetLeadInGeom()->empty());
    // The snapshot now holds leads of kind none with length 0. There is nothing to carry over, so
    // the line of length 3 has to come from the rule.
    Processor::SwitchCutSide(cut, capture(), &leads);
    EXPECT_EQ(Processor::CalculateLoopCutOffset(cut.get()), LOOP_CUT_OFFSET_INSIDE);
    EXPECT_EQ(cut->GetLeadIn()->GetLeadInOutType(), LEAD_LINE) << "rebuilt from the rule";
    EXPECT_NEAR(cut->GetCacheData()->GetLeadInGeom()->GetTotalLength(), 3, 1e-9);
    Processor::SwitchCutSide(cut, capture(), &leads);
    EXPECT_EQ(Processor::CalculateLoopCutOffset(cut.get()), LOOP_CUT_OFFSET_OUTSIDE);
}

TEST_F(StartCutProcessing, MovingTheStartPoint)
{
    LeadAssignmentRule const leads = LeadRule();
    IPatternLoopPtr const loop = factory.RectPolygon();
    auto const cut = Assigned(loop, leads, PierceAt(PIERCE_SHAPE_INSIDE_CUTOUT, 1));
    ASSERT_EQ(cut->GetLoopStartCutPt()->GetStartCutPtType(), START_CUT_PT_GEOMETRY);
    // Asking for the move type changes nothing, so three targets can be tried in turn on the 20 by
    // 10 rectangle: the present start, a point on the right side, and the corner (20, 10).
    EXPECT_EQ(Processor::StartCutPtMovType(cut, cut->GetCacheData()->GetStartCutPt()), MOV_START_CUT_NONE);
    EXPECT_EQ(Processor::StartCutPtMovType(cut, Point2D(20, 2)), MOV_START_CUT_ALONG_GEOM);
    EXPECT_EQ(Processor::StartCutPtMovType(cut, Point2D(20, 10)), MOV_START_CUT_TO_CORNER);

    // Measured before the first move, because the move replaces the leads and the cache with them.
    double const inLength = cut->GetCacheData()->GetLeadInGeom()->GetTotalLength();
    double const outLength = cut->GetCacheData()->GetLeadOutGeom()->GetTotalLength();
    // The number 1 accompanies a move onto a corner and the 2 further down a move off it;
    // StartCutPtMovType is asked beforehand and gives the matching kind of move.
    Processor::ChangeStartCutPt(cut, 1, Point2D(20, 10), &leads);
    ASSERT_EQ(cut->GetLoopStartCutPt()->GetStartCutPtType(), START_CUT_PT_CORNER);
    ExpectAt(cut->GetCacheData()->GetStartCutPt(), Point2D(20, 10));
    EXPECT_NEAR(cut->GetCacheData()->GetLeadInGeom()->GetTotalLength(), inLength, 1e-9);

    // The same kind of target now gives another answer, since the move type depends on the present
    // start: (10, 10) is the middle of the top side, reached from a corner.
    EXPECT_EQ(Processor::StartCutPtMovType(cut, Point2D(10, 10)), MOV_START_CUT_CORNER_TO_GEOM);
    Processor::ChangeStartCutPt(cut, 2, Point2D(10, 10), &leads);
    ASSERT_EQ(cut->GetLoopStartCutPt()->GetStartCutPtType(), START_CUT_PT_GEOMETRY);
    ExpectAt(cut->GetCacheData()->GetStartCutPt(), Point2D(10, 10));
    EXPECT_NEAR(cut->GetCacheData()->GetLeadInGeom()->GetTotalLength(), inLength, 1e-9);
    EXPECT_NEAR(cut->GetCacheData()->GetLeadOutGeom()->GetTotalLength(), outLength, 1e-9);
}

TEST_F(StartCutProcessing, FlatCornerIsNoMove)
{
    // A square whose bottom side is two collinear lines joined at (10, 0).
    PolygonPatternLoopPtr const loop =
        Testing::PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(20, 0), Point2D(20, 20), Point2D(0, 20)});
    // A loop put together from points needs its cache brought up to date before the processor can
    // work on it.
    PatternLoopProcessor::UpdateCacheEx(loop);
    LeadAssignmentRule const leads = LeadRule();
    auto const cut = Assigned(loop, leads, PierceAt(PIERCE_SHAPE_INSIDE_CUTOUT, 1));
    auto const before = cut->GetLoopStartCutPt()->GetStartPatternID();
    // Holds the cache object itself. The comparison at the end is by pointer, so it shows that the
    // refused move did not even replace the cache.
    auto const cache = cut->GetCacheData();
    EXPECT_EQ(Processor::StartCutPtMovType(cut, Point2D(10, 0)), MOV_START_CUT_NONE);
    // The request names a corner move although the point is a flat joint. The processor has to
    // notice this by itself and leave the start where it was.
    Processor::ChangeStartCutPt(cut, 1, Point2D(10, 0), &leads);
    EXPECT_EQ(cut->GetLoopStartCutPt()->GetStartPatternID(), before);
    EXPECT_EQ(cut->GetCacheData(), cache);
}

TEST_F(StartCutProcessing, IsAvailable)
{
    IPatternLoopPtr const rect = factory.RectPolygon();
    int64_t const a = CutLoopFactory::PatternIdOf(rect, 0), b = CutLoopFactory::PatternIdOf(rect, 1);
    // Sets only the start point and skips the cache, as availability is judged from the loop and
    // the point.
    auto on = [&](IPatternLoopPtr const& loop, IPatternLoopStartCutPtPtr const& point) {
        auto cut = boost::make_shared<PatternLoopStartCut>(loop);
        cut->SetLoopStartCutPt(point);
        return Processor::IsAvailable(cut);
    };
    IPatternLoopPtr const open = factory.OpenPolyline();
    // The variable hides nothing that matters here: a name in front of :: is looked up among
    // namespaces and types only, so std:: keeps its usual meaning in this function.
    IPatternLoopPtr const std = factory.RectStd();
    // The rectangle has no pattern -3, while the standard loop accepts -3 and -4 as the two sides
    // of a corner. In the row with the points apart, 0.99999 of the 20 long side ends at 19.9998,
    // and that gap of 0.0002 to the next side's start is already too wide for a corner.
    struct Case {
        const char* what;
        IPatternLoopPtr loop;
        IPatternLoopStartCutPtPtr point;
        int expected;
    } const cases[] = {
        {"geometry start", rect, boost::make_shared<GeometryStartCutPt>(a, PatternPosition(0, 0.5), 1), 1},
        {"pattern gone", rect, boost::make_shared<GeometryStartCutPt>(-3, PatternPosition(0, 0.5), 1), 0},
        {"open point on a closed loop", rect, boost::make_shared<OpenLoopStartCutPt>(a, PatternPosition(0, 0)), 0},
        {"open point on an open loop", open,
         boost::make_shared<OpenLoopStartCutPt>(CutLoopFactory::PatternIdOf(open, 0), PatternPosition(0, 0)), 1},
        {"corner", rect, boost::make_shared<CornerStartCutPt>(a, PatternPosition(0, 1), b, PatternPosition(0, 0), 1), 1},
        {"corner points apart", rect,
         boost::make_shared<CornerStartCutPt>(a, PatternPosition(0, 0.99999), b, PatternPosition(0, 0), 1), 0},
        {"corner on a standard loop", std,
         boost::make_shared<CornerStartCutPt>(-3, PatternPosition(0, 0.5), -4, PatternPosition(0, 0), 1), 1},
    };
    for (auto const& c : cases)
        EXPECT_EQ(on(c.loop, c.point), c.expected) << c.what;
}

// A corner start on an open loop is not available, but refreshing the cache of one must not
// fail: a joint without a pattern on each side counts as no corner.
TEST_F(StartCutProcessing, CornerStartOnAnOpenLoopRefreshesItsCache)
{
    PolygonPatternLoopPtr const open = factory.OpenPolyline();
    // The polyline has three patterns and so two inner joints. Both are tried because each has a
    // neighbouring pattern that ends at an open end of the loop.
    struct Case {
        const char* what;
        int arriving, leaving;
        Point2D joint;
    } const cases[] = {
        {"first joint", 0, 1, Point2D(10, 0)},
        {"last joint", 1, 2, Point2D(10, 10)},
    };
    for (auto const& c : cases) {
        int64_t const a = CutLoopFactory::PatternIdOf(open, c.arriving);
        int64_t const b = CutLoopFactory::PatternIdOf(open, c.leaving);
        auto const cut = CutLoopFactory::WithStart(
            open, boost::make_shared<CornerStartCutPt>(a, PatternPosition(0, 1), b, PatternPosition(0, 0), 1));
        EXPECT_EQ(Processor::IsAvailable(cut), 0) << c.what;
        // Being unavailable does not stop the refresh: the start point is still worked out, and it
        // lies at the joint where the two patterns meet.
        EXPECT_NO_THROW(Processor::UpdateCache(cut)) << c.what;
        ExpectAt(cut->GetCacheData()->GetStartCutPt(), c.joint);
    }
}

TEST_F(StartCutProcessing, ClosestLoopPrefersTheFirstOfEqualOnes)
{
    auto list = boost::make_shared<PatternLoopStartCutList>();
    // An empty list gives a null loop instead of failing.
    EXPECT_FALSE(Processor::GetClosestLoop(list, Point2D()));
    IPatternLoopPtr const left = factory.Circle(Point2D(-10, 0)), right = factory.Circle(Point2D(10, 0));
    for (auto const& [loop, pierce] : {std::pair(left, Point2D(-5, 0)), std::pair(right, Point2D(5, 0))}) {
        auto cut = boost::make_shared<PatternLoopStartCut>(loop);
        // The pierce point is written straight into the cache, without leads or a start point.
        // Refreshing the cache here would put the value at risk.
        cut->GetCacheData()->SetPiercePt(pierce);
        list->push_back(cut);
    }
    // From (0, 3) both pierce points are sqrt(34) away, about 5.83, and the earlier entry wins.
    // Moving to x = 0.1 makes it 5.92 to the left and 5.75 to the right, so the later entry is
    // taken once it is truly closer.
    EXPECT_EQ(Processor::GetClosestLoop(list, Point2D(0, 3)), left);
    EXPECT_EQ(Processor::GetClosestLoop(list, Point2D(0.1, 3)), right);
}

TEST_F(StartCutProcessing, CuttingAgainstAPolygonLoopIsCuttingAlongItsReversedCopy)
{
    // The same start cut once against a polygon loop and once along a reversed copy of it
    // (the same patterns): every cached point and direction is the same to the last bit.
    PolygonPatternLoopPtr const slot = factory.ObroundPolygon(), boundary = factory.LBoundary();
    // The node counts in the original loop. Corner rows use the end of the node before it, so
    // their node must be at least 1, and they ignore the fraction. Over-cuts of both signs and one
    // started near a pattern's end make the end point run forward, back and onto a neighbour.
    struct Case {
        const char* name;
        PolygonPatternLoopPtr loop;
        bool corner;
        int node;
        double fraction, overCut;
    } const cases[] = {
        {"line, over-cut forward", slot, false, 0, 0.3, 0.5},
        {"arc, over-cut back", slot, false, 1, 0.5, -0.5},
        {"arc end, over-cut past it", slot, false, 3, 0.9, 2.0},
        {"no over-cut", slot, false, 2, 0.6, 0.0},
        {"corner", boundary, true, 1, 0.0, 0.0},
        {"corner, over-cut forward", boundary, true, 1, 0.0, 0.5},
        {"corner, over-cut back", boundary, true, 3, 0.0, -0.5},
    };
    // Compares with EXPECT_EQ on purpose: a tolerance would hide the two paths computing the same
    // point in a different order of operations.
    auto samePoint = [](const Point2D& a, const Point2D& b, const std::string& what) {
        EXPECT_EQ(a.X(), b.X()) << what;
        EXPECT_EQ(a.Y(), b.Y()) << what;
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The clone keeps the pattern ids, which is why the ids looked up in the original loop
        // below serve both. The clone's cache has to be refreshed after the reversal, since it
        // described the old order.
        auto reversed = boost::dynamic_pointer_cast<PolygonPatternLoop>(c.loop->Clone());
        reversed->ReverseDirection();
        PatternLoopProcessor::UpdateCacheEx(reversed);
        int64_t const id = CutLoopFactory::PatternIdOf(c.loop, c.node);
        // Builds one start cut with everything equal but the loop and the follow flag. The side
        // can stay left for both, because both cuts travel the same way across the sheet.
        auto cutOn = [&](const PolygonPatternLoopPtr& loop, int follow) {
            IPatternLoopStartCutPtPtr point;
            if (c.corner) {
                int64_t const before = CutLoopFactory::PatternIdOf(c.loop, c.node - 1);
                point = boost::make_shared<CornerStartCutPt>(before, PatternPosition(0, 1), id,
                                                             PatternPosition(0, 0), c.overCut, follow);
            } else {
                point = boost::make_shared<GeometryStartCutPt>(id, PatternPosition(0, c.fraction), c.overCut, follow);
            }
            auto cut = CutLoopFactory::WithStart(loop, point);
            cut->SetLoopCutSide(LOOP_CUT_SIDE_LEFT);
            cut->SetLeadIn(boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 3, MathEx::PI / 2));
            // A corner gets a line and a geometry start an arc as lead-out, so the rows cover both
            // shapes of lead geometry.
            if (c.corner)
                cut->SetLeadOut(boost::make_shared<LeadInOutLine>(LEAD_TYPE_OUT, 2, MathEx::PI / 2));
            else
                cut->SetLeadOut(boost::make_shared<LeadInOutArc>(LEAD_TYPE_OUT, 2, MathEx::PI / 2));
            Processor::UpdateCache(cut);
            return cut;
        };
        for (int follow : {0, 1}) {
            // The flag is inverted for the reversed copy: against the original is along the copy,
            // and along the original is against the copy.
            PatternLoopStartCutPtr const own = cutOn(c.loop, follow), copy = cutOn(reversed, follow ? 0 : 1);
            std::string const dir = follow ? "along" : "against";
            PatternLoopStartCutCachePtr const a = own->GetCacheData(), b = copy->GetCacheData();
            samePoint(a->GetStartCutPt(), b->GetStartCutPt(), dir + ": start");
            samePoint(a->GetPiercePt(), b->GetPiercePt(), dir + ": pierce");
            samePoint(own->CalculateEndCutPt(0), copy->CalculateEndCutPt(0), dir + ": end");
            samePoint(Processor::CalcUnPiercePt(own.get(), 0), Processor::CalcUnPiercePt(copy.get(), 0),
                      dir + ": un-pierce");
            for (auto [v, w] : {std::pair{PatternLoopStartCutPtProcessor::CalcStartCutVect(own.get()),
                                          PatternLoopStartCutPtProcessor::CalcStartCutVect(copy.get())},
                                std::pair{PatternLoopStartCutPtProcessor::CalcEndCutVect(own.get()),
                                          PatternLoopStartCutPtProcessor::CalcEndCutVect(copy.get())}}) {
                EXPECT_EQ(v.X(), w.X()) << dir;
                EXPECT_EQ(v.Y(), w.Y()) << dir;
            }
            for (auto [x, y] : {std::pair{a->GetLeadInGeom(), b->GetLeadInGeom()},
                                std::pair{a->GetLeadOutGeom(), b->GetLeadOutGeom()}}) {
                // The sizes have to agree before the loop indexes both lists with one counter, so
                // this check ends the test when it fails.
                ASSERT_EQ(x->size(), y->size()) << dir;
                for (size_t i = 0; i < x->size(); ++i) {
                    samePoint(x->at(i)->GetStartPoint(), y->at(i)->GetStartPoint(), dir + ": lead");
                    samePoint(x->at(i)->GetEndPoint(), y->at(i)->GetEndPoint(), dir + ": lead");
                }
            }
        }
    }
}

// A start that moves keeps the total lengths its leads had, not the lengths of the rule.
TEST_F(StartCutProcessing, MovedStartsKeepTheLeadLengthsTheyHad)
{
    LeadAssignmentRule const leads = LeadRule(); // geometry leads 3 and 2, corner lines 3 and 2
    IPatternLoopPtr const loop = factory.RectPolygon();
    auto const cut = Assigned(loop, leads, PierceAt(PIERCE_SHAPE_INSIDE_CUTOUT, 1));
    ASSERT_EQ(cut->GetLoopStartCutPt()->GetStartCutPtType(), START_CUT_PT_GEOMETRY);
    // Scaling gives 3 * 0.4 = 1.2 and 2 * 0.5 = 1.0, lengths that neither the geometry nor the
    // corner settings of the rule contain.
    cut->GetLeadIn()->ScaleSize(0.4);
    cut->GetLeadOut()->ScaleSize(0.5);
    Processor::UpdateCache(cut);
    // Reads the cache each time it is called, so UpdateCache must come between a change to a lead
    // and the next measurement.
    auto const totals = [&] {
        return std::make_pair(cut->GetCacheData()->GetLeadInGeom()->GetTotalLength(),
                              cut->GetCacheData()->GetLeadOutGeom()->GetTotalLength());
    };
    ASSERT_NEAR(totals().first, 1.2, 1e-9);
    ASSERT_NEAR(totals().second, 1.0, 1e-9);

    // To the corner (20, 10): corner leads of the remembered lengths.
    Processor::ChangeStartCutPt(cut, 1, Point2D(20, 10), &leads);
    ASSERT_EQ(cut->GetLoopStartCutPt()->GetStartCutPtType(), START_CUT_PT_CORNER);
    auto const cornerIn = boost::dynamic_pointer_cast<LeadInOutLine>(cut->GetLeadIn());
    ASSERT_TRUE(cornerIn);
    // The lead is a corner lead now, and its length is 1.2 and not the rule's corner length 3.
    EXPECT_EQ(cornerIn->IsAtCorner(), 1);
    EXPECT_NEAR(cornerIn->GetLength(), 1.2, 1e-9);
    EXPECT_NEAR(totals().first, 1.2, 1e-9);
    EXPECT_NEAR(totals().second, 1.0, 1e-9);

    // Shortened again at the corner, then off it to the middle of the top side: the rule's
    // kind and angle, the lengths the corner leads had.
    cut->GetLeadIn()->ScaleSize(0.5);
    // The lead-in is down to 0.6 while the lead-out stays at 1.0. Refreshing the cache makes the
    // geometry agree with the lead before the move measures it.
    Processor::UpdateCache(cut);
    Processor::ChangeStartCutPt(cut, 2, Point2D(10, 10), &leads);
    ASSERT_EQ(cut->GetLoopStartCutPt()->GetStartCutPtType(), START_CUT_PT_GEOMETRY);
    auto const in = boost::dynamic_pointer_cast<LeadInOutLine>(cut->GetLeadIn());
    auto const out = boost::dynamic_pointer_cast<LeadInOutLine>(cut->GetLeadOut());
    ASSERT_TRUE(in && out);
    EXPECT_EQ(in->IsAtCorner(), 0);
    // A corner line has no angle of its own to hand on, so the rule's 90 degrees has to return as
    // PI / 2 together with the kept length.
    EXPECT_NEAR(in->GetAngle(), MathEx::PI / 2, 1e-9) << "rebuilt from the rule";
    EXPECT_EQ(out->GetLeadType(), LEAD_TYPE_OUT);
    EXPECT_NEAR(totals().first, 0.6, 1e-9);
    EXPECT_NEAR(totals().second, 1.0, 1e-9);
}

// A hole smaller than the rule's leads gets them fitted inside it, or none: never a lead that
// runs through the part around the hole. The leads are judged on their cached geometry,
// sampled, against the circle.
TEST_F(StartCutProcessing, LeadsOfAHoleStayInsideIt)
{
    PierceConfigItem const pierce = PierceAt(PIERCE_SHAPE_INSIDE_CUTOUT, 1);
    // Changes only the inner data, because the circles are cut as holes; each call works on its
    // own copy of the rule.
    auto rule = [](tagLeadInOutType kind) {
        LeadAssignmentRule leads = LeadRule();
        leads.SetInnerLeadInData(LeadData(kind, 3, 0));
        leads.SetInnerLeadOutData(LeadData(kind, 2, 0.25));
        return leads;
    };
    // A straight lead across a circle fits only if it is shorter than the diameter. Radius 5 has
    // ample room for 3, whereas radius 1.2 gives 2.4, so the lead-in is halved to 1.5. For the
    // line and arc, 3 is the distance to the start point and not the path: a half circle 3 across
    // is 1.5 * PI long, about 4.71.
    struct Case {
        const char* what;
        tagLeadInOutType kind;
        double radius;
        double inLength; // the lead-in's length when it fits as the rule gives it (0: shrunk)
    } const cases[] = {
        {"room for the line leads", LEAD_LINE, 5, 3},
        {"line leads halved into a small hole", LEAD_LINE, 1.2, 0},
        {"room for the line-and-arc leads", LEAD_LINE_ARC, 8, 1.5 * MathEx::PI},
        {"line-and-arc leads shrunk into a small hole", LEAD_LINE_ARC, 0.5, 0},
        {"line leads shrunk into a hole of a hundredth", LEAD_LINE, 0.01, 0},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        Point2D const centre(40, 10);
        LeadAssignmentRule const leads = rule(c.kind);
        auto const cut = Assigned(factory.Circle(centre, c.radius), leads, pierce);
        ASSERT_TRUE(cut->GetLeadIn() && cut->GetLeadOut());
        // Shrinking must not change the kind: even in the smallest hole the leads are still those
        // of the rule and not of kind none.
        EXPECT_EQ(cut->GetLeadIn()->GetLeadInOutType(), c.kind);
        EXPECT_EQ(cut->GetLeadOut()->GetLeadInOutType(), c.kind);
        auto const cache = cut->GetCacheData();
        ASSERT_TRUE(cache && cache->GetLeadInGeom() && cache->GetLeadOutGeom());
        // Strictly less than the radius: a lead shrunk to nothing would leave the pierce point on
        // the circle itself.
        EXPECT_LT(cache->GetPiercePt().DistanceTo(centre), c.radius);
        // Samples 21 points per element, both ends included, because an arc can bulge out of the
        // hole between ends that lie inside. The small tolerance is needed since the leads touch
        // the circle where they meet the cut.
        for (auto const& geometry : {cache->GetLeadInGeom(), cache->GetLeadOutGeom()})
            for (auto const& element : *geometry)
                for (int k = 0; k <= 20; ++k)
                    EXPECT_LE(element->GetPointByPercent(k / 20.0).DistanceTo(centre), c.radius + 1e-9)
                        << "a lead leaves the hole";
        // A zero marks the rows whose leads must shrink. Their exact length is left open, and
        // staying inside the circle is what counts.
        if (c.inLength > 0) {
            EXPECT_NEAR(cache->GetLeadInGeom()->GetTotalLength(), c.inLength, 1e-9) << "a lead that fits is kept";
        }
    }
}
