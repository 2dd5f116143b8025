// Leads: building from the rule and at corners, property access, lead geometry, hulls and
// length changes, and the leads of the rule on the factory loops.
#include "support/CutLoopFactory.h"
#include "utility/MathEx.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutArc.h"
#include "cutfeature/LeadInOutHook.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/LeadInOutLineArc.h"
#include "cutfeature/LeadInOutNone.h"
#include "cutfeature/LeadInOutTwoLine.h"
#include "cutfeature/LeadManager.h"
#include "cutfeature/OpenLoopStartCutPt.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/PatternLoopStartCutPtProcessor.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/PolygonPattern.h"
#include "utility/DebugWarner.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Pi / 180 cut off after 14 decimals. The EXPECT_DOUBLE_EQ checks on 45 * kDeg and 90 * kDeg allow
// about four units in the last place, so they pass when the lead code converts degrees with this
// same shortened factor. A full-precision factor differs by about 2e-13 of the value, which is
// already too much.
constexpr double kDeg = 0.01745329251994;

using Geom = boost::shared_ptr<LineArc2DList>;

// The loop (-20, 0), (10, 0), (10, 30), (-20, 30), cut counter-clockwise from P = (0, 0)
// along v = (1, 0); an over-cut of 10 ends the cut at E = (10, 0) with e = (1, 0).
PatternLoopStartCutPtr FrameCut(ILeadInOutPtr const& in, ILeadInOutPtr const& out, tagLoopCutSide side,
                                double overCut, PolygonPatternLoopPtr& loop)
{
    // Node 0 is the bottom edge, 30 long. The loop goes back through the reference, so the
    // caller's pointer keeps it alive while the cut is in use.
    loop = PointLoop({Point2D(-20, 0), Point2D(10, 0), Point2D(10, 30), Point2D(-20, 30)});
    PatternLoopProcessor::UpdateCacheEx(IPatternLoopPtr(loop));
    // The position is a fraction of the node: 20 / 30 of the edge from x = -20 gives x = 0. The
    // over-cut is measured on from there, so 0 leaves the end at P as well.
    auto const point = boost::make_shared<GeometryStartCutPt>(CutLoopFactory::PatternIdOf(loop, 0),
                                                              PatternPosition(0, 20.0 / 30.0), overCut, 1);
    PatternLoopStartCutPtr cut = CutLoopFactory::WithStart(loop, point);
    cut->SetLoopCutSide(side);
    // A null argument leaves the lead the cut already has. With both null, CalcLeadBaseGeom is
    // expected to return an empty list.
    if (in)
        cut->SetLeadIn(in);
    if (out)
        cut->SetLeadOut(out);
    return cut;
}

// One expected piece of a lead, with its ends in cutting order. The constructor's defaults let a
// straight piece be written as two points.
struct Element {
    Element(Point2D from, Point2D to, bool arc = false, Point2D centre = Point2D())
        : from(from), to(to), arc(arc), centre(centre)
    {
    }
    Point2D from, to;
    bool arc;
    // Compared when the built piece is an Arc2D; a straight piece leaves it at the default.
    Point2D centre;
};

// The type stored in the lead decides whether it is tried at P or at E. An empty expected list
// means that the kind gives no geometry there.
struct GeomCase {
    const char* name;
    ILeadInOutPtr lead;
    tagLoopCutSide side;
    std::vector<Element> expected;
};

TEST(LeadGeometry, KindsAtTheStartAndEndPoint)
{
    auto in = [](ILeadInOutPtr lead) { return lead; };
    double const la = 30 * kDeg;
    // The arc touches the contour at P and the straight piece is tangent to it, coming from M =
    // (0, 10). This gives radius = L sin(a) / (1 + sin(a)), here 10 * 0.5 / 1.5. At pi/2 it
    // becomes L / 2, and at -pi/2 the divisor is zero.
    double const rho = 10.0 / 3.0;
    // A two-line lead divides its length by height above the contour: split 30 of 10 puts the bend
    // 7 above it. The second piece is slanted, so at pi/4 with split 50 the bend is 5 up and 5
    // back, and the path is about 14.1 long although the length is 10.
    std::vector<GeomCase> const cases{
        {"line in, angle pi/2", in(boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 5, MathEx::PI / 2)), LOOP_CUT_SIDE_LEFT,
         {{Point2D(0, 5), Point2D(0, 0)}}},
        {"line in, right side", boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 5, MathEx::PI / 2), LOOP_CUT_SIDE_RIGHT,
         {{Point2D(0, -5), Point2D(0, 0)}}},
        {"line in, angle 0", boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 5, 0), LOOP_CUT_SIDE_LEFT,
         {{Point2D(-5, 0), Point2D(0, 0)}}},
        {"line out", boost::make_shared<LeadInOutLine>(LEAD_TYPE_OUT, 5, MathEx::PI / 2), LOOP_CUT_SIDE_LEFT,
         {{Point2D(10, 0), Point2D(10, 5)}}},
        {"two lines, split 30", boost::make_shared<LeadInOutTwoLine>(LEAD_TYPE_IN, 10, MathEx::PI / 2, 30),
         LOOP_CUT_SIDE_LEFT, {{Point2D(0, 10), Point2D(0, 7)}, {Point2D(0, 7), Point2D(0, 0)}}},
        {"two lines, split 50 at pi/4", boost::make_shared<LeadInOutTwoLine>(LEAD_TYPE_IN, 10, MathEx::PI / 4, 50),
         LOOP_CUT_SIDE_LEFT, {{Point2D(0, 10), Point2D(-5, 5)}, {Point2D(-5, 5), Point2D(0, 0)}}},
        {"line and arc in", boost::make_shared<LeadInOutLineArc>(LEAD_TYPE_IN, 10, la), LOOP_CUT_SIDE_LEFT,
         {{Point2D(0, 10), Point2D(-rho * std::cos(la), rho + rho * std::sin(la))},
          {Point2D(-rho * std::cos(la), rho + rho * std::sin(la)), Point2D(0, 0), true, Point2D(0, rho)}}},
        {"hook in", boost::make_shared<LeadInOutHook>(LEAD_TYPE_IN, 10, 2), LOOP_CUT_SIDE_LEFT,
         {{Point2D(-2, 10), Point2D(-2, 2)}, {Point2D(-2, 2), Point2D(0, 0), true, Point2D(0, 2)}}},
        {"arc out", boost::make_shared<LeadInOutArc>(LEAD_TYPE_OUT, 3, MathEx::PI / 2), LOOP_CUT_SIDE_LEFT,
         {{Point2D(10, 0), Point2D(13, 3), true, Point2D(10, 3)}}},
        {"two lines out: none", boost::make_shared<LeadInOutTwoLine>(LEAD_TYPE_OUT, 10, MathEx::PI / 2, 30),
         LOOP_CUT_SIDE_LEFT, {}},
        {"hook out: none", boost::make_shared<LeadInOutHook>(LEAD_TYPE_OUT, 10, 2), LOOP_CUT_SIDE_LEFT, {}},
        {"arc in off a corner: none", boost::make_shared<LeadInOutArc>(LEAD_TYPE_IN, 3, MathEx::PI / 2), LOOP_CUT_SIDE_LEFT,
         {}},
        // Sizes that would put a point at infinity give no geometry.
        {"two lines along the tangent", boost::make_shared<LeadInOutTwoLine>(LEAD_TYPE_IN, 10, 0, 30),
         LOOP_CUT_SIDE_LEFT, {}},
        {"two lines back along the tangent", boost::make_shared<LeadInOutTwoLine>(LEAD_TYPE_IN, 10, MathEx::PI, 30),
         LOOP_CUT_SIDE_LEFT, {}},
        {"line and arc at -pi/2", boost::make_shared<LeadInOutLineArc>(LEAD_TYPE_IN, 10, -MathEx::PI / 2), LOOP_CUT_SIDE_LEFT,
         {}},
        {"line and arc at pi/2: radius L/2", boost::make_shared<LeadInOutLineArc>(LEAD_TYPE_IN, 10, MathEx::PI / 2),
         LOOP_CUT_SIDE_LEFT, {{Point2D(0, 10), Point2D(0, 10), true, Point2D(0, 5)}}},
    };
    for (GeomCase const& row : cases) {
        // The name is more than a label: the branch below finds the half-circle row by the text
        // "radius L/2", so renaming that row would send it through the general comparison.
        SCOPED_TRACE(row.name);
        PolygonPatternLoopPtr loop;
        bool const isIn = row.lead->GetLeadType() == LEAD_TYPE_IN;
        // The lead goes into its own slot and the other slot stays as created. Every row has the
        // over-cut of 10, so a lead-out mistakenly attached at P instead of E shows up as a shift
        // of 10 in x.
        PatternLoopStartCutPtr const cut =
            FrameCut(isIn ? row.lead : ILeadInOutPtr(), isIn ? ILeadInOutPtr() : row.lead, row.side, 10, loop);
        Geom const geom = LeadManager::CalcLeadBaseGeom(cut.get(), isIn ? LEAD_TYPE_IN : LEAD_TYPE_OUT);
        // A lead without geometry is an empty list and not a null pointer; the lines below
        // dereference it.
        ASSERT_TRUE(geom);
        // The pi/2 line-and-arc is one half circle from M = (0, 10) to P.
        if (std::string(row.name).find("radius L/2") != std::string::npos) {
            // With radius 5 about (0, 5) the tangent point coincides with M, so the straight piece
            // has no length and is left out of the list.
            ASSERT_EQ(geom->size(), 1u);
            auto const arc = boost::dynamic_pointer_cast<Arc2D>(geom->at(0));
            ASSERT_TRUE(arc);
            EXPECT_NEAR(arc->GetRadius(), 5.0, 1e-9);
            ExpectAt(arc->GetStartPoint(), Point2D(0, 10));
            ExpectAt(arc->GetEndPoint(), Point2D(0, 0));
            continue;
        }
        // This has to stop the test on a mismatch, because the loop below indexes the expected
        // pieces by the position in the built list.
        ASSERT_EQ(geom->size(), row.expected.size());
        for (size_t i = 0; i < geom->size(); ++i) {
            ExpectAt(geom->at(i)->GetStartPoint(), row.expected[i].from);
            ExpectAt(geom->at(i)->GetEndPoint(), row.expected[i].to);
            EXPECT_EQ(geom->at(i)->GetType() == ARC_2D, row.expected[i].arc);
            if (auto const arc = boost::dynamic_pointer_cast<Arc2D>(geom->at(i)))
                ExpectAt(arc->GetCenterPoint(), row.expected[i].centre);
        }
    }

    // The line-and-arc radius, to within 1e-11.
    PolygonPatternLoopPtr loop;
    // The shortened kDeg moves the 30 degree angle by about 1e-13 and the radius by about 4e-13,
    // well within the limit checked here.
    PatternLoopStartCutPtr const cut =
        FrameCut(boost::make_shared<LeadInOutLineArc>(LEAD_TYPE_IN, 10, la), ILeadInOutPtr(), LOOP_CUT_SIDE_LEFT, 0, loop);
    Geom const geom = LeadManager::CalcLeadBaseGeom(cut.get(), LEAD_TYPE_IN);
    // The straight piece comes first and the arc second, which is why the radius is read from
    // index 1.
    ASSERT_EQ(geom->size(), 2u);
    EXPECT_NEAR(boost::dynamic_pointer_cast<Arc2D>(geom->at(1))->GetRadius(), 10.0 / 3.0, 1e-11);
}

TEST(LeadGeometry, OpenLoopsAndNoLeadHaveNone)
{
    CutLoopFactory factory;
    PolygonPatternLoopPtr const open = factory.OpenPolyline();
    auto cut = boost::make_shared<PatternLoopStartCut>(open);
    // An open loop gets its start point from this separate call; the tests on closed loops use
    // GeometryStartCutPt or CornerStartCutPt, or SetLoopStartPt.
    PatternLoopStartCutPtProcessor::SetOpenLoopStartPt(cut);
    // These two leads have the same kinds and sizes as rows that do give geometry on the closed
    // frame, so the empty results come from the loop being open.
    cut->SetLeadIn(boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 5, MathEx::PI / 2));
    cut->SetLeadOut(boost::make_shared<LeadInOutArc>(LEAD_TYPE_OUT, 3, MathEx::PI / 2));
    EXPECT_TRUE(LeadManager::CalcLeadBaseGeom(cut.get(), LEAD_TYPE_IN)->empty());
    EXPECT_TRUE(LeadManager::CalcLeadBaseGeom(cut.get(), LEAD_TYPE_OUT)->empty());
    PolygonPatternLoopPtr loop;
    PatternLoopStartCutPtr const none = FrameCut(ILeadInOutPtr(), ILeadInOutPtr(), LOOP_CUT_SIDE_LEFT, 0, loop);
    EXPECT_TRUE(LeadManager::CalcLeadBaseGeom(none.get(), LEAD_TYPE_IN)->empty());
}

// The half disc: the line (0, 0) to (2r, 0), then the arc about (r, 0) back to (0, 0),
// counter-clockwise; both joints are corners of inside angle pi/2.
PolygonPatternLoopPtr HalfDiscOfRadius(double r)
{
    auto loop = boost::make_shared<PolygonPatternLoop>();
    loop->AppendPattern(Line(Point2D(0, 0), Point2D(2 * r, 0)), 1);
    // The append order sets the node indices that CornerCut relies on: the line is node 0 and the
    // arc node 1, and they meet at (2r, 0).
    loop->AppendPattern(Arc(Point2D(r, 0), r, 0, MathEx::PI), 1);
    PatternLoopProcessor::UpdateCacheEx(IPatternLoopPtr(loop));
    return loop;
}

// Lead-in and lead-out get the same values, so a difference between the leads built from this rule
// comes from the corner and not from the setting.
LeadAssignmentRule CornerRule(double length, double arcDegrees)
{
    LeadAssignmentRule rule;
    rule.SetCornerLineLen_leadIn(length);
    rule.SetCornerLineLen_leadOut(length);
    rule.SetCornerArcAngle_leadIn(arcDegrees);
    rule.SetCornerArcAngle_leadOut(arcDegrees);
    return rule;
}

// Builds a cut that starts at the joint where node `before` ends and node `after` begins. The
// corner has to lie on both patterns, since its position on each is looked up from the point.
PatternLoopStartCutPtr CornerCut(PolygonPatternLoopPtr const& loop, int before, int after, Point2D const& corner)
{
    int64_t const a = CutLoopFactory::PatternIdOf(loop, before), b = CutLoopFactory::PatternIdOf(loop, after);
    // GetPatternPositionByPoint needs this second output; its content is not used here.
    PatternPosition second;
    PatternPosition const pa = loop->GetPatByPatID(a)->GetPatternPositionByPoint(corner, second);
    PatternPosition const pb = loop->GetPatByPatID(b)->GetPatternPositionByPoint(corner, second);
    auto const point = boost::make_shared<CornerStartCutPt>(a, pa, b, pb, 1);
    PatternLoopStartCutPtr cut = CutLoopFactory::WithStart(loop, point);
    // Left is the inside of a counter-clockwise loop. A case with the kerf outside must switch the
    // side afterwards, as the disc case does.
    cut->SetLoopCutSide(LOOP_CUT_SIDE_LEFT);
    return cut;
}

TEST(CornerLeads, ConvexReflexAndTheArcCap)
{
    CutLoopFactory factory;
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    // While this object lives, warnings raised through DebugWarner are collected in the sink,
    // where the test can count and read them.
    ScopedMessageSink scoped(sink);
    LeadAssignmentRule const rule = CornerRule(2, 90);

    // Convex on the kerf side: a line along the bisector, into the rectangle.
    PolygonPatternLoopPtr const rect = factory.RectPolygon();
    ILeadInOutPtr const convex = LeadManager::BuildCornerLead_byLeadConfig(
        rect.get(), 1, LOOP_CUT_OFFSET_INSIDE, LEAD_TYPE_IN, Point2D(20, 0), &rule);
    auto const line = boost::dynamic_pointer_cast<LeadInOutLine>(convex);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->IsAtCorner(), 1);
    EXPECT_DOUBLE_EQ(line->GetLength(), 2.0);
    // The lead built above knows that it sits at a corner but not which one. The geometry comes
    // from the cut, whose nodes 0 and 1 are the bottom and right edges meeting at (20, 0).
    PatternLoopStartCutPtr const cut = CornerCut(rect, 0, 1, Point2D(20, 0));
    cut->SetLeadIn(convex);
    Geom const geom = LeadManager::CalcLeadBaseGeom(cut.get(), LEAD_TYPE_IN);
    ASSERT_EQ(geom->size(), 1u);
    // The bisector points up and to the left at 45 degrees, so a length of 2 gives sqrt(2) on each
    // axis: from about (18.59, 1.41) to the corner.
    ExpectAt(geom->at(0)->GetStartPoint(), Point2D(20 - std::sqrt(2.0), std::sqrt(2.0)));
    ExpectAt(geom->at(0)->GetEndPoint(), Point2D(20, 0));

    // A corner start at a straight joint has no corner lead geometry.
    PolygonPatternLoopPtr const straight =
        PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(20, 0), Point2D(20, 10), Point2D(0, 10)});
    // The edges on both sides of (10, 0) lie on one line, so the inside angle there is pi and
    // gives no bisector of a real corner.
    PatternLoopProcessor::UpdateCacheEx(IPatternLoopPtr(straight));
    PatternLoopStartCutPtr const flat = CornerCut(straight, 0, 1, Point2D(10, 0));
    flat->SetLeadIn(LeadManager::BuildCornerLead_byLeadLength(straight.get(), 1, LOOP_CUT_OFFSET_INSIDE, LEAD_TYPE_IN,
                                                              Point2D(10, 0), 3));
    EXPECT_TRUE(LeadManager::CalcLeadBaseGeom(flat.get(), LEAD_TYPE_IN)->empty());

    // Kerf outside: 2pi - a, reflex, so the lead follows the arc that leaves the corner; its
    // sweep is capped to corner length / radius.
    PolygonPatternLoopPtr const disc = HalfDiscOfRadius(4);
    // Seen from inside, the corner at (8, 0) is pi/2 and therefore convex, so a line is chosen
    // even though an arc leaves the corner.
    EXPECT_TRUE(boost::dynamic_pointer_cast<LeadInOutLine>(LeadManager::BuildCornerLead_byLeadConfig(
        disc.get(), 1, LOOP_CUT_OFFSET_INSIDE, LEAD_TYPE_IN, Point2D(8, 0), &rule)));
    auto const arc = boost::dynamic_pointer_cast<LeadInOutArc>(LeadManager::BuildCornerLead_byLeadConfig(
        disc.get(), 1, LOOP_CUT_OFFSET_OUTSIDE, LEAD_TYPE_IN, Point2D(8, 0), &rule));
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->IsAtCorner(), 1);
    // A corner arc carries no radius of its own; the radius of 4 comes from the loop's arc when
    // the geometry is calculated.
    EXPECT_DOUBLE_EQ(arc->GetRadius(), 0.0);
    // The rule allows 90 degrees, about 1.57, but length 2 on radius 4 allows 2 / 4 = 0.5, and the
    // smaller value is used.
    EXPECT_NEAR(arc->GetSweepAngle(), 0.5, 1e-12);
    // This variant takes the length directly instead of a rule: 1 / 4 = 0.25.
    auto const given = boost::dynamic_pointer_cast<LeadInOutArc>(LeadManager::BuildCornerLead_byLeadLength(
        disc.get(), 1, LOOP_CUT_OFFSET_OUTSIDE, LEAD_TYPE_IN, Point2D(8, 0), 1));
    ASSERT_TRUE(given);
    EXPECT_NEAR(given->GetSweepAngle(), 0.25, 1e-12);
    // The lead-out looks at the arriving pattern: the line at (8, 0).
    EXPECT_TRUE(boost::dynamic_pointer_cast<LeadInOutLine>(LeadManager::BuildCornerLead_byLeadConfig(
        disc.get(), 1, LOOP_CUT_OFFSET_OUTSIDE, LEAD_TYPE_OUT, Point2D(8, 0), &rule)));

    // The arc lead runs along the loop's arc into the corner, outside the disc.
    PatternLoopStartCutPtr const onArc = CornerCut(disc, 0, 1, Point2D(8, 0));
    // CornerCut has set the left side, which is inside the disc. The arc was built for a kerf
    // outside, so the side must match before the geometry is calculated.
    onArc->SetLoopCutSide(LOOP_CUT_SIDE_RIGHT);
    onArc->SetLeadIn(arc);
    Geom const arcGeom = LeadManager::CalcLeadBaseGeom(onArc.get(), LEAD_TYPE_IN);
    ASSERT_EQ(arcGeom->size(), 1u);
    // The lead continues the loop's circle backwards past its start at angle 0, by the sweep of
    // 0.5. It therefore begins below the disc, at about (7.51, -1.92).
    ExpectAt(arcGeom->at(0)->GetStartPoint(), Point2D(4 + 4 * std::cos(-0.5), 4 * std::sin(-0.5)));
    ExpectAt(arcGeom->at(0)->GetEndPoint(), Point2D(8, 0));
    // This must come before the calls without a kerf offset: it shows that everything so far ran
    // silently and makes the count of one message below meaningful.
    EXPECT_TRUE(sink->Messages().empty());

    // No kerf offset: the internal warning, and a lead all the same.
    ILeadInOutPtr const onContour = LeadManager::BuildCornerLead_byLeadConfig(
        rect.get(), 1, LOOP_CUT_OFFSET_NONE, LEAD_TYPE_IN, Point2D(20, 0), &rule);
    EXPECT_TRUE(boost::dynamic_pointer_cast<LeadInOutLine>(onContour));
    ASSERT_EQ(sink->Messages().size(), 1u);
    EXPECT_EQ(sink->LastText(), DebugWarner::Text("BuildCornerLead_byLeadConfig does not take a cut-on parameter!"));
    EXPECT_TRUE(LeadManager::BuildCornerLead_byLeadLength(rect.get(), 1, LOOP_CUT_OFFSET_NONE, LEAD_TYPE_OUT,
                                                          Point2D(20, 0), 2));
    EXPECT_EQ(sink->LastText(), DebugWarner::Text("BuildCornerLead_byLeadLength does not take a cut-on parameter!"));
}

TEST(CornerLeads, PolylineCornerStillGetsALead)
{
    // A square of two polylines, (0, 0) (10, 0) (10, 10) and (10, 10) (0, 10) (0, 0), counter-
    // clockwise. Patterns that are neither line nor arc give the corner (10, 10) no inside
    // angle (pi), so neither kerf side is reflex: a corner line, never an empty lead.
    auto const polyline = &CutLoopFactory::Polyline;
    // Each polyline is a single pattern with a bend inside it, so the loop has two nodes and (10,
    // 10) is the joint between them.
    PolygonPatternLoopPtr loop = boost::make_shared<PolygonPatternLoop>();
    loop->AppendPattern(polyline({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10)}), 1);
    loop->AppendPattern(polyline({Point2D(10, 10), Point2D(0, 10), Point2D(0, 0)}), 1);
    PatternLoopProcessor::UpdateCacheEx(IPatternLoopPtr(loop));
    LeadAssignmentRule const rule = CornerRule(2, 90);

    // Reversing the direction swaps the arriving and the leaving pattern. With two directions, two
    // offsets, two lead types and two builders, 16 leads are checked.
    for (int const follow : {1, 0}) {
        for (LOOP_CUT_OFFSET_TYPE const offset : {LOOP_CUT_OFFSET_INSIDE, LOOP_CUT_OFFSET_OUTSIDE}) {
            for (tagLeadType const type : {LEAD_TYPE_IN, LEAD_TYPE_OUT}) {
                SCOPED_TRACE(testing::Message() << "follow " << follow << " offset " << offset << " type " << type);
                // The rule's corner length and the length passed directly are both 2, so one set
                // of expectations serves both builders.
                for (ILeadInOutPtr const& lead :
                     {LeadManager::BuildCornerLead_byLeadConfig(loop.get(), follow, offset, type, Point2D(10, 10), &rule),
                      LeadManager::BuildCornerLead_byLeadLength(loop.get(), follow, offset, type, Point2D(10, 10), 2)}) {
                    auto const line = boost::dynamic_pointer_cast<LeadInOutLine>(lead);
                    ASSERT_TRUE(line);
                    EXPECT_EQ(line->GetLeadType(), type);
                    EXPECT_EQ(line->IsAtCorner(), 1);
                    EXPECT_DOUBLE_EQ(line->GetLength(), 2.0);
                }
            }
        }
    }
}

TEST(LeadBuilding, FromTheRule)
{
    LeadAssignmentRule rule;
    // The five values all differ, so a builder that reads the wrong field produces a number the
    // checks below can tell apart.
    auto data = [](tagLeadInOutType kind) {
        auto d = boost::make_shared<LeadInOutData>();
        d->SetType(kind);
        d->SetLength(8);
        d->SetAngle(45);
        d->SetArcRadius(3);
        d->SetArcAngle(90);
        d->SetLineSplit(40);
        return d;
    };
    rule.SetInnerLeadInData(data(LEAD_HOOK));
    rule.SetOuterLeadOutData(data(LEAD_LINE));
    // Only the stored kind is out of range; the sizes are usable, and BuildLead reads them further
    // down.
    rule.SetOuterLeadInData(data(static_cast<tagLeadInOutType>(7)));

    CutLoopFactory factory;
    // The circle is a hole and so takes the inner setting, while LBoundary takes the outer one.
    // The expected kinds depend on this choice.
    auto const hook = boost::dynamic_pointer_cast<LeadInOutHook>(
        LeadManager::BuildGeomLead(factory.Circle().get(), LEAD_TYPE_IN, &rule));
    ASSERT_TRUE(hook);
    EXPECT_DOUBLE_EQ(hook->GetLength(), 8);
    EXPECT_DOUBLE_EQ(hook->GetRadius(), 3);
    auto const line = boost::dynamic_pointer_cast<LeadInOutLine>(
        LeadManager::BuildGeomLead(factory.LBoundary().get(), LEAD_TYPE_OUT, &rule));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetLeadType(), LEAD_TYPE_OUT);
    // The setting holds degrees and the lead holds radians.
    EXPECT_DOUBLE_EQ(line->GetAngle(), 45 * kDeg);
    // A stored kind outside 0 to 5 gives a no-lead lead of the requested type, never empty.
    ILeadInOutPtr const stranger = LeadManager::BuildGeomLead(factory.LBoundary().get(), LEAD_TYPE_IN, &rule);
    ASSERT_TRUE(stranger);
    EXPECT_EQ(stranger->GetLeadInOutType(), LEAD_NONE);
    EXPECT_EQ(stranger->GetLeadType(), LEAD_TYPE_IN);

    // The given kind with the outer setting's values.
    auto const arc = boost::dynamic_pointer_cast<LeadInOutArc>(LeadManager::BuildLead(LEAD_TYPE_IN, LEAD_ARC, 1, &rule));
    // The kind passed in replaces the stored 7, and the sizes still come from the outer lead-in
    // setting. The call after this passes 0 and so reads the inner setting, whose stored kind is a
    // hook.
    ASSERT_TRUE(arc);
    EXPECT_DOUBLE_EQ(arc->GetRadius(), 3);
    EXPECT_DOUBLE_EQ(arc->GetSweepAngle(), 90 * kDeg);
    auto const two =
        boost::dynamic_pointer_cast<LeadInOutTwoLine>(LeadManager::BuildLead(LEAD_TYPE_IN, LEAD_TWO_LINES, 0, &rule));
    ASSERT_TRUE(two);
    EXPECT_DOUBLE_EQ(two->GetSplit(), 40);
    EXPECT_EQ(LeadManager::BuildLead(LEAD_TYPE_OUT, LEAD_NONE, 0, &rule)->GetLeadInOutType(), LEAD_NONE);
}

TEST(LeadProperties, ByIdentifierAndKind)
{
    // The constructor values name their property: 1 is a length, 2 a line angle, 3 a radius, 4 an
    // arc sweep and 5 a split. A table entry thus shows which property an identifier reads.
    std::vector<ILeadInOutPtr> const leads{
        boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 1, 2), boost::make_shared<LeadInOutTwoLine>(LEAD_TYPE_IN, 1, 2, 5),
        boost::make_shared<LeadInOutArc>(LEAD_TYPE_IN, 3, 4), boost::make_shared<LeadInOutLineArc>(LEAD_TYPE_IN, 1, 4),
        boost::make_shared<LeadInOutHook>(LEAD_TYPE_IN, 1, 3)};
    // Rows: 13152 to 13156; columns: line, two lines, arc, line and arc, hook (0: lacking).
    double const table[5][5] = {{1, 1, 0, 1, 1}, {2, 2, 0, 0, 0}, {0, 0, 3, 0, 3}, {0, 0, 4, 4, 0}, {0, 5, 0, 0, 0}};
    for (int row = 0; row < 5; ++row) {
        for (size_t k = 0; k < leads.size(); ++k) {
            int const id = 13152 + row;
            SCOPED_TRACE(testing::Message() << id << " on kind " << k + 1);
            EXPECT_DOUBLE_EQ(LeadManager::GetLeadPropertyValue(leads[k].get(), id), table[row][k]);
            // This overload makes a new lead with one value changed. The copy has its own ID, and
            // a caller has to put it into the cut in place of the old lead.
            ILeadInOutPtr const changed = LeadManager::BuildLead(leads[k].get(), id, 99);
            ASSERT_TRUE(changed);
            EXPECT_NE(changed->GetID(), leads[k]->GetID());
            EXPECT_EQ(changed->GetLeadInOutType(), leads[k]->GetLeadInOutType());
            // A kind that lacks the property still yields a copy, but the value is dropped: 99 for
            // the radius of a line reads back as 0.
            EXPECT_DOUBLE_EQ(LeadManager::GetLeadPropertyValue(changed.get(), id), table[row][k] ? 99 : 0);
        }
    }
    LeadInOutNone const none(LEAD_TYPE_IN);
    // A no-lead lead has no properties to change, so the result is null and not a copy; callers
    // must check for it.
    EXPECT_FALSE(LeadManager::BuildLead(&none, 13152, 1));
    EXPECT_EQ(LeadManager::GetLeadPropertyValue(&none, 13152), 0.0);

    // The corner flag survives a changed value.
    LeadInOutArc corner;
    corner.IsAtCorner(1);
    corner.SetSweepAngle(0.5);
    auto const copy = boost::dynamic_pointer_cast<LeadInOutArc>(LeadManager::BuildLead(&corner, 13155, 0.25));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->IsAtCorner(), 1);
    EXPECT_DOUBLE_EQ(copy->GetSweepAngle(), 0.25);

    LeadInOutList list;
    // An empty list counts as having the same value, whatever value is asked for.
    EXPECT_EQ(LeadManager::HaveSameValue(&list, 13153, 7), 1);
    list.push_back(boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 1, 0.5));
    // This differs from 0.5 by 0.00005, which the comparison accepts as equal.
    list.push_back(boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 2, 0.50005));
    EXPECT_EQ(LeadManager::HaveSameValue(&list, 13153, 0.5), 1);
    list.push_back(leads[2]);
    // The arc lead has no angle: it compares 0.
    EXPECT_EQ(LeadManager::HaveSameValue(&list, 13153, 0.5), 0);
    LeadInOutList arcs;
    arcs.push_back(leads[2]);
    // A missing property compares as 0, so a list holding just an arc lead matches an angle of 0.
    EXPECT_EQ(LeadManager::HaveSameValue(&arcs, 13153, 0), 1);
}

// Null geometry counts as length 0.
double Total(Geom const& geom)
{
    return geom ? geom->GetTotalLength() : 0.0;
}

// ChangeLeadLength takes the present length from the cached base geometry, so the cache must be
// filled from the current leads before that call.
void Refresh(PatternLoopStartCutPtr const& cut)
{
    cut->GetCacheData()->SetLeadInBaseGeom(LeadManager::CalcLeadBaseGeom(cut.get(), LEAD_TYPE_IN));
    cut->GetCacheData()->SetLeadOutBaseGeom(LeadManager::CalcLeadBaseGeom(cut.get(), LEAD_TYPE_OUT));
}

TEST(LeadLength, ChangedToTheWantedTotal)
{
    // A hook of 12: the straight part L - r and the quarter of radius 2.
    double const hookLength = 14 - MathEx::PI;
    // The hook's path is (12 - pi) + pi = 12. The target of 6 shortens the hook and both two-piece
    // leads and lengthens the line from 5; the arc, 3 * pi/2 = 4.71 long, also grows.
    std::vector<std::pair<ILeadInOutPtr, tagLeadType>> const rows{
        {boost::make_shared<LeadInOutHook>(LEAD_TYPE_IN, hookLength, 2), LEAD_TYPE_IN},
        {boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 5, MathEx::PI / 3), LEAD_TYPE_IN},
        {boost::make_shared<LeadInOutTwoLine>(LEAD_TYPE_IN, 10, MathEx::PI / 4, 50), LEAD_TYPE_IN},
        {boost::make_shared<LeadInOutLineArc>(LEAD_TYPE_IN, 10, 30 * kDeg), LEAD_TYPE_IN},
        {boost::make_shared<LeadInOutLineArc>(LEAD_TYPE_OUT, 10, 30 * kDeg), LEAD_TYPE_OUT},
        {boost::make_shared<LeadInOutArc>(LEAD_TYPE_OUT, 3, MathEx::PI / 2), LEAD_TYPE_OUT},
    };
    for (auto const& [lead, type] : rows) {
        SCOPED_TRACE(lead->GetLeadInOutType());
        PolygonPatternLoopPtr loop;
        PatternLoopStartCutPtr const cut = FrameCut(type == LEAD_TYPE_IN ? lead : ILeadInOutPtr(),
                                                    type == LEAD_TYPE_OUT ? lead : ILeadInOutPtr(),
                                                    LOOP_CUT_SIDE_LEFT, 0, loop);
        Refresh(cut);
        LeadManager::ChangeLeadLength(cut, type, 6);
        // The geometry is calculated again from the changed lead; the cached list may still
        // describe the old length.
        EXPECT_NEAR(Total(LeadManager::CalcLeadBaseGeom(cut.get(), type)), 6.0, 1e-9);
    }
    // The lead is changed in place, so the pointer kept in the table sees the new sizes. The
    // factor 6 / 12 applies to both length and radius, which keeps the hook's shape.
    auto const hook = boost::dynamic_pointer_cast<LeadInOutHook>(rows[0].first);
    EXPECT_NEAR(hook->GetLength(), hookLength / 2, 1e-12);
    EXPECT_NEAR(hook->GetRadius(), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(boost::dynamic_pointer_cast<LeadInOutLine>(rows[1].first)->GetLength(), 6.0);

    // Empty cached geometry changes nothing.
    PolygonPatternLoopPtr loop;
    // An arc lead-in away from a corner gives no geometry, so there is no present length to scale
    // from, and both radius and sweep must stay as they are.
    auto const idle = boost::make_shared<LeadInOutArc>(LEAD_TYPE_IN, 3, MathEx::PI / 2);
    PatternLoopStartCutPtr const cut = FrameCut(idle, ILeadInOutPtr(), LOOP_CUT_SIDE_LEFT, 0, loop);
    Refresh(cut);
    LeadManager::ChangeLeadLength(cut, LEAD_TYPE_IN, 6);
    EXPECT_DOUBLE_EQ(idle->GetRadius(), 3.0);
    EXPECT_DOUBLE_EQ(idle->GetSweepAngle(), MathEx::PI / 2);
}

// Whether pt lies inside the loop: crossings of a ray to the right with the loop's elements.
bool Inside(IPatternLoopPtr const& loop, Point2D const& pt)
{
    // The slight slope keeps the ray from running along a horizontal edge or meeting a joint at
    // the same height, where one crossing could count twice. The length of 1e6 takes its end far
    // beyond the loops used here.
    Line2D const ray(pt, Vector2D(1e6, 0.123456));
    int crossings = 0;
    for (auto const& element : *loop->GetCacheData()->GetLoopLineArc2Ds())
        crossings += static_cast<int>(element->GetCrossPt(&ray, 1e-9)->size());
    // A ray from inside leaves the loop once more than it enters, so an odd count means inside.
    return crossings % 2 == 1;
}

// Takes each loop through the whole sequence: start point, kerf side, leads, end point, geometry.
// It then checks that a lead meets the contour at its contact point alone and lies in the waste,
// inside a hole or outside a boundary.
TEST(LeadGeometry, RuleLeadsOnTheFactoryLoopsStayOnTheKerfSide)
{
    CutLoopFactory factory;
    LeadAssignmentRule rule = CornerRule(1.5, 60);
    auto data = [](tagLeadInOutType kind, double angle) {
        auto d = boost::make_shared<LeadInOutData>();
        d->SetType(kind);
        d->SetLength(2);
        d->SetAngle(angle);
        d->SetArcRadius(1);
        d->SetArcAngle(angle);
        d->SetLineSplit(40);
        return d;
    };
    // The start point search is given one entry for each of the shape types 1 to 10, so each of
    // those shapes finds a location.
    PierceConfigItem pierce;
    for (int shape = 1; shape <= 10; ++shape)
        pierce.GetPierceLocInfoList()->push_back(boost::make_shared<PierceLocationInfo>(
            static_cast<tagPIERCE_SHAPETYPE>(shape), static_cast<tagPIERCE_POSITION>(shape == 2 ? 3 : 1)));
    pierce.SetInsideDir(DIRECTION_CW);
    pierce.SetOutSideDir(DIRECTION_CCW);

    std::vector<IPatternLoopPtr> loops = factory.All();
    for (tagLeadInOutType const kind : {LEAD_LINE, LEAD_TWO_LINES, LEAD_ARC, LEAD_LINE_ARC, LEAD_HOOK}) {
        for (double const angle : {15.0, 60.0, 90.0}) {
            // The bend of a two-line lead lies L2 / sin(angle) back: at shallow angles far
            // longer than the lead's length.
            if (kind == LEAD_TWO_LINES && angle < 60)
                continue;
            for (bool const outer : {false, true}) {
                (outer ? rule.SetOuterLeadInData(data(kind, angle)) : rule.SetInnerLeadInData(data(kind, angle)));
                (outer ? rule.SetOuterLeadOutData(data(kind, angle)) : rule.SetInnerLeadOutData(data(kind, angle)));
            }
            for (IPatternLoopPtr const& loop : loops) {
                // Open loops have no lead geometry to check, and arrays are left out of this test.
                if (loop->IsOpenPath(0.0001) || loop->GetLoopType() == LOOP_ARRAY)
                    continue;
                SCOPED_TRACE(testing::Message() << "kind " << kind << " angle " << angle << " loop type "
                                                << loop->GetLoopType() << " boundary " << loop->IsBoundaryLoop());
                auto cut = boost::make_shared<PatternLoopStartCut>(loop);
                PatternLoopStartCutPtProcessor::SetLoopStartPt(cut, &pierce, Matrix2D());
                ASSERT_TRUE(cut->GetLoopStartCutPt());
                Point2D const start = PatternLoopStartCutPtProcessor::CalcStartCutPt(cut.get());
                // The start point is stored before the kerf side is set and the leads are built,
                // so the later steps find it in the cache.
                cut->GetCacheData()->SetStartCutPt(start);
                // The kerf side must be known before the offset is calculated below, because that
                // offset decides whether a corner gets a line or an arc.
                PatternLoopStartCutDataProcessor::SetLoopCutOffset_4_closedLoop(cut);
                bool const corner = cut->GetLoopStartCutPt()->GetStartCutPtType() == START_CUT_PT_CORNER;
                int const follow = cut->SameDirectionWithPatternLoop();
                LOOP_CUT_OFFSET_TYPE const offset = PatternLoopStartCutDataProcessor::CalculateLoopCutOffset(cut.get());
                for (tagLeadType const type : {LEAD_TYPE_IN, LEAD_TYPE_OUT}) {
                    ILeadInOutPtr const lead =
                        corner ? LeadManager::BuildCornerLead_byLeadConfig(loop.get(), follow, offset, type, start, &rule)
                               : LeadManager::BuildGeomLead(loop.get(), type, &rule);
                    ASSERT_TRUE(lead);
                    (type == LEAD_TYPE_IN ? cut->SetLeadIn(lead) : cut->SetLeadOut(lead));
                }
                // The end point is taken once both leads are in place; it differs from the start
                // when the start point carries an over-cut.
                Point2D const end = cut->CalculateEndCutPt(0);
                for (tagLeadType const type : {LEAD_TYPE_IN, LEAD_TYPE_OUT}) {
                    Geom const geom = LeadManager::CalcLeadBaseGeom(cut.get(), type);
                    // Expected for some kinds: two-line and hook lead-outs and arc lead-ins away
                    // from a corner give no pieces.
                    if (geom->empty())
                        continue;
                    Point2D const at = type == LEAD_TYPE_IN ? start : end;
                    // The lead-in must arrive at the start and the lead-out must leave from the
                    // end. The loop after this checks that the pieces join without gaps.
                    ExpectAt(type == LEAD_TYPE_IN ? geom->back()->GetEndPoint() : geom->front()->GetStartPoint(), at);
                    for (size_t i = 1; i < geom->size(); ++i)
                        ExpectAt(geom->at(i)->GetStartPoint(), geom->at(i - 1)->GetEndPoint());
                    for (auto const& element : *geom) {
                        for (auto const& contour : *loop->GetCacheData()->GetLoopLineArc2Ds()) {
                            // Touching the contour at the contact point is allowed; a hit further
                            // away means that the lead cuts into the part.
                            boost::shared_ptr<Point2DList> const hits = element->GetCrossPt(contour.get(), 0.0001);
                            for (Point2D const& hit : *hits)
                                EXPECT_LE(hit.DistanceTo(at), 0.0001) << hit.X() << ", " << hit.Y();
                        }
                        // The ends may lie on the contour, where inside and outside are undecided,
                        // so the side is judged at the middle of each piece.
                        Point2D const middle = element->GetPointByPercent(0.5);
                        EXPECT_EQ(Inside(loop, middle), !loop->IsBoundaryLoop())
                            << middle.X() << ", " << middle.Y();
                    }
                    if (geom->size() == 1 && geom->front()->GetType() == LINE_2D) {
                        // The hull is requested for the lead-in below, so a lead-out line is also
                        // placed in the lead-in slot and goes through the same hull calculation.
                        cut->GetCacheData()->SetLeadInBaseGeom(geom);
                        boost::shared_ptr<Polygon2D> const hull = LeadManager::GetLeadHull(cut.get(), LEAD_TYPE_IN);
                        ASSERT_TRUE(hull);
                        // A bare line encloses nothing, so a non-zero area shows that the hull was
                        // given width. The sign depends on the point order and is ignored.
                        EXPECT_GT(std::fabs(hull->GetArea()), 0.0);
                    }
                }
            }
        }
    }
}

} // namespace
