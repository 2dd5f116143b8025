// Arc fitting by windows of three lines, and arc recognition from equal chords.
#include "support/FittingChecks.h"
#include "support/LoopBuilders.h"
#include "support/PatternLists.h"
#include "support/ShapeChecks.h"

#include "geometrybase/LineArcProcessor.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

ArcPatternPtr ArcAt(PolygonPatternLoop const& loop, int index)
{
    return boost::dynamic_pointer_cast<ArcPattern>(loop.GetPatByNodeIdx(index));
}

std::vector<IPatternPtr> Patterns(PolygonPatternLoop const& loop)
{
    PatternListPtr const list = loop.GetPatternList();
    return std::vector<IPatternPtr>(list->begin(), list->end());
}

TEST(ArcFitting, RunsOfSingleArcsAreRebuiltUnchangedInOrder)
{
    // Arcs bowing alternately, one flat enough to be a line if it were fitted.
    PatternVector chain{ArcOnChord({0, 0}, {1, 0}, 1.0), ArcOnChord({1, 0}, {2, 0}, -1.0),
                        ArcOnChord({2, 0}, {3, 0}, 0.01)};
    auto const loop = LoopOf(chain);
    PatternLoopProcessor::OptimizeToArc_1(loop, 0.05);
    EXPECT_EQ(Patterns(*loop), chain);
}

TEST(ArcFitting, ARegular36GonBecomesOneFullCircleWithTheLastNodesStyle)
{
    auto const loop = PointLoop(OnCircle({5, 5}, 10, 0, Deg(10), 36));
    for (size_t i = 0; i < 36; ++i) {
        loop->GetPatByNodeIdx(static_cast<int>(i))->SetLayerName("L" + std::to_string(i));
        loop->GetPatByNodeIdx(static_cast<int>(i))->SetColorIndex(static_cast<int>(i));
    }
    PatternLoopProcessor::OptimizeToArc_1(loop, 0.05);
    ASSERT_EQ(loop->GetLoopNodes()->size(), 1u);
    ArcPatternPtr const arc = ArcAt(*loop, 0);
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->GetFullCircle(), 1);
    EXPECT_NEAR(std::fabs(arc->GetMoveAngle()), MathEx::TWO_PI, 1e-9);
    ExpectPoint(arc->GetBasePoint(), {5, 5}, 1e-3);
    EXPECT_EQ(arc->GetLayerName(), "L35");
    EXPECT_EQ(arc->GetColorIndex(), 35);
    EXPECT_EQ(loop->GetLoopNodes()->front()->GetIsFollowPatternLoopDirection(), 1);

    // The same on the elements of a polyline.
    std::vector<Point2D> pts = OnCircle({5, 5}, 10, 0, Deg(10), 36);
    pts.push_back(pts.front());
    PolygonPatternPtr const poly = PolylineOf(pts);
    PatternLoopProcessor::OptimizeToArc_2(poly, 0.05);
    ASSERT_EQ(poly->GetConnectedLineArc2Ds()->size(), 1u);
    auto const element = boost::dynamic_pointer_cast<Arc2D>(poly->GetConnectedLineArc2Ds()->front());
    ASSERT_TRUE(element);
    EXPECT_TRUE(element->IsCircle());
}

TEST(ArcFitting, TwoCirclesInOneRunSplitWhereTheFitFails)
{
    // Six lines of 5 degrees on a circle of radius 10, then six on a circle of radius 20
    // that continues it tangentially.
    std::vector<Point2D> pts = OnCircle({0, 0}, 10, -MathEx::PI / 2, Deg(5), 7);
    Point2D const joint = pts.back();
    Vector2D const inward = Vector2D(joint, Point2D(0, 0)) / 10;
    Point2D const centre2 = joint + inward * 20;
    double const a0 = Vector2D(centre2, joint).Angle();
    for (Point2D const& p : OnCircle(centre2, 20, a0, Deg(5), 7))
        if (!p.IsEqual(joint, 1e-6))
            pts.push_back(p);
    ASSERT_EQ(pts.size(), 13u);
    auto const loop = PointLoop(pts, false);
    ASSERT_EQ(PatternLoopRunsProbe::NodeRuns(loop, 0), std::vector<size_t>{12});

    PatternLoopProcessor::OptimizeToArc_1(loop, 0.02);
    ASSERT_EQ(loop->GetLoopNodes()->size(), 2u);
    ArcPatternPtr const first = ArcAt(*loop, 0), second = ArcAt(*loop, 1);
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(first->GetRadius(), 10, 0.05);
    EXPECT_NEAR(second->GetRadius(), 20, 0.1);
    EXPECT_EQ(NodePoints(*loop), (std::vector<Point2D>{pts[0], pts[6], pts[12]}));
}

TEST(ArcFitting, WindowsThatDoNotFitAreKept)
{
    // Four lines whose first three lie on no circle within the offset: all four stay.
    auto const loop = PointLoop({{0, 0}, {1, 0}, {2, 0.3}, {3, 0.3}, {4, 0.6}}, false);
    std::vector<IPatternPtr> const before = Patterns(*loop);
    PatternLoopProcessor::OptimizeToArc_1(loop, 0.001);
    EXPECT_EQ(Patterns(*loop), before);

    // Five lines: three on a circle, then two straight on along the tangent. The arc covers
    // the first three; the last two are a run of two and become one line.
    std::vector<Point2D> pts = OnCircle({0, 0}, 10, -MathEx::PI / 2, Deg(10), 4);
    Vector2D const tangent = Vector2D(pts[2], pts[3]) / pts[2].DistanceTo(pts[3]);
    pts.push_back(pts[3] + tangent);
    pts.push_back(pts[3] + tangent * 2);
    auto const five = PointLoop(pts, false);
    PatternLoopProcessor::OptimizeToArc_1(five, 0.05);
    ASSERT_EQ(five->GetLoopNodes()->size(), 2u);
    EXPECT_TRUE(ArcAt(*five, 0));
    EXPECT_EQ(five->GetPatByNodeIdx(1)->GetPatternType(), PATTERN_LINE);
    EXPECT_EQ(NodePoints(*five), (std::vector<Point2D>{pts[0], pts[3], pts[5]}));
}

TEST(ArcFitting, ALeftOverPairWithABendStaysAsItWas)
{
    // As above, but the last line turns 30 degrees further left: its joint lies sin 15 degrees
    // (about 0.259) off the chord of the pair, beyond the offset, so both lines stay.
    std::vector<Point2D> pts = OnCircle({0, 0}, 10, -MathEx::PI / 2, Deg(10), 4);
    Vector2D const tangent = Vector2D(pts[2], pts[3]) / pts[2].DistanceTo(pts[3]);
    double const c = std::cos(Deg(30)), s = std::sin(Deg(30));
    pts.push_back(pts[3] + tangent);
    pts.push_back(pts[4] + Vector2D(c * tangent.X() - s * tangent.Y(), s * tangent.X() + c * tangent.Y()));
    auto const five = PointLoop(pts, false);
    std::vector<IPatternPtr> const before = Patterns(*five);
    PatternLoopProcessor::OptimizeToArc_1(five, 0.05);
    ASSERT_EQ(five->GetLoopNodes()->size(), 3u);
    EXPECT_TRUE(ArcAt(*five, 0));
    EXPECT_EQ(five->GetPatByNodeIdx(1), before[3]);
    EXPECT_EQ(five->GetPatByNodeIdx(2), before[4]);
    EXPECT_EQ(NodePoints(*five), (std::vector<Point2D>{pts[0], pts[3], pts[4], pts[5]}));
}

TEST(ArcFitting, FlatArcsBecomeLinesBelowAQuarterPi)
{
    // Three lines on a small circle: the fitted arc's bow stays below the offset, so its
    // sweep decides.
    struct Case {
        double sweepDegrees;
        tagPatternType made;
    };
    for (Case const c : {Case{30, PATTERN_LINE}, Case{50, PATTERN_ARC}}) {
        SCOPED_TRACE(c.sweepDegrees);
        auto const loop = PointLoop(OnCircle({0, 0}, 0.3, 0, Deg(c.sweepDegrees / 3), 4), false);
        PatternLoopProcessor::OptimizeToArc_1(loop, 0.05);
        ASSERT_EQ(loop->GetLoopNodes()->size(), 1u);
        EXPECT_EQ(loop->GetPatByNodeIdx(0)->GetPatternType(), c.made);
    }
}

TEST(ArcFitting, ADeviationEqualToTheOffsetFits)
{
    std::vector<Point2D> const pts = OnCircle({0, 0}, 10, 0, Deg(20), 4);
    boost::shared_ptr<Point2DList> const collected(new Point2DList);
    collected->assign(pts.begin(), pts.end());
    double dev = 4294967295.0;
    LineArcProcessor::BuildPts2Arc(collected, dev, 1);
    ASSERT_GT(dev, 0);
    ASSERT_LT(dev, 1);

    PolygonPatternPtr const exact = PolylineOf(pts);
    PatternLoopProcessor::OptimizeToArc_2(exact, dev);
    ASSERT_EQ(exact->GetConnectedLineArc2Ds()->size(), 1u);
    EXPECT_EQ(exact->GetConnectedLineArc2Ds()->front()->GetType(), ARC_2D);

    PolygonPatternPtr const below = PolylineOf(pts);
    PatternLoopProcessor::OptimizeToArc_2(below, std::nextafter(dev, 0.0));
    EXPECT_EQ(below->GetConnectedLineArc2Ds()->size(), 3u);
}

// --- Arcs from equal chords.

TEST(ChordArcs, ARectangleAndAZigzagStayAsTheyAre)
{
    auto const rect = PointLoop({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
    auto const zigzag = PointLoop(Turning({Deg(30), Deg(-30), Deg(30), Deg(-30), Deg(30)}), false);
    std::vector<IPatternPtr> const rectBefore = Patterns(*rect), zigzagBefore = Patterns(*zigzag);
    PatternListPtr const patterns = rect->GetPatternList();
    patterns->AddPatterns(zigzag->GetPatternList());
    PatternLoopProcessor::OptimizeToArc(LoopListOf({rect, zigzag}), patterns, 0.01, 0.01);
    EXPECT_EQ(Patterns(*rect), rectBefore);
    EXPECT_EQ(Patterns(*zigzag), zigzagBefore);
    EXPECT_EQ(patterns->size(), 10u);
}

TEST(ChordArcs, ASquareBecomesAHalfCircle)
{
    // Kept as the rule gives it: both diagonals agree, so the second and third sides are
    // replaced by the half circle from the end of the first side to the start of the last.
    auto const square = PointLoop({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    IPatternPtr const firstSide = square->GetPatByNodeIdx(0), lastSide = square->GetPatByNodeIdx(3);
    PatternListPtr const patterns = square->GetPatternList();
    PatternLoopProcessor::OptimizeToArc(LoopListOf({square}), patterns, 0.01, 0.01);
    ASSERT_EQ(square->GetLoopNodes()->size(), 3u);
    EXPECT_EQ(square->GetPatByNodeIdx(0), firstSide);
    EXPECT_EQ(square->GetPatByNodeIdx(2), lastSide);
    ArcPatternPtr const arc = ArcAt(*square, 1);
    ASSERT_TRUE(arc);
    ExpectPoint(arc->GetBasePoint(), {0.5, 0.5});
    EXPECT_NEAR(arc->GetMoveAngle(), MathEx::PI, 1e-9);
    ExpectPoint(arc->GetStartPoint(), {1, 0});
    ExpectPoint(arc->GetEndPoint(), {0, 1});
    EXPECT_EQ(patterns->size(), 3u);
}

TEST(ChordArcs, AQuarterCircleOfTwelveLinesKeepsItsFirstAndLastLine)
{
    auto const arcLoop = PointLoop(OnCircle({0, 0}, 10, 0, Deg(7.5), 13), false);
    auto const rect = PointLoop({{50, 0}, {250, 0}, {250, 100}, {50, 100}});
    IPatternPtr const first = arcLoop->GetPatByNodeIdx(0), last = arcLoop->GetPatByNodeIdx(11);
    PatternListPtr const patterns = rect->GetPatternList();
    patterns->AddPatterns(arcLoop->GetPatternList());
    // The first loop has no candidate; the second is still processed.
    PatternLoopProcessor::OptimizeToArc(LoopListOf({rect, arcLoop}), patterns, 0.01, 0.01);
    ASSERT_EQ(arcLoop->GetLoopNodes()->size(), 3u);
    EXPECT_EQ(arcLoop->GetPatByNodeIdx(0), first);
    EXPECT_EQ(arcLoop->GetPatByNodeIdx(2), last);
    ArcPatternPtr const arc = ArcAt(*arcLoop, 1);
    ASSERT_TRUE(arc);
    // The construction lines are 4294967295 times as long as the chords: the centre is found
    // to about 1e-5.
    EXPECT_NEAR(arc->GetMoveAngle(), Deg(75), 1e-4);
    EXPECT_NEAR(arc->GetRadius(), 10, 1e-4);
    // The removed lines left the pattern list, the arc joined it at the end.
    ASSERT_EQ(patterns->size(), 4u + 3u);
    EXPECT_EQ(patterns->back(), arc);
    EXPECT_TRUE(patterns->GetPatternFromID(first->GetID()));
    EXPECT_TRUE(patterns->GetPatternFromID(last->GetID()));
}

} // namespace
