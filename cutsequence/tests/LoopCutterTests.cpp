// The cutters of whole loop instances: polygon loops pattern by pattern, standard-pattern loops
// through their expanded lines and arcs, array-pattern loops instance by instance, and the
// loop sequence cutter around them, on parts of the sequence sheet placed turned.
#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/RadiusCorner.h"
#include "cutsequence/ArrayPatternCutter.h"
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/LoopInfo_of_seq.h"
#include "cutsequence/LoopSequenceCutter.h"
#include "cutsequence/PatternLoopCutter.h"
#include "cutsequence/RemnantLineSequenceCutter.h"
#include "cutsequence/StdPatternCutter.h"
#include "cutsequence/UnPierceNode.h"
#include "cutsequence/tests/support/CutNodeReading.h"
#include "cutsequence/tests/support/GoldenFile.h"
#include "cutsequence/tests/support/PathChecker.h"
#include "cutsequence/tests/support/PathDump.h"
#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/RectPattern.h"
#include "geometryfeature/RoundCornerPattern.h"
#include "geometryfeature/StdPatternLoop.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "part/Part.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "testsupport/TestPaths.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <functional>
#include <cstdlib>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

size_t CountOf(const CutNodeList& nodes, CUTNODE_TYPE type)
{
    return nodes.GetCutNodeByType(type)->size();
}

// The contour moves (cut-part 1) of a path.
CutNodeList ContourMoves(const CutNodeList& nodes)
{
    CutNodeList moves;
    // Flags is asked for tool, info and pierce nodes as well as moves. Lead moves drop out here,
    // and the order is kept, so front() and back() of the result are the first and last contour
    // moves.
    for (const auto& node : nodes)
        if (Flags(node)[3] == 1)
            moves.push_back(node);
    return moves;
}

// The callers dereference the result at once, so the nodes passed in must hold a pierce; for a
// path of several instances this is the entry pierce of the first.
DoPierceNodePtr FirstPierce(const CutNodeList& nodes)
{
    return boost::dynamic_pointer_cast<DoPierceNode>(nodes.GetFirstCutNode(CUTNODE_DO_PIERCE));
}

UnPierceNodePtr LastUnPierce(const CutNodeList& nodes)
{
    return boost::dynamic_pointer_cast<UnPierceNode>(nodes.GetLastCutNode(CUTNODE_UN_PIERCE));
}

// The nodes of each loop (or array instance), from its select-tool node to the next one.
std::vector<CutNodeList> Instances(const CutNodeList& nodes)
{
    // Nodes before the first select-tool node are left out, such as the rapid move that opens a
    // loop sequence. A move between two instances belongs to the one before it: tool, pierce,
    // trace, tool, pierce gives two lists, and the first ends with the trace.
    std::vector<CutNodeList> parts;
    for (const auto& node : nodes) {
        if (node->GetCutNodeType() == CUTNODE_SELECT_TOOL)
            parts.emplace_back();
        if (!parts.empty())
            parts.back().push_back(node);
    }
    return parts;
}

// No rule is relaxed here, so this suits complete paths that end with the beam off. An empty text
// means that the checker found nothing.
std::string CheckWhole(const CutNodeList& nodes)
{
    return PathChecker(nodes).Check();
}

// A standard-pattern loop of the shape, its cache filled.
IPatternLoopPtr StdLoop(const IPatternPtr& shape)
{
    // The cutters walk the lines and arcs in the shape's cache, so it is filled before the shape
    // goes into the loop.
    shape->UpdateCache();
    return boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(shape, 1));
}

// A plate with a grid array of the control shape as its hole loop.
PartPtr ArrayPlate(const IPatternPtr& control, int rows, int columns, double spacing, const CutSetup& setup)
{
    auto patterns = boost::make_shared<PatternList>();
    auto array = boost::make_shared<GridArrayPattern>(control->GetBasePoint(), spacing, rows, spacing, columns);
    // Array and control shape refer to each other, and both links are set before the caches are
    // filled, the control's first and then that of the array that repeats it.
    array->SetControlPat(control);
    control->SetBeControlPat(array);
    control->UpdateCache();
    array->UpdateCache();
    patterns->push_back(control);
    // The plate reaches 20 below the origin and 40 past the grid's full pitch. Three columns at
    // spacing 30 give a width of 130, while the last column's base point lies 60 from the first.
    const double width = 40 + spacing * columns, height = 40 + spacing * rows;
    // The outline is loop 0 and the array loop 1; PlaceArray relies on this order when it asks for
    // loop 1.
    return SheetFixture::BuildPart(
        "array plate",
        {PointLoop({Point2D(-20, -20), Point2D(width, -20), Point2D(width, height), Point2D(-20, height)}),
         boost::make_shared<ArrayPatternLoop>(boost::make_shared<PatternLoopNode>(array, 1))},
        setup, patterns);
}

// Common fixture of the loop tests. It places one rectangle and offers helpers to move the start
// cut, to name patterns by their place in the loop and to turn part points into sheet points. The
// standard-pattern and array fixtures derive from it and add their own parts to the same sheet.
class LoopCutterTest : public ::testing::Test {
protected:
    // The 120 x 60 rectangle without leads at (300, 200) turned by 30 degrees, its start cut in
    // the middle of its bottom side, cut clockwise.
    LoopCutterTest() { m_loop = PlaceTurned(m_sheet, SheetFixture::RectanglePart(120, 60, NoLeads()), Point2D(300, 200)); }

    // Valid for points of m_loop alone; parts placed later have other transforms and go through
    // OnSheet with their own loop.
    Point2D Sheet(double x, double y) const { return OnSheet(m_loop, Point2D(x, y)); }

    // Changes made through this pointer reach the cutter, because the loop's cache holds the same
    // start-cut data.
    static PatternLoopStartCutPtr StartCut(const LoopInstancePtr& loop)
    {
        return loop->GetCacheData()->GetLoopStartCutData();
    }
    // A new start point needs the cache update behind it, as the pierce and start-cut points are
    // read from there.
    static void SetStartPt(const LoopInstancePtr& loop, IPatternLoopStartCutPtPtr point)
    {
        StartCut(loop)->SetLoopStartCutPt(std::move(point));
        PatternLoopStartCutDataProcessor::UpdateCache(StartCut(loop));
    }
    static int64_t PatternID(const LoopInstancePtr& loop, size_t k) { return NodeOf(loop, k)->GetPattern()->GetID(); }
    // The end point worked out by the start-cut data, independently of the cutter, so the tests
    // can hold the cutter's last move against it.
    static Point2D EndCut(const LoopInstancePtr& loop) { return OnSheet(loop, StartCut(loop)->CalculateEndCutPt(0)); }

    // Settings for the rapid moves between array instances. With 0 no detour is looked for; with 1
    // the search has the sheet's rectangle to work in.
    AvoidDataPtr Avoidance(int on) const
    {
        auto avoid = boost::make_shared<AvoidData>();
        avoid->isGenerateAvoidPath = on;
        avoid->rect = SheetFixture::SheetRect();
        avoid->avoidDis = 1;
        avoid->avoidRatio = 1.5;
        return avoid;
    }

    SequenceSheet m_sheet;
    LoopInstancePtr m_loop;
};

// ---------------------------------------------------------------- polygon loops

TEST_F(LoopCutterTest, PolygonLoopWithoutLeads)
{
    // The first argument switches the lead-out off. The two flags after it come back as drop on
    // the entry pierce and raise on the last un-pierce.
    const CutNodeListPtr nodes = PatternLoopCutter::LoopInst2CutNodes(0, 1, 1, m_loop);
    // Five lines for four sides: the start cut lies in the middle of the bottom side, which is
    // therefore cut in two pieces, one at the beginning and one at the end. The last of them is
    // node 7 and stops at (60, 0), half of 120.
    ASSERT_EQ(Kinds(*nodes),
              (std::vector<CUTNODE_TYPE>{CUTNODE_SELECT_TOOL, CUTNODE_LOOP_INFO, CUTNODE_DO_PIERCE, CUTNODE_CUT_LINE,
                                         CUTNODE_CUT_LINE, CUTNODE_CUT_LINE, CUTNODE_CUT_LINE, CUTNODE_CUT_LINE,
                                         CUTNODE_UN_PIERCE}));
    const auto info = boost::dynamic_pointer_cast<LoopInfo_of_seq>(nodes->at(1));
    EXPECT_EQ(info->GetSequenceType(), 0);
    EXPECT_EQ(info->GetPartIDs()->size(), 1u);
    EXPECT_EQ(info->GetPartIDs()->at(0), m_loop->GetPartInstance()->GetPartPlacement()->GetPart()->GetID());
    EXPECT_EQ(StartOf(nodes->at(2)), OnSheet(m_loop, StartCut(m_loop)->GetCacheData()->GetPiercePt()));
    EXPECT_EQ(FirstPierce(*nodes)->IsDropHead(), 1);
    EXPECT_EQ(LastUnPierce(*nodes)->IsRaiseHead(), 1);
    EXPECT_EQ(EndOf(nodes->at(7)), Sheet(60, 0));
    EXPECT_EQ(CheckWhole(*nodes), "");
}

TEST_F(LoopCutterTest, ClosingPieceByStartAndOverCut)
{
    CutSetup atVertex = NoLeads();
    atVertex.startCut = CutSetup::StartCut::Corner;
    struct Row {
        const char* name;
        std::function<IPatternLoopStartCutPtPtr()> start;
        size_t moves;
        Point2D lastEnd; // part coordinates
    };
    const int64_t bottom = PatternID(m_loop, 0), left = PatternID(m_loop, 3);
    auto corner = [&](double overCut) {
        // The returned function outlives this call and its overCut parameter, so it captures by
        // value. The vertex is named from both sides, as the start of the bottom side and the end
        // of the left one.
        return [=]() -> IPatternLoopStartCutPtPtr {
            return boost::make_shared<CornerStartCutPt>(bottom, PatternPosition(0, 0), left, PatternPosition(0, 1),
                                                        overCut, 0);
        };
    };
    auto geometry = [&](double overCut) {
        return [=]() -> IPatternLoopStartCutPtPtr {
            return boost::make_shared<GeometryStartCutPt>(bottom, PatternPosition(0, 0.5), overCut, 0);
        };
    };
    // From a vertex each side is one move, from inside a side there is a fifth. An over-cut
    // lengthens the closing move instead of adding one: cut clockwise, the bottom side runs
    // towards smaller x, so 5 past (60, 0) is (55, 0). An over-cut of -0.0001 counts as none and
    // still ends on the vertex.
    const std::vector<Row> rows = {
        {"vertex", corner(0), 4, Point2D(0, 0)},
        {"vertex, over-cut -0.0001", corner(-0.0001), 4, Point2D(0, 0)},
        {"vertex, over-cut -0.5", corner(-0.5), 4, Point2D()},
        {"inside", geometry(0), 5, Point2D(60, 0)},
        {"inside, over-cut 5", geometry(5), 5, Point2D(55, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetStartPt(m_loop, row.start());
        const CutNodeListPtr nodes = PatternLoopCutter::LoopInst2CutNodes(0, 1, 1, m_loop);
        const CutNodeList moves = ContourMoves(*nodes);
        ASSERT_EQ(moves.size(), row.moves);
        EXPECT_EQ(EndOf(moves.back()), EndCut(m_loop));
        // The point in the table is a placeholder for this row. The gap to the start of the first
        // move is measured instead.
        if (std::string(row.name) == "vertex, over-cut -0.5") {
            // The last side stops half a unit before the vertex it would reach.
            EXPECT_NEAR(EndOf(moves.back()).DistanceTo(StartOf(moves.front())), 0.5, 1e-6);
        } else {
            EXPECT_EQ(EndOf(moves.back()), Sheet(row.lastEnd.X(), row.lastEnd.Y()));
        }
        EXPECT_EQ(CheckWhole(*nodes), "");
    }

    // An open contour has no closing piece: its two moves are cut from one end to the other.
    const LoopInstancePtr open = PlaceTurned(m_sheet, m_sheet.Layout().GetPart(SheetPart::Open), Point2D(600, 100));
    const CutNodeListPtr nodes = PatternLoopCutter::LoopInst2CutNodes(0, 1, 1, open);
    EXPECT_EQ(ContourMoves(*nodes).size(), 2u);
    EXPECT_EQ(CheckWhole(*nodes), "");
}

TEST_F(LoopCutterTest, LeadOutOffEndsAtTheEndCutPoint)
{
    // The lead-in stays off, so the lead moves counted below can come from the lead-out alone: one
    // when it is cut, none when it is switched off.
    StartCut(m_loop)->SetLeadOut(boost::make_shared<LeadInOutLine>(LEAD_TYPE_OUT, 5, 45));
    PatternLoopStartCutDataProcessor::UpdateCache(StartCut(m_loop));
    const LoopSequencePtr sequence = SequenceSheet::SequenceOf(m_loop, 5);
    for (int off : {0, 1}) {
        SCOPED_TRACE(off);
        // The switch is set in two places, on the sequence and in the cutter's argument. Both have
        // to agree, because the sequence works out its last cut point itself, and the next rapid
        // move starts from that.
        sequence->LeadOutOff(off);
        const CutNodeListPtr nodes = PatternLoopCutter::LoopInst2CutNodes(off, 1, 1, m_loop);
        size_t leads = 0;
        for (const auto& node : *nodes)
            leads += Flags(node)[2] == 1 ? 1 : 0;
        EXPECT_EQ(leads, off ? 0u : 1u);
        // With a lead-out the beam goes off at the far end of the lead, away from the contour;
        // without one it goes off where the contour ends.
        const Point2D last = LastUnPierce(*nodes)->GetUnPiercePt();
        if (off)
            EXPECT_EQ(last, EndCut(m_loop));
        else
            EXPECT_NE(last, EndCut(m_loop));
        // Where the next sequence's rapid move starts.
        EXPECT_EQ(sequence->GetLastCutPt(), last);
        EXPECT_EQ(CheckWhole(*nodes), "");
    }
}

TEST_F(LoopCutterTest, WholeLoopStartsAtAnEndOfItsFirstPattern)
{
    // Two flags can each reverse the walk, one on the pattern's node and one on the start cut.
    // When they are equal the walk follows the side's own direction and starts at (0, 0); when
    // they differ it starts at (120, 0). Two reversals cancel out.
    struct Row {
        int follow, same;
        Point2D first; // part coordinates
    };
    // The bottom side runs from (0, 0) to (120, 0) on its own.
    for (const Row& row : std::vector<Row>{{1, 1, Point2D(0, 0)}, {1, 0, Point2D(120, 0)}, {0, 1, Point2D(120, 0)},
                                           {0, 0, Point2D(0, 0)}}) {
        SCOPED_TRACE(std::to_string(row.follow) + std::to_string(row.same));
        // In this three-argument form the last value is the direction; the four-argument calls
        // elsewhere have the over-cut in that place. The start is put in the middle of the side to
        // show that a whole loop ignores it.
        SetStartPt(m_loop, boost::make_shared<GeometryStartCutPt>(PatternID(m_loop, 0), PatternPosition(0, 0.5), row.same));
        NodeOf(m_loop, 0)->SetIsFollowPatternLoopDirection(row.follow);
        const CutNodeListPtr nodes = PatternLoopCutter::GenWholeLoopCutNodes(m_loop);
        ASSERT_FALSE(nodes->empty());
        EXPECT_EQ(StartOf(nodes->front()), Sheet(row.first.X(), row.first.Y()));
        // The whole-loop walk gives bare moves: pierce and tool selection are added by
        // LoopInst2CutNodes and not here.
        EXPECT_EQ(CountOf(*nodes, CUTNODE_DO_PIERCE) + CountOf(*nodes, CUTNODE_SELECT_TOOL), 0u);
    }
}

TEST_F(LoopCutterTest, PolygonLoopWithJointsAndACornerAgainstTheGoldenDump)
{
    StartCut(m_loop)->SetLeadIn(boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 4, 90));
    StartCut(m_loop)->SetLeadOut(boost::make_shared<LeadInOutLine>(LEAD_TYPE_OUT, 3, 90));
    PatternLoopStartCutDataProcessor::UpdateCache(StartCut(m_loop));
    // The joint sits in the middle of the second side, is 2 long and has a lead-out of its own.
    // The cut stops there and starts again behind it, which accounts for the second pierce counted
    // below.
    auto joint = boost::make_shared<MicroJoint>(PatternID(m_loop, 1), PatternPosition(0, 0.5), 2);
    joint->EnableLeadOut(1);
    joint->SetLeadOutLen(2);
    joint->SetLeadOutAng(45);
    m_loop->GetCacheData()->GetLoopMicroJoint()->GetMicroJointList()->push_back(joint);
    // The corner names the two sides it joins, the third and the fourth. Since the contour is made
    // of lines, the single arc expected below is this rounding.
    auto corner = boost::make_shared<RadiusCorner>(5);
    corner->SetFirstPatID(PatternID(m_loop, 2));
    corner->SetSecondPatID(PatternID(m_loop, 3));
    m_loop->GetCacheData()->GetLoopCorner()->GetCornerList()->push_back(corner);

    const CutNodeListPtr nodes = PatternLoopCutter::LoopInst2CutNodes(0, 1, 1, m_loop);
    EXPECT_EQ(CheckWhole(*nodes), "");
    EXPECT_EQ(CountOf(*nodes, CUTNODE_CUT_ARC), 1u);
    EXPECT_EQ(CountOf(*nodes, CUTNODE_DO_PIERCE), 2u);
    // The counts above say what the path must contain whatever the golden file holds; the dump
    // then pins down the coordinates and flags.
    const std::string dump = PathDump(*nodes);
    EXPECT_EQ(dump, GoldenText("PolygonLoopJointCorner.txt", dump));
}

// ---------------------------------------------------------------- standard-pattern loops

class StdLoopTest : public LoopCutterTest {
protected:
    StdLoopTest()
    {
        m_circle = PlaceTurned(m_sheet, SheetFixture::BuildPart("circle", {StdLoop(boost::make_shared<CirclePattern>(Point2D(20, 20), 20))}, NoLeads()),
                               Point2D(600, 100));
        m_rect = PlaceTurned(
            m_sheet,
            SheetFixture::BuildPart("rect", {StdLoop(boost::make_shared<RectPattern>(Point2D(0, 0), Point2D(80, 40), 0.0))},
                                    NoLeads()),
            Point2D(600, 300));
    }

    static CutNodeListPtr Cut(const LoopInstancePtr& loop)
    {
        return PatternLoopCutter::StdLoopInst2CutNodes(0, 1, 1, loop);
    }
    // The percent is a fraction from 0 to 1, so 0.5 is the middle of the element. A negative
    // over-cut stops the contour short of its start.
    static void Start(const LoopInstancePtr& loop, int element, double percent, double overCut, int follow)
    {
        SetStartPt(loop, boost::make_shared<GeometryStartCutPt>(PatternID(loop, 0), PatternPosition(element, percent),
                                                                overCut, follow));
    }
    static LineArc2DListPtr Elements(const LoopInstancePtr& loop)
    {
        // The clone keeps the pattern's cached elements in part coordinates while the copy is
        // moved to the sheet.
        auto elements = NodeOf(loop, 0)->GetPattern()->GetCacheData()->GetLineArc2DList()->Clone();
        elements->Transform(loop->GetTransformMat());
        return elements;
    }

    LoopInstancePtr m_circle, m_rect;
};

TEST_F(StdLoopTest, CircleByOverCut)
{
    const Point2D centre = OnSheet(m_circle, Point2D(20, 20));
    // An over-cut is a length along the contour and becomes an angle through the radius: 3 / 20 =
    // 0.15 radians. A positive one adds a second arc of that size after the full turn, a negative
    // one shortens the single arc by it.
    struct Row {
        double overCut;
        std::vector<double> sweeps; // magnitudes
    };
    for (const Row& row : std::vector<Row>{{0, {2 * M_PI}}, {3, {2 * M_PI, 3.0 / 20}}, {-3, {2 * M_PI - 3.0 / 20}}}) {
        SCOPED_TRACE(row.overCut);
        Start(m_circle, 0, 0.25, row.overCut, 1);
        const Point2D start = m_circle->GetStartCutPt();
        const CutNodeListPtr nodes = Cut(m_circle);
        CutNodeList moves = ContourMoves(*nodes);
        // Pierced on its contour without a lead, the compensated circle begins on a short chord:
        // the controller's compensation comes on over a straight move.
        ASSERT_FALSE(moves.empty());
        const auto chord = boost::dynamic_pointer_cast<CutLineNode>(moves.front());
        ASSERT_TRUE(chord);
        EXPECT_EQ(StartOf(chord), start);
        EXPECT_NEAR(EndOf(chord).DistanceTo(centre), 20, 1e-9);
        // The angle a chord spans is 2 asin(length / (2 r)), and 40 is twice the radius of 20. A
        // chord of length 2 would span about 0.1 radians.
        const double chordTurn = 2 * std::asin(chord->GetLine()->GetLength() / 40);
        EXPECT_GT(chordTurn, 0);
        // The chord has been checked and is taken off, so the remaining moves line up with the
        // expected sweeps. This changes the list of contour moves and leaves the path in nodes
        // whole for the check below.
        moves.erase(moves.begin());
        ASSERT_EQ(moves.size(), row.sweeps.size());
        EXPECT_EQ(EndOf(moves.back()), EndCut(m_circle));
        for (size_t i = 0; i < moves.size(); ++i) {
            const auto arc = boost::dynamic_pointer_cast<CutArcNode>(moves[i])->GetArc();
            // The chord has already covered the first part of the turn, so the first arc is
            // shorter by that angle; a following over-cut arc keeps its full size.
            EXPECT_NEAR(std::fabs(arc->GetSweepAngle()), row.sweeps[i] - (i == 0 ? chordTurn : 0), 1e-6);
            EXPECT_EQ(arc->GetCenterPoint(), centre);
        }
        EXPECT_EQ(CheckWhole(*nodes), "");
    }
    // The circle still has the start cut of the last row, over-cut -3, and the golden file belongs
    // to that state. Reordering the rows would change this dump.
    const std::string dump = PathDump(*Cut(m_circle));
    EXPECT_EQ(dump, GoldenText("StdCircleNegativeOverCut.txt", dump));
}

// A circle has no ends to begin at, so unlike the polygon the whole walk starts and finishes at
// the start-cut point, in both directions. It is a single move, without pierce and without the
// chord of the compensated cut.
TEST_F(StdLoopTest, WholeCircleBeginsAtTheStartCutPoint)
{
    for (int follow : {1, 0}) {
        SCOPED_TRACE(follow);
        Start(m_circle, 0, 0.3, 0, follow);
        const CutNodeListPtr nodes = StdPatternCutter(PatInstOf(m_circle, 0)).GenWholeStdPatternCutNodes();
        ASSERT_EQ(nodes->size(), 1u);
        EXPECT_EQ(StartOf(nodes->front()), m_circle->GetStartCutPt());
        EXPECT_EQ(EndOf(nodes->front()), m_circle->GetStartCutPt());
        EXPECT_EQ(CountOf(*nodes, CUTNODE_DO_PIERCE), 0u);
    }
}

TEST_F(StdLoopTest, RectangleWalkFromItsStartElement)
{
    const LineArc2DListPtr sides = Elements(m_rect);
    struct Row {
        const char* name;
        int element;
        double percent;
        int follow;
        size_t moves;
    };
    // A start inside a side splits it and gives five moves; a start on a corner leaves four whole
    // sides.
    for (const Row& row : std::vector<Row>{{"middle of the third side", 2, 0.5, 1, 5},
                                           {"on a corner", 0, 0.0, 1, 4},
                                           {"reversed twice", 2, 0.5, 0, 5}}) {
        SCOPED_TRACE(row.name);
        // The node and the start cut get the same flag. In the last row both reverse the walk,
        // which cancels out, so the same order of sides is expected as in the first row.
        NodeOf(m_rect, 0)->SetIsFollowPatternLoopDirection(row.follow);
        Start(m_rect, row.element, row.percent, 0, row.follow);
        const Point2D start = m_rect->GetStartCutPt();
        const CutNodeListPtr nodes = Cut(m_rect);
        const CutNodeList moves = ContourMoves(*nodes);
        ASSERT_EQ(moves.size(), row.moves);
        EXPECT_EQ(StartOf(moves.front()), start);
        EXPECT_EQ(EndOf(moves.back()), start);
        const auto& own = (*sides)[static_cast<size_t>(row.element)];
        // Walked in stored order: from the start the element's own end, and closed from its start.
        EXPECT_EQ(EndOf(moves.front()), row.element == 0 ? own->GetEndPoint() : own->GetEndPoint());
        // Only a split side has a closing piece of its own, and that piece runs from the side's
        // stored start up to the start-cut point.
        if (row.moves == 5) {
            EXPECT_EQ(StartOf(moves.back()), own->GetStartPoint());
        }
        EXPECT_EQ(CheckWhole(*nodes), "");
    }
    NodeOf(m_rect, 0)->SetIsFollowPatternLoopDirection(1);
}

TEST_F(StdLoopTest, SidesAndShortPieces)
{
    struct Row {
        const char* name;
        LoopInstancePtr loop;
        tagLoopCutSide loopSide;
        int follow;
        int side;
    };
    // The left of a counter-clockwise arc is the inside of the circle, the left of a clockwise one
    // the outside. That is why the same loop side gives opposite arc sides when the direction is
    // turned.
    for (const Row& row : std::vector<Row>{{"rectangle on the contour", m_rect, LOOP_CUT_SIDE_ON, 1, LINE_SIDE_ON},
                                           {"circle on the contour", m_circle, LOOP_CUT_SIDE_ON, 1, ARC_SIDE_ON},
                                           {"counter-clockwise circle, left", m_circle, LOOP_CUT_SIDE_LEFT, 1, ARC_SIDE_INSIDE},
                                           {"clockwise circle, left", m_circle, LOOP_CUT_SIDE_LEFT, 0, ARC_SIDE_OUTSIDE}}) {
        SCOPED_TRACE(row.name);
        Start(row.loop, 0, 0.5, 0, row.follow);
        StartCut(row.loop)->SetLoopCutSide(row.loopSide);
        // A compensated circle begins on a chord with the loop's side as a line has it.
        const int chordSide = row.loopSide == LOOP_CUT_SIDE_ON ? LINE_SIDE_ON : PatternCutter::LineSide(row.loopSide);
        // On the circle a line can only be the opening chord, which is checked against the side of
        // a line; the arcs are checked against the row's own value.
        for (const auto& node : ContourMoves(*Cut(row.loop)))
            EXPECT_EQ(Flags(node)[0], row.loop == m_circle && node->GetCutNodeType() == CUTNODE_CUT_LINE ? chordSide : row.side);
    }
    // 0.00005 before the end of the first side: that piece is not cut.
    StartCut(m_rect)->SetLoopCutSide(LOOP_CUT_SIDE_LEFT);
    // The first side is 80 long, so this fraction puts the start 0.00005 before its end. Cutting
    // that remainder would make five moves; it is below the 1e-4 asked for here, and four remain.
    Start(m_rect, 0, 1 - 0.00005 / 80, 0, 1);
    const CutNodeListPtr nodes = Cut(m_rect);
    const CutNodeList moves = ContourMoves(*nodes);
    ASSERT_EQ(moves.size(), 4u);
    for (const auto& node : moves)
        EXPECT_GT(StartOf(node).DistanceTo(EndOf(node)), 1e-4);
    EXPECT_EQ(CheckWhole(*nodes), "");
}

// ---------------------------------------------------------------- array-pattern loops

class ArrayLoopTest : public LoopCutterTest {
protected:
    LoopInstancePtr PlaceArray(const IPatternPtr& control, int rows, int columns, const CutSetup& setup = NoLeads())
    {
        // The base points are 30 apart in both directions, and the final 1 picks the hole loop
        // instead of the plate's outline.
        return PlaceTurned(m_sheet, ArrayPlate(control, rows, columns, 30, setup), Point2D(500, 100), 1);
    }
    // Each call makes a new shape, because ArrayPlate ties its control shape to one array.
    static IPatternPtr Rect() { return boost::make_shared<RectPattern>(Point2D(0, 0), Point2D(10, 6), 0.0); }
    // Three rectangles in a row, started in the middle of the side that faces the next one, so
    // that the straight moves between them cross nothing already cut.
    LoopInstancePtr RowOfThree()
    {
        const LoopInstancePtr row = PlaceArray(Rect(), 1, 3);
        const auto first = boost::dynamic_pointer_cast<IArrayPattern>(NodeOf(row, 0)->GetPattern())->GetFirstInst();
        const auto sides = first->GetCacheData()->GetLineArc2DList();
        // The wanted side is found by its middle, which lies 10, the width of the rectangle, to
        // the right. Its index k then serves as the element number of the start position, and the
        // other sides leave the start cut alone.
        for (int k = 0; k < static_cast<int>(sides->size()); ++k) {
            const Point2D mid = (*sides)[static_cast<size_t>(k)]->GetPointByPercent(0.5);
            if (std::fabs(mid.X() - (first->GetBasePoint().X() + 10)) < 1e-6 || std::fabs(mid.X() - 10) < 1e-6)
                SetStartPt(row, boost::make_shared<GeometryStartCutPt>(PatternID(row, 0), PatternPosition(k, 0.5), 0.0, 1));
        }
        return row;
    }
};

TEST_F(ArrayLoopTest, MovesAndHeadFlagsBetweenInstances)
{
    const LoopInstancePtr rects = PlaceArray(Rect(), 2, 2);
    const LoopInstancePtr row = RowOfThree();
    const LoopInstancePtr single = PlaceArray(Rect(), 1, 1);
    // A copy of the active settings whose search area is shrunk to nothing. A detour cannot be
    // found in it, so the cutter has to fall back to raising the head.
    auto blocked = boost::make_shared<AvoidData>(*Avoidance(1));
    blocked->rect = Rect2D(0, 0, 0, 0);
    struct Row {
        const char* name;
        LoopInstancePtr loop;
        AvoidDataPtr avoid;
        size_t instances;
        // The value -1 in the row with one instance is not compared, as there is no move between
        // instances.
        int inner; // raise and drop between instances
    };
    for (const Row& row : std::vector<Row>{{"one instance", single, Avoidance(0), 1, -1},
                                           {"avoidance off", rects, Avoidance(0), 4, 1},
                                           {"avoidance on, free", row, Avoidance(1), 3, 0},
                                           {"no path found", rects, blocked, 4, 1}}) {
        SCOPED_TRACE(row.name);
        // Both outer flags are 0 and no loops count as cut before. A drop or raise of 1 inside the
        // path can therefore come from the array cutter alone.
        const CutNodeListPtr nodes = PatternLoopCutter::ArrayLoopInst2CutNodes(nullptr, 0, 0, 0, row.loop, row.avoid);
        const auto parts = Instances(*nodes);
        ASSERT_EQ(parts.size(), row.instances);
        // One straight move between neighbours and none after the last: four instances have three.
        EXPECT_EQ(CountOf(*nodes, CUTNODE_TRACE_LINE), row.instances - 1);
        EXPECT_EQ(FirstPierce(*nodes)->IsDropHead(), 0);
        EXPECT_EQ(LastUnPierce(*nodes)->IsRaiseHead(), 0);
        for (size_t i = 0; i < parts.size(); ++i) {
            // Instances starts each list with the select-tool node, so the loop info is at index
            // 1. Its sequence type is 2 for arrays, against 0 for the polygon loop.
            const auto info = boost::dynamic_pointer_cast<LoopInfo_of_seq>(parts[i].at(1));
            EXPECT_EQ(info->GetSequenceType(), 2);
            // The drop of the first instance and the raise of the last belong to the caller's
            // flags and were checked above, so both are left out here.
            if (i > 0) {
                EXPECT_EQ(FirstPierce(parts[i])->IsDropHead(), row.inner);
            }
            if (i + 1 < parts.size()) {
                EXPECT_EQ(LastUnPierce(parts[i])->IsRaiseHead(), row.inner);
                // The move runs from this instance's exit to the next one's pierce point.
                EXPECT_EQ(StartOf(parts[i].back()), LastUnPierce(parts[i])->GetUnPiercePt());
                EXPECT_EQ(EndOf(parts[i].back()), FirstPierce(parts[i + 1])->GetDoPiercePt());
            }
        }
        EXPECT_EQ(CheckWhole(*nodes), "");
    }
    // With one instance the caller's two flags land on the pierce and un-pierce of the same
    // contour.
    const CutNodeListPtr flags = PatternLoopCutter::ArrayLoopInst2CutNodes(nullptr, 0, 1, 1, single, Avoidance(0));
    EXPECT_EQ(FirstPierce(*flags)->IsDropHead(), 1);
    EXPECT_EQ(LastUnPierce(*flags)->IsRaiseHead(), 1);
}

TEST_F(ArrayLoopTest, DetourAroundALoopAlreadyCut)
{
    const LoopInstancePtr rects = RowOfThree();
    // A first run without obstacles shows where the straight moves go; the obstacle is then laid
    // across the first of them.
    const CutNodeListPtr straight = PatternLoopCutter::ArrayLoopInst2CutNodes(nullptr, 0, 1, 1, rects, Avoidance(1));
    // A small square lying across the first move, its centre on the move (turned as the
    // move runs, so that the move passes through it and not along one of its sides).
    const auto traces = straight->GetCutNodeByType(CUTNODE_TRACE_LINE);
    ASSERT_EQ(traces->size(), 2u);
    const Point2D a = StartOf(traces->front()), b = EndOf(traces->front());
    const double length = a.DistanceTo(b);
    const double ux = (b.X() - a.X()) / length, uy = (b.Y() - a.Y()) / length;
    // Steps back from the middle of the move by half a unit along it and half a unit across it, so
    // the unit square is centred there. For a move along x, with (ux, uy) = (1, 0), the corner is
    // the middle minus (0.5, 0.5).
    const Point2D corner((a.X() + b.X()) / 2 - 0.5 * ux + 0.5 * uy, (a.Y() + b.Y()) / 2 - 0.5 * uy - 0.5 * ux);
    const LoopInstancePtr bar = PlaceTurned(m_sheet, SheetFixture::RectanglePart(1, 1, NoLeads()), corner);
    auto cut = boost::make_shared<LoopInstanceList>();
    cut->push_back(bar);
    // The list of cut loops is passed as a plain pointer, so cut has to stay alive during the
    // call.
    const CutNodeListPtr nodes = PatternLoopCutter::ArrayLoopInst2CutNodes(cut.get(), 0, 1, 1, rects, Avoidance(1));
    // A straight run has two moves for three instances; going round the square takes more.
    EXPECT_GT(CountOf(*nodes, CUTNODE_TRACE_LINE), 2u);
    const auto parts = Instances(*nodes);
    ASSERT_EQ(parts.size(), 3u);
    // A detour was found, so the head stays down between the first two instances although
    // something lies in the way.
    EXPECT_EQ(LastUnPierce(parts[0])->IsRaiseHead(), 0);
    EXPECT_EQ(FirstPierce(parts[1])->IsDropHead(), 0);
    EXPECT_EQ(CheckWhole(*nodes), "");
    const std::string dump = PathDump(*nodes);
    EXPECT_EQ(dump, GoldenText("ArrayDetour1x3.txt", dump));
    // In a 2 x 2 grid each move leaves the instance just cut along or away from its own
    // contour: a touch, not a crossing, so the moves run straight.
    const CutNodeListPtr grid =
        PatternLoopCutter::ArrayLoopInst2CutNodes(nullptr, 0, 1, 1, PlaceArray(Rect(), 2, 2), Avoidance(1));
    EXPECT_EQ(CheckWhole(*grid), "");
    const std::string gridDump = PathDump(*grid);
    EXPECT_EQ(gridDump, GoldenText("Array2x2AvoidOn.txt", gridDump));
}

TEST_F(ArrayLoopTest, LeadOutOffAndOverCutOnEveryInstance)
{
    CutSetup leads;
    // Uses the default setup instead of NoLeads, so each circle has leads. With a lead-in, the
    // contour begins directly with its arc, without the chord seen on the circle pierced on its
    // contour.
    const LoopInstancePtr circles = PlaceArray(boost::make_shared<CirclePattern>(Point2D(0, 0), 5), 3, 3, leads);
    SetStartPt(circles, boost::make_shared<GeometryStartCutPt>(PatternID(circles, 0), PatternPosition(0, 0.25), 2.0, 1));
    ASSERT_TRUE(circles->EnableLeadOut());
    // The repeat data hold the transforms of the copies and leave out the first instance: 8 for a
    // 3 x 3 grid. Instance i therefore uses entry i - 1.
    const auto repeats = boost::dynamic_pointer_cast<IArrayPattern>(NodeOf(circles, 0)->GetPattern())->GetRepeatData();
    ASSERT_EQ(repeats->size(), 8u);
    // Kept in part coordinates, because the repeat transform acts within the part; the placement
    // on the sheet comes after it, in OnSheet.
    const Point2D start = StartCut(circles)->GetCacheData()->GetStartCutPt();
    for (int off : {0, 1}) {
        SCOPED_TRACE(off);
        const CutNodeListPtr nodes = PatternLoopCutter::ArrayLoopInst2CutNodes(nullptr, off, 1, 1, circles, Avoidance(0));
        const auto parts = Instances(*nodes);
        ASSERT_EQ(parts.size(), 9u);
        for (size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE(i);
            Point2D moved = start;
            if (i > 0)
                moved *= (*repeats)[i - 1];
            const CutNodeList moves = ContourMoves(parts[i]);
            // One full turn from the start position moved with the instance, then the over-cut.
            ASSERT_EQ(moves.size(), 2u);
            EXPECT_NEAR(std::fabs(boost::dynamic_pointer_cast<CutArcNode>(moves[0])->GetArc()->GetSweepAngle()), 2 * M_PI,
                        1e-9);
            EXPECT_EQ(StartOf(moves[0]), OnSheet(circles, moved));
            // The over-cut of 2 on a radius of 5 is a further 0.4 radians.
            EXPECT_NEAR(std::fabs(boost::dynamic_pointer_cast<CutArcNode>(moves[1])->GetArc()->GetSweepAngle()), 2.0 / 5,
                        1e-9);
            size_t leadsOut = 0;
            // A lead-out is recognised as a lead move that starts where the over-cut ends. The
            // lead-in has the same flag but starts elsewhere and is not counted.
            for (size_t n = 0; n < parts[i].size(); ++n)
                leadsOut += parts[i][n] != parts[i].front() && Flags(parts[i][n])[2] == 1 &&
                                    StartOf(parts[i][n]) == EndOf(moves[1])
                                ? 1
                                : 0;
            EXPECT_EQ(leadsOut, off ? 0u : 1u);
            // Without the lead-out the beam goes off right at the end of the over-cut.
            if (off) {
                EXPECT_EQ(LastUnPierce(parts[i])->GetUnPiercePt(), EndOf(moves[1]));
            }
        }
        EXPECT_EQ(CheckWhole(*nodes), "");
    }
}

TEST_F(ArrayLoopTest, MicroJointCutOnEveryInstance)
{
    const LoopInstancePtr rects = PlaceArray(Rect(), 2, 2);
    // The joint is entered once, on the array's pattern, in the middle of the third side. The
    // cutter has to repeat it, so each instance shows a second pierce.
    rects->GetCacheData()->GetLoopMicroJoint()->GetMicroJointList()->push_back(
        boost::make_shared<MicroJoint>(PatternID(rects, 0), PatternPosition(2, 0.5), 1.0));
    const CutNodeListPtr nodes = PatternLoopCutter::ArrayLoopInst2CutNodes(nullptr, 0, 1, 1, rects, Avoidance(0));
    const auto parts = Instances(*nodes);
    ASSERT_EQ(parts.size(), 4u);
    for (const CutNodeList& part : parts)
        // The entry's pierce and the joint's.
        EXPECT_EQ(CountOf(part, CUTNODE_DO_PIERCE), 2u);
    EXPECT_EQ(CheckWhole(*nodes), "");
}

TEST_F(ArrayLoopTest, PieceOfNoTurnFirstInTheWalkTakesItsElementsSide)
{
    // A rounded rectangle cut against its direction (its arcs clockwise), started where its
    // first arc begins: the walk begins with that arc reversed, from its end to its end.
    const LoopInstancePtr rounded =
        PlaceArray(boost::make_shared<RoundCornerPattern>(Point2D(0, 0), 20, 10, 3, 0.0), 1, 1);
    SetStartPt(rounded, boost::make_shared<GeometryStartCutPt>(PatternID(rounded, 0), PatternPosition(0, 0.0), 0.0, 0));
    StartCut(rounded)->SetLoopCutSide(LOOP_CUT_SIDE_LEFT);
    const CutNodeList moves =
        ContourMoves(*PatternLoopCutter::ArrayLoopInst2CutNodes(nullptr, 0, 1, 1, rounded, Avoidance(0)));
    ASSERT_EQ(moves.front()->GetCutNodeType(), CUTNODE_CUT_ARC);
    // The arc has no sweep left, so its direction cannot be read from the sweep. It still has to
    // carry the same side as the other clockwise arcs, as the loop below checks.
    EXPECT_NEAR(boost::dynamic_pointer_cast<CutArcNode>(moves.front())->GetArc()->GetSweepAngle(), 0, 1e-9);
    for (const auto& node : moves)
        if (node->GetCutNodeType() == CUTNODE_CUT_ARC) {
            EXPECT_EQ(Flags(node)[0], ARC_SIDE_OUTSIDE);
        }
}

TEST_F(ArrayLoopTest, FirstInstanceReversedOnceStartsOnItsStartElement)
{
    const LoopInstancePtr rects = PlaceArray(Rect(), 2, 2);
    // The node is reversed and the start cut is not. One reversal remains, so the rectangle is
    // walked against its stored order, unlike the walk with two reversals in the standard-pattern
    // test.
    NodeOf(rects, 0)->SetIsFollowPatternLoopDirection(0);
    SetStartPt(rects, boost::make_shared<GeometryStartCutPt>(PatternID(rects, 0), PatternPosition(2, 0.5), 0.0, 1));
    const CutNodeListPtr nodes = PatternLoopCutter::ArrayLoopInst2CutNodes(nullptr, 0, 1, 1, rects, Avoidance(0));
    const CutNodeList moves = ContourMoves(Instances(*nodes).front());
    // The start lies in the middle of the third side, so that side is cut in two pieces: the first
    // move and the last.
    ASSERT_EQ(moves.size(), 5u);
    EXPECT_EQ(StartOf(moves.front()), rects->GetStartCutPt());
    EXPECT_EQ(EndOf(moves.back()), EndCut(rects));
    // The start element reversed: from the start-cut point to the element's stored start.
    auto elements = boost::dynamic_pointer_cast<IArrayPattern>(NodeOf(rects, 0)->GetPattern())
                        ->GetFirstInst()->GetCacheData()->GetLineArc2DList()->Clone();
    elements->Transform(rects->GetTransformMat());
    EXPECT_EQ(EndOf(moves.front()), (*elements)[2]->GetStartPoint());
    EXPECT_EQ(StartOf(moves.back()), (*elements)[2]->GetEndPoint());
    EXPECT_EQ(CheckWhole(*nodes), "");
}

// ---------------------------------------------------------------- loop sequences

TEST_F(LoopCutterTest, LoopSequenceFlagsParentsAndCutLoops)
{
    const LoopSequencePtr sequence = SequenceSheet::SequenceOf(m_loop, 42);
    auto cutLoops = boost::make_shared<LoopInstanceList>();
    // The sequence's own state decides the drop and the next sequence's state the raise, each the
    // opposite of its flag. The row 0, 1 tells the two apart.
    struct Row {
        int ownState, nextState;
        int drop, raise;
    };
    for (const Row& row : std::vector<Row>{{0, 0, 1, 1}, {1, 1, 0, 0}, {0, 1, 1, 0}}) {
        SCOPED_TRACE(std::to_string(row.ownState) + std::to_string(row.nextState));
        sequence->SetTracePtState(row.ownState);
        // The path opens with a rapid move from the point given here. The call also appends the
        // loop to cutLoops.
        const CutNodeListPtr nodes = LoopSequenceCutter(sequence).LoopSeq2CutNodes(Point2D(0, 0), cutLoops, row.nextState);
        ASSERT_EQ(nodes->front()->GetCutNodeType(), CUTNODE_TRACE_LINE);
        EXPECT_EQ(StartOf(nodes->front()), Point2D(0, 0));
        EXPECT_EQ(FirstPierce(*nodes)->IsDropHead(), row.drop);
        EXPECT_EQ(LastUnPierce(*nodes)->IsRaiseHead(), row.raise);
        // Every loop its own tool.
        EXPECT_EQ(CountOf(*nodes, CUTNODE_SELECT_TOOL), 1u);
        // The ID given to the sequence has to reach each node, the opening rapid move included.
        for (const auto& node : *nodes)
            EXPECT_EQ(node->GetParentID(), 42);
    }
    // The same list went through three runs, so it holds the loop three times. The cutter appends
    // without looking for an earlier entry.
    ASSERT_EQ(cutLoops->size(), 3u);
    EXPECT_EQ(cutLoops->back(), m_loop);
}

TEST_F(LoopCutterTest, ArrayLoopInAPlainLoopSequenceIsCut)
{
    m_sheet.Layout().Place(SheetPart::A, Point2D(600, 300));
    // The instance list is rebuilt after the placement, so that back() is the part just added. Its
    // loop 1 is the array of holes.
    m_sheet.RebuildInstances();
    const LoopInstancePtr array = SequenceSheet::LoopOf(m_sheet.Instances()->back(), 1);
    ASSERT_EQ(array->GetCacheData()->GetPatternLoop()->GetLoopType(), LOOP_ARRAY);
    // Built directly from the array loop, the sequence has the plain loop type. The cutter must go
    // by the type of the loop to reach all four holes.
    auto sequence = boost::make_shared<LoopSequence>(array);
    ASSERT_EQ(sequence->GetCutSequenceType(), CUTSEQ_LOOP_SEQUENCE);
    const CutNodeListPtr nodes = LoopSequenceCutter(sequence).LoopSeq2CutNodes(Point2D(0, 0), boost::make_shared<LoopInstanceList>(), 0);
    const auto holes = Instances(*nodes);
    ASSERT_EQ(holes.size(), 4u);
    // Straight moves between the holes, the head raised over each.
    for (size_t i = 0; i + 1 < holes.size(); ++i) {
        EXPECT_EQ(LastUnPierce(holes[i])->IsRaiseHead(), 1);
        EXPECT_EQ(holes[i].back()->GetCutNodeType(), CUTNODE_TRACE_LINE);
        EXPECT_EQ(FirstPierce(holes[i + 1])->IsDropHead(), 1);
    }
    EXPECT_EQ(CheckWhole(*nodes), "");
}

// Runs a whole sheet through the sequence cutters, with lead-outs on and then off. Each sequence
// starts where the one before says it ended, and the joined path must pass the checker without a
// gap.
TEST_F(LoopCutterTest, SequencesOfTheFixtureSheetGiveRunnablePaths)
{
    m_sheet.Layout().Place(SheetPart::P, Point2D(450, 50));
    m_sheet.Layout().Place(SheetPart::Ring, Point2D(700, 50), 0.5);
    m_sheet.Layout().Place(SheetPart::A, Point2D(450, 250), 0.3);
    m_sheet.Layout().Place(SheetPart::L, Point2D(700, 250));
    m_sheet.Layout().Place(SheetPart::Open, Point2D(850, 50));
    m_sheet.RebuildInstances();
    const CutSequenceListPtr sequences = m_sheet.SequenceAll(1);
    // The remnant line comes last and is the only sequence that is not a loop, which the cast
    // below relies on.
    sequences->push_back(SequenceSheet::RemnantSequence({Point2D(0, 480), Point2D(500, 480), Point2D(990, 470)}, 99));
    for (int off : {0, 1}) {
        SCOPED_TRACE(off);
        // Path, cut loops and current point start afresh for each setting, so the second pass does
        // not see loops from the first.
        auto path = boost::make_shared<CutNodeList>();
        auto cutLoops = boost::make_shared<LoopInstanceList>();
        Point2D current;
        for (size_t i = 0; i < sequences->size(); ++i) {
            const ICutSequencePtr& sequence = (*sequences)[i];
            // The state of the following sequence decides whether the head is raised at the end of
            // this one. After the last there is none, and 0 has it raised.
            const int next = i + 1 < sequences->size() ? (*sequences)[i + 1]->GetTracePtState() : 0;
            CutNodeListPtr nodes;
            if (auto const loop = boost::dynamic_pointer_cast<LoopSequence>(sequence)) {
                loop->LeadOutOff(off);
                nodes = LoopSequenceCutter(loop).LoopSeq2CutNodes(current, cutLoops, next);
            } else {
                nodes = RemnantLineSequenceCutter(boost::dynamic_pointer_cast<RemnantLineSequence>(sequence))
                            .RemnantLineSeq2CutNodes(current);
            }
            ASSERT_FALSE(nodes->empty());
            // The next sequence starts where this one says its cut ends.
            EXPECT_EQ(LastUnPierce(*nodes)->GetUnPiercePt(), sequence->GetLastCutPt()) << i;
            // The start of the next rapid move is taken from the sequence and not from the nodes,
            // so a disagreement between the two would show as a gap in the joined path.
            current = sequence->GetLastCutPt();
            path->Append(nodes);
        }
        // Each loop sequence adds its loop to the list, and the remnant line adds none.
        EXPECT_EQ(cutLoops->size(), sequences->size() - 1);
        EXPECT_GT(CountOf(*path, CUTNODE_CUT_ARC), 0u);
        EXPECT_EQ(CheckWhole(*path), "");
    }
}

} // namespace
