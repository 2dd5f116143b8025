// Splitting a self-crossing joined loop into closed sub-loops: cutting at crossings, dropping
// line pieces run out and back on top of each other, and chaining.
#include "geometrybase/Arc2D.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace Quorvant;

namespace {

PatternLoopNodePtr NodeFor(Point2D const& a, Point2D const& b)
{
    IPatternPtr p(new LinePattern(a, b));
    return boost::make_shared<PatternLoopNode>(p, 1);
}

LoopGeomInfoPtr LineRecord(Point2D const& a, Point2D const& b, int source = -1)
{
    LoopGeomInfoPtr r(new LoopGeomInfo(boost::make_shared<Line2D>(a, b), NodeFor(a, b)));
    r->SetIndex(source);
    return r;
}

// Records of lines through consecutive points, closed back to the first.
LoopGeomInfoListPtr ChainOf(std::vector<Point2D> const& pts)
{
    LoopGeomInfoListPtr list(new LoopGeomInfoList);
    for (size_t i = 0; i < pts.size(); ++i)
        list->push_back(LineRecord(pts[i], pts[(i + 1) % pts.size()]));
    return list;
}

tagDirection DirectionOf(LoopGeomInfoListPtr const& records)
{
    GeomLoop g;
    LineArc2DListPtr const curves = PatternLoopProcessor::CopyToLineArc2DList(records);
    g.GetLineArc2Ds()->assign(curves->begin(), curves->end());
    return g.GetDirection();
}

TEST(SubLoops, CurvesAreSharedWithTheRecordsInOrder)
{
    LoopGeomInfoListPtr records = ChainOf({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10)});
    LineArc2DListPtr const curves = PatternLoopProcessor::CopyToLineArc2DList(records);
    ASSERT_EQ(curves->size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ((*curves)[i], (*records)[i]->GetLineArc2D());
    EXPECT_TRUE(PatternLoopProcessor::CopyToLineArc2DList(LoopGeomInfoListPtr(new LoopGeomInfoList))->empty());
}

TEST(SubLoops, LoopWithoutCrossingGivesOneWholePiecePerElementAndOneSubLoop)
{
    LoopGeomInfoListPtr records = ChainOf({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10)});
    std::vector<LoopGeomInfoPtr> const order(records->begin(), records->end());
    LoopGeomInfoListPtr pieces = PatternLoopProcessor::CutLoopGeomInfosAtCrossPts(records);
    // The input keeps its order, gets its positions and no cuts (touching ends are none).
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ((*records)[i], order[i]);
        EXPECT_EQ((*records)[i]->GetIndex(), static_cast<int>(i));
        EXPECT_TRUE((*records)[i]->GetCutPercents().empty());
    }
    ASSERT_EQ(pieces->size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        LoopGeomInfo const& p = *(*pieces)[i];
        EXPECT_NE((*pieces)[i], order[i]);
        EXPECT_EQ(p.GetIndex(), static_cast<int>(i));
        EXPECT_EQ(p.GetLoopNode(), order[i]->GetLoopNode());
        EXPECT_TRUE(p.GetLineArc2D()->GetStartPoint().IsEqual(order[i]->GetLineArc2D()->GetStartPoint(), 1e-12));
        EXPECT_TRUE(p.GetLineArc2D()->GetEndPoint().IsEqual(order[i]->GetLineArc2D()->GetEndPoint(), 1e-12));
    }
    std::vector<LoopGeomInfoListPtr> const subs = PatternLoopProcessor::BuildSubLoops(pieces);
    ASSERT_EQ(subs.size(), 1u);
    EXPECT_EQ(subs[0]->size(), 4u);
}

TEST(SubLoops, FigureEightFallsApartIntoTwoLobesOfOppositeOrientation)
{
    LoopGeomInfoListPtr records = ChainOf({Point2D(0, 0), Point2D(10, 10), Point2D(10, 0), Point2D(0, 10)});
    LoopGeomInfoListPtr pieces = PatternLoopProcessor::CutLoopGeomInfosAtCrossPts(records);
    EXPECT_EQ((*records)[0]->GetCutPercents(), std::set<double>{0.5});
    EXPECT_EQ((*records)[2]->GetCutPercents(), std::set<double>{0.5});
    ASSERT_EQ(pieces->size(), 6u);
    // Both pieces of an element share its node and its source index.
    EXPECT_EQ((*pieces)[0]->GetLoopNode(), (*pieces)[1]->GetLoopNode());
    EXPECT_EQ((*pieces)[1]->GetIndex(), 0);

    std::vector<LoopGeomInfoListPtr> const subs = PatternLoopProcessor::BuildSubLoops(pieces);
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(subs[0]->size(), 3u);
    EXPECT_EQ(subs[1]->size(), 3u);
    EXPECT_NE(DirectionOf(subs[0]), DirectionOf(subs[1]));
}

TEST(SubLoops, LinePiecesOnTopOfEachOtherGoBothArcsStay)
{
    // A square with a spike run out and back along (10, 5) - (15, 5).
    LoopGeomInfoListPtr pieces = ChainOf({Point2D(0, 0), Point2D(10, 0), Point2D(10, 5), Point2D(15, 5), Point2D(10, 5),
                                        Point2D(10, 10), Point2D(0, 10)});
    LoopGeomInfoPtr const out = (*pieces)[2], back = (*pieces)[3];
    PatternLoopProcessor::RemoveOverlappedLines(pieces);
    ASSERT_EQ(pieces->size(), 5u);
    for (LoopGeomInfoPtr const& p : *pieces) {
        EXPECT_NE(p, out);
        EXPECT_NE(p, back);
    }
    // The same segment in the same direction stays: there the loop runs along itself.
    LoopGeomInfoListPtr same(new LoopGeomInfoList{LineRecord(Point2D(0, 0), Point2D(5, 0)),
                                                  LineRecord(Point2D(0, 0), Point2D(5, 0.00004))});
    PatternLoopProcessor::RemoveOverlappedLines(same);
    EXPECT_EQ(same->size(), 2u);

    LoopGeomInfoListPtr arcs(new LoopGeomInfoList);
    for (int i = 0; i < 2; ++i)
        arcs->push_back(LoopGeomInfoPtr(new LoopGeomInfo(boost::make_shared<Arc2D>(Point2D(), 5, 0, MathEx::PI),
                                                         NodeFor(Point2D(5, 0), Point2D(-5, 0)))));
    PatternLoopProcessor::RemoveOverlappedLines(arcs);
    EXPECT_EQ(arcs->size(), 2u);
}

// A tooth offset inward by more than half its width: its sides pass each other, and the
// body's top runs twice along the stretch between them, in the same direction. The loop falls
// apart there into the body and the turned-over tooth, whichever order the pieces come in.
TEST(SubLoops, ALoopRunningAlongItselfFallsApartThere)
{
    for (size_t rotate = 0; rotate < 8; ++rotate) {
        std::vector<Point2D> pts{Point2D(0, 0), Point2D(10, 0), Point2D(10, 5), Point2D(4, 5),
                                 Point2D(4, 8),  Point2D(6, 8),  Point2D(6, 5),  Point2D(0, 5)};
        std::rotate(pts.begin(), pts.begin() + static_cast<long>(rotate), pts.end());
        SCOPED_TRACE(testing::Message() << "starting at corner " << rotate);
        LoopGeomInfoListPtr pieces = PatternLoopProcessor::CutLoopGeomInfosAtCrossPts(ChainOf(pts));
        std::vector<LoopGeomInfoListPtr> const subs = PatternLoopProcessor::BuildSubLoops(pieces);
        ASSERT_EQ(subs.size(), 2u);
        std::multiset<std::pair<tagDirection, size_t>> got;
        for (LoopGeomInfoListPtr const& sub : subs)
            got.insert({DirectionOf(sub), sub->size()});
        // The body: its bottom, right side and the top in three pieces; the tooth: its three
        // sides and one copy of the stretch.
        EXPECT_EQ(got, (std::multiset<std::pair<tagDirection, size_t>>{{DIRECTION_CCW, 6}, {DIRECTION_CW, 4}}));
    }
}

TEST(SubLoops, UnclosableChainsAreDropped)
{
    LoopGeomInfoListPtr pieces(
        new LoopGeomInfoList{LineRecord(Point2D(0, 0), Point2D(10, 0), 0), LineRecord(Point2D(10, 0), Point2D(10, 10), 1)});
    EXPECT_TRUE(PatternLoopProcessor::BuildSubLoops(pieces).empty());
    EXPECT_TRUE(PatternLoopProcessor::BuildSubLoops(LoopGeomInfoListPtr(new LoopGeomInfoList)).empty());
}

TEST(SubLoops, ADroppedChainDoesNotStopTheNextOne)
{
    LoopGeomInfoPtr const stray = LineRecord(Point2D(20, 0), Point2D(30, 0), 9);
    LoopGeomInfoListPtr pieces(new LoopGeomInfoList{stray});
    LoopGeomInfoListPtr const square = ChainOf({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10)});
    std::vector<LoopGeomInfoPtr> const sides(square->begin(), square->end());
    for (size_t i = 0; i < sides.size(); ++i)
        sides[i]->SetIndex(static_cast<int>(i));
    pieces->insert(pieces->end(), square->begin(), square->end());
    std::vector<LoopGeomInfoListPtr> const subs = PatternLoopProcessor::BuildSubLoops(pieces);
    ASSERT_EQ(subs.size(), 1u);
    // From the bottom side the later continuation (the left side, in front) wins, then the right
    // side behind; the top side meets both ends and goes in front.
    EXPECT_EQ(*subs[0], (LoopGeomInfoList{sides[2], sides[3], sides[0], sides[1]}));
}

TEST(SubLoops, OfTwoContinuationsTheLaterPieceIsTaken)
{
    LoopGeomInfoPtr const p0 = LineRecord(Point2D(0, 0), Point2D(10, 0), 0);
    LoopGeomInfoPtr const p3 = LineRecord(Point2D(5, 5), Point2D(0, 0), 3);
    LoopGeomInfoPtr const p1 = LineRecord(Point2D(10, 0), Point2D(10, 10), 1);
    LoopGeomInfoPtr const p2 = LineRecord(Point2D(10, 0), Point2D(5, 5), 2);
    LoopGeomInfoListPtr pieces(new LoopGeomInfoList{p0, p3, p1, p2});
    std::vector<LoopGeomInfoListPtr> const subs = PatternLoopProcessor::BuildSubLoops(pieces);
    ASSERT_EQ(subs.size(), 1u);
    EXPECT_EQ(*subs[0], (LoopGeomInfoList{p3, p0, p2}));
}

} // namespace
