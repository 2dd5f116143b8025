// Run splitting and line fitting of loops and polylines.
#include "support/ArrayDoubles.h"
#include "support/FittingChecks.h"
#include "support/LoopBuilders.h"
#include "support/ShapeChecks.h"

#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

using Sizes = std::vector<size_t>;
constexpr double kQuarter = 0.7853981633974483;

PolygonPatternLoopPtr OpenPolyline(std::vector<Point2D> const& pts)
{
    return PointLoop(pts, false);
}

TEST(LoopRuns, TurnsUpToAQuarterPiJoinAndArcsStandAlone)
{
    // (1, 1) is exactly pi/4 from (1, 0).
    EXPECT_EQ(PatternLoopRunsProbe::NodeRuns(OpenPolyline({{0, 0}, {1, 0}, {2, 1}}), 0), Sizes({2}));
    double const beyond = kQuarter + 1e-12;
    EXPECT_EQ(
        PatternLoopRunsProbe::NodeRuns(OpenPolyline({{0, 0}, {1, 0}, {1 + std::cos(beyond), std::sin(beyond)}}), 0),
        Sizes({1, 1}));
    // The same rule on elements, and clockwise turns alike.
    EXPECT_EQ(PatternLoopRunsProbe::ElementRuns(PolylineOf({{0, 0}, {1, 0}, {2, -1}}), 0), Sizes({2}));

    // An arc is a run of its own, and the line after it starts a new run.
    PatternVector chain{Line({0, 0}, {1, 0}), ArcOnChord({1, 0}, {2, 0}, 0.1), Line({2, 0}, {3, 0}),
                        Line({3, 0}, {4, 0})};
    EXPECT_EQ(PatternLoopRunsProbe::NodeRuns(LoopOf(chain), 0), Sizes({1, 1, 2}));
}

TEST(LoopRuns, SameTurnSwitchSplitsAtAReversedTurnButNotAtAZeroTurn)
{
    // Turns +0.3, then -5e-5 (above the 1e-9 of a zero turn, below the 1e-4 of merging).
    auto const tiny = OpenPolyline(Turning({0.3, -5e-5}));
    EXPECT_EQ(PatternLoopRunsProbe::NodeRuns(tiny, 1), Sizes({2, 1}));
    EXPECT_EQ(PatternLoopRunsProbe::NodeRuns(tiny, 0), Sizes({3}));
    // A zero turn never breaks a run.
    EXPECT_EQ(PatternLoopRunsProbe::NodeRuns(OpenPolyline(Turning({0.3, 0.0})), 1), Sizes({3}));
}

TEST(LoopRuns, RunsNeverWrapPastTheFirstNode)
{
    // A closed square that starts in the middle of its bottom edge: the two halves of that
    // edge stay two nodes.
    auto const loop = PointLoop({{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    EXPECT_EQ(PatternLoopRunsProbe::NodeRuns(loop, 0), Sizes({1, 1, 1, 1, 1}));
    PatternLoopProcessor::OptimizeToLine_1(loop, 0.01);
    EXPECT_EQ(loop->GetLoopNodes()->size(), 5u);
}

TEST(LineFitting, TwoCollinearLinesKeepTheFirstPatternWithItsId)
{
    auto const loop = OpenPolyline({{0, 0}, {1, 0}, {2, 0}});
    IPatternPtr const first = loop->GetPatByNodeIdx(0);
    first->SetLayerName("CUT");
    first->SetColorIndex(3);
    int64_t const id = first->GetID();
    PatternLoopProcessor::OptimizeToLine_1(loop, 0.01);
    ASSERT_EQ(loop->GetLoopNodes()->size(), 1u);
    IPatternPtr const kept = loop->GetPatByNodeIdx(0);
    EXPECT_EQ(kept, first);
    EXPECT_EQ(kept->GetID(), id);
    EXPECT_EQ(kept->GetLayerName(), "CUT");
    EXPECT_EQ(kept->GetColorIndex(), 3);
    ExpectPoint(LoopFit::NodeForm::End(loop->GetLoopNodes()->front()), {2, 0});
}

TEST(LineFitting, ABackwardNodeMovesItsPatternStart)
{
    // The first node runs its line backwards: its loop-end point is the pattern's start.
    LinePatternPtr const a = Line({1, 0}, {0, 0});
    PolygonPatternLoopPtr const loop = LoopOf({a, Line({1, 0}, {2, 0})});
    ASSERT_EQ(loop->GetLoopNodes()->front()->GetIsFollowPatternLoopDirection(), 0);
    PatternLoopProcessor::OptimizeToLine_1(loop, 0.01);
    ASSERT_EQ(loop->GetLoopNodes()->size(), 1u);
    ExpectPoint(a->GetStartPoint(), {2, 0});
    ExpectPoint(a->GetEndPoint(), {0, 0});
}

TEST(LineFitting, WhatStaysUnchanged)
{
    // Arcs only.
    PatternVector arcs{ArcOnChord({0, 0}, {1, 0}, 0.5), ArcOnChord({1, 0}, {2, 0}, 0.5)};
    auto const arcLoop = LoopOf(arcs);
    PatternLoopProcessor::OptimizeToLine_1(arcLoop, 1.0);
    ASSERT_EQ(arcLoop->GetLoopNodes()->size(), 2u);
    EXPECT_EQ(arcLoop->GetPatByNodeIdx(0), arcs[0]);
    EXPECT_EQ(arcLoop->GetPatByNodeIdx(1), arcs[1]);

    // One element, whatever the offset.
    for (auto fit : {&PatternLoopProcessor::OptimizeToLine_2, &PatternLoopProcessor::OptimizeToLine_3}) {
        PolygonPatternPtr const one = PolylineOf({{0, 0}, {1, 0}});
        auto const element = one->GetConnectedLineArc2Ds()->front();
        fit(one, 10.0);
        ASSERT_EQ(one->GetConnectedLineArc2Ds()->size(), 1u);
        EXPECT_EQ(one->GetConnectedLineArc2Ds()->front(), element);
    }

    // A node that is neither a line nor an arc is carried over in its place.
    PatternVector mixed{Line({0, 0}, {1, 0}), Line({1, 0}, {2, 0}), boost::make_shared<CirclePattern>(Point2D(5, 5), 1),
                        Line({2, 0}, {3, 0}), Line({3, 0}, {4, 0})};
    PolygonPatternLoopPtr const loop(new PolygonPatternLoop);
    for (IPatternPtr const& p : mixed)
        loop->AppendPattern(p, 1);
    PatternLoopProcessor::OptimizeToLine_1(loop, 0.01);
    ASSERT_EQ(loop->GetLoopNodes()->size(), 3u);
    EXPECT_EQ(loop->GetPatByNodeIdx(1), mixed[2]);
}

TEST(LineFitting, AnOffsetOfZeroMergesOnlyInThePointByPointCase)
{
    std::vector<Point2D> const two{{0, 0}, {1, 0}, {2, 0}};
    auto const loop = OpenPolyline(two);
    PatternLoopProcessor::OptimizeToLine_1(loop, 0);
    EXPECT_EQ(loop->GetLoopNodes()->size(), 2u);
    for (auto fit : {&PatternLoopProcessor::OptimizeToLine_2, &PatternLoopProcessor::OptimizeToLine_3}) {
        PolygonPatternPtr const pair = PolylineOf(two);
        fit(pair, 0);
        EXPECT_EQ(pair->GetConnectedLineArc2Ds()->size(), 2u);
    }
    PolygonPatternPtr const many = PolylineOf({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    PatternLoopProcessor::OptimizeToLine_3(many, 0);
    ASSERT_EQ(many->GetConnectedLineArc2Ds()->size(), 1u);
    ExpectPoint(many->GetConnectedLineArc2Ds()->front()->GetEndPoint(), {3, 0});
}

// The strict comparisons of A and B hold in a run of many nodes too; a lone arc stays.
TEST(LineFitting, AnOffsetOfZeroKeepsLongCollinearRunsOfNodesAndElements)
{
    std::vector<Point2D> const four{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    auto const loop = OpenPolyline(four);
    PatternLoopProcessor::OptimizeToLine_1(loop, 0);
    EXPECT_EQ(loop->GetLoopNodes()->size(), 3u);
    PolygonPatternPtr const many = PolylineOf(four);
    PatternLoopProcessor::OptimizeToLine_2(many, 0);
    EXPECT_EQ(many->GetConnectedLineArc2Ds()->size(), 3u);

    IPatternPtr const arc = ArcOnChord({0, 0}, {2, 0}, 0.5);
    PatternVector const one{arc};
    auto const arcLoop = LoopOf(one);
    PatternLoopProcessor::OptimizeToLine_1(arcLoop, 1.0);
    ASSERT_EQ(arcLoop->GetLoopNodes()->size(), 1u);
    EXPECT_EQ(arcLoop->GetPatByNodeIdx(0), arc);
}

TEST(LineFitting, APassingPairOfElementsBecomesANewLine)
{
    PolygonPatternPtr const pair = PolylineOf({{0, 0}, {1, 0.001}, {2, 0}});
    auto const first = pair->GetConnectedLineArc2Ds()->front();
    PatternLoopProcessor::OptimizeToLine_2(pair, 0.01);
    ASSERT_EQ(pair->GetConnectedLineArc2Ds()->size(), 1u);
    EXPECT_NE(pair->GetConnectedLineArc2Ds()->front(), first);
    ExpectPoint(first->GetEndPoint(), {1, 0.001});
    ExpectPoint(pair->GetConnectedLineArc2Ds()->front()->GetEndPoint(), {2, 0});
}

TEST(LineFitting, TenCollinearLinesBecomeOneNodeByRunsAndTwoOverTheWholeList)
{
    std::vector<Point2D> pts;
    for (int i = 0; i <= 10; ++i)
        pts.push_back(Point2D(i, 0));
    auto const loop = OpenPolyline(pts);
    PatternLoopProcessor::OptimizeToLine_1(loop, 0.01);
    EXPECT_EQ(loop->GetLoopNodes()->size(), 1u);

    auto const whole = OpenPolyline(pts);
    PatternListPtr const patterns = whole->GetPatternList();
    PatternLoopListPtr const loops(new PatternLoopList);
    loops->push_back(whole);
    PatternLoopProcessor::OptimizeToLine(loops, patterns, 0.01);
    ASSERT_EQ(whole->GetLoopNodes()->size(), 2u);
    EXPECT_EQ(NodePoints(*whole), (std::vector<Point2D>{{0, 0}, {9, 0}, {10, 0}}));
    EXPECT_EQ(patterns->size(), 2u);
}

TEST(LineFitting, TheDirectionTestComparesTheOffsetWithTwoMinusTwoCosine)
{
    // Three lines of length 1 turning 30 degrees each: the middle one merges only when the
    // offset exceeds 2 - 2 cos 30 = 0.26795 (a plain number, whatever the unit of length).
    std::vector<Point2D> const pts = Turning({Deg(30), Deg(30)});
    struct Case {
        double offset;
        std::vector<Point2D> kept;
    };
    // Not merged, the middle line stays and takes over the last one (whose vertex lies
    // sin 15 = 0.2588 from the chord of the two).
    for (Case const& c : {Case{0.2680, {pts[0], pts[2], pts[3]}}, Case{0.2679, {pts[0], pts[1], pts[3]}}}) {
        SCOPED_TRACE(c.offset);
        auto const loop = OpenPolyline(pts);
        PatternLoopProcessor::OptimizeToLine_1(loop, c.offset);
        EXPECT_EQ(NodePoints(*loop), c.kept);
    }
    // An offset of 4 passes every direction short of a reversal: a zigzag of five lines
    // turning 40 degrees either way becomes one line.
    auto const zigzag = OpenPolyline(Turning({Deg(40), Deg(-40), Deg(40), Deg(-40)}));
    PatternLoopProcessor::OptimizeToLine_1(zigzag, 4.0);
    EXPECT_EQ(zigzag->GetLoopNodes()->size(), 1u);
}

TEST(LineFitting, PointByPointRestartsItsVertexListAfterAKeptElement)
{
    // A-B-C straight, then D and E on one line from C: the vertex B would keep C-E from
    // merging if the list did not restart at the kept element C-D.
    PolygonPatternPtr const poly = PolylineOf({{0, 0}, {1, 0}, {2, 0}, {3, 0.5}, {4, 1.0}});
    PatternLoopProcessor::OptimizeToLine_3(poly, 0.05);
    LineArc2DList const& elems = *poly->GetConnectedLineArc2Ds();
    ASSERT_EQ(elems.size(), 2u);
    ExpectPoint(elems[0]->GetEndPoint(), {2, 0});
    ExpectPoint(elems[1]->GetStartPoint(), {2, 0});
    ExpectPoint(elems[1]->GetEndPoint(), {4, 1});
}

TEST(LineFitting, TheWholeListKeepsAnArrayLoopAndItsControlPatternOnce)
{
    auto const triangle = PointLoop({{0, 0}, {100, 0}, {50, 50}});
    auto const control = boost::make_shared<CirclePattern>(Point2D(10, 10), 1);
    auto const grid = boost::make_shared<GridArrayPattern>(Point2D(10, 10), 5, 2, 5, 2);
    Tie(control, grid);
    control->UpdateCache();
    grid->UpdateCache();

    PatternListPtr const patterns = triangle->GetPatternList();
    patterns->push_back(grid);
    patterns->push_back(control);
    PatternLoopListPtr const loops(new PatternLoopList);
    loops->push_back(triangle);
    loops->push_back(boost::make_shared<ArrayPatternLoop>(boost::make_shared<PatternLoopNode>(grid, 1)));

    PatternLoopProcessor::OptimizeToLine(loops, patterns, 0.01);
    EXPECT_EQ(triangle->GetLoopNodes()->size(), 3u);
    ASSERT_EQ(patterns->size(), 5u);
    EXPECT_EQ(std::count(patterns->begin(), patterns->end(), control), 1);
    EXPECT_EQ(std::count(patterns->begin(), patterns->end(), grid), 1);
    EXPECT_EQ((*patterns)[3], grid);
    EXPECT_EQ((*patterns)[4], control);
}

} // namespace
