// Repair of a start cut after its loop was offset: a start on a pattern that left the loop, a
// corner start whose corner was rounded off, and the starts that are left as they are.
#include "support/CutLoopFactory.h"
#include "support/CutRules.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/OpenLoopStartCutPt.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/PatternLoopStartCutPtProcessor.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/MathEx.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using Quorvant::Testing::CutLoopFactory;
using Quorvant::Testing::ExpectAt;
using Processor = PatternLoopStartCutDataProcessor;

namespace {

// The geometry is used without a null check, so the cut must have a cached lead of the wanted
// type. Every type other than LEAD_TYPE_IN is read as the lead-out.
double LeadLengthOfType(const PatternLoopStartCut& cut, tagLeadType type)
{
    auto const cache = cut.GetCacheData();
    return (type == LEAD_TYPE_IN ? cache->GetLeadInGeom() : cache->GetLeadOutGeom())->GetTotalLength();
}

// The 20 x 10 rectangle hole after an offset that rounded its corner (20, 10) with an arc of
// radius 2; the lines keep the ids of the sharp rectangle's patterns.
PolygonPatternLoopPtr RoundedOff(const IPatternLoopPtr& sharp)
{
    using namespace Quorvant::Testing;
    // The arc about (18, 8) runs from angle 0 to a quarter turn, from (20, 8) to (18, 10), and so
    // joins the shortened right and top edges without a gap.
    std::vector<IPatternPtr> chain{Line(Point2D(0, 0), Point2D(20, 0)), Line(Point2D(20, 0), Point2D(20, 8)),
                                   Arc(Point2D(18, 8), 2, 0, MathEx::PI / 2), Line(Point2D(18, 10), Point2D(0, 10)),
                                   Line(Point2D(0, 10), Point2D(0, 0))};
    // Index i is the place in the new chain, the value the node in the sharp rectangle. The arc
    // has no counterpart and is marked -1, so it keeps its own id; the top edge moves from node 2
    // to place 3.
    int const nodeOfLine[] = {0, 1, -1, 2, 3};
    for (size_t i = 0; i < chain.size(); ++i) {
        // The copied ids let a corner start still find both of its patterns in the new loop.
        // Without them the repair would see a lost pattern and take the other path.
        if (nodeOfLine[i] >= 0)
            chain[i]->SetID(CutLoopFactory::PatternIdOf(sharp, nodeOfLine[i]));
    }
    PolygonPatternLoopPtr loop = LoopOf(chain);
    PatternLoopProcessor::UpdateCacheEx(loop);
    return loop;
}

// Each test builds a start cut on the original loop, swaps the loop under it and then calls
// Check4Offset, as the repair only has work once the stored pattern ids and the loop disagree.
struct StartCutOffsetRepair : ::testing::Test {
    StartCutOffsetRepair() : scoped(sink) { sink->SetEchoToStderr(false); }

    // A start cut on the loop assigned from the rules, then moved to the point on
    // the pattern of the node (a corner point gives a corner start).
    PatternLoopStartCutPtr StartAt(const IPatternLoopPtr& loop, int node, const Point2D& at)
    {
        auto cut = boost::make_shared<PatternLoopStartCut>(loop);
        // The rule is held in a local variable because only its raw pointer is passed on, and it
        // has to live until the assignment is done.
        PierceConfigItemPtr const pierce = RuleDefaults::PierceRule(1);
        Processor::AssignLoopStaEndCut(cut, leads.get(), pierce.get(), false, Matrix2D());
        // This must follow the assignment, which gives the cut its side, leads and first start;
        // the move then only exchanges the start.
        Processor::ChangeStartCutPt(cut, node, at, leads.get());
        return cut;
    }

    // Members are built in the order of their declaration, so the sink has to stand before the
    // scoped object that takes it in the constructor.
    std::shared_ptr<HeadlessMessageSink> sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink scoped;
    CutLoopFactory factory;
    // Line leads of length 3 (in) and 2 (out).
    LeadAssignmentRulePtr const leads = Testing::CutRules::LeadRule();
};

} // namespace

TEST_F(StartCutOffsetRepair, RoundedCornerGivesAGeometryStartAtTheArcMiddle)
{
    IPatternLoopPtr const sharp = factory.RectPolygon();
    // Node 1 is the right edge and (20, 10) its upper end, where it meets the top edge, so a
    // corner start comes out.
    PatternLoopStartCutPtr const cut = StartAt(sharp, 1, Point2D(20, 10));
    ASSERT_EQ(cut->GetLoopStartCutPt()->GetStartCutPtType(), START_CUT_PT_CORNER);
    // Direction and side are noted before the repair, which must carry both over to the new start.
    int const follow = cut->SameDirectionWithPatternLoop();
    tagLoopCutSide const side = cut->GetLoopCutSide();
    ASSERT_NEAR(LeadLengthOfType(*cut, LEAD_TYPE_IN), 3, 1e-9);
    ASSERT_NEAR(LeadLengthOfType(*cut, LEAD_TYPE_OUT), 2, 1e-9);

    PolygonPatternLoopPtr const rounded = RoundedOff(sharp);
    // The swap alone does not touch the start point: it still names the two lines as neighbours,
    // although the arc now lies between them.
    cut->SetPatLoop(rounded);
    Processor::Check4Offset(cut);

    auto const point = boost::dynamic_pointer_cast<GeometryStartCutPt>(cut->GetLoopStartCutPt());
    ASSERT_TRUE(point);
    // Node 2 is the arc's place in the chain built by RoundedOff.
    EXPECT_EQ(point->GetStartPatternID(), rounded->GetPatByNodeIdx(2)->GetID()) << "the rounding arc";
    EXPECT_EQ(point->GetPatternPosition().GetIndex(), 0);
    EXPECT_DOUBLE_EQ(point->GetPatternPosition().GetPercent(), 0.5);
    EXPECT_EQ(point->GetIsFollowPatternLoopDirection(), follow);
    EXPECT_EQ(cut->GetLoopCutSide(), side);
    for (tagLeadType type : {LEAD_TYPE_IN, LEAD_TYPE_OUT}) {
        auto const line = boost::dynamic_pointer_cast<LeadInOutLine>(cut->GetLeadByType(type));
        ASSERT_TRUE(line) << type;
        EXPECT_EQ(line->GetLeadType(), type);
        EXPECT_DOUBLE_EQ(line->GetLength(), type == LEAD_TYPE_IN ? 3 : 2);
        // The rebuilt leads keep their type and length and stand at a right angle to the contour.
        EXPECT_DOUBLE_EQ(line->GetAngle(), MathEx::PI / 2);
    }
    // The cache is fresh: the start at the arc's middle, the lead-in square to the arc, into
    // the hole (through the arc's centre (18, 8)).
    Point2D const middle(18 + 2 * std::cos(MathEx::PI / 4), 8 + 2 * std::sin(MathEx::PI / 4));
    ExpectAt(cut->GetCacheData()->GetStartCutPt(), middle);
    // The middle of the arc is about (19.41, 9.41). The vector from there to the centre has the
    // radius 2 as its length, and 1.5 times that gives the lead-in length 3, so the pierce point
    // lies near (17.29, 7.29).
    ExpectAt(cut->GetCacheData()->GetPiercePt(), middle + Vector2D(middle, Point2D(18, 8)) * 1.5);
    EXPECT_NEAR(LeadLengthOfType(*cut, LEAD_TYPE_IN), 3, 1e-9);
    EXPECT_NEAR(LeadLengthOfType(*cut, LEAD_TYPE_OUT), 2, 1e-9);
}

TEST_F(StartCutOffsetRepair, PatternGoneGivesACornerStartAtTheNearestControlPoint)
{
    // After the offset the hole is the rectangle (1, 1) - (19, 9) of new patterns.
    struct Case {
        // The two nodes are the inset edges that meet at the expected corner, in loop order: 0 and
        // 1 at (19, 1), 1 and 2 at (19, 9). From (15, 0) the corner (19, 1) is about 4.1 away and
        // (1, 1) about 14, so the former is the nearest.
        const char* what;
        int node;
        Point2D start;
        Point2D corner;
        int firstNode, secondNode;
    } const cases[] = {
        {"geometry start", 0, Point2D(15, 0), Point2D(19, 1), 0, 1},
        {"corner start", 1, Point2D(20, 10), Point2D(19, 9), 1, 2},
    };
    for (auto const& c : cases) {
        // Each case gets a new rectangle and a new cut, so the repair of one case cannot influence
        // the next.
        PatternLoopStartCutPtr const cut = StartAt(factory.RectPolygon(), c.node, c.start);
        ExpectAt(cut->GetCacheData()->GetStartCutPt(), c.start);
        double const inLength = LeadLengthOfType(*cut, LEAD_TYPE_IN), outLength = LeadLengthOfType(*cut, LEAD_TYPE_OUT);
        int const follow = cut->SameDirectionWithPatternLoop();
        // None of the edges takes over an id from the old rectangle, so the pattern named by the
        // start cannot be found any more.
        PolygonPatternLoopPtr const inset = Testing::PointLoop({Point2D(1, 1), Point2D(19, 1), Point2D(19, 9), Point2D(1, 9)});
        PatternLoopProcessor::UpdateCacheEx(inset);
        cut->SetPatLoop(inset);
        Processor::Check4Offset(cut);

        auto const corner = boost::dynamic_pointer_cast<CornerStartCutPt>(cut->GetLoopStartCutPt());
        ASSERT_TRUE(corner) << c.what;
        EXPECT_EQ(corner->GetStartPatternID(), CutLoopFactory::PatternIdOf(inset, c.firstNode)) << c.what;
        EXPECT_EQ(corner->GetSecondPatID(), CutLoopFactory::PatternIdOf(inset, c.secondNode)) << c.what;
        EXPECT_EQ(corner->GetIsFollowPatternLoopDirection(), follow) << c.what;
        EXPECT_EQ(Processor::IsAvailable(cut), 1) << c.what;
        ExpectAt(cut->GetCacheData()->GetStartCutPt(), c.corner);
        // The lengths are compared with those of the cut before the repair, so leads that were
        // dropped or made with another length would show.
        EXPECT_NEAR(LeadLengthOfType(*cut, LEAD_TYPE_IN), inLength, 1e-9) << c.what;
        EXPECT_NEAR(LeadLengthOfType(*cut, LEAD_TYPE_OUT), outLength, 1e-9) << c.what;
    }
}

TEST_F(StartCutOffsetRepair, OtherStartsAreLeftAsTheyAre)
{
    IPatternLoopPtr const rect = factory.RectPolygon();
    IPatternLoopPtr const open = factory.OpenPolyline();
    IPatternLoopPtr const std = factory.RectStd();
    // The last case matters most: its pattern id is not in the loop, just as in the test above,
    // but on an open loop no corner start is put in its place. The standard loop names its sides
    // by negative ids such as -3 and -4, and these are left alone too.
    struct Case {
        const char* what;
        IPatternLoopPtr loop;
        IPatternLoopStartCutPtPtr point;
    } const cases[] = {
        {"geometry start on its pattern", rect,
         boost::make_shared<GeometryStartCutPt>(CutLoopFactory::PatternIdOf(rect, 2), PatternPosition(0, 0.5), 1)},
        {"open-loop start", open,
         boost::make_shared<OpenLoopStartCutPt>(CutLoopFactory::PatternIdOf(open, 0), PatternPosition(0, 0))},
        {"corner start on a standard loop", std,
         boost::make_shared<CornerStartCutPt>(-3, PatternPosition(0, 0.5), -4, PatternPosition(0, 0), 1)},
        {"pattern gone from an open loop", open,
         boost::make_shared<GeometryStartCutPt>(-3, PatternPosition(0, 0.5), 1)},
    };
    for (auto const& c : cases) {
        auto cut = CutLoopFactory::WithStart(c.loop, c.point);
        // The lead is made here and compared by pointer afterwards, so a repair that builds an
        // equal new lead would fail.
        auto const in = boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 3, 1);
        cut->SetLeadIn(in);
        // The wrong point shows that the cache is recalculated even when the start itself is kept;
        // otherwise (99, 99) would still be there.
        cut->GetCacheData()->SetStartCutPt(Point2D(99, 99)); // stale
        Processor::Check4Offset(cut);
        EXPECT_EQ(cut->GetLoopStartCutPt(), c.point) << c.what;
        EXPECT_EQ(cut->GetLeadIn(), in) << c.what;
        // The expected point is calculated from the kept start, as it differs from case to case.
        ExpectAt(cut->GetCacheData()->GetStartCutPt(), PatternLoopStartCutPtProcessor::CalcStartCutPt(cut.get()));
    }
    // A null cut must be accepted without effect; the test passes if the call returns.
    Processor::Check4Offset(PatternLoopStartCutPtr()); // nothing to repair
}
