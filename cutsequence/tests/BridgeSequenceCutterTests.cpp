// The piece steps of the bridge cutter: a loop's path split at bridge points, each element in
// its own direction, and the piece ends pulled back to the bridge's out points.
#include "cutsequence/BridgeSequenceCutter.h"
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/CutMoveSplitter.h"
#include "cutsequence/UnPierceNode.h"
#include "cutsequence/tests/support/CutNodeReading.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>

using namespace Quorvant;
using Quorvant::Testing::CutLine;
using Quorvant::Testing::Points;

namespace {

// A square 0..10, counter-clockwise from the origin.
CutNodeList Square()
{
    // Each line starts where the one before ends and the last returns to the origin. The tests
    // rely on this order and on the start at (0, 0), which is where the first piece begins and the
    // last one ends.
    return CutNodeList{CutLine(0, 0, 10, 0), CutLine(10, 0, 10, 10), CutLine(10, 10, 0, 10), CutLine(0, 10, 0, 0)};
}

void ExpectPt(const Point2D& actual, double x, double y)
{
    EXPECT_NEAR(actual.X(), x, 1e-9);
    EXPECT_NEAR(actual.Y(), y, 1e-9);
}

TEST(BridgeSequenceCutterTest, SplitsEachElementInItsDirectionAndKeepsThePointIndexes)
{
    // Given out of order: the bottom line is split in its direction, at 3 and then at 7.
    auto points = Points({Point2D(7, 0), Point2D(10, 5), Point2D(3, 0)});
    BridgeSequenceCutter::PieceList pieces;
    std::vector<int> indexes;
    BridgeSequenceCutter::SplitCutNodes_byPts(Square(), points, pieces, indexes);

    // Entry i is the index of the given point that ends piece i: first (3, 0), given third, then
    // (7, 0), then (10, 5). The caller can so find the bridge that belongs to each cut.
    EXPECT_EQ(indexes, (std::vector<int>{2, 0, 1}));
    // Three points make four pieces. The closed path is not joined at its start, so the first and
    // the last piece both touch the origin.
    ASSERT_EQ(pieces.size(), 4u);
    ASSERT_EQ(pieces[0]->size(), 1u);
    ExpectPt(BridgeSequenceCutter::GetEndPt_of_cutNodes(*pieces[0]), 3, 0);
    ExpectPt(BridgeSequenceCutter::GetStartPt_of_cutNodes(*pieces[1]), 3, 0);
    ExpectPt(BridgeSequenceCutter::GetEndPt_of_cutNodes(*pieces[1]), 7, 0);
    // From (7, 0) round the corner to (10, 5): the rest of the bottom line and the lower half of
    // the right side.
    ASSERT_EQ(pieces[2]->size(), 2u);
    ExpectPt(BridgeSequenceCutter::GetEndPt_of_cutNodes(*pieces[2]), 10, 5);
    ASSERT_EQ(pieces[3]->size(), 3u);
    ExpectPt(BridgeSequenceCutter::GetStartPt_of_cutNodes(*pieces[3]), 10, 5);
    ExpectPt(BridgeSequenceCutter::GetEndPt_of_cutNodes(*pieces[3]), 0, 0);
}

TEST(BridgeSequenceCutterTest, NoPointOnThePathGivesOnePieceSharingTheNodes)
{
    // Kept in a variable because the check below compares node pointers; a second call of Square()
    // would make equal-looking but different nodes.
    CutNodeList square = Square();
    BridgeSequenceCutter::PieceList pieces;
    std::vector<int> indexes;
    BridgeSequenceCutter::SplitCutNodes_byPts(square, Points({Point2D(5, 5)}), pieces, indexes);
    EXPECT_TRUE(indexes.empty());
    ASSERT_EQ(pieces.size(), 1u);
    // Equal lists of pointers mean the piece holds the very same nodes and no copies.
    EXPECT_EQ(*pieces[0], square);
}

TEST(BridgeSequenceCutterTest, SplitsACircleOnItsArc)
{
    // A counter-clockwise circle of radius 5 about the origin, starting at (5, 0).
    auto circle = boost::make_shared<CutArcNode>(Point2D(0, 0), 5.0, 0.0, 2 * M_PI, ARC_SIDE_ON, 0, 0, 1);
    BridgeSequenceCutter::PieceList pieces;
    std::vector<int> indexes;
    BridgeSequenceCutter::SplitCutNodes_byPts(CutNodeList{circle}, Points({Point2D(-5, 0), Point2D(0, 5)}), pieces,
                                              indexes);
    // From the start at angle 0 the cut reaches (0, 5) at a quarter turn and (-5, 0) at a half
    // turn, so the second point given comes first.
    EXPECT_EQ(indexes, (std::vector<int>{1, 0}));
    ASSERT_EQ(pieces.size(), 3u);
    double total = 0;
    for (const auto& piece : pieces) {
        ASSERT_EQ(piece->size(), 1u);
        auto arc = boost::static_pointer_cast<CutArcNode>(piece->front())->GetArc();
        // A positive sweep shows that each piece still runs counter-clockwise. The three sweeps
        // are a quarter, a quarter and a half turn, which add up to the full circle.
        EXPECT_GT(arc->GetSweepAngle(), 0);
        total += arc->GetSweepAngle();
    }
    EXPECT_NEAR(total, 2 * M_PI, 1e-9);
    ExpectPt(BridgeSequenceCutter::GetEndPt_of_cutNodes(*pieces[0]), 0, 5);
    ExpectPt(BridgeSequenceCutter::GetStartPt_of_cutNodes(*pieces[1]), 0, 5);
    ExpectPt(BridgeSequenceCutter::GetEndPt_of_cutNodes(*pieces[1]), -5, 0);
    ExpectPt(BridgeSequenceCutter::GetEndPt_of_cutNodes(*pieces[2]), 5, 0);
    // The source keeps its whole circle.
    EXPECT_NEAR(circle->GetArc()->GetSweepAngle(), 2 * M_PI, 1e-9);
}

TEST(BridgeSequenceCutterTest, TrimPullsPieceEndsBackToTheOutPoints)
{
    BridgeSequenceCutter::PieceList pieces;
    std::vector<int> indexes;
    BridgeSequenceCutter::SplitCutNodes_byPts(Square(), Points({Point2D(5, 0), Point2D(10, 5)}), pieces, indexes);
    ASSERT_EQ(pieces.size(), 3u);
    // Pair i belongs to the cut between piece i and piece i + 1: its first point becomes the end
    // of the one, its second the start of the other. Two cuts therefore need two pairs.
    BridgeSequenceCutter::PointPairList out{Points({Point2D(4, 0), Point2D(6, 0)}),
                                            Points({Point2D(10, 4), Point2D(10, 6)})};
    ASSERT_EQ(BridgeSequenceCutter::TrimPieces_byOutBdgePts(pieces, out), 1);
    ExpectPt(BridgeSequenceCutter::GetEndPt_of_cutNodes(*pieces[0]), 4, 0);
    ExpectPt(BridgeSequenceCutter::GetStartPt_of_cutNodes(*pieces[1]), 6, 0);
    ExpectPt(BridgeSequenceCutter::GetEndPt_of_cutNodes(*pieces[1]), 10, 4);
    ExpectPt(BridgeSequenceCutter::GetStartPt_of_cutNodes(*pieces[2]), 10, 6);
    // The outer ends of the path belong to no bridge and stay where they are.
    ExpectPt(BridgeSequenceCutter::GetEndPt_of_cutNodes(*pieces[2]), 0, 0);
}

TEST(BridgeSequenceCutterTest, TrimOfAnArcTurnsItsSweepAboutTheCentre)
{
    auto half = boost::make_shared<CutArcNode>(Point2D(0, 0), 5.0, 0.0, M_PI, ARC_SIDE_ON, 0, 0, 1);
    BridgeSequenceCutter::PieceList pieces;
    std::vector<int> indexes;
    BridgeSequenceCutter::SplitCutNodes_byPts(CutNodeList{half}, Points({Point2D(0, 5)}), pieces, indexes);
    ASSERT_EQ(pieces.size(), 2u);
    // An angle in radians to either side of the split at the top. Each quarter of about 1.571
    // loses 0.1 and keeps 1.471.
    double a = 0.1;
    BridgeSequenceCutter::PointPairList out{
        Points({Point2D(5 * std::cos(M_PI / 2 - a), 5 * std::sin(M_PI / 2 - a)),
                Point2D(5 * std::cos(M_PI / 2 + a), 5 * std::sin(M_PI / 2 + a))})};
    ASSERT_EQ(BridgeSequenceCutter::TrimPieces_byOutBdgePts(pieces, out), 1);
    auto first = boost::static_pointer_cast<CutArcNode>(pieces[0]->front())->GetArc();
    auto second = boost::static_pointer_cast<CutArcNode>(pieces[1]->front())->GetArc();
    EXPECT_NEAR(first->GetSweepAngle(), M_PI / 2 - a, 1e-9);
    EXPECT_NEAR(second->GetSweepAngle(), M_PI / 2 - a, 1e-9);
    // Trimming at the start has to change start angle and sweep together. With only the start
    // angle turned, the arc would end 0.1 beyond (-5, 0), which the last check would catch.
    EXPECT_NEAR(second->GetStartAngle(), M_PI / 2 + a, 1e-9);
    ExpectPt(second->GetEndPoint(), -5, 0);
}

TEST(BridgeSequenceCutterTest, ATrimmedElementUnderTheToleranceLeavesItsPiece)
{
    // The bridge point lies 0.5 before the corner; the out points straddle the corner, so the
    // stretch after the bridge point is trimmed away and the piece goes on with the next side.
    BridgeSequenceCutter::PieceList pieces;
    std::vector<int> indexes;
    BridgeSequenceCutter::SplitCutNodes_byPts(Square(), Points({Point2D(9.5, 0)}), pieces, indexes);
    ASSERT_EQ(pieces.size(), 2u);
    // The rest of the bottom line from 9.5 to 10, then the right, top and left sides.
    ASSERT_EQ(pieces[1]->size(), 4u);
    BridgeSequenceCutter::PointPairList out{Points({Point2D(9, 0), Point2D(10, 0)})};
    ASSERT_EQ(BridgeSequenceCutter::TrimPieces_byOutBdgePts(pieces, out), 1);
    // Moving the start to (10, 0) leaves the first line with no length, so it is taken out and the
    // piece begins with the right side.
    ASSERT_EQ(pieces[1]->size(), 3u);
    ExpectPt(BridgeSequenceCutter::GetStartPt_of_cutNodes(*pieces[1]), 10, 0);
}

TEST(BridgeSequenceCutterTest, MissingOutPointsChangeNothing)
{
    BridgeSequenceCutter::PieceList pieces;
    std::vector<int> indexes;
    BridgeSequenceCutter::SplitCutNodes_byPts(Square(), Points({Point2D(5, 0)}), pieces, indexes);
    // A pair needs two points. With just one, or with no pair at all for the cut, the call returns
    // 0, and the piece keeps its end at (5, 0) instead of moving to (4, 0).
    BridgeSequenceCutter::PointPairList out{Points({Point2D(4, 0)})};
    EXPECT_EQ(BridgeSequenceCutter::TrimPieces_byOutBdgePts(pieces, out), 0);
    EXPECT_EQ(BridgeSequenceCutter::TrimPieces_byOutBdgePts(pieces, {}), 0);
    ExpectPt(BridgeSequenceCutter::GetEndPt_of_cutNodes(*pieces[0]), 5, 0);
}

TEST(BridgeSequenceCutterTest, AChildContourOpensAtItsBridgePoint)
{
    // Bridged on the top side at (5, 10): the cut runs from the first in point (4, 10) on
    // around to the second (6, 10).
    CutNodeList opened;
    ASSERT_EQ(BridgeSequenceCutter::OpenContourAtBdgePt(Square(), Point2D(5, 10), Point2D(4, 10), Point2D(6, 10), opened), 1);
    // Four sides, one of them split in two: the top from 4 to 0, the left, the bottom and the
    // right side, then the top from 10 to 6. The contour's old start at the origin is now an inner
    // joint.
    ASSERT_EQ(opened.size(), 5u);
    ExpectPt(BridgeSequenceCutter::GetStartPt_of_cutNodes(opened), 4, 10);
    ExpectPt(CutMoveSplitter::MoveEnd(opened[0]), 0, 10);
    ExpectPt(CutMoveSplitter::MoveStart(opened[1]), 0, 10);
    ExpectPt(CutMoveSplitter::MoveStart(opened[4]), 10, 10);
    ExpectPt(BridgeSequenceCutter::GetEndPt_of_cutNodes(opened), 6, 10);
    // Each move has to start where the one before ends, also across the old start. Writing i + 1 <
    // size keeps the bound from wrapping round, as size() - 1 would on an empty list.
    for (size_t i = 0; i + 1 < opened.size(); ++i)
        ExpectPt(CutMoveSplitter::MoveEnd(opened[i]), CutMoveSplitter::MoveStart(opened[i + 1]).X(),
                 CutMoveSplitter::MoveStart(opened[i + 1]).Y());

    // At a vertex the later element is split: (10, 0) ends the bottom and starts the right side.
    ASSERT_EQ(BridgeSequenceCutter::OpenContourAtBdgePt(Square(), Point2D(10, 0), Point2D(10, 1), Point2D(10, 0), opened), 1);
    // The list still held the five nodes of the first call; a start at (10, 1) shows that the
    // result replaces them.
    ExpectPt(BridgeSequenceCutter::GetStartPt_of_cutNodes(opened), 10, 1);
    ExpectPt(CutMoveSplitter::MoveEnd(opened[0]), 10, 10);

    // A circle child opens on its arc.
    auto circle = boost::make_shared<CutArcNode>(Point2D(0, 0), 5.0, 0.0, 2 * M_PI, ARC_SIDE_ON, 0, 0, 1);
    double a = 0.1;
    // The circle runs counter-clockwise, so the first in point lies at the larger angle, just
    // after the bridge point, and the second just before it.
    Point2D in1(5 * std::cos(M_PI / 2 + a), 5 * std::sin(M_PI / 2 + a)), in2(5 * std::cos(M_PI / 2 - a), 5 * std::sin(M_PI / 2 - a));
    ASSERT_EQ(BridgeSequenceCutter::OpenContourAtBdgePt(CutNodeList{circle}, Point2D(0, 5), in1, in2, opened), 1);
    // The tail runs from the first in point to the circle's start at (5, 0), the head from there
    // to the second in point. Together they sweep the full turn less 0.1 on either side of the
    // bridge.
    ASSERT_EQ(opened.size(), 2u);
    auto tail = boost::static_pointer_cast<CutArcNode>(opened[0])->GetArc();
    auto head = boost::static_pointer_cast<CutArcNode>(opened[1])->GetArc();
    ExpectPt(tail->GetStartPoint(), in1.X(), in1.Y());
    ExpectPt(tail->GetEndPoint(), 5, 0);
    ExpectPt(head->GetEndPoint(), in2.X(), in2.Y());
    EXPECT_NEAR(tail->GetSweepAngle() + head->GetSweepAngle(), 2 * M_PI - 2 * a, 1e-9);

    // A bridge point on no element: nothing to open.
    EXPECT_EQ(BridgeSequenceCutter::OpenContourAtBdgePt(Square(), Point2D(5, 5), Point2D(4, 5), Point2D(6, 5), opened), 0);
    // A failed call also empties the list, which held the two arcs of the circle until now.
    EXPECT_TRUE(opened.empty());
}

TEST(BridgeSequenceCutterTest, EndPointsOfOtherKindsAreTheOrigin)
{
    // The un-pierce node has a position, (3, 3), but it is neither a line nor an arc, so that
    // position is not reported.
    CutNodeList list{boost::make_shared<UnPierceNode>(Point2D(3, 3), 1)};
    ExpectPt(BridgeSequenceCutter::GetStartPt_of_cutNodes(list), 0, 0);
    ExpectPt(BridgeSequenceCutter::GetEndPt_of_cutNodes(list), 0, 0);
    // An empty list gives the origin too. A caller cannot tell this from a path that really ends
    // there, as the square does.
    ExpectPt(BridgeSequenceCutter::GetEndPt_of_cutNodes(CutNodeList{}), 0, 0);
}

} // namespace
