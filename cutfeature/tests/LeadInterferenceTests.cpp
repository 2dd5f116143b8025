// Fitting a start cut's leads into their loop: the boundary's box check, the hole check with
// its halvings and start positions, and the test of leads crossing their own loop.
#include "support/CutLoopFactory.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutArc.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/LeadInOutNone.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "utility/DebugWarner.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/MathEx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Quorvant;
using Quorvant::Testing::CutLoopFactory;
using Quorvant::Testing::ExpectAt;
using Processor = PatternLoopStartCutDataProcessor;

namespace {

constexpr double kTol = 0.0001;

ILeadInOutPtr LineLead(tagLeadType type, double length, double angle)
{
    return boost::make_shared<LeadInOutLine>(type, length, angle);
}

ILeadInOutPtr CornerLineLead(tagLeadType type, double length)
{
    auto lead = boost::make_shared<LeadInOutLine>(type, length, 0.0);
    lead->IsAtCorner(1);
    return lead;
}

ILeadInOutPtr NoLead(tagLeadType type)
{
    return boost::make_shared<LeadInOutNone>(type);
}

// The size that halving shrinks: a line's length, a corner arc's sweep.
double SizeOf(const ILeadInOutPtr& lead)
{
    if (auto const line = boost::dynamic_pointer_cast<LeadInOutLine>(lead))
        return line->GetLength();
    if (auto const arc = boost::dynamic_pointer_cast<LeadInOutArc>(lead))
        return arc->GetSweepAngle();
    return 0.0;
}

IPatternLoopStartCutPtPtr OnPattern(const IPatternLoopPtr& loop, int node, double percent)
{
    return boost::make_shared<GeometryStartCutPt>(CutLoopFactory::PatternIdOf(loop, node), PatternPosition(0, percent),
                                                  1);
}

// At the joint of node `node` (its end) and the next node (its start).
IPatternLoopStartCutPtPtr AtCorner(const IPatternLoopPtr& loop, int node)
{
    int const next = (node + 1) % static_cast<int>(loop->GetLoopNodes()->size());
    return boost::make_shared<CornerStartCutPt>(CutLoopFactory::PatternIdOf(loop, node), PatternPosition(0, 1.0),
                                                CutLoopFactory::PatternIdOf(loop, next), PatternPosition(0, 0.0), 1);
}

// A start cut with the kerf on the side the assignment gives it (outside the boundary, inside
// a hole) or, with kerfAway, on the other side; the cache is fresh and the flag cleared.
PatternLoopStartCutPtr StartCut(const IPatternLoopPtr& loop, const IPatternLoopStartCutPtPtr& point,
                                const ILeadInOutPtr& in, const ILeadInOutPtr& out, bool kerfAway = false)
{
    PatternLoopStartCutPtr cut = CutLoopFactory::WithStart(loop, point);
    cut->SetLeadIn(in);
    cut->SetLeadOut(out);
    Processor::SetLoopCutOffset_4_closedLoop(cut);
    if (kerfAway)
        cut->SetLoopCutSide(cut->GetLoopCutSide() == LOOP_CUT_SIDE_LEFT ? LOOP_CUT_SIDE_RIGHT : LOOP_CUT_SIDE_LEFT);
    Processor::UpdateCache(cut);
    cut->SetModified(0);
    return cut;
}

template <typename Loop>
boost::shared_ptr<Loop> BoundaryCached(boost::shared_ptr<Loop> loop, bool boundary)
{
    loop->IsBoundaryLoop(boundary ? 1 : 0);
    PatternLoopProcessor::UpdateCacheEx(loop);
    return loop;
}

// The 10 x 5 half disc, counter-clockwise: two quarter circles from (10, 0) over the top,
// then the line back from (0, 0); the joint at (10, 0) is a right-angled corner where
// cutting leaves along the arc.
PolygonPatternLoopPtr HalfDisc(bool boundary)
{
    using namespace Quorvant::Testing;
    return BoundaryCached(LoopOf({Arc(Point2D(5, 0), 5, 0, MathEx::PI / 2),
                                  Arc(Point2D(5, 0), 5, MathEx::PI / 2, MathEx::PI / 2),
                                  Line(Point2D(0, 0), Point2D(10, 0))}),
                          boundary);
}

// A closed loop that runs to (10, 0) and back: it encloses nothing, so it has no polygon.
PolygonPatternLoopPtr Flat(bool boundary)
{
    using namespace Quorvant::Testing;
    return BoundaryCached(LoopOf({Line(Point2D(0, 0), Point2D(10, 0)), Line(Point2D(10, 0), Point2D(0, 0))}), boundary);
}

struct LeadInterference : ::testing::Test {
    LeadInterference() : scoped(sink) { sink->SetEchoToStderr(false); }

    std::shared_ptr<HeadlessMessageSink> sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink scoped;
    CutLoopFactory factory;
};

} // namespace

TEST_F(LeadInterference, OuterLeadsAreHalvedUntilTheyFitHalfTheBox)
{
    struct Case {
        const char* name;
        IPatternLoopPtr loop;
        IPatternLoopStartCutPtPtr point;
        ILeadInOutPtr in, out;
        bool fits;
        double inSize, outSize;
    };
    PolygonPatternLoopPtr const square = BoundaryCached(Quorvant::Testing::SquareLoop(Point2D(0, 0), 10), true);
    PolygonPatternLoopPtr const disc = HalfDisc(true);
    auto arc = boost::make_shared<LeadInOutArc>(LEAD_TYPE_IN, 5.0, 0.9);
    arc->IsAtCorner(1);
    Case const cases[] = {
        // Tangent leads 7 long against W/2 = 5: one halving.
        {"horizontal lines", square, OnPattern(square, 0, 0.5), LineLead(LEAD_TYPE_IN, 7, 0),
         LineLead(LEAD_TYPE_OUT, 7, 0), true, 3.5, 3.5},
        {"short lines", square, OnPattern(square, 0, 0.5), LineLead(LEAD_TYPE_IN, 4, 0), LineLead(LEAD_TYPE_OUT, 4, 0),
         true, 4, 4},
        // The arc on the half circle, 5 sin(0.9) = 3.9 high against H/2 = 2.5: one halving.
        {"corner arc", disc, AtCorner(disc, 2), arc, NoLead(LEAD_TYPE_OUT), true, 0.45, 0},
        // Halving stops after 64 times, although another 40 would make the lead fit.
        {"huge line", square, OnPattern(square, 0, 0.5), LineLead(LEAD_TYPE_IN, 1e30, MathEx::PI / 2),
         NoLead(LEAD_TYPE_OUT), false, std::ldexp(1e30, -64), 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PatternLoopStartCutPtr const cut = StartCut(c.loop, c.point, c.in, c.out);
        bool const halved = c.inSize != SizeOf(c.in);
        EXPECT_EQ(Processor::CheckOuterLoopIntf(cut, kTol), c.fits);
        EXPECT_DOUBLE_EQ(SizeOf(cut->GetLeadIn()), c.inSize);
        EXPECT_DOUBLE_EQ(SizeOf(cut->GetLeadOut()), c.outSize);
        EXPECT_EQ(cut->IsModified(), halved ? 1 : 0);
        EXPECT_EQ(cut->GetLoopStartCutPt(), c.point);
        // The cache follows the last halving.
        Rect2D const box = cut->GetCacheData()->GetLeadInGeom()->GetRectBox();
        Rect2D const loopBox = c.loop->GetCacheData()->GetLoopRect();
        EXPECT_EQ(box.InRange(loopBox.GetWidth() / 2, loopBox.GetHeight() / 2), c.fits ? 1 : 0);
    }
}

TEST_F(LeadInterference, HoleWithLeadsInsideOnlyGetsAFreshCache)
{
    struct Case {
        const char* name;
        IPatternLoopPtr loop;
        IPatternLoopStartCutPtPtr point;
    };
    IPatternLoopPtr const rect = factory.RectPolygon();
    IPatternLoopPtr const circle = factory.Circle();
    IPatternLoopPtr const grid = factory.CircleGrid();
    Case const cases[] = {
        {"polygon", rect, OnPattern(rect, 0, 0.5)},
        {"corner of a polygon", rect, AtCorner(rect, 1)},
        {"standard circle", circle, OnPattern(circle, 0, 0.25)},
        {"array of circles", grid, OnPattern(grid, 0, 0.25)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        bool const corner = c.point->GetStartCutPtType() == START_CUT_PT_CORNER;
        PatternLoopStartCutPtr const cut =
            StartCut(c.loop, c.point, corner ? CornerLineLead(LEAD_TYPE_IN, 3) : LineLead(LEAD_TYPE_IN, 3, MathEx::PI / 2),
                     corner ? CornerLineLead(LEAD_TYPE_OUT, 2) : LineLead(LEAD_TYPE_OUT, 2, MathEx::PI / 2));
        ASSERT_EQ(Processor::IsLoopIntf(cut), 0);
        Point2D const start = cut->GetCacheData()->GetStartCutPt();
        Point2D const pierce = cut->GetCacheData()->GetPiercePt();
        PatternPosition const position = c.point->GetPatternPosition();
        int64_t const pattern = c.point->GetStartPatternID();
        cut->GetCacheData()->SetStartPtGeom(nullptr);

        EXPECT_TRUE(Processor::CheckInnerLoopIntf(cut, kTol));
        EXPECT_EQ(cut->IsModified(), 0);
        EXPECT_DOUBLE_EQ(SizeOf(cut->GetLeadIn()), 3);
        EXPECT_DOUBLE_EQ(SizeOf(cut->GetLeadOut()), 2);
        EXPECT_EQ(cut->GetLoopStartCutPt()->GetStartPatternID(), pattern);
        EXPECT_EQ(cut->GetLoopStartCutPt()->GetPatternPosition().GetPercent(), position.GetPercent());
        ExpectAt(cut->GetCacheData()->GetStartCutPt(), start, 1e-12);
        ExpectAt(cut->GetCacheData()->GetPiercePt(), pierce, 1e-12);
        EXPECT_TRUE(cut->GetCacheData()->GetStartPtGeom());
        EXPECT_TRUE(sink->Messages().empty());
    }
}

// The 20 x 20 L-shaped hole with its inner corner at (8, 8).
PolygonPatternLoopPtr LHole()
{
    return BoundaryCached(Quorvant::Testing::PointLoop({Point2D(0, 0), Point2D(20, 0), Point2D(20, 8), Point2D(8, 8),
                                                        Point2D(8, 20), Point2D(0, 20)}),
                          false);
}

TEST_F(LeadInterference, LeadsInsideANonConvexHoleFitWhereTheyTouchItsContour)
{
    // Every lead starts on the contour and runs into the hole, so its hull touches the
    // contour; the notch, outside the hole and outside every lead, must not count against any
    // of them.
    PolygonPatternLoopPtr const hole = LHole();
    struct Case {
        const char* name;
        int node;
        ILeadInOutPtr in, out;
    };
    Case const cases[] = {
        {"lines on the notch's lower side", 2, LineLead(LEAD_TYPE_IN, 3, MathEx::PI / 2), LineLead(LEAD_TYPE_OUT, 2, MathEx::PI / 2)},
        {"lines on the bottom", 0, LineLead(LEAD_TYPE_IN, 3, MathEx::PI / 3), LineLead(LEAD_TYPE_OUT, 2, MathEx::PI / 2)},
        {"arcs on the notch's lower side", 2, boost::make_shared<LeadInOutArc>(LEAD_TYPE_IN, 2.0, MathEx::PI / 2),
         boost::make_shared<LeadInOutArc>(LEAD_TYPE_OUT, 1.5, MathEx::PI / 2)},
        {"arcs on the notch's left side", 3, boost::make_shared<LeadInOutArc>(LEAD_TYPE_IN, 2.0, MathEx::PI / 2),
         boost::make_shared<LeadInOutArc>(LEAD_TYPE_OUT, 1.5, MathEx::PI / 2)},
        {"arcs on the left", 5, boost::make_shared<LeadInOutArc>(LEAD_TYPE_IN, 2.0, MathEx::PI / 2),
         boost::make_shared<LeadInOutArc>(LEAD_TYPE_OUT, 1.5, MathEx::PI / 2)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        IPatternLoopStartCutPtPtr const point = OnPattern(hole, c.node, 0.5);
        PatternLoopStartCutPtr const cut = StartCut(hole, point, c.in, c.out);
        ASSERT_EQ(Processor::IsLoopIntf(cut), 0);
        Point2D const start = cut->GetCacheData()->GetStartCutPt();
        Point2D const pierce = cut->GetCacheData()->GetPiercePt();
        double const inSize = SizeOf(c.in), outSize = SizeOf(c.out);

        EXPECT_TRUE(Processor::CheckInnerLoopIntf(cut, kTol));
        EXPECT_EQ(cut->IsModified(), 0);
        EXPECT_EQ(cut->GetLoopStartCutPt(), point);
        EXPECT_EQ(point->GetStartPatternID(), CutLoopFactory::PatternIdOf(hole, c.node));
        EXPECT_EQ(point->GetPatternPosition().GetPercent(), 0.5);
        EXPECT_DOUBLE_EQ(SizeOf(cut->GetLeadIn()), inSize);
        EXPECT_DOUBLE_EQ(SizeOf(cut->GetLeadOut()), outSize);
        ExpectAt(cut->GetCacheData()->GetStartCutPt(), start, 1e-12);
        ExpectAt(cut->GetCacheData()->GetPiercePt(), pierce, 1e-12);
    }
}

TEST_F(LeadInterference, LeadAcrossTheNotchOfAHoleIsMoved)
{
    // From (16.4, 0) on the bottom the lead-in pierces at (6.6, 9.8) in the upper arm: both
    // points lie in the hole, but the line cuts across the notch's corner, between (8.4, 8)
    // and (8, 8.4). The line's own area outside is next to nothing; the outline of the hole
    // with the lead takes in that corner.
    PolygonPatternLoopPtr const hole = LHole();
    ILeadInOutPtr const in = LineLead(LEAD_TYPE_IN, 9.8 * std::sqrt(2.0), MathEx::PI / 4);
    PatternLoopStartCutPtr const cut = StartCut(hole, OnPattern(hole, 0, 0.82), in, NoLead(LEAD_TYPE_OUT));
    ExpectAt(cut->GetCacheData()->GetPiercePt(), Point2D(6.6, 9.8), 1e-6);
    ASSERT_EQ(Processor::IsLoopIntf(cut), 1);

    EXPECT_TRUE(Processor::CheckInnerLoopIntf(cut, kTol));
    EXPECT_EQ(cut->IsModified(), 1);
    EXPECT_FALSE(cut->GetLoopStartCutPt()->GetStartPatternID() == CutLoopFactory::PatternIdOf(hole, 0) &&
                 cut->GetLoopStartCutPt()->GetPatternPosition().GetPercent() == 0.82);
    EXPECT_EQ(Processor::IsLoopIntf(cut), 0);
}

TEST_F(LeadInterference, CornerStartOfAHoleIsHalvedInPlace)
{
    // At the corner (20, 0) of the 20 x 10 hole, corner lines 4 and 3 long: with the kerf
    // inside they run along the bisector into the hole; with the kerf outside they run back
    // along the edges, out of the hole, and five halvings do not bring them in.
    struct Case {
        const char* name;
        bool kerfAway;
        bool fits;
        double inLength, outLength;
    };
    Case const cases[] = {
        {"kerf inside", false, true, 4, 3},
        {"kerf outside", true, false, 4.0 / 32, 3.0 / 32},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        IPatternLoopPtr const rect = factory.RectPolygon();
        IPatternLoopStartCutPtPtr const point = AtCorner(rect, 0);
        PatternLoopStartCutPtr const cut =
            StartCut(rect, point, CornerLineLead(LEAD_TYPE_IN, 4), CornerLineLead(LEAD_TYPE_OUT, 3), c.kerfAway);
        EXPECT_EQ(Processor::CheckInnerLoopIntf(cut, kTol), c.fits);
        EXPECT_DOUBLE_EQ(SizeOf(cut->GetLeadIn()), c.inLength);
        EXPECT_DOUBLE_EQ(SizeOf(cut->GetLeadOut()), c.outLength);
        EXPECT_EQ(cut->GetLoopStartCutPt(), point);
        EXPECT_EQ(point->GetStartPatternID(), CutLoopFactory::PatternIdOf(rect, 0));
        EXPECT_EQ(point->GetPatternPosition().GetPercent(), 1.0);
        ExpectAt(cut->GetCacheData()->GetStartCutPt(), Point2D(20, 0), 1e-6);
        EXPECT_EQ(cut->IsModified(), c.fits ? 0 : 1);
    }
}

TEST_F(LeadInterference, CrossingLeadMovesTheStartToTheFirstPositionThatFits)
{
    // A line 10 long at 30 degrees to the cutting direction, starting at (5, 0) of the
    // 20 x 10 hole: it pierces at (-3.66, 5), outside. Seen from the east the start would be
    // (20, 5), from the north-east (15, 10): the lead still sticks out there. From the north,
    // at (10, 10), it pierces at (18.66, 5) inside the hole.
    IPatternLoopPtr const rect = factory.RectPolygon();
    PatternLoopStartCutPtr const cut =
        StartCut(rect, OnPattern(rect, 0, 0.25), LineLead(LEAD_TYPE_IN, 10, MathEx::PI / 6), NoLead(LEAD_TYPE_OUT));
    ASSERT_EQ(Processor::IsLoopIntf(cut), 1);

    EXPECT_TRUE(Processor::CheckInnerLoopIntf(cut, kTol));
    EXPECT_EQ(cut->GetLoopStartCutPt()->GetStartPatternID(), CutLoopFactory::PatternIdOf(rect, 2));
    ExpectAt(cut->GetCacheData()->GetStartCutPt(), Point2D(10, 10), 1e-6);
    ExpectAt(cut->GetCacheData()->GetPiercePt(), Point2D(10 + 5 * std::sqrt(3.0), 5), 1e-6);
    EXPECT_DOUBLE_EQ(SizeOf(cut->GetLeadIn()), 10);
    EXPECT_EQ(cut->IsModified(), 1);
    EXPECT_EQ(Processor::IsLoopIntf(cut), 0);
}

TEST_F(LeadInterference, GeometryStartThatFitsNowhereEndsAtTheLastDirection)
{
    // The kerf outside the 10 x 10 hole puts perpendicular leads outside at every position.
    // The last direction (south-east) meets the corner (10, 0): the start is put in the
    // middle of the edge found there rather than on the corner itself.
    PolygonPatternLoopPtr const square = BoundaryCached(Quorvant::Testing::SquareLoop(Point2D(0, 0), 10), false);
    PatternLoopStartCutPtr const cut = StartCut(square, OnPattern(square, 2, 0.3), LineLead(LEAD_TYPE_IN, 2, MathEx::PI / 2),
                                                LineLead(LEAD_TYPE_OUT, 2, MathEx::PI / 2), true);

    EXPECT_FALSE(Processor::CheckInnerLoopIntf(cut, kTol));
    EXPECT_DOUBLE_EQ(SizeOf(cut->GetLeadIn()), 2.0 / 32);
    EXPECT_DOUBLE_EQ(SizeOf(cut->GetLeadOut()), 2.0 / 32);
    Point2D const start = cut->GetCacheData()->GetStartCutPt();
    EXPECT_TRUE(start == Point2D(5, 0) || start == Point2D(10, 5)) << start.X() << ", " << start.Y();
    EXPECT_EQ(cut->GetLoopStartCutPt()->GetPatternPosition().GetPercent(), 0.5);
}

TEST_F(LeadInterference, HoleWithoutPolygonIsReportedAndLeftAsTheBoxCheckLeftIt)
{
    std::string const tail = " in PatternLoopStartCutDataProcessor::CheckInnerLoopIntf function! "
                             "这不是严重错误，忽略可继续！";
    struct Case {
        const char* name;
        IPatternLoopPtr loop;
        std::string warning;
    };
    Case const cases[] = {
        {"array of points", factory.CircleGrid(0.0), "Debug warning1" + tail},
        {"flat polygon", Flat(false), "Debug warning2" + tail},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        sink->Clear();
        PatternLoopStartCutPtr const cut =
            StartCut(c.loop, OnPattern(c.loop, 0, 0.5), NoLead(LEAD_TYPE_IN), NoLead(LEAD_TYPE_OUT));
        // Anything the last cache update would put right.
        cut->GetCacheData()->SetStartPtGeom(nullptr);
        cut->GetCacheData()->SetPiercePt(Point2D(99, 99));

        EXPECT_FALSE(Processor::CheckInnerLoopIntf(cut, kTol));
        ASSERT_EQ(sink->Messages().size(), 1u);
        EXPECT_EQ(sink->LastText(), DebugWarner::Text(c.warning));
        EXPECT_FALSE(cut->GetCacheData()->GetStartPtGeom());
        ExpectAt(cut->GetCacheData()->GetPiercePt(), Point2D(99, 99), 0);
        EXPECT_EQ(cut->IsModified(), 0);
    }
}

TEST_F(LeadInterference, LeadsAcrossTheLoopsOwnContour)
{
    struct Case {
        const char* name;
        IPatternLoopPtr loop;
        ILeadInOutPtr in;
        int crossing;
    };
    IPatternLoopPtr const rect = factory.RectPolygon();
    PolygonPatternLoopPtr const flat = Flat(false);
    Case const cases[] = {
        {"inside", rect, LineLead(LEAD_TYPE_IN, 3, MathEx::PI / 2), 0},
        {"across the left edge", rect, LineLead(LEAD_TYPE_IN, 10, MathEx::PI / 6), 1},
        // Along the edge and on past the corner (0, 0), where the left edge meets it.
        {"past the corner", rect, LineLead(LEAD_TYPE_IN, 10, 0), 1},
        // The same lead on a loop that has no polygon: nothing is looked at.
        {"loop without polygon", flat, LineLead(LEAD_TYPE_IN, 10, 0), 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PatternLoopStartCutPtr const cut = StartCut(c.loop, OnPattern(c.loop, 0, 0.25), c.in, NoLead(LEAD_TYPE_OUT));
        EXPECT_EQ(Processor::IsLoopIntf(cut), c.crossing);
    }
}
