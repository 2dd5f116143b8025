// The cutters of one loop instance's curves: the micro-joint groups, the corner figures, the
// pattern cutter's walk along a line or arc, and the line and arc pattern cutters, on parts of
// the sequence sheet placed turned.
#include "basedata/LogMessage.h"
#include "cutfeature/CrossCorner.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/RadiusCorner.h"
#include "cutfeature/RingCorner.h"
#include "cutfeature/TabCorner.h"
#include "cutsequence/ArcPatternCutter.h"
#include "cutsequence/CornerCutter.h"
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/LinePatternCutter.h"
#include "cutsequence/MicroJointCutter.h"
#include "cutsequence/PatternCornerLookup.h"
#include "cutsequence/PatternLoopCutter.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"
#include "cutsequence/tests/support/CutNodeReading.h"
#include "cutsequence/tests/support/PathChecker.h"
#include "cutsequence/tests/support/PathDump.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "geometryfeature/tests/support/TempEventLog.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "testsupport/TestPaths.h"
#include "utility/DateHelper.h"
#include "utility/DebugWarner.h"
#include "utility/MathEx.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The protected cutting operations, reached as the loop cutters reach them.
struct OpenPatternCutter : PatternCutter {
    using PatternCutter::PatternCutter;
    using PatternCutter::Arc2D2CutNodes;
    using PatternCutter::GetCorner;
    using PatternCutter::Line2D2CutNodes;
};
// The using declarations make the protected functions public here, and the inherited constructors
// let a test build the cutter straight from a pattern instance.
struct OpenLineCutter : LinePatternCutter {
    using LinePatternCutter::LinePatternCutter;
    using LinePatternCutter::LinePattern2CutNodes;
    using LinePatternCutter::LinePattern2CutNodes_2;
};
struct OpenArcCutter : ArcPatternCutter {
    using ArcPatternCutter::ArcPatternCutter;
    using ArcPatternCutter::ArcPattern2CutNodes;
    using ArcPatternCutter::ArcPattern2CutNodes_2;
};

// A ring figure shortened as an offset may leave it.
class ShortRingCorner : public RingCorner {
public:
    explicit ShortRingCorner(double value) : RingCorner(value) {}
    using RingCorner::GetLineArc2DList;
    // A full ring figure is a line, an arc and a line. Dropping the last piece leaves a figure
    // that no longer returns to the corner, which the corner cutter has to refuse.
    LineArc2DListPtr GetLineArc2DList(CornerPath const& c, int sameDirection) const override
    {
        LineArc2DListPtr path = RingCorner::GetLineArc2DList(c, sameDirection);
        // Taking the smaller size keeps resize from lengthening a path of fewer than two pieces
        // with empty entries.
        path->resize(std::min<size_t>(path->size(), 2));
        return path;
    }
};

// Two lists with equal dumps hold nodes of the same content in the same order, even when the node
// objects differ. The reversal test relies on this.
std::string Dump(const CutNodeList& nodes)
{
    std::string text;
    for (const auto& node : nodes)
        text += NodeDump(*node) + "\n";
    return text;
}

// The beam is on at the list's first node, as a pattern cutter's list begins.
std::string CheckFragment(const CutNodeList& nodes)
{
    // An empty string means that no rule was broken. Tests compare with "" so that a failure
    // prints what the checker found.
    return PathChecker(nodes, PathChecker::Mode::Fragment).Check();
}

// The first entry is the cut side. A contour piece has the last entry set, a lead the third, and a
// corner figure neither, which is how the tests tell the three kinds of cut apart.
constexpr std::array<int, 4> Contour(int side)
{
    return {side, 0, 0, 1};
}
// Side 1 means "on" for lines and arcs alike, so this one constant fits both the straight and the
// curved pieces of a corner figure.
constexpr std::array<int, 4> Figure = {1, 0, 0, 0};
constexpr std::array<int, 4> Lead = {1, 0, 1, 0};

// Rectangle nodes are numbered in the loop's own direction: 0 bottom, 1 right, 2 top, 3 left. Each
// test gets a fresh sheet and loop, so joints, corners and start cuts do not leak between tests,
// but a test with several cases must clear the lists itself.
class PatternCutterTest : public ::testing::Test {
protected:
    // The 120 x 60 rectangle without leads at (300, 200) turned by 30 degrees, its start cut in
    // the middle of its bottom side, cut against the loop's direction (clockwise).
    PatternCutterTest() { m_loop = PlaceLoop(SheetFixture::RectanglePart(120, 60, NoLeads()), Point2D(300, 200)); }

    LoopInstancePtr PlaceLoop(const PartPtr& part, const Point2D& at) { return PlaceTurned(m_sheet, part, at); }

    static PatternLoopNodePtr Node(const LoopInstancePtr& loop, size_t k) { return NodeOf(loop, k); }
    PatternLoopNodePtr Node(size_t k) const { return NodeOf(m_loop, k); }
    static PatternInstancePtr PatInst(const LoopInstancePtr& loop, size_t k) { return PatInstOf(loop, k); }
    PatternInstancePtr PatInst(size_t k) const { return PatInstOf(m_loop, k); }

    // The position is a fraction of the pattern in its own direction, whichever way it is cut:
    // 0.25 on the bottom side of 120 is x = 30. A width of 2 takes 1 off either side of that
    // point. The lead lengths 3 and 4 differ so that lead-out and lead-in can be told apart.
    static MicroJointPtr AddJoint(const LoopInstancePtr& loop, size_t k, double percent, double width = 2,
                                  bool leadOut = false, bool leadIn = false)
    {
        auto joint = boost::make_shared<MicroJoint>(Node(loop, k)->GetPattern()->GetID(), PatternPosition(0, percent),
                                                    width);
        joint->EnableLeadOut(leadOut ? 1 : 0);
        joint->SetLeadOutLen(3);
        joint->SetLeadOutAng(45);
        joint->EnableLeadIn(leadIn ? 1 : 0);
        joint->SetLeadInLen(4);
        joint->SetLeadInAng(30);
        // The list belongs to the loop's cached data, so the joint affects every later cut of this
        // pattern in the same test until the list is cleared.
        loop->GetCacheData()->GetLoopMicroJoint()->GetMicroJointList()->push_back(joint);
        return joint;
    }
    MicroJointPtr AddJoint(size_t k, double percent, double width = 2, bool leadOut = false, bool leadIn = false) const
    {
        return AddJoint(m_loop, k, percent, width, leadOut, leadIn);
    }

    // The corner between the patterns of nodes k1 and k2.
    static ICornerPtr AddCorner(const LoopInstancePtr& loop, ICornerPtr corner, size_t k1, size_t k2)
    {
        // The corner refers to its patterns by ID, in the order given. On a loop of two patterns
        // that order is all that separates the corner from 0 to 1 from the one from 1 to 0.
        corner->SetFirstPatID(Node(loop, k1)->GetPattern()->GetID());
        corner->SetSecondPatID(Node(loop, k2)->GetPattern()->GetID());
        loop->GetCacheData()->GetLoopCorner()->GetCornerList()->push_back(corner);
        return corner;
    }
    ICornerPtr AddCorner(ICornerPtr corner, size_t k1, size_t k2) const
    {
        return AddCorner(m_loop, std::move(corner), k1, k2);
    }

    // Expected points are written in the part's own coordinates and mapped here, so the checks
    // hold for the turned and shifted part without working out sheet positions by hand.
    static Point2D Sheet(const LoopInstancePtr& loop, Point2D pt) { return OnSheet(loop, pt); }
    Point2D Sheet(double x, double y) const { return Sheet(m_loop, Point2D(x, y)); }
    // The line's direction is the cutting direction, so the order of the two points matters: a
    // side cut clockwise has to be given against its pattern.
    boost::shared_ptr<Line2D> SheetLine(Point2D from, Point2D to) const
    {
        return boost::make_shared<Line2D>(Sheet(from.X(), from.Y()), Sheet(to.X(), to.Y()));
    }

    static PatternLoopStartCutPtr StartCut(const LoopInstancePtr& loop)
    {
        return loop->GetCacheData()->GetLoopStartCutData();
    }
    // The start cut in the middle of node k's pattern with the direction flag.
    static void SetStart(const LoopInstancePtr& loop, size_t k, int follow)
    {
        StartCut(loop)->SetLoopStartCutPt(
            boost::make_shared<GeometryStartCutPt>(Node(loop, k)->GetPattern()->GetID(), PatternPosition(0, 0.5), follow));
        // The direction flag is part of the start-cut point, so changing the cutting direction
        // means building a new point. The update runs after it has been set, because it works from
        // the data that holds that point.
        PatternLoopStartCutDataProcessor::UpdateCache(StartCut(loop));
    }

    // The contour from the start-cut point, pattern by pattern with the whole forms, closed on
    // the first pattern with the stretch form.
    static CutNodeListPtr WalkLoop(const LoopInstancePtr& loop)
    {
        auto path = boost::make_shared<CutNodeList>();
        PatternLoopCutter::GenLoopGeomCutNodes(loop, path);
        return path;
    }

    // The texts come in the order in which the sheet's sink received them. Comparing the whole
    // vector also catches a warning too many.
    std::vector<std::string> Warnings()
    {
        std::vector<std::string> texts;
        for (auto const& m : m_sheet.Sink().Messages())
            texts.push_back(m.text);
        return texts;
    }

    // Members are built in the order of declaration and destroyed in reverse, so the sheet exists
    // before the loop placed on it and outlives this pointer to it.
    SequenceSheet m_sheet;
    LoopInstancePtr m_loop;
};

// ---------------------------------------------------------------- micro-joint groups

TEST_F(PatternCutterTest, MicroJointGroupsOfTheFourShapes)
{
    // On the right side, cut downwards: the gap runs from (120, 31) to (120, 29).
    const Point2D gapStart = Sheet(120, 31), gapEnd = Sheet(120, 29);
    struct Row {
        bool leadOut, leadIn;
        std::vector<CUTNODE_TYPE> kinds;
    };
    // Un-pierce, trace and pierce are in every shape. A lead-out puts a cut line in front of them
    // and a lead-in one behind, so a group has three to five nodes.
    const std::vector<Row> rows = {
        {true, true, {CUTNODE_CUT_LINE, CUTNODE_UN_PIERCE, CUTNODE_TRACE_LINE, CUTNODE_DO_PIERCE, CUTNODE_CUT_LINE}},
        {true, false, {CUTNODE_CUT_LINE, CUTNODE_UN_PIERCE, CUTNODE_TRACE_LINE, CUTNODE_DO_PIERCE}},
        {false, true, {CUTNODE_UN_PIERCE, CUTNODE_TRACE_LINE, CUTNODE_DO_PIERCE, CUTNODE_CUT_LINE}},
        {false, false, {CUTNODE_UN_PIERCE, CUTNODE_TRACE_LINE, CUTNODE_DO_PIERCE}},
    };
    // The side is set on the loop before any group is built, since the new pierce has to carry the
    // loop's cut side.
    StartCut(m_loop)->SetLoopCutSide(LOOP_CUT_SIDE_RIGHT);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.leadOut) + std::to_string(row.leadIn));
        const MicroJointPtr joint = AddJoint(1, 0.5, 2, row.leadOut, row.leadIn);
        auto group = boost::make_shared<CutNodeList>();
        // The returned point is where the contour cut takes up again. With or without a lead-in it
        // is the far end of the gap, not the pierce point.
        const Point2D resume = MicroJointCutter::GenerateCutNodes(joint, m_loop, group);
        ASSERT_EQ(Kinds(*group), row.kinds);

        // A lead-out shifts the three fixed nodes by one, so the un-pierce is at index 1 with it
        // and at 0 without it.
        const size_t up = row.leadOut ? 1 : 0;
        const auto unPierce = boost::dynamic_pointer_cast<UnPierceNode>((*group)[up]);
        const auto trace = boost::dynamic_pointer_cast<TraceLineNode>((*group)[up + 1]);
        const auto pierce = boost::dynamic_pointer_cast<DoPierceNode>((*group)[up + 2]);
        if (row.leadOut) {
            EXPECT_EQ(StartOf(group->front()), gapStart);
            EXPECT_EQ(Flags(group->front()), Lead);
            // The lead-out is 3 long and the lead-in 4, so 2.9 and 3.9 are lower bounds that show
            // each lead moves the head clear of the gap's end.
            EXPECT_GT(EndOf(group->front()).DistanceTo(gapStart), 2.9);
            EXPECT_EQ(unPierce->GetUnPiercePt(), EndOf(group->front()));
        } else {
            EXPECT_EQ(unPierce->GetUnPiercePt(), gapStart);
        }
        EXPECT_EQ(unPierce->IsRaiseHead(), 1);
        EXPECT_EQ(unPierce->IsEndFlyCut(), 0);
        // The trace joins the actual un-pierce and pierce points. With leads these lie off the
        // contour, so the rapid move then does not run from gap end to gap end.
        EXPECT_EQ(trace->GetLine()->GetStartPoint(), unPierce->GetUnPiercePt());
        EXPECT_EQ(trace->GetLine()->GetEndPoint(), pierce->GetDoPiercePt());
        EXPECT_EQ(pierce->GetCutSide(), LOOP_CUT_SIDE_RIGHT);
        EXPECT_EQ(pierce->IsDropHead(), 1);
        EXPECT_EQ(pierce->IsRealPierce(), 1);
        EXPECT_EQ(pierce->IsStartFlyCut(), 0);
        if (row.leadIn) {
            EXPECT_EQ(Flags(group->back()), Lead);
            EXPECT_EQ(StartOf(group->back()), pierce->GetDoPiercePt());
            EXPECT_GT(pierce->GetDoPiercePt().DistanceTo(gapEnd), 3.9);
            EXPECT_EQ(resume, gapEnd);
        } else {
            EXPECT_EQ(pierce->GetDoPiercePt(), gapEnd);
            EXPECT_EQ(resume, gapEnd);
        }
        // The group leaves the contour at the start of its lead-out or, without one, at the
        // un-pierce point. Both are the near end of the gap, so one check covers the four shapes.
        EXPECT_EQ(MicroJointCutter::GetStartPt_of_microjointCutNodes(group), gapStart);

        // A group starts where a cut has just ended. The line from the top of the right side down
        // to the gap supplies that cut, so the checker sees the head arrive at the group.
        CutNodeList path{boost::make_shared<CutLineNode>(Sheet(120, 60), gapStart, LINE_SIDE_RIGHT, 0, 0, 1)};
        path.Append(group);
        EXPECT_EQ(CheckFragment(path), "");
        m_loop->GetCacheData()->GetLoopMicroJoint()->GetMicroJointList()->clear();
    }
}

TEST_F(PatternCutterTest, ReversedGroupCutsTheGapTheOtherWay)
{
    // The number is read as two bits: 1 stands for a lead-out and 2 for a lead-in. Shape 2
    // therefore has only a lead-in, and 0 to 3 cover the four combinations.
    for (int shape = 0; shape < 4; ++shape) {
        SCOPED_TRACE(shape);
        const MicroJointPtr joint = AddJoint(1, 0.5, 2, shape & 1, shape & 2);
        auto group = boost::make_shared<CutNodeList>();
        MicroJointCutter::GenerateCutNodes(joint, m_loop, group);
        // Leads are normally cut on the line, and reversal cannot be seen in that side. Giving the
        // lead-out the left side makes the swap visible.
        if (shape & 1)
            boost::dynamic_pointer_cast<CutLineNode>(group->front())->SetLineSide(LINE_SIDE_LEFT);

        const CutNodeListPtr reversed = MicroJointCutter::ReverseCutNodes(group);
        ASSERT_EQ(reversed->size(), group->size());
        // Reversing twice has to restore the content of every node, including the side changed
        // above.
        EXPECT_EQ(Dump(*MicroJointCutter::ReverseCutNodes(reversed)), Dump(*group));
        const auto unPierce = boost::dynamic_pointer_cast<UnPierceNode>(group->at((shape & 1) ? 1 : 0));
        const auto pierce = boost::dynamic_pointer_cast<DoPierceNode>(group->at((shape & 1) ? 3 : 2));
        // In the reversed group the former lead-in stands in front, so here the lead-in bit shifts
        // the un-pierce, where in the original group the lead-out bit did.
        const size_t up = (shape & 2) ? 1 : 0;
        EXPECT_EQ(boost::dynamic_pointer_cast<UnPierceNode>(reversed->at(up))->GetUnPiercePt(), pierce->GetDoPiercePt());
        EXPECT_EQ(boost::dynamic_pointer_cast<DoPierceNode>(reversed->at(up + 2))->GetDoPiercePt(),
                  unPierce->GetUnPiercePt());
        EXPECT_EQ(boost::dynamic_pointer_cast<DoPierceNode>(reversed->at(up + 2))->IsDropHead(), 1);
        if (shape == 3) {
            EXPECT_EQ(Kinds(*reversed), Kinds(*group));
            // The former lead-in leaves the contour first, the former lead-out rejoins it.
            EXPECT_EQ(StartOf(reversed->front()), EndOf(group->back()));
            EXPECT_EQ(EndOf(reversed->back()), StartOf(group->front()));
            // Travelled the other way, the left of a line becomes its right. A side of "on" stays
            // as it is.
            EXPECT_EQ(Flags(reversed->back())[0], LINE_SIDE_RIGHT);
            EXPECT_EQ(Flags(reversed->front())[0], LINE_SIDE_ON);
            EXPECT_EQ(MicroJointCutter::GetStartPt_of_microjointCutNodes(reversed), EndOf(group->back()));
        }
        // No node may be shared between the two lists; otherwise changing the reversed group would
        // also change the original.
        for (const auto& node : *reversed)
            for (const auto& old : *group)
                EXPECT_NE(node.get(), old.get());
        m_loop->GetCacheData()->GetLoopMicroJoint()->GetMicroJointList()->clear();
    }
}

TEST_F(PatternCutterTest, JointDataOrderedByDistanceFromTheLineStart)
{
    const Line2D line(Point2D(0, 0), Point2D(10, 0));
    auto at = [&](double x, double y) { return boost::make_shared<MicroJointDataOfComCutGroup>(Point2D(x, y), nullptr, m_loop); };
    // The distances from (0, 0) are 2, 7 and 2. The third point lies off the line, where its
    // position along the line would be 0, so the tie shows that the straight distance counts. A
    // tie must give false both ways, as a sort comparison requires.
    const auto near = at(2, 0), far = at(7, 0), alsoNear = at(0, 2);
    EXPECT_TRUE(MicroJointCutter::CompareMJDataByDist(near, far, line));
    EXPECT_FALSE(MicroJointCutter::CompareMJDataByDist(far, near, line));
    EXPECT_FALSE(MicroJointCutter::CompareMJDataByDist(near, alsoNear, line));
    EXPECT_FALSE(MicroJointCutter::CompareMJDataByDist(alsoNear, near, line));
}

// ---------------------------------------------------------------- corners

TEST_F(PatternCutterTest, CornerFiguresOfTheFourKinds)
{
    // Two arcs meeting at a corner, for a cross with arc ends.
    const PatternVector lens = {Line(Point2D(0, 0), Point2D(60, 0)), ArcOnChord(Point2D(60, 0), Point2D(60, 40), 0.8),
                                ArcOnChord(Point2D(60, 40), Point2D(0, 40), 0.8), Line(Point2D(0, 40), Point2D(0, 0))};
    // Nodes 1 and 2 of this loop are the two arcs, which meet at (60, 40). The cross placed there
    // is built from their curves, so its first and last pieces come out as arcs.
    const LoopInstancePtr arcs = PlaceLoop(SheetFixture::BuildPart("lens", {LoopOf(lens)}, NoLeads()), Point2D(600, 200));
    struct Row {
        const char* name;
        LoopInstancePtr loop;
        ICornerPtr corner;
        size_t k1, k2;
        std::vector<CUTNODE_TYPE> kinds;
    };
    // Cut clockwise, the left side (node 3) arrives at the top left corner, the top (node 2) leaves it.
    const std::vector<Row> rows = {
        {"radius", m_loop, boost::make_shared<RadiusCorner>(5), 3, 2, {CUTNODE_CUT_ARC}},
        {"tab", m_loop, boost::make_shared<TabCorner>(5), 3, 2, {CUTNODE_CUT_LINE}},
        {"ring", m_loop, boost::make_shared<RingCorner>(6), 3, 2, {CUTNODE_CUT_LINE, CUTNODE_CUT_ARC, CUTNODE_CUT_LINE}},
        {"cross", m_loop, boost::make_shared<CrossCorner>(4), 3, 2, {CUTNODE_CUT_LINE, CUTNODE_CUT_LINE, CUTNODE_CUT_LINE}},
        {"cross of arcs", arcs, boost::make_shared<CrossCorner>(4), 1, 2, {CUTNODE_CUT_ARC, CUTNODE_CUT_LINE, CUTNODE_CUT_ARC}},
    };
    const Point2D topLeft = Sheet(0, 60);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AddCorner(row.loop, row.corner, row.k1, row.k2);
        const CornerCutter cutter(row.corner, row.loop);
        // The flag starts false, so the assertion passes only if GetStartPt sets it.
        bool ok = false;
        const Point2D start = cutter.GetStartPt(ok);
        ASSERT_TRUE(ok);
        auto nodes = boost::make_shared<CutNodeList>();
        const Point2D end = cutter.GenCornerCutNodes(nodes);
        ASSERT_EQ(Kinds(*nodes), row.kinds);
        EXPECT_EQ(StartOf(nodes->front()), start);
        EXPECT_EQ(EndOf(nodes->back()), end);
        for (const auto& node : *nodes)
            EXPECT_EQ(Flags(node), Figure);
        EXPECT_EQ(CheckFragment(*nodes), "");
        const std::string kind = row.name;
        // Radius and tab shorten both sides by 5. The vector from the corner to the point 5 along
        // a side, multiplied with itself, is 5 * 5 = 25, so the product checks how far along that
        // side the figure starts or ends.
        if (kind == "radius" || kind == "tab") {
            // From the top side to the left side of the turned part.
            EXPECT_NEAR(Vector2D(topLeft, Sheet(0, 55)).DotProduct(Vector2D(topLeft, start)), 25, 1e-6);
            EXPECT_NEAR(Vector2D(topLeft, Sheet(5, 60)).DotProduct(Vector2D(topLeft, end)), 25, 1e-6);
        } else if (row.loop == m_loop) {
            // Ring and cross return to the corner they leave, so they do not shorten the sides.
            // For the cross of arcs only the start is checked.
            EXPECT_EQ(start, topLeft);
            EXPECT_EQ(end, topLeft);
        } else {
            EXPECT_EQ(start, Sheet(arcs, Point2D(60, 40)));
        }
        // The corner is taken off again, so that the next row's figure is the only one on this
        // loop.
        row.loop->GetCacheData()->GetLoopCorner()->GetCornerList()->clear();
    }
}

TEST_F(PatternCutterTest, CornerFigureThatCannotBeBuiltIsLoggedOnce)
{
    const TempEventLog log;
    struct Row {
        const char* name;
        ICornerPtr corner;
    };
    // A radius of 500 cannot fit sides of 120 and 60, and the shortened ring has only two of its
    // three pieces. Both have to end in the same warning.
    for (const Row& row : std::vector<Row>{{"radius too large", boost::make_shared<RadiusCorner>(500)},
                                           {"ring cut short", boost::make_shared<ShortRingCorner>(6)}}) {
        SCOPED_TRACE(row.name);
        AddCorner(row.corner, 3, 2);
        const int64_t before = DateHelper::GetTickCount();
        bool ok = true;
        // The point (0, 0) stands for failure but is also an ordinary sheet position, so a caller
        // has to look at the flag. It starts true here to show that the failure clears it.
        EXPECT_EQ(CornerCutter(row.corner, m_loop).GetStartPt(ok), Point2D(0, 0));
        EXPECT_FALSE(ok);
        const auto entries = log.Entries(CornerCutter::WarningTask);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0]->GetMsgLevel(), LOG_MSG_WARNING);
        EXPECT_EQ(entries[0]->GetTaskName(), "Get the start point of the corner feature");
        EXPECT_EQ(entries[0]->GetMsgContent(), "The start point of the corner feature cannot be found, perhaps because of the offset.");
        // The tick count is read before and after the call, and one tick of slack on either side
        // allows for rounding between the two readings.
        EXPECT_GE(entries[0]->GetTimeStamp(), before - 1);
        EXPECT_LE(entries[0]->GetTimeStamp(), DateHelper::GetTickCount() + 1);

        // The left side is then cut to its end.
        auto nodes = boost::make_shared<CutNodeList>();
        const Point2D end = OpenPatternCutter(PatInst(3)).Line2D2CutNodes(SheetLine(Point2D(0, 0), Point2D(0, 60)),
                                                                         LINE_SIDE_LEFT, nodes, 0);
        EXPECT_EQ(end, Sheet(0, 60));
        ASSERT_EQ(nodes->size(), 1u);
        EXPECT_EQ(EndOf(nodes->front()), Sheet(0, 60));
        // Cutting the left side asks for the same corner once more and logs one further warning,
        // which makes two for the row.
        EXPECT_EQ(log.Entries(CornerCutter::WarningTask).size(), 2u);
        // The log is emptied for the next row, which again expects exactly one entry after its
        // first call.
        LogMgr::EmptyLogFile();
        m_loop->GetCacheData()->GetLoopCorner()->GetCornerList()->clear();
    }
}

// ---------------------------------------------------------------- lines

TEST_F(PatternCutterTest, LineCutAroundItsJoints)
{
    // The bottom side is cut from (120, 0) to (0, 0).
    const auto line = SheetLine(Point2D(120, 0), Point2D(0, 0));
    // Each call fills a list of its own and checks what holds for any set of joints: the cut ends
    // at (0, 0) and the fragment breaks no rule.
    auto cut = [&](int skipCorner = 0) {
        auto nodes = boost::make_shared<CutNodeList>();
        const Point2D end = OpenPatternCutter(PatInst(0)).Line2D2CutNodes(line, LINE_SIDE_RIGHT, nodes, skipCorner);
        EXPECT_EQ(end, Sheet(0, 0));
        EXPECT_EQ(CheckFragment(*nodes), "");
        return nodes;
    };
    {
        SCOPED_TRACE("no joint");
        const auto nodes = cut();
        ASSERT_EQ(nodes->size(), 1u);
        EXPECT_EQ(StartOf(nodes->front()), Sheet(120, 0));
        EXPECT_EQ(EndOf(nodes->front()), Sheet(0, 0));
        EXPECT_EQ(Flags(nodes->front()), Contour(LINE_SIDE_RIGHT));
    }
    {
        SCOPED_TRACE("far, near");
        AddJoint(0, 0.25);                             // 90 from the line's start
        AddJoint(0, 110.0 / 120);                      // 10 from it
        const auto nodes = cut();
        // The far joint was added first, but the nodes have to follow the cut. Cuts are at indices
        // 0, 4 and 8, with a group of three nodes between each two.
        ASSERT_EQ(Kinds(*nodes), (std::vector<CUTNODE_TYPE>{CUTNODE_CUT_LINE, CUTNODE_UN_PIERCE, CUTNODE_TRACE_LINE,
                                                             CUTNODE_DO_PIERCE, CUTNODE_CUT_LINE, CUTNODE_UN_PIERCE,
                                                             CUTNODE_TRACE_LINE, CUTNODE_DO_PIERCE, CUTNODE_CUT_LINE}));
        // The near joint is at x = 110 with a gap from 111 to 109, so the first cut is 120 - 111 =
        // 9 long. The far one at x = 30 leaves the gap from 31 to 29.
        EXPECT_NEAR(boost::dynamic_pointer_cast<CutLineNode>(nodes->at(0))->GetLine()->GetLength(), 9, 1e-9);
        EXPECT_EQ(EndOf(nodes->at(0)), Sheet(111, 0));
        EXPECT_EQ(StartOf(nodes->at(4)), Sheet(109, 0));
        EXPECT_EQ(EndOf(nodes->at(4)), Sheet(31, 0));
        EXPECT_EQ(StartOf(nodes->at(8)), Sheet(29, 0));
        for (size_t i : {0u, 4u, 8u})
            EXPECT_EQ(Flags(nodes->at(i)), Contour(LINE_SIDE_RIGHT));
        m_loop->GetCacheData()->GetLoopMicroJoint()->GetMicroJointList()->clear();
    }
    {
        SCOPED_TRACE("gap over either end");
        // The gaps would run from x = -0.5 to 1.5 and from 118.5 to 120.5, each reaching past an
        // end of the line. Such joints are passed over, and the side is cut in one piece.
        AddJoint(0, 0.5 / 120);
        AddJoint(0, 119.5 / 120);
        EXPECT_EQ(cut()->size(), 1u);
        m_loop->GetCacheData()->GetLoopMicroJoint()->GetMicroJointList()->clear();
    }
}

TEST_F(PatternCutterTest, OverlappingGapsNeverCutBackwards)
{
    // Joints at 60 and 59.5 of width 2: the second gap begins behind the end of the first.
    const auto line = SheetLine(Point2D(120, 0), Point2D(0, 0));
    AddJoint(0, 60.0 / 120);
    AddJoint(0, 59.5 / 120);
    auto nodes = boost::make_shared<CutNodeList>();
    OpenPatternCutter(PatInst(0)).Line2D2CutNodes(line, LINE_SIDE_RIGHT, nodes, 0);
    // Two groups would normally have a cut between them. Here it would run from x = 59 back to
    // 60.5, so it is left out and the groups follow each other directly, giving eight nodes
    // instead of nine.
    ASSERT_EQ(Kinds(*nodes), (std::vector<CUTNODE_TYPE>{CUTNODE_CUT_LINE, CUTNODE_UN_PIERCE, CUTNODE_TRACE_LINE,
                                                         CUTNODE_DO_PIERCE, CUTNODE_UN_PIERCE, CUTNODE_TRACE_LINE,
                                                         CUTNODE_DO_PIERCE, CUTNODE_CUT_LINE}));
    const Vector2D forward(Sheet(120, 0), Sheet(0, 0));
    for (const auto& node : *nodes)
        if (node->GetCutNodeType() == CUTNODE_CUT_LINE) {
            // A positive product with the direction from (120, 0) to (0, 0) means that the piece
            // runs forward.
            EXPECT_GT(Vector2D(StartOf(node), EndOf(node)).DotProduct(forward), 0);
            // Nothing is cut between the first gap's start (61) and the second gap's end (58.5).
            const double from = Vector2D(Sheet(120, 0), StartOf(node)).Length();
            const double to = Vector2D(Sheet(120, 0), EndOf(node)).Length();
            // Both distances are measured from (120, 0), so x = 61 becomes 59 and x = 58.5 becomes
            // 61.5. Each piece must end before the joined gap or begin after it, with 1e-9 for
            // rounding.
            EXPECT_TRUE(to <= 59 + 1e-9 || from >= 61.5 - 1e-9) << from << " " << to;
        }
    EXPECT_EQ(EndOf(nodes->at(0)), Sheet(61, 0));
    EXPECT_EQ(StartOf(nodes->back()), Sheet(58.5, 0));
    // The second un-pierce lies behind the head by less than a joint's width.
    EXPECT_NE(CheckFragment(*nodes), "");
    // After the first group the head is at x = 59 and the second un-pierce at 60.5, which is 1.5
    // apart. With that one rule relaxed, the checker must find nothing else.
    EXPECT_EQ(PathChecker(*nodes, PathChecker::Mode::Fragment).Allow(PathChecker::Rule::UnPiercePoint, 4).Check(), "");
}

TEST_F(PatternCutterTest, JointWithoutGapEndsIsReportedAndTheCutGoesOn)
{
    // The joint feature of another loop cannot place the joint.
    const LoopInstanceCachePtr cache = m_loop->GetCacheData();
    // The feature's own loop is kept so that it can be put back straight after the cut, before the
    // checks run.
    const IPatternLoopPtr own = cache->GetLoopMicroJoint()->GetPatternLoop();
    AddJoint(0, 0.5);
    cache->GetLoopMicroJoint()->SetPatLoop(PointLoop({Point2D(0, 0), Point2D(1, 0), Point2D(1, 1)}));
    auto nodes = boost::make_shared<CutNodeList>();
    const Point2D end = OpenPatternCutter(PatInst(0)).Line2D2CutNodes(SheetLine(Point2D(120, 0), Point2D(0, 0)),
                                                                     LINE_SIDE_RIGHT, nodes, 0);
    cache->GetLoopMicroJoint()->SetPatLoop(own);
    // Comparing the whole list demands exactly one warning for the one joint that cannot be
    // placed.
    EXPECT_EQ(Warnings(), std::vector<std::string>{DebugWarner::Text(PatternCutter::LineJointWarning)});
    EXPECT_EQ(end, Sheet(0, 0));
    EXPECT_EQ(EndOf(nodes->back()), Sheet(0, 0));
    // The joint that cannot be placed leaves no un-pierce, trace or pierce behind, and the cut
    // still reaches the end of the side.
    for (const auto& node : *nodes)
        EXPECT_EQ(node->GetCutNodeType(), CUTNODE_CUT_LINE);
    EXPECT_EQ(CheckFragment(*nodes), "");
}

TEST_F(PatternCutterTest, CornerAtTheEndOfAPattern)
{
    // The left side runs up into the top left corner.
    const auto left = SheetLine(Point2D(0, 0), Point2D(0, 60));
    auto cut = [&](int skipCorner) {
        auto nodes = boost::make_shared<CutNodeList>();
        const Point2D end = OpenPatternCutter(PatInst(3)).Line2D2CutNodes(left, LINE_SIDE_LEFT, nodes, skipCorner);
        EXPECT_EQ(CheckFragment(*nodes), "");
        return std::make_pair(nodes, end);
    };
    // The radius of 5 ends the left side at (0, 55) instead of (0, 60). The returned point is the
    // end of the arc at (5, 60), from which the top side has to go on.
    AddCorner(boost::make_shared<RadiusCorner>(5), 2, 3);
    {
        SCOPED_TRACE("cut");
        const auto [nodes, end] = cut(0);
        ASSERT_EQ(Kinds(*nodes), (std::vector<CUTNODE_TYPE>{CUTNODE_CUT_LINE, CUTNODE_CUT_ARC}));
        EXPECT_EQ(EndOf(nodes->front()), Sheet(0, 55));
        EXPECT_EQ(Flags(nodes->front()), Contour(LINE_SIDE_LEFT));
        EXPECT_EQ(Flags(nodes->back()), Figure);
        EXPECT_EQ(end, Sheet(5, 60));
    }
    {
        SCOPED_TRACE("skipped");
        // With the corner skipped, the side runs its full length and the returned point is the
        // bare corner, although the corner is still in the loop's list.
        const auto [nodes, end] = cut(1);
        ASSERT_EQ(nodes->size(), 1u);
        EXPECT_EQ(end, Sheet(0, 60));
    }
    // Cut against the loop's direction the top side leaves the corner: its own end has none.
    EXPECT_FALSE(OpenPatternCutter(PatInst(2)).GetCorner());
    EXPECT_TRUE(OpenPatternCutter(PatInst(3)).GetCorner());
    // Cut in the loop's direction the top side arrives there.
    SetStart(m_loop, 0, 1);
    EXPECT_TRUE(OpenPatternCutter(PatInst(2)).GetCorner());
    // Cut this way round, the left side runs down to (0, 0), where no corner was added.
    EXPECT_FALSE(OpenPatternCutter(PatInst(3)).GetCorner());
}

TEST_F(PatternCutterTest, NoCornerAtTheStartCutPointNorOnOtherLoopKinds)
{
    CutSetup atCorner = NoLeads();
    atCorner.startCut = CutSetup::StartCut::Corner;
    const LoopInstancePtr cornerStart = PlaceLoop(SheetFixture::RectanglePart(50, 20, atCorner), Point2D(600, 100));
    // The checks below mean something only if the start cut really lies on the corner at (0, 0),
    // so this is asserted first.
    ASSERT_EQ(cornerStart->GetStartCutPt(), Sheet(cornerStart, Point2D(0, 0)));
    // Both corners at the start: whichever way the loop is cut, the pattern ending there has none.
    AddCorner(cornerStart, boost::make_shared<RadiusCorner>(2), 3, 0);
    EXPECT_FALSE(OpenPatternCutter(PatInst(cornerStart, 0)).GetCorner());
    EXPECT_FALSE(OpenPatternCutter(PatInst(cornerStart, 3)).GetCorner());

    const LoopInstancePtr circle = PlaceLoop(SheetFixture::CirclePart(20, NoLeads()), Point2D(700, 300));
    // A circle has a single pattern, so the corner can only join it to itself. Such a corner must
    // not be reported.
    AddCorner(circle, boost::make_shared<RadiusCorner>(2), 0, 0);
    EXPECT_FALSE(OpenPatternCutter(PatInst(circle, 0)).GetCorner());
    m_sheet.Layout().Place(SheetPart::A, Point2D(600, 400));
    // The layout has changed, so the instances are rebuilt before the new part's loop is taken
    // from the last of them.
    m_sheet.RebuildInstances();
    const LoopInstancePtr array = SequenceSheet::LoopOf(m_sheet.Instances()->back(), 1);
    ASSERT_EQ(array->GetCacheData()->GetPatternLoop()->GetLoopType(), LOOP_ARRAY);
    // An array loop may come without a corner feature. One is created, because AddCorner appends
    // to its list and would otherwise go through a null pointer.
    if (!array->GetCacheData()->GetLoopCorner())
        array->GetCacheData()->SetLoopCorner(boost::make_shared<PatternLoopCorner>(array->GetCacheData()->GetPatternLoop()));
    AddCorner(array, boost::make_shared<RadiusCorner>(2), 0, 0);
    EXPECT_FALSE(OpenPatternCutter(PatInst(array, 0)).GetCorner());
}

TEST_F(PatternCutterTest, CornerLookupAgreesWithATurnedCopyOfTheLoop)
{
    const LoopInstancePtr rounded = PlaceLoop(SheetFixture::RoundedRectanglePart(120, 60, 20, NoLeads()), Point2D(600, 300));
    const size_t count = 5;
    // The remainder closes the ring: the last corner joins pattern 4 to pattern 0.
    for (size_t k = 0; k < count; ++k)
        AddCorner(rounded, boost::make_shared<CrossCorner>(2), k, (k + 1) % count);
    const LoopInstanceCachePtr cache = rounded->GetCacheData();
    for (int same : {0, 1}) {
        SCOPED_TRACE(same);
        // The start cut goes to the middle of pattern 0, away from every corner, because a corner
        // at the start-cut point is not reported.
        SetStart(rounded, 0, same);
        for (size_t k = 0; k < count; ++k) {
            // The expected corner is worked out independently: in a copy turned to the cutting
            // direction, the next pattern is the one cut next. The loop itself is left as it is.
            auto copy = boost::dynamic_pointer_cast<PolygonPatternLoop>(cache->GetPatternLoop()->Clone());
            if (!same)
                copy->ReverseDirection();
            const IPatternPtr pattern = Node(rounded, k)->GetPattern();
            const ICornerPtr expected =
                cache->GetLoopCorner()->GetCornerByPat(pattern->GetID(), copy->GetNextPat(pattern)->GetID());
            // Without this check, two null results would compare as equal and the test would pass
            // without finding a corner.
            ASSERT_TRUE(expected);
            EXPECT_EQ(OpenPatternCutter(PatInst(rounded, k)).GetCorner(), expected);
            // The lookup is repeated while a scope for this loop is alive and has to give the same
            // corner as without one. The scope ends with each round of the loop.
            const PatternCornerLookup::Scope scope(rounded);
            EXPECT_EQ(OpenPatternCutter(PatInst(rounded, k)).GetCorner(), expected);
        }
    }
}

// A half disc, a line closed by a half circle: both of its corners join the same two
// patterns, so only their order tells the corner at the line's end from the one at its start.
// Cut either way from the middle of the arc, the contour is cut once round (no piece twice, none
// backwards) and each corner's cross is cut at its own corner, once; the loop's nodes run with
// their patterns and against them.
TEST_F(PatternCutterTest, EachCornerOfALoopOfTwoPatternsIsCutAtItsOwnPoint)
{
    const double r = 30;
    for (int nodesFollow : {1, 0}) {
        auto halfDisc = boost::make_shared<PolygonPatternLoop>();
        // The first form adds the line from left to right and a counter-clockwise arc, both with
        // flag 1. The second adds both patterns turned round with flag 0, so the contour is the
        // same and only the patterns' own directions differ.
        if (nodesFollow) {
            halfDisc->AppendPattern(Line(Point2D(0, 0), Point2D(2 * r, 0)), 1);
            halfDisc->AppendPattern(Arc(Point2D(r, 0), r, 0.0, MathEx::PI), 1);
        } else {
            halfDisc->AppendPattern(Line(Point2D(2 * r, 0), Point2D(0, 0)), 0);
            halfDisc->AppendPattern(Arc(Point2D(r, 0), r, MathEx::PI, -MathEx::PI), 0);
        }
        const LoopInstancePtr loop =
            PlaceLoop(SheetFixture::BuildPart("half disc", {halfDisc}, NoLeads()), Point2D(600, 300 + 100 * nodesFollow));
        // In the loop's direction the line leads to the arc at (60, 0) and the arc back to the
        // line at (0, 0). The same two IDs in swapped order therefore name two different corners.
        AddCorner(loop, boost::make_shared<CrossCorner>(2), 0, 1);
        AddCorner(loop, boost::make_shared<CrossCorner>(2), 1, 0);
        for (int follow : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "nodes follow " << nodesFollow << ", cut follows " << follow);
            SetStart(loop, 1, follow);
            const CutNodeListPtr path = WalkLoop(loop);
            EXPECT_EQ(CheckFragment(*path), "") << Dump(*path);
            double contour = 0;
            std::vector<Point2D> figures; // where each corner's figure begins
            bool inFigure = false;
            for (const auto& node : *path) {
                const bool figure = Flags(node) == Figure;
                // A cross is three pieces in a row. Only the change from contour to figure records
                // a point, so each cross is noted once, where it begins.
                if (figure && !inFigure)
                    figures.push_back(StartOf(node));
                inFigure = figure;
                if (figure)
                    continue;
                if (auto const line = boost::dynamic_pointer_cast<CutLineNode>(node))
                    contour += line->GetLine()->GetLength();
                else if (auto const arc = boost::dynamic_pointer_cast<CutArcNode>(node))
                    contour += arc->GetArc()->GetArcLen();
            }
            // The line and the half circle add up to 60 + 30 * pi, about 154.2. A piece cut twice
            // or left out would change the sum, while the crosses are not counted and take nothing
            // off the contour.
            EXPECT_NEAR(contour, 2 * r + MathEx::PI * r, 1e-6);
            ASSERT_EQ(figures.size(), 2u);
            const Point2D left = Sheet(loop, Point2D(0, 0)), right = Sheet(loop, Point2D(2 * r, 0));
            // Both loops run counter-clockwise; so cut, the left corner comes first.
            const bool ccw = follow == 1;
            EXPECT_LT(figures[0].DistanceTo(ccw ? left : right), 1e-6);
            EXPECT_LT(figures[1].DistanceTo(ccw ? right : left), 1e-6);
        }
    }
}

// ---------------------------------------------------------------- arcs

TEST_F(PatternCutterTest, ArcCutAroundItsJoints)
{
    // A circle loop cut clockwise from (0, 30), and a rounded corner of radius 20.
    const LoopInstancePtr circle =
        PlaceLoop(SheetFixture::BuildPart("circle", {LoopOf({Arc(Point2D(30, 30), 30, 0, 2 * M_PI)})}, NoLeads()),
                  Point2D(600, 100));
    const LoopInstancePtr rounded = PlaceLoop(SheetFixture::RoundedRectanglePart(120, 60, 20, NoLeads()), Point2D(600, 300));
    auto cutCircle = [&]() {
        // The pointer is null when passed in: the cutter creates the list itself. Starting and
        // ending at the start-cut point means the circle is cut once all the way round.
        CutNodeListPtr nodes;
        const Point2D start = circle->GetStartCutPt();
        EXPECT_EQ(OpenArcCutter(PatInst(circle, 0)).ArcPattern2CutNodes(start, nodes), start);
        EXPECT_EQ(CheckFragment(*nodes), "");
        return nodes;
    };
    {
        SCOPED_TRACE("bare circle");
        const auto nodes = cutCircle();
        ASSERT_EQ(nodes->size(), 1u);
        const auto arc = boost::dynamic_pointer_cast<CutArcNode>(nodes->front())->GetArc();
        EXPECT_NEAR(arc->GetSweepAngle(), -2 * M_PI, 1e-9);
        EXPECT_EQ(arc->GetStartPoint(), circle->GetStartCutPt());
        EXPECT_EQ(arc->GetEndPoint(), circle->GetStartCutPt());
    }
    {
        SCOPED_TRACE("gap over the circle's start");
        // The start cut lies in the middle of the circle's pattern, so a joint at 0.5 has its gap
        // right over it and is passed over. It stays in the list when the joint at 0.25 is added,
        // and only that one produces a gap.
        AddJoint(circle, 0, 0.5);
        EXPECT_EQ(cutCircle()->size(), 1u);
        AddJoint(circle, 0, 0.25);
        const auto nodes = cutCircle();
        // The re-pierce comes in by a straight lead: the compensation starts on no arc.
        EXPECT_EQ(Kinds(*nodes), (std::vector<CUTNODE_TYPE>{CUTNODE_CUT_ARC, CUTNODE_UN_PIERCE, CUTNODE_TRACE_LINE,
                                                             CUTNODE_DO_PIERCE, CUTNODE_CUT_LINE, CUTNODE_CUT_ARC}));
    }
    {
        SCOPED_TRACE("quarter arc");
        AddJoint(rounded, 2, 0.5);
        const Point2D arcStart = Sheet(rounded, Point2D(100, 60)), arcEnd = Sheet(rounded, Point2D(120, 40));
        CutNodeListPtr nodes;
        EXPECT_EQ(OpenArcCutter(PatInst(rounded, 2)).ArcPattern2CutNodes(arcStart, nodes), arcEnd);
        ASSERT_EQ(Kinds(*nodes), (std::vector<CUTNODE_TYPE>{CUTNODE_CUT_ARC, CUTNODE_UN_PIERCE, CUTNODE_TRACE_LINE,
                                                             CUTNODE_DO_PIERCE, CUTNODE_CUT_LINE, CUTNODE_CUT_ARC}));
        // The two points come in the part's coordinates, hence the mapping below. The first is
        // where the cut leaves the contour, the second where it takes up again.
        const auto ends = rounded->GetCacheData()->GetLoopMicroJoint()->GetTwoLeadPtsOfMicroJoint(
            rounded->GetCacheData()->GetLoopMicroJoint()->GetMicroJointList()->front(), 0);
        EXPECT_EQ(EndOf(nodes->front()), Sheet(rounded, ends->at(0)));
        const Point2D centre = Sheet(rounded, Point2D(100, 40));
        EXPECT_NEAR(EndOf(nodes->front()).DistanceTo(centre), 20, 1e-6);
        // Cut clockwise from the top, half a gap (1 of radius 20) short of half the quarter.
        const double sweep = boost::dynamic_pointer_cast<CutArcNode>(nodes->front())->GetArc()->GetSweepAngle();
        // Half the quarter is pi/4, and half the gap takes 1/20 = 0.05 off it, which leaves about
        // 0.735. Measured straight across instead of along the arc, that half gap would be
        // 0.05002, well within the tolerance.
        EXPECT_NEAR(sweep, -(M_PI / 4 - 1.0 / 20), 1e-3);
        // The lead from the scrap square to the arc, onto the gap's far end; the arc goes on there.
        const auto lead = boost::dynamic_pointer_cast<CutLineNode>((*nodes)[4]);
        ASSERT_TRUE(lead);
        EXPECT_EQ(lead->IsCutLead(), 1);
        EXPECT_EQ(lead->GetLine()->GetEndPoint(), Sheet(rounded, ends->at(1)));
        // Square to the arc, a kerf off it on the loop's kerf side (the part's tool is 0.2 wide).
        const double off = lead->GetLine()->GetStartPoint().DistanceTo(centre) - 20;
        EXPECT_NEAR(std::fabs(off), 0.2, 1e-6);
        // A positive offset lies outside the arc. Going clockwise, the outside is on the left, and
        // going counter-clockwise on the right, so the lead starts outside exactly when "side is
        // left" and "sweep is negative" agree.
        EXPECT_EQ(off > 0, (StartCut(rounded)->GetLoopCutSide() == LOOP_CUT_SIDE_LEFT) ==
                               (boost::dynamic_pointer_cast<CutArcNode>(nodes->back())->GetArc()->GetSweepAngle() < 0));
        EXPECT_EQ(boost::dynamic_pointer_cast<CutArcNode>(nodes->back())->GetArc()->GetStartPoint(), Sheet(rounded, ends->at(1)));
        EXPECT_EQ(EndOf(nodes->back()), arcEnd);
        EXPECT_EQ(CheckFragment(*nodes), "");
    }
}

// ---------------------------------------------------------------- line and arc pattern cutters

TEST_F(PatternCutterTest, DirectionAndSideOfLinePatterns)
{
    // The bottom side runs from (0, 0) to (120, 0) on its own.
    struct Row {
        int follow, same;
        tagLoopCutSide loopSide;
        bool own;
        tagLineSide side;
    };
    // The pattern is cut in its own direction when both flags are equal: with 0 and 0 the two
    // reversals cancel out, as in the fourth row. The line's side simply follows the loop's side,
    // whichever way the line runs.
    const std::vector<Row> rows = {
        {1, 1, LOOP_CUT_SIDE_LEFT, true, LINE_SIDE_LEFT},   {1, 0, LOOP_CUT_SIDE_RIGHT, false, LINE_SIDE_RIGHT},
        {0, 1, LOOP_CUT_SIDE_ON, false, LINE_SIDE_ON},      {0, 0, LOOP_CUT_SIDE_LEFT, true, LINE_SIDE_LEFT},
        {0, 0, LOOP_CUT_SIDE_RIGHT, true, LINE_SIDE_RIGHT}, {1, 1, LOOP_CUT_SIDE_ON, true, LINE_SIDE_ON},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.follow) + std::to_string(row.same) + std::to_string(row.loopSide));
        // The start cut moves to the top side, away from the pattern under test. Each row sets
        // direction, side and the node's flag anew, as they stay on the loop from the row before.
        SetStart(m_loop, 2, row.same);
        StartCut(m_loop)->SetLoopCutSide(row.loopSide);
        Node(0)->SetIsFollowPatternLoopDirection(row.follow);
        const Point2D from = row.own ? Sheet(0, 0) : Sheet(120, 0), to = row.own ? Sheet(120, 0) : Sheet(0, 0);
        CutNodeListPtr nodes;
        EXPECT_EQ(OpenLineCutter(PatInst(0)).LinePattern2CutNodes(from, nodes), to);
        ASSERT_EQ(nodes->size(), 1u);
        EXPECT_EQ(StartOf(nodes->front()), from);
        EXPECT_EQ(EndOf(nodes->front()), to);
        EXPECT_EQ(Flags(nodes->front()), Contour(row.side));
    }
}

TEST_F(PatternCutterTest, DirectionAndSideOfArcPatterns)
{
    // A counter-clockwise quarter (the rounded corner) and a clockwise one (the L's inner corner).
    const LoopInstancePtr ccw = PlaceLoop(SheetFixture::RoundedRectanglePart(120, 60, 20, NoLeads()), Point2D(600, 100));
    const LoopInstancePtr cw = PlaceLoop(SheetFixture::LPart(100, 100, 40, 10, NoLeads()), Point2D(600, 300));
    struct Row {
        LoopInstancePtr loop;
        int follow, same;
        tagLoopCutSide loopSide;
        bool own;
        tagArcSide side;
    };
    // For an arc the side also depends on the turn. Cut counter-clockwise, left is the inside; cut
    // clockwise, left is the outside. In the second row the counter-clockwise arc is cut
    // backwards, so left becomes outside.
    const std::vector<Row> rows = {
        {ccw, 1, 1, LOOP_CUT_SIDE_LEFT, true, ARC_SIDE_INSIDE},   {ccw, 0, 1, LOOP_CUT_SIDE_LEFT, false, ARC_SIDE_OUTSIDE},
        {ccw, 0, 0, LOOP_CUT_SIDE_RIGHT, true, ARC_SIDE_OUTSIDE}, {ccw, 1, 0, LOOP_CUT_SIDE_RIGHT, false, ARC_SIDE_INSIDE},
        {ccw, 1, 1, LOOP_CUT_SIDE_ON, true, ARC_SIDE_ON},         {cw, 1, 1, LOOP_CUT_SIDE_LEFT, true, ARC_SIDE_OUTSIDE},
        {cw, 1, 0, LOOP_CUT_SIDE_LEFT, false, ARC_SIDE_INSIDE},   {cw, 0, 0, LOOP_CUT_SIDE_RIGHT, true, ARC_SIDE_INSIDE},
        {cw, 0, 1, LOOP_CUT_SIDE_ON, false, ARC_SIDE_ON},
    };
    for (const Row& row : rows) {
        // The arc is node 2 of the rounded rectangle and node 3 of the L.
        const size_t k = row.loop == ccw ? 2 : 3;
        const auto pattern = boost::dynamic_pointer_cast<ArcPattern>(Node(row.loop, k)->GetPattern());
        SCOPED_TRACE(std::to_string(k) + std::to_string(row.follow) + std::to_string(row.same) +
                     std::to_string(row.loopSide));
        SetStart(row.loop, 0, row.same);
        StartCut(row.loop)->SetLoopCutSide(row.loopSide);
        Node(row.loop, k)->SetIsFollowPatternLoopDirection(row.follow);
        const Point2D from = Sheet(row.loop, row.own ? pattern->GetStartPoint() : pattern->GetEndPoint());
        const Point2D to = Sheet(row.loop, row.own ? pattern->GetEndPoint() : pattern->GetStartPoint());
        CutNodeListPtr nodes;
        EXPECT_EQ(OpenArcCutter(PatInst(row.loop, k)).ArcPattern2CutNodes(from, nodes), to);
        ASSERT_EQ(nodes->size(), 1u);
        const auto arc = boost::dynamic_pointer_cast<CutArcNode>(nodes->front())->GetArc();
        EXPECT_EQ(arc->GetStartPoint(), from);
        EXPECT_EQ(arc->GetEndPoint(), to);
        // Cutting against the pattern flips the sign of the sweep as well as swapping the ends.
        // The ends alone would not show an arc that goes the long way round.
        EXPECT_NEAR(arc->GetSweepAngle(), row.own ? pattern->GetMoveAngle() : -pattern->GetMoveAngle(), 1e-9);
        EXPECT_EQ(Flags(nodes->front()), Contour(row.side));

        // From the arc's end there is nothing left to cut.
        CutNodeListPtr none;
        EXPECT_EQ(OpenArcCutter(PatInst(row.loop, k)).ArcPattern2CutNodes(to, none), to);
        // Even with nothing to cut the caller gets an empty list, not a null pointer.
        ASSERT_TRUE(none);
        EXPECT_TRUE(none->empty());
    }
}

TEST_F(PatternCutterTest, EveryCuttingCallFillsANewList)
{
    const auto old = boost::make_shared<CutNodeList>();
    CutNodeListPtr nodes = old;
    OpenLineCutter(PatInst(0)).LinePattern2CutNodes(Sheet(120, 0), nodes);
    // The call points the caller's pointer at a new list and leaves the old one untouched. A
    // caller that collects a whole path has to append each result itself.
    EXPECT_NE(nodes, old);
    EXPECT_EQ(nodes->size(), 1u);
    EXPECT_TRUE(old->empty());
    nodes = old;
    // A stretch from a point to itself is one move of no length.
    OpenLineCutter(PatInst(0)).LinePattern2CutNodes_2(Sheet(50, 0), nodes, Sheet(50, 0));
    EXPECT_NE(nodes, old);
    ASSERT_EQ(nodes->size(), 1u);
    EXPECT_NEAR(boost::dynamic_pointer_cast<CutLineNode>(nodes->front())->GetLine()->GetLength(), 0, 1e-9);
    EXPECT_TRUE(old->empty());

    const LoopInstancePtr rounded = PlaceLoop(SheetFixture::RoundedRectanglePart(120, 60, 20, NoLeads()), Point2D(600, 300));
    nodes = old;
    // The loop is cut clockwise, so (120, 40) is the end of this arc and nothing is left to cut.
    // The list has to be replaced all the same.
    OpenArcCutter(PatInst(rounded, 2)).ArcPattern2CutNodes(Sheet(rounded, Point2D(120, 40)), nodes);
    EXPECT_NE(nodes, old);
    EXPECT_TRUE(old->empty());
}

TEST_F(PatternCutterTest, StretchCutsOnlyTheJointsItHolds)
{
    AddJoint(0, 0.25); // at (30, 0)
    CutNodeListPtr before, holding;
    // Cut from (120, 0) towards (0, 0): the first stretch ends before the joint's gap.
    OpenLineCutter(PatInst(0)).LinePattern2CutNodes_2(Sheet(120, 0), before, Sheet(40, 0));
    ASSERT_EQ(before->size(), 1u);
    EXPECT_EQ(EndOf(before->front()), Sheet(40, 0));
    // The third argument ends the stretch. From x = 40 to 20 it holds the whole gap from 31 to 29,
    // which the first stretch stopped short of.
    const Point2D end = OpenLineCutter(PatInst(0)).LinePattern2CutNodes_2(Sheet(40, 0), holding, Sheet(20, 0));
    EXPECT_EQ(end, Sheet(20, 0));
    EXPECT_EQ(Kinds(*holding), (std::vector<CUTNODE_TYPE>{CUTNODE_CUT_LINE, CUTNODE_UN_PIERCE, CUTNODE_TRACE_LINE,
                                                           CUTNODE_DO_PIERCE, CUTNODE_CUT_LINE}));
    EXPECT_EQ(EndOf(holding->front()), Sheet(31, 0));
    EXPECT_EQ(CheckFragment(*holding), "");
}

// ---------------------------------------------------------------- whole loops

TEST_F(PatternCutterTest, WholeContourAgainstTheGoldenDump)
{
    // Two joints with leads (the right and the top side) and a radius at the top left corner.
    AddJoint(1, 0.5, 2, true, true);
    // The top side runs from (120, 60) to (0, 60), so 0.25 is x = 90 and the gap of 1.5 lies
    // between 89.25 and 90.75. Cut clockwise, the cut stops at 89.25 first.
    AddJoint(2, 0.25, 1.5, false, true);
    AddCorner(boost::make_shared<RadiusCorner>(5), 2, 3);
    const CutNodeListPtr path = WalkLoop(m_loop);
    EXPECT_EQ(CheckFragment(*path), "");
    EXPECT_EQ(EndOf(path->back()), m_loop->GetStartCutPt());

    const std::string dump = PathDump(*path);
    const auto golden = SourceDir() / "cutsequence/tests/data/PatternWalk120x60.txt";
    // With the variable set to 1 the file is overwritten before it is read, so that run compares
    // the dump with itself; only a run without it tests anything. The stream is a temporary,
    // closed at the end of its statement, and binary mode keeps line ends as they are.
    if (const char* write = std::getenv("QV_WRITE_GOLDEN"); write && std::string(write) == "1")
        std::ofstream(golden, std::ios::binary) << dump;
    std::ifstream in(golden, std::ios::binary);
    std::stringstream expected;
    // If the file cannot be opened, nothing is read and the expected text stays empty, so the
    // comparison fails.
    expected << in.rdbuf();
    EXPECT_EQ(dump, expected.str());
}

TEST_F(PatternCutterTest, LoopWithJointsAndEveryCornerKindGivesARunnablePath)
{
    // Each side has one joint, and together they cover the four shapes: lead-out only, both leads,
    // lead-in only, and none.
    AddJoint(0, 0.25, 2, true, false);
    AddJoint(1, 0.5, 2, true, true);
    AddJoint(2, 0.75, 2, false, true);
    AddJoint(3, 0.5);
    AddCorner(boost::make_shared<RadiusCorner>(5), 0, 1);
    AddCorner(boost::make_shared<TabCorner>(4), 1, 2);
    AddCorner(boost::make_shared<RingCorner>(6), 2, 3);
    AddCorner(boost::make_shared<CrossCorner>(3), 3, 0);
    const CutNodeListPtr path = WalkLoop(m_loop);
    EXPECT_EQ(CheckFragment(*path), "");
    // There is one pierce for each joint and none for the start, since the walk produces only the
    // contour. The two arcs come from the radius and the ring.
    EXPECT_EQ(path->GetCutNodeByType(CUTNODE_DO_PIERCE)->size(), 4u);
    EXPECT_EQ(path->GetCutNodeByType(CUTNODE_CUT_ARC)->size(), 2u);
    size_t figures = 0;
    for (const auto& node : *path)
        if (node->GetCutNodeType() == CUTNODE_CUT_LINE || node->GetCutNodeType() == CUTNODE_CUT_ARC)
            figures += Flags(node) == Figure ? 1 : 0;
    // The pieces are one for the radius, one for the tab, three for the ring and three for the
    // cross. Leads are also cut on the line but have the lead entry set, so they are not counted.
    EXPECT_EQ(figures, 1u + 1u + 3u + 3u);
}

} // namespace
