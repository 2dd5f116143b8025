// Clamping the joints of polygon loops, closing one-node loops, splitting closed parts off
// open loops, and the debug views of loop runs.
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/PolygonPattern.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/tests/RecordingVisualizer.h"

#include "support/LoopBuilders.h"
#include "support/TempEventLog.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Lies between the two tolerances of the first test, 0.0001 and 0.00001, so the same square counts
// as closed at one and open at the other.
constexpr double kGap = 0.00005;

// A square of four lines, each starting kGap past the previous one's end, the last ending
// kGap above the first one's start.
PatternVector GappySquare()
{
    return {Line({0, 0}, {10, 0}), Line({10 + kGap, 0}, {10, 10}), Line({10, 10 + kGap}, {0, 10}),
            Line({0 - kGap, 10}, {0, kGap})};
}

// Directions are given by hand instead of being found from the geometry: 1 runs a pattern from
// start to end, 0 from end to start. There must be at least as many flags as patterns.
PolygonPatternLoopPtr LoopWithFlags(PatternVector const& patterns, std::vector<int> const& flags)
{
    PolygonPatternLoopPtr loop = boost::make_shared<PolygonPatternLoop>();
    for (size_t i = 0; i < patterns.size(); ++i)
        loop->AppendPattern(patterns[i], flags[i]);
    return loop;
}

// Compares with no tolerance at all, since a joint left kGap apart would slip through a loose
// comparison.
void ExpectExactly(Point2D const& p, Point2D const& expected)
{
    EXPECT_EQ(p.X(), expected.X());
    EXPECT_EQ(p.Y(), expected.Y());
}

// Pointers show whether a split hands on the same nodes or builds new ones. They own nothing and
// are only compared, so it does not matter here which loop holds the nodes later.
std::vector<PatternLoopNode*> NodesOf(IPatternLoopPtr const& loop)
{
    std::vector<PatternLoopNode*> out;
    for (PatternLoopNodePtr const& n : *loop->GetLoopNodes())
        out.push_back(n.get());
    return out;
}

} // namespace

TEST(LoopClamp, JointsBecomeExactAndAClosedLoopClosesOnItsStart)
{
    for (double const tol : {0.0001, 0.00001}) {
        SCOPED_TRACE(tol);
        PatternVector const square = GappySquare();
        PolygonPatternLoopPtr loop = LoopWithFlags(square, {1, 1, 1, 1});
        PatternLoopProcessor::ClampPolygonLoop(loop, tol);
        // Runs for both tolerances: inner joints are made exact even at 0.00001, where their gap
        // of 0.00005 is larger. The tolerance decides only whether the last end is drawn to the
        // first start.
        for (size_t i = 1; i < 4; ++i)
            ExpectExactly(square[i]->GetStartPoint(), square[i - 1]->GetEndPoint());
        if (tol == 0.0001)
            ExpectExactly(square[3]->GetEndPoint(), Point2D(0, 0));
        else
            EXPECT_NEAR(square[3]->GetEndPoint().Y(), kGap, 1e-12) << "open at this tolerance";
    }
}

TEST(LoopClamp, AReversedNodeHasItsEndMovedAndOtherKindsArePassedOver)
{
    PatternVector square = GappySquare();
    // The second side drawn the other way: the loop runs through it from its end.
    IPatternPtr const backwards = Line({10, 10}, {10 + kGap, 0});
    square[1] = backwards;
    // The 0 matches the side drawn backwards: the loop enters it at its end (10 + kGap, 0) and
    // leaves it at its start (10, 10). So its end is what must move to (10, 0), and the third side
    // must then begin at its start.
    PolygonPatternLoopPtr loop = LoopWithFlags(square, {1, 0, 1, 1});
    PatternLoopProcessor::ClampPolygonLoop(loop, 0.0001);
    ExpectExactly(backwards->GetEndPoint(), square[0]->GetEndPoint());
    ExpectExactly(square[2]->GetStartPoint(), backwards->GetStartPoint());

    // A polyline as third node: the fourth node starts where the second ended.
    PatternVector withPolyline = GappySquare();
    PolygonPatternPtr const polyline = boost::make_shared<PolygonPattern>();
    polyline->GetConnectedLineArc2Ds()->push_back(boost::make_shared<Line2D>(Point2D(10, 10), Point2D(0, 10)));
    withPolyline[2] = polyline;
    // Starts half a unit away from the corner, so it is plain which point the clamp takes as its
    // reference.
    withPolyline[3] = Line({0, 10.5}, {0, kGap});
    PatternLoopProcessor::ClampPolygonLoop(LoopWithFlags(withPolyline, {1, 1, 1, 1}), 0.0001);
    // The polyline is skipped as a reference too, so the start jumps from (0, 10.5) to (10, 10),
    // the end of the second side, and not to the polyline's end at (0, 10).
    ExpectExactly(withPolyline[3]->GetStartPoint(), withPolyline[1]->GetEndPoint());
    ExpectExactly(polyline->GetStartPoint(), Point2D(10, 10));
}

TEST(LoopClamp, AKnownClosedLoopIsClosedWhateverItsGap)
{
    // The last end is about 0.7 from the first start. ClampClosePolyLoop takes no tolerance and
    // relies on the caller knowing that the loop is closed.
    IPatternPtr const a = Line({0, 0}, {10, 0}), b = Line({10, 0}, {0.5, 0.5});
    PatternLoopProcessor::ClampClosePolyLoop(LoopWithFlags({a, b}, {1, 1}));
    ExpectExactly(b->GetEndPoint(), Point2D(0, 0));
}

TEST(LoopClamp, AOneArcLoopBecomesAWholeTurnAndOneLineIsLogged)
{
    TempEventLog log;
    constexpr double kTwoPi = 6.283185307179586;
    // A sweep of 6.0 falls about 0.283 short of a full turn and is set to exactly two pi.
    ArcPatternPtr const short_ = Arc({0, 0}, 5, 0, 6.0);
    PatternLoopProcessor::ClampClosePolyLoop(LoopWithFlags({short_}, {1}));
    EXPECT_EQ(short_->GetMoveAngle(), kTwoPi);

    // Only 0.00005 short of a full turn, which is close enough to be left as it is, not rounded
    // up.
    ArcPatternPtr const nearly = Arc({0, 0}, 5, 0, kTwoPi - 0.00005);
    double const before = nearly->GetMoveAngle();
    PatternLoopProcessor::ClampClosePolyLoop(LoopWithFlags({nearly}, {1}));
    EXPECT_EQ(nearly->GetMoveAngle(), before);

    PatternLoopProcessor::ClampClosePolyLoop(boost::make_shared<PolygonPatternLoop>());
    // Checked before the line case, so that the single entry found later can only come from the
    // line. The arcs and the empty loop pass silently.
    EXPECT_TRUE(log.RawLines().empty());

    // A single line cannot be closed by moving its end without collapsing to a point, so it stays
    // as it was and a warning is logged.
    IPatternPtr const line = Line({0, 0}, {1, 0});
    PatternLoopProcessor::ClampClosePolyLoop(LoopWithFlags({line}, {1}));
    ExpectExactly(line->GetEndPoint(), Point2D(1, 0));
    std::vector<LogMessagePtr> const entries = log.Entries("Clamp the polygon loop");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->GetMsgLevel(), LOG_MSG_WARNING);
    EXPECT_EQ(entries[0]->GetMsgContent(), "Debug warning 1 in ClampClosePolyLoop function. This is not a serious error; you can go on.");
    std::vector<std::string> const lines = log.RawLines();
    ASSERT_EQ(lines.size(), 1u);
    std::string const tail = "####Clamp the polygon loop####Debug warning 1 in ClampClosePolyLoop function. This is not a serious error; you can go on.";
    // Guards the subtraction below: the sizes are unsigned, so a shorter line would wrap to a huge
    // position and make substr throw.
    ASSERT_GE(lines[0].size(), tail.size());
    EXPECT_EQ(lines[0].substr(lines[0].size() - tail.size()), tail);
}

TEST(LoopClamp, AnOpenChainThatRevisitsAPointIsSplitThere)
{
    Point2D const A(0, 0), B(10, 0), C(20, 0), D(15, 10), E(10, -10);
    // Node i runs from point i to point i + 1. B is both point 1 and point 4, so nodes 1 to 3
    // (B-C, C-D, D-B) form the closed part, node 0 is the head and node 4 the tail.
    PolygonPatternLoopPtr chain = LoopOf(ChainOfPoints({A, B, C, D, B, E}, false));
    PolygonPatternLoopPtr plain = LoopOf(ChainOfPoints({{0, 50}, {10, 50}, {20, 60}}, false));
    PolygonPatternLoopPtr closed = SquareLoop(Point2D(100, 100));
    // Has to be taken before the split, which spreads these nodes over several loops.
    std::vector<PatternLoopNode*> const nodes = NodesOf(chain);
    std::vector<PatternLoopNode*> const plainNodes = NodesOf(plain), closedNodes = NodesOf(closed);
    int64_t const id = chain->GetID();
    PatternLoopListPtr loops = boost::make_shared<PatternLoopList>();
    loops->assign({chain, plain, closed});

    PatternLoopProcessor::FindCloseInOpenLoop(loops, 1e-4);
    ASSERT_EQ(loops->size(), 5u);
    // The closed part keeps the place and the id of the original chain. Head and tail become loops
    // at the end of the list, so the positions of the other loops do not shift.
    EXPECT_EQ((*loops)[0]->GetID(), id);
    EXPECT_EQ(NodesOf((*loops)[0]), (std::vector<PatternLoopNode*>{nodes[1], nodes[2], nodes[3]}));
    EXPECT_EQ(NodesOf((*loops)[1]), plainNodes);
    EXPECT_EQ(NodesOf((*loops)[2]), closedNodes);
    EXPECT_EQ(NodesOf((*loops)[3]), (std::vector<PatternLoopNode*>{nodes[0]}));
    EXPECT_EQ(NodesOf((*loops)[4]), (std::vector<PatternLoopNode*>{nodes[4]}));
}

// A revisit is found by the per-axis box test of point equality, not by the L1 touch; the
// closed part found first is split off and the tail appended is not searched again.
TEST(LoopClamp, ARevisitIsFoundByTheBoxTestAndTheTailIsLeftForLater)
{
    struct Row {
        Point2D again; // where the chain comes back near B(10, 0)
        bool split;
    };
    // The first row is 0.00007 off on each axis: within 0.0001 per axis, though the sum of 0.00014
    // is not, so it splits. The other rows exceed the limit on one axis, one in X and one in Y,
    // and stay whole.
    for (Row const& row : {Row{{10.00007, 0.00007}, true}, Row{{10.00011, 0}, false}, Row{{10, 0.00012}, false}}) {
        SCOPED_TRACE(testing::Message() << row.again.X() << ", " << row.again.Y());
        PolygonPatternLoopPtr chain =
            LoopOf(ChainOfPoints({{0, 0}, {10, 0}, {20, 0}, {15, 10}, row.again, {10, -10}}, false));
        std::vector<PatternLoopNode*> const nodes = NodesOf(chain);
        PatternLoopListPtr loops = boost::make_shared<PatternLoopList>();
        loops->assign({chain});
        PatternLoopProcessor::FindCloseInOpenLoop(loops, 1e-4);
        if (!row.split) {
            ASSERT_EQ(loops->size(), 1u);
            EXPECT_EQ(NodesOf((*loops)[0]), nodes);
            continue;
        }
        ASSERT_EQ(loops->size(), 3u);
        EXPECT_EQ(NodesOf((*loops)[0]), (std::vector<PatternLoopNode*>{nodes[1], nodes[2], nodes[3]}));
        EXPECT_EQ(NodesOf((*loops)[1]), (std::vector<PatternLoopNode*>{nodes[0]}));
        EXPECT_EQ(NodesOf((*loops)[2]), (std::vector<PatternLoopNode*>{nodes[4]}));
    }

    // A→B→C→B→D→E→D: B→C→B is split off; the tail B→D→E→D, itself revisiting D, is
    // appended whole.
    PolygonPatternLoopPtr twice =
        LoopOf(ChainOfPoints({{0, 0}, {10, 0}, {15, 5}, {10, 0}, {10, 10}, {20, 10}, {10, 10}}, false));
    std::vector<PatternLoopNode*> const nodes = NodesOf(twice);
    PatternLoopListPtr loops = boost::make_shared<PatternLoopList>();
    loops->assign({twice});
    PatternLoopProcessor::FindCloseInOpenLoop(loops, 1e-4);
    // Three loops, not five: B is points 1 and 3, which cuts out nodes 1 and 2. In the tail, nodes
    // 4 and 5 run from D to E and back to D, yet they stay together with node 3.
    ASSERT_EQ(loops->size(), 3u);
    EXPECT_EQ(NodesOf((*loops)[0]), (std::vector<PatternLoopNode*>{nodes[1], nodes[2]}));
    EXPECT_EQ(NodesOf((*loops)[1]), (std::vector<PatternLoopNode*>{nodes[0]}));
    EXPECT_EQ(NodesOf((*loops)[2]), (std::vector<PatternLoopNode*>{nodes[3], nodes[4], nodes[5]}));
}

TEST(LoopClamp, TheRunsOfALoopAreShownInAlternateColours)
{
    PolygonPatternLoopPtr const square = SquareLoop();
    PatternLoopNodeList const& nodes = *square->GetLoopNodes();
    std::vector<PatternLoopNodeListPtr> runs;
    // The runs share the square's own nodes: two sides in the first run, then one side in each of
    // the others.
    for (std::vector<size_t> const& idx : std::vector<std::vector<size_t>>{{0, 1}, {2}, {3}}) {
        runs.push_back(boost::make_shared<PatternLoopNodeList>());
        for (size_t i : idx)
            runs.back()->push_back(nodes[i]);
    }
    // Made before the recorder exists, so it must leave no scene; the count of two below covers
    // only the later calls.
    PatternLoopProcessor::DisplayLoopSegment(runs); // nothing installed: nothing happens

    RecordingVisualizer recorder;
    PatternLoopProcessor::DisplayLoopSegment(runs);
    std::vector<LineArc2DListPtr> elementRuns{square->GetPath_of_openLoop()};
    PatternLoopProcessor::DisplayLoopSegment(elementRuns);

    std::vector<RecordedScene> const scenes = recorder.Scenes();
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0].title, "display the segments of the loop, segments count: 3");
    using Items = std::vector<std::pair<std::string, COLORREF>>;
    // One item per side, coloured by its run: 255 (red in a COLORREF) for the first and third
    // runs, 0 (black) for the second. Both sides of the first run share a colour, so a change of
    // colour marks the start of a new run.
    EXPECT_EQ(scenes[0].items, (Items{{"line", 255}, {"line", 255}, {"line", 0}, {"line", 255}}));
    EXPECT_EQ(scenes[0].shows, 1);
    EXPECT_EQ(scenes[1].title,
              "display the segments of the loop which has only one polygon pattern, segments count: 1");
    // All four sides form a single run here, so the colour does not change.
    EXPECT_EQ(scenes[1].items, Items(4, {"line", 255}));
}

TEST(LoopClamp, TheDebugTextsDescribeTheLoopWithoutChangingIt)
{
    PatternVector const sides = GappySquare();
    PolygonPatternLoopPtr loop = LoopWithFlags(sides, {1, 1, 1, 0});
    std::string const points = PatternLoopProcessor::PrintPolyLoopPt(loop);
    std::string const gaps = PatternLoopProcessor::PrintPolyLoopGap(loop);
    EXPECT_NE(points.find("NotFollow"), std::string::npos);
    // The leading space matters: "NotFollow" also contains "Follow", so without it this check
    // would pass on the reversed node alone.
    EXPECT_NE(points.find(" Follow"), std::string::npos);
    // The list of gaps wraps round from the last node to the first.
    EXPECT_NE(gaps.find("gap 3 -> 0"), std::string::npos);
    // The gap must still be there, since printing may measure the joints but not clamp them.
    ExpectExactly(sides[1]->GetStartPoint(), Point2D(10 + kGap, 0));
}
