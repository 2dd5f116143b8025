// Standard-shape recognition: the dispatch table, each shape's parameters, the cases that must
// stay lines and arcs, and where the results land.
#include "geometryfeature/PatternGrouper.h"
#include "utility/MathEx.h"

#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/DoubleDPattern.h"
#include "geometryfeature/OBroundPattern.h"
#include "geometryfeature/PartCadData.h"
#include "support/OutlineChecks.h"
#include "support/PartText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quorvant {
namespace {

using namespace Testing;

// Runs the recognition on one loop and answers the shape that replaced it, or empty when the
// loop stayed (then the lists must be as they were).
IPatternPtr Recognise(PolygonPatternLoopPtr const& loop)
{
    Drawing d({loop});
    size_t const patternCount = d.patterns->size();
    PatternGrouper::BuildStdPatterns(d.patterns, d.loops);
    EXPECT_EQ(d.loops->size(), 1u);
    if (d.loops->front() == loop) {
        EXPECT_EQ(d.patterns->size(), patternCount);
        return {};
    }
    EXPECT_EQ(d.patterns->size(), 1u);
    EXPECT_EQ(d.loops->front()->GetLoopType(), LOOP_STD);
    EXPECT_EQ(d.loops->front()->GetPatByNodeIdx(0), d.patterns->front());
    return d.patterns->front();
}

template <typename T>
boost::shared_ptr<T> As(IPatternPtr const& p)
{
    boost::shared_ptr<T> shape = boost::dynamic_pointer_cast<T>(p);
    EXPECT_TRUE(shape) << (p ? "another kind: " + std::to_string(p->GetPatternType()) : std::string("no shape"));
    return shape;
}

TEST(PatternGrouperCircles, FullArcOnlyCounterClockwise)
{
    CirclePatternPtr c = As<CirclePattern>(Recognise(ChainLoop({Arc(Point2D(3, 4), 7, 0.5, MathEx::TWO_PI)})));
    ASSERT_TRUE(c);
    ExpectPoint(c->GetBasePoint(), Point2D(3, 4), 1e-12);
    EXPECT_DOUBLE_EQ(c->GetRadius(), 7);
    EXPECT_FALSE(Recognise(ChainLoop({Arc(Point2D(3, 4), 7, 0.5, -MathEx::TWO_PI)})));
}

TEST(PatternGrouperCircles, TwoHalves)
{
    CirclePatternPtr c = As<CirclePattern>(Recognise(HalfCircleLoop(Point2D(0, 0), 5, true)));
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->GetRadius(), 5);
    EXPECT_TRUE(As<CirclePattern>(Recognise(HalfCircleLoop(Point2D(0, 0), 5, false))));
    // The second half about a centre 0.0002 away.
    EXPECT_FALSE(Recognise(ChainLoop({Arc(Point2D(0, 0), 5, 0, MathEx::PI), Arc(Point2D(0.0002, 0), 5, MathEx::PI, MathEx::PI)})));
}

TEST(PatternGrouperCircles, FourQuartersWhateverTheirRadii)
{
    auto quarters = [](Point2D const& c2) {
        return ChainLoop({Arc(Point2D(0, 0), 5, 0, MathEx::PI / 2), Arc(Point2D(0, 0), 6, MathEx::PI / 2, MathEx::PI / 2),
                          Arc(c2, 7, MathEx::PI, MathEx::PI / 2), Arc(Point2D(0, 0), 5, 1.5 * MathEx::PI, MathEx::PI / 2)});
    };
    CirclePatternPtr c = As<CirclePattern>(Recognise(quarters(Point2D(0, 0))));
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->GetRadius(), 5);
    EXPECT_FALSE(Recognise(quarters(Point2D(0.001, 0))));
}

TEST(PatternGrouperRect, ClockwiseSquareIsReversedFirst)
{
    PolygonPatternLoopPtr loop = SquareLoop(Point2D(2, 3), 10, false);
    ASSERT_EQ(loop->GetDirection(), DIRECTION_CW);
    RectPatternPtr r = As<RectPattern>(Recognise(loop));
    ASSERT_TRUE(r);
    // Reversal puts the closing side first, now run (2, 3) -> (12, 3).
    ExpectPoint(r->GetBasePoint(), Point2D(2, 3), 1e-12);
    ExpectPoint(r->GetBaseVector(), Point2D(10, 0), 1e-12);
    EXPECT_DOUBLE_EQ(r->GetOrthoRadio(), 1);
    ExpectSameOutline(r, boost::make_shared<RectPattern>(Point2D(2, 3), Vector2D(10, 0), 1.0));
}

TEST(PatternGrouperRect, ClockwiseTrapezoidStaysButTurnsCounterClockwise)
{
    PolygonPatternLoopPtr loop = PointLoop({Point2D(0, 0), Point2D(2, 5), Point2D(8, 5), Point2D(10, 0)});
    ASSERT_EQ(loop->GetDirection(), DIRECTION_CW);
    EXPECT_FALSE(Recognise(loop));
    EXPECT_EQ(loop->GetDirection(), DIRECTION_CCW);
}

// Two lines of 40 and half circles of radius 5, as the obround's own outline gives them.
TEST(PatternGrouperObround, RecognisedInBothLoopDirections)
{
    OBroundPatternPtr source = boost::make_shared<OBroundPattern>(Point2D(10, 20), 0.3, 40, 10);
    for (bool backwards : {false, true}) {
        for (size_t start : {0u, 1u}) {
            SCOPED_TRACE(std::string(backwards ? "clockwise" : "counter-clockwise") + " from " + std::to_string(start));
            OBroundPatternPtr ob = As<OBroundPattern>(Recognise(ChainLoop(PiecesOf(source), backwards, start)));
            ASSERT_TRUE(ob);
            EXPECT_NEAR(ob->GetLength(), 40, 1e-9);
            EXPECT_NEAR(ob->GetWidth(), 10, 1e-9);
            ExpectPoint(ob->GetBasePoint(), Point2D(10, 20), 1e-9);
            ExpectSameOutline(ob, source);
        }
    }
}

TEST(PatternGrouperDoubleD, ConcentricArcsBetweenFlats)
{
    DoubleDPatternPtr source = boost::make_shared<DoubleDPattern>(Point2D(-4, 6), 10, 6, 0.7);
    for (bool backwards : {false, true}) {
        DoubleDPatternPtr dd = As<DoubleDPattern>(Recognise(ChainLoop(PiecesOf(source), backwards)));
        ASSERT_TRUE(dd);
        EXPECT_NEAR(dd->GetRadius(), 10, 1e-9);
        EXPECT_NEAR(dd->GetToChord(), 6, 1e-9);
        ExpectSameOutline(dd, source);
    }
}

TEST(PatternGrouperSingleD, FlatBeyondTheCentreStays_FlatThroughItGivesRatioZero)
{
    // Arc of 120 degrees: its flat passes the far side of the centre (t = 5 < R = 10).
    Point2D const a(10 * std::cos(MathEx::PI / 6), 5), b(-10 * std::cos(MathEx::PI / 6), 5);
    EXPECT_FALSE(Recognise(ChainLoop({Arc(Point2D(0, 0), 10, MathEx::PI / 6, 2 * MathEx::PI / 3), Line(b, a)})));

    SingleDPatternPtr sd =
        As<SingleDPattern>(Recognise(ChainLoop({Arc(Point2D(0, 0), 10, 0, MathEx::PI), Line(Point2D(-10, 0), Point2D(10, 0))})));
    ASSERT_TRUE(sd);
    EXPECT_NEAR(sd->GetOrthoRatio(), 0, 1e-12);
    EXPECT_NEAR(sd->GetAngle(), 0, 1e-12);

    SingleDPatternPtr source = boost::make_shared<SingleDPattern>(Point2D(1, 2), 8, 5, 2.0);
    for (bool backwards : {false, true}) {
        SingleDPatternPtr got = As<SingleDPattern>(Recognise(ChainLoop(PiecesOf(source), backwards, 1)));
        ASSERT_TRUE(got);
        EXPECT_NEAR(got->GetToChord(), 5, 1e-9);
        EXPECT_NEAR(got->GetAngle(), 2.0, 1e-9);
    }
}

TEST(PatternGrouperTriangle, IsoscelesOnly)
{
    double const h = 10 * std::sqrt(3.0) / 2;
    // Equilateral: l0 and l1 agree first, so l2 is the base.
    TrianglePatternPtr t = As<TrianglePattern>(Recognise(PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(5, h)})));
    ASSERT_TRUE(t);
    ExpectPoint(t->GetBasePoint(), Point2D(2.5, h / 2), 1e-9);
    EXPECT_NEAR(t->GetLength(), 10, 1e-9);
    EXPECT_NEAR(t->GetHeight(), 10 * std::sqrt(3.0) / 2, 1e-9);

    TrianglePatternPtr source = boost::make_shared<TrianglePattern>(Point2D(3, -1), 2.5, 12, 7);
    for (bool backwards : {false, true}) {
        for (size_t start : {0u, 1u, 2u}) {
            TrianglePatternPtr got = As<TrianglePattern>(Recognise(ChainLoop(PiecesOf(source), backwards, start)));
            ASSERT_TRUE(got);
            ExpectSameOutline(got, source);
        }
    }
    EXPECT_FALSE(Recognise(PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(3, 7)})));
    EXPECT_FALSE(Recognise(ChainLoop({Line(Point2D(0, 0), Point2D(10, 0)), Line(Point2D(10, 0), Point2D(10, 0)),
                                      Line(Point2D(10, 0), Point2D(0, 0))})));
}

TEST(PatternGrouperRoundCorner, StartingWithAnArcOrASide)
{
    RoundCornerPatternPtr source = boost::make_shared<RoundCornerPattern>(Point2D(5, 5), 40, 20, 4, 0.4);
    PatternVector const pieces = PiecesOf(source);
    ASSERT_EQ(pieces.size(), 8u);
    for (bool backwards : {false, true}) {
        for (size_t start : {0u, 1u, 4u, 7u}) {
            SCOPED_TRACE(std::to_string(backwards) + " from " + std::to_string(start));
            RoundCornerPatternPtr got = As<RoundCornerPattern>(Recognise(ChainLoop(pieces, backwards, start)));
            ASSERT_TRUE(got);
            EXPECT_NEAR(got->GetLength(), 40, 1e-9);
            EXPECT_NEAR(got->GetWidth(), 20, 1e-9);
            EXPECT_NEAR(got->GetArcRadius(), 4, 1e-9);
            ExpectSameOutline(got, source);
        }
    }
}

TEST(PatternGrouperSlot, BothSweepsInBothLoopDirections)
{
    for (double sweep : {MathEx::PI / 2, -MathEx::PI / 2}) {
        RadSlotPatternPtr source = boost::make_shared<RadSlotPattern>(Point2D(1, 1), 20, 0.3, sweep, 4);
        PatternVector const pieces = PiecesOf(source);
        ASSERT_EQ(pieces.size(), 4u);
        for (bool backwards : {false, true}) {
            for (size_t start : {0u, 1u}) {
                SCOPED_TRACE("sweep " + std::to_string(sweep) + (backwards ? " backwards" : "") + " from " +
                             std::to_string(start));
                RadSlotPatternPtr got = As<RadSlotPattern>(Recognise(ChainLoop(pieces, backwards, start)));
                ASSERT_TRUE(got);
                EXPECT_NEAR(got->GetRadius(), 20, 1e-9);
                EXPECT_NEAR(got->GetWidth(), 4, 1e-9);
                EXPECT_NEAR(std::fabs(got->GetMoveAngle()), MathEx::PI / 2, 1e-9);
                ExpectSameOutline(got, source);
            }
        }
    }
}

// Lines of a drawing run either way: the loop records that in its flags, and the shape must
// not depend on it.
TEST(PatternGrouperDrawnSides, SidesDrawnBackwardsGiveTheSameShape)
{
    SingleDPatternPtr singleD = boost::make_shared<SingleDPattern>(Point2D(1, 2), 8, 5, 2.0);
    RoundCornerPatternPtr rounded = boost::make_shared<RoundCornerPattern>(Point2D(5, 5), 40, 20, 4, 0.4);
    for (IPatternPtr const& source : std::vector<IPatternPtr>{singleD, rounded}) {
        PatternVector pieces = PiecesOf(source);
        for (IPatternPtr& p : pieces)
            if (p->GetPatternType() == PATTERN_LINE)
                p = Reversed(p);
        PolygonPatternLoopPtr loop = LoopOf(pieces);
        IPatternPtr got = Recognise(loop);
        ASSERT_TRUE(got) << source->GetPatternType();
        EXPECT_EQ(got->GetPatternType(), source->GetPatternType());
        ExpectSameOutline(got, source);
    }
}

TEST(PatternGrouperGroups, RefuseWithoutTouchingTheirInputs)
{
    LinePatternPtr l = Line(Point2D(0, 0), Point2D(10, 0));
    ArcPatternPtr a = Arc(Point2D(0, 0), 10, 0, MathEx::PI / 3);
    double const sweep = a->GetMoveAngle();
    // The arc's middle (5, 2) lies 2 from the flat's, less than its radius.
    EXPECT_FALSE(PatternGrouper::GroupSingleD(l, Arc(Point2D(5, -8), 10, MathEx::PI / 3, MathEx::PI / 3)));
    // Caps that run counter-clockwise are no slot when taken as they are.
    EXPECT_FALSE(PatternGrouper::GroupRadSlot(Arc(Point2D(0, 0), 9, 0, 1), Arc(Point2D(10, 0), 1, 0, MathEx::PI),
                                              Arc(Point2D(0, 0), 11, 0, -1), Arc(Point2D(0, 5), 1, 0, MathEx::PI)));
    EXPECT_FALSE(PatternGrouper::GroupOBAndDoubleD(a, l, a, Line(Point2D(0, 0), Point2D(9, 0))));
    ExpectPoint(l->GetEndPoint(), Point2D(10, 0), 0);
    EXPECT_EQ(a->GetMoveAngle(), sweep);
}

TEST(PatternGrouperList, NewShapesAtTheEndAndUntouchedLoopsKept)
{
    PolygonPatternLoopPtr open = PointLoop({Point2D(50, 0), Point2D(60, 0), Point2D(60, 10)}, false);
    PolygonPatternLoopPtr square = SquareLoop(Point2D(0, 0), 10, true);
    PolygonPatternLoopPtr scalene = PointLoop({Point2D(20, 0), Point2D(30, 0), Point2D(23, 7)});
    PolygonPatternLoopPtr circle = ChainLoop({Arc(Point2D(-20, 0), 3, 0, MathEx::TWO_PI)});
    square->GetPatByNodeIdx(0)->SetLayerName("HOLES");
    square->GetPatByNodeIdx(0)->SetColorIndex(3);
    Drawing d({square, open, scalene, circle});
    IPatternLoopPtr empty = boost::make_shared<PolygonPatternLoop>();
    d.loops->push_back(empty);

    PatternGrouper::BuildStdPatterns(d.patterns, d.loops);

    ASSERT_EQ(d.loops->size(), 5u);
    // The two replaced loops were swapped out by the last ones; the shapes come at the end in
    // the order their loops were met.
    EXPECT_EQ((*d.loops)[2], scalene);
    EXPECT_EQ((*d.loops)[1]->GetLoopType(), LOOP_POLYGON);
    EXPECT_EQ((*d.loops)[0], empty);
    IPatternPtr const rect = d.patterns->at(d.patterns->size() - 2);
    IPatternPtr const round = d.patterns->back();
    EXPECT_EQ(rect->GetPatternType(), PATTERN_RECT);
    EXPECT_EQ(round->GetPatternType(), PATTERN_CIRCLE);
    EXPECT_EQ((*d.loops)[3]->GetPatByNodeIdx(0), rect);
    EXPECT_EQ((*d.loops)[4]->GetPatByNodeIdx(0), round);
    EXPECT_EQ((*d.loops)[3]->GetDirection(), DIRECTION_CCW);
    EXPECT_EQ(d.patterns->size(), 2u + 3u + 2u);
    // The shape keeps the drawing's layer and colour of its loop's first pattern.
    EXPECT_EQ(rect->GetLayerName(), "HOLES");
    EXPECT_EQ(rect->GetColorIndex(), 3);
    EXPECT_FALSE((*d.loops)[3]->GetCacheData()->GetLoopLineArc2Ds()->empty());
}


TEST(PatternGrouperList, LettingGoOfReplacedLoopsAsItGoesLeavesTheListsOfTheEnd)
{
    // Where the pattern list holds the loops' patterns loop by loop, each replaced loop is let
    // go as soon as its shape is made; with one pattern of no loop in front the list is not
    // laid out so and everything goes at the end. Both must leave the same lists (that
    // pattern aside): rectangles either way round, a parallelogram and a triangle that stay
    // (the clockwise one turned), a circle, an open and an empty loop, and a rectangle whose
    // side the triangle beside it shares.
    auto drawing = [](bool patternInFront) {
        PolygonPatternLoopPtr square = SquareLoop(Point2D(0, 0), 10, false);
        PolygonPatternLoopPtr triangle = PointLoop({Point2D(10, 0), Point2D(10, 10), Point2D(17, 3)});
        // The triangle runs along the square's right side: one pattern on both loops.
        for (PatternLoopNodePtr const& node : *square->GetLoopNodes()) {
            IPatternPtr const& side = node->GetPattern();
            if (side->GetStartPoint().X() == 10 && side->GetEndPoint().X() == 10) {
                PatternLoopNodePtr const& shared = triangle->GetLoopNodes()->at(0);
                shared->SetPattern(side);
                shared->SetIsFollowPatternLoopDirection(side->GetStartPoint().Y() == 0 ? 1 : 0);
            }
        }
        Drawing d;
        if (patternInFront)
            d.patterns->push_back(Line(Point2D(-50, -50), Point2D(-40, -50)));
        for (IPatternLoopPtr const& loop : std::vector<IPatternLoopPtr>{
                 PointLoop({Point2D(30, 0), Point2D(40, 0), Point2D(45, 6), Point2D(35, 6)}), square,
                 PointLoop({Point2D(50, 0), Point2D(60, 0), Point2D(60, 10)}, false), triangle,
                 ChainLoop({Arc(Point2D(-20, 0), 3, 0, MathEx::TWO_PI)}), SquareLoop(Point2D(70, 0), 5, true),
                 PointLoop({Point2D(78, 5), Point2D(92, 8), Point2D(95, 3), Point2D(80, 0)})})
            d.Add(loop);
        d.loops->push_back(boost::make_shared<PolygonPatternLoop>());
        d.loops->push_back(SquareLoop(Point2D(100, 0), 4, false));
        d.patterns->AddPatterns(d.loops->back()->GetPatternList());
        return d;
    };
    auto text = [](Drawing const& d) {
        PartCadData part;
        part.SetPatternList(d.patterns);
        part.SetPatLoopList(d.loops);
        return PartText(part);
    };
    Drawing laidOut = drawing(false);
    Drawing other = drawing(true);
    PatternGrouper::BuildStdPatterns(laidOut.patterns, laidOut.loops);
    PatternGrouper::BuildStdPatterns(other.patterns, other.loops);
    ASSERT_EQ(other.patterns->front()->GetStartPoint().X(), -50);
    other.patterns->erase(other.patterns->begin());
    EXPECT_EQ(text(laidOut), text(other));
    size_t rectangles = 0;
    for (IPatternPtr const& p : *laidOut.patterns)
        rectangles += p->GetPatternType() == PATTERN_RECT;
    EXPECT_EQ(rectangles, 3u);
    EXPECT_EQ(laidOut.loops->size(), 9u);
}

} // namespace
} // namespace Quorvant
