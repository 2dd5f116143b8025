// The rapid moves into a sequence, the loop information of a group of loops, and the cutter
// of remnant-line sequences (against its reviewed golden dump).
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/RemnantLineSequenceCutter.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/TraceLineNodes.h"
#include "cutsequence/UnPierceNode.h"
#include "cutsequence/tests/support/GoldenFile.h"
#include "cutsequence/tests/support/PathChecker.h"
#include "cutsequence/tests/support/PathDump.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "part/Part.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>


using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Turns a node list into start and end point pairs, so the tests can compare whole legs by value
// with no regard to which line objects hold them. It expects a list made up of trace lines alone,
// since each node is cast to TraceLineNode to reach its line.
std::vector<std::pair<Point2D, Point2D>> Legs(const CutNodeList& nodes)
{
    std::vector<std::pair<Point2D, Point2D>> legs;
    for (const auto& node : nodes) {
        EXPECT_EQ(node->GetCutNodeType(), CUTNODE_TRACE_LINE);
        const auto line = boost::dynamic_pointer_cast<TraceLineNode>(node)->GetLine();
        legs.emplace_back(line->GetStartPoint(), line->GetEndPoint());
    }
    return legs;
}

} // namespace

TEST(TraceLineNodesTest, WithoutTracePointsOneLegLongerThanTheTolerance)
{
    // No trace points is passed as an empty list, not as a null pointer.
    const auto none = boost::make_shared<Point2DList>();
    // The two gaps bracket the tolerance: a move of about 1e-4 gives no node, while one of 2e-4
    // below gives a single leg with its end points unchanged.
    EXPECT_TRUE(GenTraceLineNodes(Point2D(5, 5), Point2D(5 + 1e-4, 5), none)->empty());
    EXPECT_TRUE(GenTraceLineNodes(Point2D(5, 5), Point2D(5, 5), none)->empty());
    const auto legs = Legs(*GenTraceLineNodes(Point2D(5, 5), Point2D(5 + 2e-4, 5), none));
    ASSERT_EQ(legs.size(), 1u);
    EXPECT_EQ(legs[0].first, Point2D(5, 5));
    EXPECT_EQ(legs[0].second, Point2D(5 + 2e-4, 5));
}

TEST(TraceLineNodesTest, EveryLegThroughTheTracePointsZeroLengthKept)
{
    // The last trace point is also the end point of the move, so the third leg runs from (10, 20)
    // to (10, 20). It must stay in the list: the length tolerance of the case without trace points
    // does not drop legs here.
    auto via = boost::make_shared<Point2DList>();
    via->push_back(Point2D(10, 0));
    via->push_back(Point2D(10, 20));
    const auto nodes = GenTraceLineNodes(Point2D(0, 0), Point2D(10, 20), via);
    const auto legs = Legs(*nodes);
    ASSERT_EQ(legs.size(), 3u);
    EXPECT_EQ(legs[0], std::make_pair(Point2D(0, 0), Point2D(10, 0)));
    EXPECT_EQ(legs[1], std::make_pair(Point2D(10, 0), Point2D(10, 20)));
    EXPECT_EQ(legs[2], std::make_pair(Point2D(10, 20), Point2D(10, 20)));
    // Each leg on a line of its own.
    EXPECT_NE(boost::dynamic_pointer_cast<TraceLineNode>((*nodes)[0])->GetLine(),
              boost::dynamic_pointer_cast<TraceLineNode>((*nodes)[1])->GetLine());
}

TEST(LoopInfoNodeTest, PartIDsOnceInFirstMetOrderAndTheFirstLoopsBoundaryFlag)
{
    SequenceSheet sheet;
    HoleGrid holes;
    holes.columns = 2;
    // Two columns give the plate two holes, so its loops 1 and 2 are both holes and loop 0 is the
    // outer contour.
    const auto plate = SheetFixture::HolePlatePart(60, 30, holes);
    const auto rectangle = SheetFixture::RectanglePart(20, 10);
    sheet.Layout().Place(plate, Point2D(0, 0));
    sheet.Layout().Place(plate, Point2D(100, 0));
    sheet.Layout().Place(rectangle, Point2D(200, 0));

    auto loops = boost::make_shared<LoopInstanceList>();
    // The same plate is placed twice, so these three loops come from two instances but carry one
    // part ID. The boundary loop stands second on purpose: the flag below must stay 0 because the
    // first loop is a hole.
    loops->push_back(SequenceSheet::LoopOf(sheet.Instance(0), 1));
    loops->push_back(SequenceSheet::LoopOf(sheet.Instance(1), 0));
    loops->push_back(SequenceSheet::LoopOf(sheet.Instance(0), 2));
    auto info = GenLoopInfoNode(2, loops);
    ASSERT_EQ(info->GetPartIDs()->size(), 1u);
    EXPECT_EQ(info->GetPartIDs()->at(0), plate->GetID());
    EXPECT_EQ(info->IsBoundaryLoop(), 0);
    EXPECT_EQ(info->GetSequenceType(), 2);
    EXPECT_EQ(info->GetCommonCutGroupName(), "");

    // Putting the rectangle's contour in front changes both results: its ID now comes before the
    // plate's, and the boundary flag turns to 1.
    loops->insert(loops->begin(), SequenceSheet::LoopOf(sheet.Instance(2), 0));
    info = GenLoopInfoNode(0, loops);
    ASSERT_EQ(info->GetPartIDs()->size(), 2u);
    EXPECT_EQ(info->GetPartIDs()->at(0), rectangle->GetID());
    EXPECT_EQ(info->GetPartIDs()->at(1), plate->GetID());
    EXPECT_EQ(info->IsBoundaryLoop(), 1);
}

TEST(RemnantLineSequenceCutterTest, ThreeLinesInOneRunAgainstTheGoldenDump)
{
    SequenceSheet sheet;
    // Four points make three connected cut lines, and 7 is the ID that each generated node must
    // later report as its parent.
    auto const sequence =
        SequenceSheet::RemnantSequence({Point2D(300, 0), Point2D(300, 100), Point2D(350, 150), Point2D(350, 300)}, 7);
    auto via = boost::make_shared<Point2DList>();
    via->push_back(Point2D(250, 0));
    sequence->SetTracePts(via);

    const auto nodes = RemnantLineSequenceCutter(sequence).RemnantLineSeq2CutNodes(Point2D(0, 0));
    // Seven nodes: two rapid legs, (0, 0) to (250, 0) and on to (300, 0), then the pierce at index
    // 2, the cuts at 3 to 5 and the unpierce last. The assertion ends the test on another count,
    // before the fixed indexes below are used.
    ASSERT_EQ(nodes->size(), 7u);
    EXPECT_EQ(PathChecker(*nodes).Check(), "");
    const auto pierce = boost::dynamic_pointer_cast<DoPierceNode>((*nodes)[2]);
    ASSERT_TRUE(pierce);
    EXPECT_EQ(pierce->GetDoPiercePt(), Point2D(300, 0));
    EXPECT_EQ(pierce->GetCutSide(), LOOP_CUT_SIDE_ON);
    EXPECT_EQ(pierce->IsDropHead(), 1);
    EXPECT_EQ(pierce->IsRealPierce(), 1);
    // Node i cuts line i - 3 of the sequence, as three nodes come before the first cut.
    for (size_t i = 3; i < 6; ++i) {
        const auto cut = boost::dynamic_pointer_cast<CutLineNode>((*nodes)[i]);
        ASSERT_TRUE(cut);
        EXPECT_EQ(cut->GetLineSide(), LINE_SIDE_ON);
        EXPECT_EQ(cut->IsShutDown() + cut->IsCutLead() + cut->IsCutPart(), 0);
        // A line of its own, not the sequence's.
        EXPECT_NE(cut->GetLine(), (*sequence->GetCutLines())[i - 3]);
    }
    // The head is raised where the last line ends, (350, 300).
    const auto unPierce = boost::dynamic_pointer_cast<UnPierceNode>(nodes->back());
    ASSERT_TRUE(unPierce);
    EXPECT_EQ(unPierce->GetUnPiercePt(), Point2D(350, 300));
    EXPECT_EQ(unPierce->IsRaiseHead(), 1);
    for (const auto& node : *nodes)
        EXPECT_EQ(node->GetParentID(), 7);

    CutSequenceList sequences;
    sequences.push_back(sequence);
    const std::string dump = PathDump(*nodes, &sequences);
    EXPECT_EQ(dump, GoldenText("RemnantThreeLines.txt", dump));
}

TEST(RemnantLineSequenceCutterTest, WithoutLinesNoNodes)
{
    SequenceSheet sheet;
    // Without lines there is nothing to approach, so even the rapid move from (10, 10) is left
    // out. The result is an empty list, not a null pointer.
    auto const sequence = SequenceSheet::RemnantSequence({}, 3);
    EXPECT_TRUE(RemnantLineSequenceCutter(sequence).RemnantLineSeq2CutNodes(Point2D(10, 10))->empty());
}
