// The chain cutter: its run-shaping steps (reset instructions where the run passes a reset
// point, the entry and exit a chained loop gives up while its micro-joints keep theirs, the
// tool selection moved before the run's pierce) and whole chains of points, arcs and loops.
#include "cutsequence/ChainCutSequenceCutter.h"
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/LoopInfo_of_seq.h"
#include "cutsequence/SelectToolNode.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"
#include "cutsequence/ChainCutSequenceManager.h"
#include "cutsequence/tests/support/CutNodeReading.h"
#include "cutsequence/tests/support/GoldenFile.h"
#include "cutsequence/tests/support/PathChecker.h"
#include "cutsequence/tests/support/PathDump.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "partlayout/model/LoopInstManager.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "partlayout/model/LoopInstance.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

using namespace Quorvant;
using Quorvant::Testing::CutLine;
using Quorvant::Testing::PathChecker;
using Quorvant::Testing::Points;
using Quorvant::Testing::SequenceSheet;
using Quorvant::Testing::SheetFixture;

namespace {

// A rapid move with the beam off. It is the counterpart to CutLine, so hand-made runs can contain
// stretches where no reset instruction may be put.
ICutNodePtr Trace(double x1, double y1, double x2, double y2)
{
    return boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(Point2D(x1, y1), Point2D(x2, y2)));
}

ICutNodePtr Pierce(double x, double y) { return boost::make_shared<DoPierceNode>(Point2D(x, y), 0); }
ICutNodePtr UnPierce(double x, double y) { return boost::make_shared<UnPierceNode>(Point2D(x, y), 0); }

// The kinds of the nodes, for compact comparisons: P pierce, U un-pierce, T trace, L line,
// A arc, S tool, I info, R reset.
std::string Kinds(const CutNodeList& list)
{
    std::string s;
    // The node type is used directly as an index into the string, so the letters must stay in the
    // order of the enum's values: 0 gives P, 3 gives L, 8 gives R. A type above 8 would get no
    // letter of its own, so the string has to grow with the enum.
    for (const auto& n : list)
        s += "PUTLA?SIR"[n->GetCutNodeType()];
    return s;
}

// The cast is unchecked: call this just for nodes whose kind is already known to be a cut line, as
// the tests do by testing the type or by comparing the Kinds string first.
double LineLength(const ICutNodePtr& node)
{
    return boost::static_pointer_cast<CutLineNode>(node)->GetLine()->GetLength();
}

// A table of runs and reset points, compared by kind string, then by the lengths of the pieces.
// Reset points count where the beam cuts; a point that lies on a rapid move or beside the path
// leaves the run as it was.
TEST(ChainCutSequenceCutterTest, ResetPointsSplitTheRunsCutMoves)
{
    struct Case {
        const char* name;
        CutNodeList run;
        boost::shared_ptr<Point2DList> resets;
        std::string kinds;
    };
    // Two lines of length 10 that meet at a right angle in (10, 0). The cases copy the list but
    // share its nodes through the pointers, so a split that shortened a node in place would also
    // spoil the cases after it.
    CutNodeList twoLines{Pierce(0, 0), CutLine(0, 0, 10, 0), CutLine(10, 0, 10, 10), UnPierce(10, 10)};
    const std::vector<Case> cases = {
        // On the shared end: one instruction, no stretch of zero length on either side.
        {"shared end", twoLines, Points({Point2D(10, 0)}), "PLRLU"},
        {"two on one line", twoLines, Points({Point2D(7, 0), Point2D(3, 0)}), "PLRLRLLU"},
        {"off the path", twoLines, Points({Point2D(5, 5)}), "PLLU"},
        {"on a rapid move only", CutNodeList{Trace(0, 0, 0, 10), Pierce(0, 10), CutLine(0, 10, 5, 10), UnPierce(5, 10)},
         Points({Point2D(0, 5)}), "TPLU"},
        {"none", twoLines, Points({}), "PLLU"},
    };
    // For the two points on one line, the run is P, 0 to 3, R, 3 to 7, R, 7 to 10, the untouched
    // second line, U: hence PLRLRLLU.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CutNodeList split = ChainCutSequenceCutter::SplitAtResetPts(c.run, c.resets);
        EXPECT_EQ(Kinds(split), c.kinds);
        EXPECT_EQ(PathChecker(split).Check(), "");
        for (const auto& n : split)
            if (n->GetCutNodeType() == CUTNODE_CUT_LINE) {
                EXPECT_GT(LineLength(n), 1e-4);
            }
    }
    // The points are given against the direction of travel, 7 before 3, yet the pieces must come
    // out in path order. The cut pieces stand at indices 1, 3 and 5, with the resets between them,
    // and measure 3, 4 and 3, which add up to the original 10.
    CutNodeList split = ChainCutSequenceCutter::SplitAtResetPts(twoLines, Points({Point2D(7, 0), Point2D(3, 0)}));
    EXPECT_NEAR(LineLength(split[1]), 3, 1e-9);
    EXPECT_NEAR(LineLength(split[3]), 4, 1e-9);
    EXPECT_NEAR(LineLength(split[5]), 3, 1e-9);
    // The source run is untouched.
    EXPECT_NEAR(LineLength(twoLines[1]), 10, 1e-9);
}

// Arcs are split at an angle instead of a length, so both turning directions are needed: a piece
// must keep the sign of the sweep as well as its share of it.
TEST(ChainCutSequenceCutterTest, ResetPointsSplitChainAndContourArcs)
{
    // Starts at angle pi, in (0, 0), and turns clockwise over the top point (5, 5) to (10, 0),
    // where the contour arc takes over. That one turns the other way, through the bottom point
    // (15, -5), to (20, 0).
    auto chainArc = boost::make_shared<CutArcNode>(Point2D(5, 0), 5.0, M_PI, -M_PI, ARC_SIDE_ON, 0, 0, 0);
    auto contourArc = boost::make_shared<CutArcNode>(Point2D(15, 0), 5.0, M_PI, M_PI, ARC_SIDE_ON, 0, 0, 1);
    CutNodeList run{Pierce(0, 0), chainArc, contourArc, UnPierce(20, 0)};
    // Both reset points lie halfway along their arcs, so each arc of sweep pi falls into two
    // quarter turns.
    CutNodeList split = ChainCutSequenceCutter::SplitAtResetPts(run, Points({Point2D(5, 5), Point2D(15, -5)}));
    ASSERT_EQ(Kinds(split), "PARAARAU");
    EXPECT_EQ(PathChecker(split).Check(), "");
    // The index counts nodes of the split run, PARAARAU: the arcs are at 1, 3, 4 and 6. The cast
    // is unchecked, which is why the kinds are asserted before it is used.
    auto arc = [&](size_t i) { return boost::static_pointer_cast<CutArcNode>(split[i])->GetArc(); };
    EXPECT_NEAR(arc(1)->GetSweepAngle(), -M_PI / 2, 1e-9);
    EXPECT_NEAR(arc(3)->GetSweepAngle(), -M_PI / 2, 1e-9);
    EXPECT_NEAR(arc(4)->GetSweepAngle(), M_PI / 2, 1e-9);
    EXPECT_NEAR(arc(6)->GetSweepAngle(), M_PI / 2, 1e-9);
    // The contour arc was built with its last argument 1, the chain arc with 0. The second half of
    // a split contour arc must still count as part of the cut part.
    EXPECT_EQ(boost::static_pointer_cast<CutArcNode>(split[6])->IsCutPart(), 1);
}

TEST(ChainCutSequenceCutterTest, AChainedLoopKeepsItsMicroJointGaps)
{
    // A loop cut with two micro-joints: entry pierce, contour with two gaps, exit un-pierce.
    CutNodeList loopCut{Pierce(0, 0), CutLine(0, 0, 4, 0), UnPierce(4, 0), Trace(4, 0, 5, 0), Pierce(5, 0),
                        CutLine(5, 0, 10, 0), CutLine(10, 0, 10, 4), UnPierce(10, 4), Trace(10, 4, 10, 5),
                        Pierce(10, 5), CutLine(10, 5, 10, 10), UnPierce(10, 10)};
    // DropEntryAndExit changes the list it is given, so each of the three variants works on its
    // own copy of the loop's cut.
    CutNodeList middle = loopCut;
    // The first flag drops the entry, the second the exit. With both set, just the leading pierce
    // and the trailing un-pierce go; the un-pierce, rapid move and pierce of each gap stay, or the
    // beam would cut through the micro-joints.
    ChainCutSequenceCutter::DropEntryAndExit(middle, 1, 1);
    EXPECT_EQ(Kinds(middle), "LUTPLLUTPL");
    // Between chain lines, the beam on at both ends.
    CutNodeList run{Pierce(-5, 0), CutLine(-5, 0, 0, 0)};
    // The shortened loop begins in (0, 0), where the incoming chain line ends, and stops in (10,
    // 10), where the outgoing one starts. The pierce at (-5, 0) and the un-pierce at (15, 10)
    // replace the two that were dropped.
    run.insert(run.end(), middle.begin(), middle.end());
    run.push_back(CutLine(10, 10, 15, 10));
    run.push_back(UnPierce(15, 10));
    EXPECT_EQ(PathChecker(run).Check(), "");

    CutNodeList first = loopCut;
    // The first loop of a run keeps its pierce, since nothing before it has turned the beam on;
    // the last loop, below, keeps its un-pierce for the same reason at the other end.
    ChainCutSequenceCutter::DropEntryAndExit(first, 0, 1);
    EXPECT_EQ(Kinds(first), "PLUTPLLUTPL");
    CutNodeList last = loopCut;
    ChainCutSequenceCutter::DropEntryAndExit(last, 1, 0);
    EXPECT_EQ(Kinds(last), "LUTPLLUTPLU");
}

TEST(ChainCutSequenceCutterTest, ToolAndInfoMoveBeforeAFirstPointsPierce)
{
    auto tool = boost::make_shared<SelectToolNode>("T1", 0.2, ConditionNodeListPtr());
    auto info = boost::make_shared<LoopInfo_of_seq>(1, int64_t(7), 4, "");
    // Tool and information stand in the middle of the cut here, as they do when a chain pierces at
    // a free point and reaches its first loop later. A tool must be selected before the beam goes
    // on.
    CutNodeList run{Trace(0, 0, 1, 1), Pierce(1, 1), CutLine(1, 1, 5, 1), tool, info, CutLine(5, 1, 6, 1),
                    UnPierce(6, 1)};
    ChainCutSequenceCutter::MoveToolBeforePierce(run);
    // TPLSILU becomes TSIPLLU: the two nodes go between the rapid move and the pierce in their old
    // order, and the cut lines close up behind them.
    EXPECT_EQ(Kinds(run), "TSIPLLU");
    // Compares pointers: the same node objects are moved, not copies of them.
    EXPECT_EQ(run[1], tool);
    EXPECT_EQ(run[2], info);
    // Already in order: nothing moves.
    CutNodeList ordered = run;
    // A second pass over an ordered run must change nothing, because a chain that starts with a
    // loop already has its tool in front of the pierce.
    ChainCutSequenceCutter::MoveToolBeforePierce(ordered);
    EXPECT_EQ(ordered, run);
}

TEST(ChainCutSequenceCutterTest, ChainUnPierceRaisesTheHead)
{
    CutNodeListPtr nodes = ChainCutSequenceCutter::GenChainUnPierceNodes(Point2D(3, 4));
    ASSERT_EQ(nodes->size(), 1u);
    auto un = boost::dynamic_pointer_cast<UnPierceNode>(nodes->front());
    ASSERT_TRUE(un);
    EXPECT_EQ(un->IsRaiseHead(), 1);
    EXPECT_EQ(un->IsEndFlyCut(), 0);
}

// The pierce is made at a free point, before any loop is reached, but its cut side is still read
// from the first loop further along the chain.
TEST(ChainCutSequenceCutterTest, ChainPierceTakesTheFirstLoopsCutSide)
{
    SequenceSheet sheet;
    PartPtr rect = SheetFixture::RectanglePart(40, 30);
    sheet.Layout().Place(rect, Point2D(0, 0));
    LoopInstancePtr loop = SequenceSheet::LoopOf(sheet.Instance(0), 0);
    ASSERT_TRUE(loop->CachedStartCut());
    auto nodes = boost::make_shared<ChainNodeList>();
    nodes->push_back(boost::make_shared<ChainPtNode>(Point2D(-5, -5)));
    nodes->push_back(boost::make_shared<ChainLoopNode>(loop));
    ChainCutSequenceCutter cutter(boost::make_shared<ChainCutSequence>(nodes));
    CutNodeListPtr pierce = cutter.GenChainDoPierceNodes(Point2D(-5, -5));
    ASSERT_EQ(pierce->size(), 1u);
    auto node = boost::dynamic_pointer_cast<DoPierceNode>(pierce->front());
    ASSERT_TRUE(node);
    // LOOP_CUT_SIDE_ON is also what a chain without loops gives, so if the loop itself had that
    // side, the comparison that follows could not tell a side taken from the loop from the
    // default.
    EXPECT_NE(loop->CachedStartCut()->GetLoopCutSide(), LOOP_CUT_SIDE_ON);
    EXPECT_EQ(node->GetCutSide(), loop->CachedStartCut()->GetLoopCutSide());
    EXPECT_EQ(node->IsDropHead(), 1);
    EXPECT_EQ(node->IsRealPierce(), 1);
    EXPECT_EQ(node->IsStartFlyCut(), 0);
    // A chain without loops pierces on the contour.
    ChainCutSequenceCutter none(boost::make_shared<ChainCutSequence>());
    auto plain = boost::dynamic_pointer_cast<DoPierceNode>(none.GenChainDoPierceNodes(Point2D(1, 1))->front());
    EXPECT_EQ(plain->GetCutSide(), LOOP_CUT_SIDE_ON);
}

// Three 40 x 30 rectangles in a row, 20 apart, the middle one cut with micro-joints, and a
// plain rectangle above the first.
class ChainRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        Testing::CutSetup joints;
        joints.microJoints = true;
        m_sheet.Layout().Place(SheetFixture::RectanglePart(40, 30), Point2D(0, 0));
        m_sheet.Layout().Place(SheetFixture::RectanglePart(40, 30, joints), Point2D(60, 0));
        m_sheet.Layout().Place(SheetFixture::RectanglePart(40, 30), Point2D(120, 0));
        m_sheet.Layout().Place(SheetFixture::RectanglePart(40, 30), Point2D(0, 50));
        // The loops are kept in the order of placing, and the tests address them by that index: 0,
        // 1 and 2 along the row, with the micro-joints on 1, and 3 above the first.
        for (size_t i = 0; i < 4; ++i)
            m_loops.push_back(SequenceSheet::LoopOf(m_sheet.Instance(i), 0));
    }
    static IChainNodePtr Pt(double x, double y) { return boost::make_shared<ChainPtNode>(Point2D(x, y)); }
    static IChainNodePtr Loop(const LoopInstancePtr& loop) { return boost::make_shared<ChainLoopNode>(loop); }
    // Angles are in radians and the sweep is signed; a positive sweep from pi runs through the
    // lower half of the circle.
    static IChainNodePtr Arc(const Point2D& centre, double radius, double start, double sweep)
    {
        return boost::make_shared<ChainArcNode>(Arc2D(centre, radius, start, sweep));
    }
    static ChainCutSequencePtr Chain(std::initializer_list<IChainNodePtr> nodes)
    {
        auto chain = boost::make_shared<ChainCutSequence>(boost::make_shared<ChainNodeList>(nodes));
        // A fixed id lets the tests look for it in the parent ids of the nodes and in the text of
        // the warning.
        chain->SetID(42);
        return chain;
    }
    // The head starts at (-30, -30), away from the parts and from the points used in the tests, so
    // a run opens with a rapid move. The optional list receives the cut loops; what it already
    // holds stays in it.
    static CutNodeListPtr Cut(const ChainCutSequencePtr& chain, const LoopInstanceListPtr& cutLoops = LoopInstanceListPtr())
    {
        return ChainCutSequenceCutter(chain).ChainSeq2CutNodes(Point2D(-30, -30), cutLoops);
    }
    static int Count(const CutNodeList& nodes, char kind)
    {
        const std::string k = Kinds(nodes);
        return static_cast<int>(std::count(k.begin(), k.end(), kind));
    }
    // Chain lines and side lines: cut lines of neither lead nor part.
    static int ChainLines(const CutNodeList& nodes)
    {
        // Lead and contour lines differ from these flags in at least one place and so are not
        // counted. Chain arcs are not counted either, being of another node kind.
        return static_cast<int>(std::count_if(nodes.begin(), nodes.end(), [](const ICutNodePtr& n) {
            return n->GetCutNodeType() == CUTNODE_CUT_LINE && Testing::Flags(n) == std::array<int, 4>{LINE_SIDE_ON, 0, 0, 0};
        }));
    }
    static std::vector<int64_t> PartIDs(const CutNodeList& nodes)
    {
        // Reads the first information node and stops there, which is enough for a run that carries
        // one; a run without any gives an empty list.
        for (const ICutNodePtr& n : nodes)
            if (auto info = boost::dynamic_pointer_cast<LoopInfo_of_seq>(n))
                return std::vector<int64_t>(info->GetPartIDs()->begin(), info->GetPartIDs()->end());
        return {};
    }
    // The cast lets a const method reach the sink; m_sheet itself is not a const object, so this
    // is well defined.
    size_t Warnings() const { return const_cast<SequenceSheet&>(m_sheet).Sink().Messages().size(); }

    SequenceSheet m_sheet;
    std::vector<LoopInstancePtr> m_loops;
};

TEST_F(ChainRun, PointLoopPointAgainstTheGoldenDump)
{
    ChainCutSequencePtr chain = ChainCutSequenceManager::BuildChainSeq(m_sheet.SequenceAll(), Points({Point2D(-10, -10)}),
                                                                     m_loops[0]);
    // BuildChainSeq puts the free points before the loop; the closing point has to be appended by
    // hand to get the order point, loop, point.
    chain->GetChainNodes()->push_back(Pt(50, -10));
    chain->SetID(42);
    CutNodeListPtr nodes = Cut(chain);
    EXPECT_EQ(PathChecker(*nodes).Check(), "");
    // Rapid move, tool, information, the pierce at the first point, the chain line, the loop
    // from lead-in to lead-out, the chain line from its un-pierce point, the un-pierce.
    const std::string kinds = Kinds(*nodes);
    EXPECT_EQ(kinds.substr(0, 5), "TSIPL");
    EXPECT_EQ(kinds.substr(kinds.size() - 2), "LU");
    EXPECT_EQ(Count(*nodes, 'P'), 1);
    EXPECT_EQ(Count(*nodes, 'U'), 1);
    EXPECT_EQ(ChainLines(*nodes), 2);
    // Index 4 is the L of the TSIPL prefix checked above, the first chain line; the second is the
    // node just before the final un-pierce. Both must meet the loop exactly at its own pierce and
    // un-pierce points.
    EXPECT_LT(Testing::EndOf(nodes->at(4)).DistanceTo(LoopInstManager::GetPiercePt(m_loops[0].get())), 1e-6);
    EXPECT_LT(Testing::StartOf(nodes->at(nodes->size() - 2)).DistanceTo(LoopInstManager::GetUnPiercePt(m_loops[0].get(), 1)),
              1e-6);
    EXPECT_EQ(Warnings(), 0u);
    const std::string dump = Testing::PathDump(*nodes);
    EXPECT_EQ(dump, Testing::GoldenText("ChainPointLoopPoint.txt", dump));
}

TEST_F(ChainRun, LoopsShareOneToolOneInformationAndOnePierce)
{
    auto cutLoops = boost::make_shared<LoopInstanceList>();
    // Starts with a loop, so there is no free point to pierce at, and puts a point between the two
    // loops, which must not end the run.
    ChainCutSequencePtr chain = Chain({Loop(m_loops[0]), Pt(50, 40), Loop(m_loops[3])});
    CutNodeListPtr nodes = Cut(chain, cutLoops);
    EXPECT_EQ(PathChecker(*nodes).Check(), "");
    const std::string kinds = Kinds(*nodes);
    // The rapid move ends at the first loop's pierce point, which keeps tool and information.
    EXPECT_EQ(kinds.substr(0, 4), "TSIP");
    EXPECT_LT(Testing::EndOf(nodes->front()).DistanceTo(LoopInstManager::GetPiercePt(m_loops[0].get())), 1e-6);
    EXPECT_EQ(Count(*nodes, 'S'), 1);
    EXPECT_EQ(Count(*nodes, 'I'), 1);
    EXPECT_EQ(Count(*nodes, 'P'), 1);
    EXPECT_EQ(Count(*nodes, 'U'), 1);
    EXPECT_EQ(kinds.back(), 'U');
    // The point in the middle adds one chain line only: from the first loop's un-pierce point
    // to it, and on to the second loop's pierce point.
    EXPECT_EQ(ChainLines(*nodes), 2);
    const IntegerListPtr all = chain->GetAllPartIDs();
    // The single information node has to name the parts of the whole chain, not just of the loop
    // it comes with: two loops on two plates give two ids.
    EXPECT_EQ(PartIDs(*nodes), std::vector<int64_t>(all->begin(), all->end()));
    EXPECT_EQ(PartIDs(*nodes).size(), 2u);
    for (const ICutNodePtr& n : *nodes)
        EXPECT_EQ(n->GetParentID(), 42);
    // The loops are reported in chain order, which here differs from the order of neighbours on
    // the sheet.
    ASSERT_EQ(cutLoops->size(), 2u);
    EXPECT_EQ(cutLoops->at(0), m_loops[0]);
    EXPECT_EQ(cutLoops->at(1), m_loops[3]);
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(ChainRun, AChainedLoopWithMicroJointsKeepsTheBeamOffAcrossEachGap)
{
    CutNodeListPtr nodes = Cut(Chain({Loop(m_loops[0]), Loop(m_loops[1]), Loop(m_loops[2])}));
    EXPECT_EQ(PathChecker(*nodes).Check(), "");
    // One pierce for the run, one more after every gap of the middle loop.
    const int gaps = Count(*nodes, 'T') - 1;
    // The rapid move to the start is not a gap, hence the 1 taken off. With two gaps there would
    // be three rapid moves and three pierces. Without a gap the counts below would hold trivially,
    // so at least one is demanded.
    EXPECT_GE(gaps, 1);
    EXPECT_EQ(Count(*nodes, 'P'), 1 + gaps);
    EXPECT_EQ(Count(*nodes, 'U'), 1 + gaps);
    EXPECT_EQ(Count(*nodes, 'S'), 1);
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(ChainRun, ArcNodesPierceAtTheFirstAndEndTheRunAtTheLast)
{
    // A half circle below the first loop's pierce point (20, ...), and one after its un-pierce.
    const Point2D in = LoopInstManager::GetPiercePt(m_loops[0].get());
    const Point2D out = LoopInstManager::GetUnPiercePt(m_loops[0].get(), 1);
    // The first arc runs from (in.X - 20, -15) through its lowest point at y = -25 to (in.X, -15),
    // straight below the pierce point, and a chain line closes the rest. With in.X = 20 that is
    // from (0, -15) to (20, -15). The second arc starts below the un-pierce point and ends 20
    // further right.
    ChainCutSequencePtr chain = Chain({Arc(Point2D(in.X() - 10, -15), 10, M_PI, M_PI), Loop(m_loops[0]),
                                       Arc(Point2D(out.X() + 10, -15), 10, M_PI, M_PI)});
    CutNodeListPtr nodes = Cut(chain);
    EXPECT_EQ(PathChecker(*nodes).Check(), "");
    const std::string kinds = Kinds(*nodes);
    EXPECT_EQ(kinds.substr(0, 5), "TSIPA");
    EXPECT_EQ(kinds.substr(kinds.size() - 3), "LAU");
    // With an arc as first node, the rapid move goes to the start of the arc and not to the loop,
    // and the run ends where the last arc ends.
    EXPECT_LT(Testing::EndOf(nodes->front()).DistanceTo(Point2D(in.X() - 20, -15)), 1e-6);
    EXPECT_LT(Testing::StartOf(nodes->back()).DistanceTo(Point2D(out.X() + 20, -15)), 1e-6);
    EXPECT_EQ(Count(*nodes, 'P'), 1);
    EXPECT_EQ(Count(*nodes, 'U'), 1);
    // The chain arcs are on the geometry, no lead, no part.
    EXPECT_EQ(Testing::Flags(nodes->at(4)), (std::array<int, 4>{ARC_SIDE_ON, 0, 0, 0}));
}

TEST_F(ChainRun, ResetPointsOnAChainLineAndOnTheContour)
{
    ChainCutSequencePtr chain = Chain({Pt(-10, -10), Loop(m_loops[0]), Pt(50, -10)});
    // The middle of the first chain line (to the pierce point), a point of the contour's left
    // side, and one off the path.
    const Point2D pierce = LoopInstManager::GetPiercePt(m_loops[0].get());
    // The first point is the mean of (-10, -10) and the pierce point: a pierce point of (20, -6)
    // would give (5, -8). The points must be set before Cut, which reads them from the chain.
    chain->SetResetPtList(Points({Point2D((pierce.X() - 10) / 2, (pierce.Y() - 10) / 2), Point2D(0, 15), Point2D(5, 5)}));
    CutNodeListPtr nodes = Cut(chain);
    EXPECT_EQ(PathChecker(*nodes).Check(), "");
    // Three points but two resets: (5, 5) lies inside the rectangle, where nothing is cut, and is
    // passed over without a warning being needed.
    EXPECT_EQ(Count(*nodes, 'R'), 2);
    EXPECT_EQ(Kinds(*nodes).substr(0, 7), "TSIPLRL");
}

TEST_F(ChainRun, AChainWithoutLoopGivesNothingAndAWarning)
{
    auto cutLoops = boost::make_shared<LoopInstanceList>();
    // The list is filled beforehand so that the test can see a refused chain neither clear it nor
    // add to it.
    cutLoops->push_back(m_loops[2]);
    CutNodeListPtr nodes = Cut(Chain({Pt(-10, -10), Pt(50, -10)}), cutLoops);
    EXPECT_TRUE(nodes->empty());
    EXPECT_EQ(cutLoops->size(), 1u);
    // Asserted, not just expected, because the next check reads the last message and needs one to
    // be there.
    ASSERT_EQ(Warnings(), 1u);
    EXPECT_NE(m_sheet.Sink().LastText().find("sequence 42"), std::string::npos) << m_sheet.Sink().LastText();
}

} // namespace
