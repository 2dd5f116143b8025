// Start-cut points and the start cut of a loop: kinds, clones, the cutting direction and the
// end-cut point of every kind of start on the factory loops.
#include "support/CutLoopFactory.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutArc.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/LeadInOutNone.h"
#include "cutfeature/OpenLoopStartCutPt.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/PolygonPattern.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Compares each coordinate within 1e-9, since end points come out of floating-point arithmetic. A
// failure is reported at these lines and not at the caller's, which is why the table tests put the
// case name in a trace.
void ExpectAtXY(Point2D const& actual, double x, double y)
{
    EXPECT_NEAR(actual.X(), x, 1e-9);
    EXPECT_NEAR(actual.Y(), y, 1e-9);
}

TEST(StartCutPt, KindsDefaultsAndClones)
{
    EXPECT_EQ(GeometryStartCutPt().GetStartCutPtType(), START_CUT_PT_GEOMETRY);
    EXPECT_EQ(OpenLoopStartCutPt().GetStartCutPtType(), START_CUT_PT_OPEN_LOOP);
    EXPECT_EQ(CornerStartCutPt().GetStartCutPtType(), START_CUT_PT_CORNER);

    // A blank point refers to no pattern: -1 stands in both ids and both indexes, so it can be
    // told from a reference to element 0.
    CornerStartCutPt const blank;
    EXPECT_EQ(blank.GetStartPatternID(), -1);
    EXPECT_EQ(blank.GetPatternPosition().GetIndex(), -1);
    EXPECT_EQ(blank.GetPatternPosition().GetPercent(), 0.0);
    EXPECT_EQ(blank.GetSecondPatID(), -1);
    EXPECT_EQ(blank.GetSecondPatPos().GetIndex(), -1);
    EXPECT_EQ(blank.GetOverCut(), 0.0);
    EXPECT_EQ(blank.GetIsFollowPatternLoopDirection(), 0);

    // With three arguments the last one is the direction flag, not an over-cut: the 1 here gives
    // over-cut 0 and direction 1.
    GeometryStartCutPt const noOverCut(7, PatternPosition(1, 0.25), 1);
    EXPECT_EQ(noOverCut.GetOverCut(), 0.0);
    EXPECT_EQ(noOverCut.GetIsFollowPatternLoopDirection(), 1);

    // Ids 11 and 12 and percents 1 and 0 differ between the two patterns, so a clone that mixed up
    // the first and second side would be noticed.
    CornerStartCutPt corner(11, PatternPosition(0, 1.0), 12, PatternPosition(0, 0.0), -0.5, 1);
    auto const clone = boost::dynamic_pointer_cast<CornerStartCutPt>(corner.Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), corner.GetID());
    EXPECT_EQ(clone->GetStartPatternID(), 11);
    EXPECT_EQ(clone->GetPatternPosition().GetPercent(), 1.0);
    EXPECT_EQ(clone->GetSecondPatID(), 12);
    EXPECT_EQ(clone->GetSecondPatPos().GetPercent(), 0.0);
    EXPECT_EQ(clone->GetOverCut(), -0.5);
    EXPECT_EQ(clone->GetIsFollowPatternLoopDirection(), 1);
    CornerStartCutPt const copy(corner);
    // The copy constructor keeps the id, whereas Clone hands out a new one.
    EXPECT_EQ(copy.GetID(), corner.GetID());

    GeometryStartCutPt geometry(3, PatternPosition(2, 0.5), 1.5, 0);
    // The overload with an argument is the setter. The point is built with direction 0, and the
    // clone made afterwards reports 1.
    geometry.GetIsFollowPatternLoopDirection(1);
    auto const geometryClone = boost::dynamic_pointer_cast<GeometryStartCutPt>(geometry.Clone());
    EXPECT_NE(geometryClone->GetID(), geometry.GetID());
    EXPECT_EQ(geometryClone->GetOverCut(), 1.5);
    EXPECT_EQ(geometryClone->GetIsFollowPatternLoopDirection(), 1);
    EXPECT_EQ(geometryClone->GetPatternPosition().GetIndex(), 2);
}

TEST(StartCutPt, DefaultObjectsHaveEveryFieldSet)
{
    // Ids -1, numbers 0, flags 0, lead type "in", whichever kind.
    GeometryStartCutPt const geometry;
    OpenLoopStartCutPt const open;
    // Both kinds are read through their common base, which holds the start pattern and position.
    // The over-cut and direction are checked on the geometry kind alone.
    for (PatternLoopStartCutPtBase const* point : {static_cast<PatternLoopStartCutPtBase const*>(&geometry),
                                                  static_cast<PatternLoopStartCutPtBase const*>(&open)}) {
        // Adds the kind to a failure message, as the same checks run for two objects.
        SCOPED_TRACE(point->GetStartCutPtType());
        EXPECT_EQ(point->GetStartPatternID(), -1);
        EXPECT_EQ(point->GetPatternPosition().GetIndex(), -1);
        EXPECT_EQ(point->GetPatternPosition().GetPercent(), 0.0);
    }
    EXPECT_EQ(geometry.GetOverCut(), 0.0);
    EXPECT_EQ(geometry.GetIsFollowPatternLoopDirection(), 0);

    LeadInOutLine const line;
    EXPECT_EQ(line.GetLeadType(), LEAD_TYPE_IN);
    EXPECT_EQ(line.GetLength(), 0.0);
    EXPECT_EQ(line.GetAngle(), 0.0);
    EXPECT_EQ(line.IsAtCorner(), 0);
    LeadInOutArc const arc;
    EXPECT_EQ(arc.GetLeadType(), LEAD_TYPE_IN);
    EXPECT_EQ(arc.GetRadius(), 0.0);
    EXPECT_EQ(arc.GetSweepAngle(), 0.0);
    EXPECT_EQ(arc.IsAtCorner(), 0);

    PatternLoopStartCutCache const cache;
    ExpectAtXY(cache.GetStartCutPt(), 0, 0);
    ExpectAtXY(cache.GetPiercePt(), 0, 0);
    EXPECT_FALSE(cache.GetStartPtGeom());
    EXPECT_FALSE(cache.GetRepeatData());
    // The two lists exist even in a blank cache, so geometry can be appended without creating them
    // first. The assertion stops the test before a null list would be dereferenced below.
    ASSERT_TRUE(cache.GetLeadInGeom() && cache.GetLeadOutGeom());
    EXPECT_TRUE(cache.GetLeadInGeom()->empty());
    EXPECT_TRUE(cache.GetLeadOutGeom()->empty());
    // The lists have to be separate objects, or a lead-in segment would also turn up in the
    // lead-out.
    EXPECT_NE(cache.GetLeadInGeom(), cache.GetLeadOutGeom());
    // A copy shares the lists.
    PatternLoopStartCutCache const copy(cache);
    // Copying is shallow: geometry appended through the copy also appears in the original.
    EXPECT_EQ(copy.GetLeadInGeom(), cache.GetLeadInGeom());
    EXPECT_EQ(copy.GetLeadOutGeom(), cache.GetLeadOutGeom());
}

TEST(PatternLoopStartCut, NewStartCutHasNoLeadsAndAnEmptyCache)
{
    CutLoopFactory f;
    PatternLoopStartCut const cut(f.Circle());
    EXPECT_FALSE(cut.GetLoopStartCutPt());
    EXPECT_EQ(cut.GetLoopCutSide(), LOOP_CUT_SIDE_LEFT);
    ASSERT_TRUE(cut.GetLeadIn() && cut.GetLeadOut());
    // A missing lead is an object of kind LEAD_NONE, not a null pointer, and it already knows
    // whether it is the in or the out side.
    EXPECT_EQ(cut.GetLeadIn()->GetLeadInOutType(), LEAD_NONE);
    EXPECT_EQ(cut.GetLeadIn()->GetLeadType(), LEAD_TYPE_IN);
    EXPECT_EQ(cut.GetLeadOut()->GetLeadType(), LEAD_TYPE_OUT);
    EXPECT_EQ(cut.GetLeadByType(LEAD_TYPE_IN), cut.GetLeadIn());
    EXPECT_EQ(cut.GetLeadByType(LEAD_TYPE_OUT), cut.GetLeadOut());
    // The value 2 is neither in nor out and gives an empty pointer, so a type from outside has to
    // be checked before the result is used.
    EXPECT_FALSE(cut.GetLeadByType(static_cast<tagLeadType>(2)));
    ASSERT_TRUE(cut.GetCacheData());
    EXPECT_TRUE(cut.GetCacheData()->GetLeadInGeom()->empty());
    EXPECT_FALSE(cut.GetCacheData()->GetRepeatData());
    // Without a start point the direction is 0 and the end point is the origin. Neither call
    // fails, so a caller can't tell this origin from a real end at (0, 0).
    EXPECT_EQ(cut.SameDirectionWithPatternLoop(), 0);
    ExpectAtXY(cut.CalculateEndCutPt(0), 0, 0);
}

TEST(PatternLoopStartCut, IsModifiedIsTheOwnFlagOnly)
{
    CutLoopFactory f;
    PatternLoopStartCut cut(f.Circle());
    cut.SetModified(0);
    // A changed lead does not show in the cut's own flag. This differs from the list of start
    // cuts, which does report a modified item.
    cut.GetLeadIn()->SetModified(1);
    EXPECT_EQ(cut.IsModified(), 0);
    cut.SetModified(1);
    EXPECT_EQ(cut.IsModified(), 1);
}

TEST(PatternLoopStartCut, CloneHasNewPointAndLeadsAndAnEmptyCache)
{
    CutLoopFactory f;
    PolygonPatternLoopPtr const rect = f.RectPolygon();
    // The corner is described from both sides: the end of the first pattern (percent 1) and the
    // start of the second (percent 0).
    auto const point = boost::make_shared<CornerStartCutPt>(CutLoopFactory::PatternIdOf(rect, 0), PatternPosition(0, 1),
                                                            CutLoopFactory::PatternIdOf(rect, 1), PatternPosition(0, 0),
                                                            -1.0, 1);
    PatternLoopStartCutPtr const cut = CutLoopFactory::WithStart(rect, point);
    // A new cut has the left side, so the right side on the clone shows that the value was carried
    // over.
    cut->SetLoopCutSide(LOOP_CUT_SIDE_RIGHT);
    // The line goes in and the arc goes out, so swapped leads would fail the casts further down. A
    // new lead is of type "in", hence only the arc needs its type set.
    auto lineIn = boost::make_shared<LeadInOutLine>();
    lineIn->IsAtCorner(1);
    lineIn->SetLength(2.0);
    auto arcOut = boost::make_shared<LeadInOutArc>();
    arcOut->SetLeadType(LEAD_TYPE_OUT);
    arcOut->IsAtCorner(1);
    arcOut->SetSweepAngle(0.5);
    cut->SetLeadIn(lineIn);
    cut->SetLeadOut(arcOut);
    // Puts something into the source cache; otherwise an empty list in the clone would prove
    // nothing.
    cut->GetCacheData()->GetLeadInGeom()->push_back(boost::make_shared<Line2D>(Point2D(0, 0), Point2D(1, 1)));

    auto const clone = boost::dynamic_pointer_cast<PatternLoopStartCut>(cut->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), cut->GetID());
    EXPECT_EQ(clone->GetPatternLoop(), rect);
    EXPECT_EQ(clone->GetLoopCutSide(), LOOP_CUT_SIDE_RIGHT);
    auto const clonePoint = boost::dynamic_pointer_cast<CornerStartCutPt>(clone->GetLoopStartCutPt());
    ASSERT_TRUE(clonePoint);
    // The point is cloned as its real kind: a new object that still casts to a corner point and
    // keeps the second pattern's id and the over-cut.
    EXPECT_NE(clonePoint, point);
    EXPECT_EQ(clonePoint->GetSecondPatID(), point->GetSecondPatID());
    EXPECT_EQ(clonePoint->GetOverCut(), -1.0);

    auto const in = boost::dynamic_pointer_cast<LeadInOutLine>(clone->GetLeadIn());
    auto const out = boost::dynamic_pointer_cast<LeadInOutArc>(clone->GetLeadOut());
    ASSERT_TRUE(in && out);
    EXPECT_NE(in, lineIn);
    EXPECT_EQ(in->GetLeadType(), LEAD_TYPE_IN);
    EXPECT_EQ(in->GetLength(), 2.0);
    EXPECT_EQ(in->IsAtCorner(), 1);
    EXPECT_EQ(out->GetLeadType(), LEAD_TYPE_OUT);
    EXPECT_EQ(out->GetSweepAngle(), 0.5);
    EXPECT_EQ(out->IsAtCorner(), 1);

    // The clone gets a blank cache of its own, with the start point at the origin and no lead
    // geometry. It has to be filled before the clone's points can be used.
    EXPECT_NE(clone->GetCacheData(), cut->GetCacheData());
    EXPECT_TRUE(clone->GetCacheData()->GetLeadInGeom()->empty());
    ExpectAtXY(clone->GetCacheData()->GetStartCutPt(), 0, 0);

    // A copy shares everything.
    PatternLoopStartCut const copy(*cut);
    // The copy constructor is the opposite of Clone: same id, same leads, same cache. Changing a
    // lead through the copy changes the source cut too.
    EXPECT_EQ(copy.GetID(), cut->GetID());
    EXPECT_EQ(copy.GetLeadIn(), lineIn);
    EXPECT_EQ(copy.GetCacheData(), cut->GetCacheData());
}

TEST(PatternLoopStartCut, NegativeOverCutAtACorner)
{
    CutLoopFactory f;
    PolygonPatternLoopPtr const rect = f.RectPolygon();
    // The answer is true where two things hold together: the point is a corner, and its over-cut
    // lies below zero by more than the tolerance. So -0.5 at a corner counts, -0.00005 is taken as
    // zero, and -0.5 on a geometry start does not count. A cut without a point gives false.
    struct Case {
        IPatternLoopStartCutPtPtr point;
        bool expected;
    };
    std::vector<Case> const cases{
        {boost::make_shared<CornerStartCutPt>(1, PatternPosition(), 2, PatternPosition(), -0.5, 1), true},
        {boost::make_shared<CornerStartCutPt>(1, PatternPosition(), 2, PatternPosition(), -0.00005, 1), false},
        {boost::make_shared<CornerStartCutPt>(1, PatternPosition(), 2, PatternPosition(), 0.5, 1), false},
        {boost::make_shared<GeometryStartCutPt>(1, PatternPosition(), -0.5, 1), false},
        {IPatternLoopStartCutPtPtr(), false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        PatternLoopStartCut cut(rect);
        // The positions are blank and no cache is filled here, so the answer has to come from the
        // kind of the point and its over-cut.
        cut.SetLoopStartCutPt(cases[i].point);
        EXPECT_EQ(cut.IsLeadAtCorner_withNegtiveOverCut(), cases[i].expected);
    }
}

// --- End-cut points.

PatternLoopStartCutPtr CornerAt20_0(IPatternLoopPtr const& loop, int arrivingNode, int leavingNode, double overCut,
                                    int follow)
{
    // The corner (20, 0) as the end of the bottom side and the start of the right one, in the
    // loop's own terms: the bottom side of a counter-clockwise polygon ends there.
    int64_t const a = CutLoopFactory::PatternIdOf(loop, arrivingNode);
    int64_t const b = CutLoopFactory::PatternIdOf(loop, leavingNode);
    // Percent 1 on the arriving pattern and percent 0 on the leaving one have to name the same
    // place. With the nodes swapped they would name the far ends of the two sides instead.
    return CutLoopFactory::WithStart(
        loop, boost::make_shared<CornerStartCutPt>(a, PatternPosition(0, 1), b, PatternPosition(0, 0), overCut, follow));
}

// A positive over-cut runs past the corner in the cutting direction and a negative one stops short
// of it. Cutting against the loop swaps the two sides: for the counter-clockwise polygon +1 gives
// (20, 1) with the loop and (19, 0) against it.
TEST(PatternLoopStartCutEnd, CornerStartsRunOnTheLeavingSideOrStopOnTheArrivingOne)
{
    CutLoopFactory f;
    PolygonPatternLoopPtr const ccw = f.RectPolygon(true);
    // The clockwise polygon: (0,0) (0,10) (20,10) (20,0); its node 2 arrives at (20, 0) and
    // node 3 leaves it, so (20, 0) is the end of node 2's pattern.
    PolygonPatternLoopPtr const cw = f.RectPolygon(false);
    StdPatternLoopPtr const stdCcw = f.RectStd(true);
    // The standard rectangle is a single pattern, so both sides of the corner carry the same id
    // and the element index tells them apart: 0 for the bottom side, 1 for the right one.
    int64_t const rectId = CutLoopFactory::PatternIdOf(stdCcw, 0);
    auto stdStart = [&](double o, int follow) {
        return CutLoopFactory::WithStart(stdCcw, boost::make_shared<CornerStartCutPt>(rectId, PatternPosition(0, 1), rectId,
                                                                                   PatternPosition(1, 0), o, follow));
    };

    struct Case {
        const char* name;
        PatternLoopStartCutPtr cut;
        double x, y;
    };
    // In the clockwise polygon the right side arrives at the corner and the bottom leaves it, so
    // -1 gives (20, 1) and +1 gives (19, 0). The over-cut of 25 exceeds the right side's length of
    // 10 and stops at (20, 10); it is not carried on along the top.
    std::vector<Case> const cases{
        {"ccw, -1: before the corner on the bottom", CornerAt20_0(ccw, 0, 1, -1.0, 1), 19, 0},
        {"ccw, +1: past the corner on the right side", CornerAt20_0(ccw, 0, 1, 1.0, 1), 20, 1},
        {"ccw cut clockwise, -1", CornerAt20_0(ccw, 0, 1, -1.0, 0), 20, 1},
        {"ccw cut clockwise, +1", CornerAt20_0(ccw, 0, 1, 1.0, 0), 19, 0},
        {"cw polygon, -1", CornerAt20_0(cw, 2, 3, -1.0, 1), 20, 1},
        {"cw polygon, +1", CornerAt20_0(cw, 2, 3, 1.0, 1), 19, 0},
        {"standard rectangle, -1", stdStart(-1.0, 1), 19, 0},
        {"standard rectangle, +1", stdStart(1.0, 1), 20, 1},
        {"standard rectangle cut clockwise, +1", stdStart(1.0, 0), 19, 0},
        {"over-cut within the tolerance", CornerAt20_0(ccw, 0, 1, 0.00009, 1), 20, 0},
        {"an over-cut past the side stops at its end", CornerAt20_0(ccw, 0, 1, 25.0, 1), 20, 10},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The cached start stays on the corner whatever the over-cut; the over-cut affects the end
        // point alone.
        ExpectAtXY(c.cut->GetCacheData()->GetStartCutPt(), 20, 0);
        ExpectAtXY(c.cut->CalculateEndCutPt(0), c.x, c.y);
        // The argument 1 asks for the end on the last instance of an array. These loops are no
        // arrays, so the result must not change.
        ExpectAtXY(c.cut->CalculateEndCutPt(1), c.x, c.y);
    }
}

TEST(PatternLoopStartCutEnd, GeometryStartsMoveAlongTheirElement)
{
    CutLoopFactory f;
    PolygonPatternLoopPtr const rect = f.RectPolygon(true);
    int64_t const bottom = CutLoopFactory::PatternIdOf(rect, 0);
    StdPatternLoopPtr const stdRect = f.RectStd(true);
    int64_t const rectId = CutLoopFactory::PatternIdOf(stdRect, 0);
    // Builds a cut from a loop, a pattern id, a position on that pattern, an over-cut and the
    // direction flag.
    auto at = [](IPatternLoopPtr const& loop, int64_t id, PatternPosition pos, double o, int follow) {
        return CutLoopFactory::WithStart(loop, boost::make_shared<GeometryStartCutPt>(id, pos, o, follow));
    };

    struct Case {
        const char* name;
        PatternLoopStartCutPtr cut;
        double x, y;
    };
    // The bottom side runs from (0, 0) to (20, 0), so percent 0.5 is x = 10. An over-cut of 15
    // would reach 25 with the loop and -5 against it, and is held at 20 and 0. On the right side
    // of the standard rectangle the middle is y = 5, so an over-cut of 2 gives 7 or 3.
    std::vector<Case> const cases{
        {"within the tolerance", at(rect, bottom, PatternPosition(0, 0.5), 0.00009, 1), 10, 0},
        {"forward", at(rect, bottom, PatternPosition(0, 0.5), 3.0, 1), 13, 0},
        {"backward", at(rect, bottom, PatternPosition(0, 0.5), -3.0, 1), 7, 0},
        {"against the loop", at(rect, bottom, PatternPosition(0, 0.5), 3.0, 0), 7, 0},
        {"longer than the element: its end", at(rect, bottom, PatternPosition(0, 0.5), 15.0, 1), 20, 0},
        {"against the loop, clamped at its start", at(rect, bottom, PatternPosition(0, 0.5), 15.0, 0), 0, 0},
        // The right side of the standard rectangle is its element 1, from (20, 0) up.
        {"element of a shape", at(stdRect, rectId, PatternPosition(1, 0.5), 2.0, 1), 20, 7},
        {"element of a shape, against", at(stdRect, rectId, PatternPosition(1, 0.5), 2.0, 0), 20, 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectAtXY(c.cut->CalculateEndCutPt(0), c.x, c.y);
    }
}

TEST(PatternLoopStartCutEnd, CornerOfPolylinePatternsUsesTheElementsAtTheCorner)
{
    // Two polylines of two lines each form a square: (0,0) (10,0) (10,10) and (10,10)
    // (0,10) (0,0). The corner (10, 10) joins the last element of the first and the first of
    // the second.
    auto const polyline = &CutLoopFactory::Polyline;
    auto const first = polyline({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10)});
    auto const second = polyline({Point2D(10, 10), Point2D(0, 10), Point2D(0, 0)});
    PolygonPatternLoopPtr loop = boost::make_shared<PolygonPatternLoop>();
    loop->AppendPattern(first, 1);
    loop->AppendPattern(second, 1);
    // This loop is assembled by hand, so its cache is brought up to date here, after both patterns
    // are in and before a cut is placed on it.
    PatternLoopProcessor::UpdateCacheEx(IPatternLoopPtr(loop));

    auto cutWith = [&](double o) {
        // Index 1 with percent 1 is the end of the first polyline's second line, and index 0 with
        // percent 0 is the start of the second polyline's first line. Both are (10, 10).
        return CutLoopFactory::WithStart(loop, boost::make_shared<CornerStartCutPt>(first->GetID(), PatternPosition(1, 1),
                                                                                 second->GetID(), PatternPosition(0, 0), o, 1));
    };
    // Past the corner the cut follows the line from (10, 10) to (0, 10), so +1 ends at (9, 10).
    ExpectAtXY(cutWith(1.0)->CalculateEndCutPt(0), 9, 10);
    // Short of the corner it stays on the line from (10, 0) to (10, 10), so -1 ends at (10, 9).
    ExpectAtXY(cutWith(-1.0)->CalculateEndCutPt(0), 10, 9);
}

TEST(PatternLoopStartCutEnd, OpenLoopsEndAtTheirFarEnd)
{
    CutLoopFactory f;
    PolygonPatternLoopPtr const open = f.OpenPolyline();
    int64_t const last = CutLoopFactory::PatternIdOf(open, 2);
    int64_t const first = CutLoopFactory::PatternIdOf(open, 0);

    // An open-loop point takes no direction flag. The direction follows from the end at which the
    // cut starts: from the last pattern's end it runs against the loop, so the result is 0 and the
    // cut ends at (0, 0).
    PatternLoopStartCutPtr const fromEnd =
        CutLoopFactory::WithStart(open, boost::make_shared<OpenLoopStartCutPt>(last, PatternPosition(0, 1)));
    ExpectAtXY(fromEnd->GetCacheData()->GetStartCutPt(), 20, 10);
    EXPECT_EQ(fromEnd->SameDirectionWithPatternLoop(), 0);
    ExpectAtXY(fromEnd->CalculateEndCutPt(0), 0, 0);

    PatternLoopStartCutPtr const fromStart =
        CutLoopFactory::WithStart(open, boost::make_shared<OpenLoopStartCutPt>(first, PatternPosition(0, 0)));
    // Starting at the first pattern's beginning, the cut runs with the loop and ends where the
    // other one started.
    EXPECT_EQ(fromStart->SameDirectionWithPatternLoop(), 1);
    ExpectAtXY(fromStart->CalculateEndCutPt(0), 20, 10);
}

TEST(PatternLoopStartCutEnd, LastInstanceOfAnArray)
{
    CutLoopFactory f;
    auto const grid = f.CircleGrid();
    int64_t const arrayId = CutLoopFactory::PatternIdOf(grid, 0);
    // The final 1 is the direction flag, so the over-cut is 0 and the end equals the start within
    // one instance. What differs between the two calls below is then just the offset of the
    // instance.
    PatternLoopStartCutPtr const cut =
        CutLoopFactory::WithStart(grid, boost::make_shared<GeometryStartCutPt>(arrayId, PatternPosition(0, 0), 1));
    ExpectAtXY(cut->GetCacheData()->GetStartCutPt(), 5, 0);
    ExpectAtXY(cut->CalculateEndCutPt(0), 5, 0);
    // The sixth instance of the serpentine 3 x 2 grid lies at (40, 20).
    ExpectAtXY(cut->CalculateEndCutPt(1), 45, 20);

    // Nothing moves on a loop that is no array.
    StdPatternLoopPtr const circle = f.Circle();
    PatternLoopStartCutPtr const single = CutLoopFactory::WithStart(
        circle, boost::make_shared<GeometryStartCutPt>(CutLoopFactory::PatternIdOf(circle, 0), PatternPosition(0, 0), 1));
    ExpectAtXY(single->CalculateEndCutPt(1), 5, 0);
}

TEST(PatternLoopStartCut, DirectionOfCutting)
{
    CutLoopFactory f;
    PolygonPatternLoopPtr const rect = f.RectPolygon();
    PatternLoopStartCut cut(rect);
    // The final 1 is the direction flag. For a closed loop the cut takes its direction from the
    // point it currently holds, so replacing the point below changes the answer.
    cut.SetLoopStartCutPt(boost::make_shared<GeometryStartCutPt>(1, PatternPosition(0, 0.5), 1));
    EXPECT_EQ(cut.SameDirectionWithPatternLoop(), 1);
    cut.SetLoopStartCutPt(boost::make_shared<CornerStartCutPt>(1, PatternPosition(), 1, PatternPosition(), 0));
    EXPECT_EQ(cut.SameDirectionWithPatternLoop(), 0);
}

} // namespace
