// Pattern decomposition and the polygon loops equivalent to standard-shape, array and
// polyline contours.
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/PatternDecomposer.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/RectPattern.h"
#include "geometryfeature/RoundCornerPattern.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"

#include "support/ArrayDoubles.h"
#include "support/LoopBuilders.h"
#include "support/PatternLists.h"
#include "support/TempEventLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Matches on the type tag, not on the C++ class. The count is cast to int so that it compares with
// plain literals without a signed/unsigned mismatch.
int CountOf(PatternList const& list, tagPatternType type)
{
    return static_cast<int>(std::count_if(list.begin(), list.end(),
                                          [type](IPatternPtr const& p) { return p->GetPatternType() == type; }));
}

} // namespace

TEST(PatternDecomposer, StandardShapesBecomeTheirLinesAndArcs)
{
    auto rect = boost::make_shared<RectPattern>(Point2D(0, 0), Point2D(20, 10), 0.0);
    // The corner radius is half the width: the short sides have no length and are left out.
    auto slot = boost::make_shared<RoundCornerPattern>(Point2D(0, 0), 40, 20, 10, 0.3);
    // The rectangle's expansion and the slot's own elements are read back from the caches below,
    // so both are filled first.
    rect->UpdateCache();
    slot->UpdateCache();

    PatternListPtr pieces = PatternDecomposer::DecomposeStdPat(*rect);
    ASSERT_EQ(pieces->size(), 4u);
    EXPECT_EQ(CountOf(*pieces, PATTERN_LINE), 4);
    // Piece i is held against cached element i at both ends, so this checks the order and
    // direction of the pieces as well as their shape.
    LineArc2DList const& expansion = *rect->GetCacheData()->GetLineArc2DList();
    for (size_t i = 0; i < 4; ++i) {
        ExpectPoint((*pieces)[i]->GetStartPoint(), expansion[i]->GetStartPoint().X(), expansion[i]->GetStartPoint().Y());
        ExpectPoint((*pieces)[i]->GetEndPoint(), expansion[i]->GetEndPoint().X(), expansion[i]->GetEndPoint().Y());
    }

    // A circle is one whole-turn arc: centre, radius, start at angle 0, a sweep of 2 pi.
    auto circle = boost::make_shared<CirclePattern>(Point2D(3, 4), 2);
    circle->UpdateCache();
    pieces = PatternDecomposer::DecomposeStdPat(*circle);
    ASSERT_EQ(pieces->size(), 1u);
    ArcPatternPtr const arc = boost::dynamic_pointer_cast<ArcPattern>(pieces->front());
    ASSERT_TRUE(arc);
    ExpectPoint(arc->GetBasePoint(), 3, 4);
    EXPECT_NEAR(arc->GetBaseVector().Length(), 2, 1e-12);
    EXPECT_NEAR(arc->GetStartAngle(), 0, 1e-12);
    EXPECT_NEAR(arc->GetMoveAngle(), MathEx::TWO_PI, 1e-12);

    // The slot is 40 by 20 with radius 10: the long sides keep 40 - 2 * 10 = 20, the short ones 20
    // - 2 * 10 = 0. That leaves two lines and four arcs.
    pieces = PatternDecomposer::DecomposeStdPat(*slot);
    EXPECT_EQ(CountOf(*pieces, PATTERN_LINE), 2);
    EXPECT_EQ(CountOf(*pieces, PATTERN_ARC), 4);
    // The pieces are patterns of their own with their own caches. These must be filled before
    // front() is taken from each, since front() on an empty list is undefined.
    pieces->UpdateCache();
    LineArc2DList mine;
    for (IPatternPtr const& p : *pieces)
        mine.push_back(p->GetCacheData()->GetLineArc2DList()->front());
    LineArc2DList kept;
    for (auto const& e : *slot->GetCacheData()->GetLineArc2DList()) {
        // Leaves out the sides with no length, so that the slot's own elements can match the six
        // pieces. Arcs pass without being measured, because the distance between an arc's ends
        // does not tell its length: a whole turn ends where it starts.
        if (e->GetType() == ARC_2D || e->GetStartPoint().DistanceTo(e->GetEndPoint()) > 1e-4)
            kept.push_back(e);
    }
    ExpectSameElements(mine, kept, 1e-9);
}

TEST(PatternDecomposer, AGridGivesEveryCopyInRepeatOrder)
{
    auto circle = boost::make_shared<CirclePattern>(Point2D(0, 0), 1);
    auto grid = boost::make_shared<GridArrayPattern>(Point2D(10, 20), 5.0, 3, 7.0, 2);
    // Makes the circle the control pattern that the grid repeats. The circle's own place does not
    // show in the result: the copies start from the grid's base point.
    Tie(circle, grid);

    PatternListPtr copies = PatternDecomposer::DecomposeGridPat(grid);
    ASSERT_EQ(copies->size(), 6u);
    EXPECT_EQ(CountOf(*copies, PATTERN_CIRCLE), 6);
    ExpectPoint((*copies)[0]->GetBasePoint(), 10, 20);
    // The shared pointer is kept in a variable because the reference below does not keep the data
    // alive by itself.
    boost::shared_ptr<RepeatData> const repeatData = grid->GetRepeatData();
    RepeatData const& repeats = *repeatData;
    for (size_t i = 0; i < repeats.size(); ++i) {
        SCOPED_TRACE(i);
        Vector2D const shift = Shift(repeats[i]);
        // The first copy sits at the grid's base point and has no repeat entry, so entry i belongs
        // to copy i + 1. With 3 by 2 instances, entries 0 to 4 go with copies 1 to 5.
        ExpectPoint((*copies)[i + 1]->GetBasePoint(), 10 + shift.X(), 20 + shift.Y());
        // The circle is tied to the grid as its control pattern, but its copies must not carry
        // that relation along.
        EXPECT_FALSE((*copies)[i + 1]->IsControlPat());
    }
}

// The inner grid gives 2 * 2 circles and the outer one repeats it 1 * 3 times, so 12 circles come
// out and no grid is left among them.
TEST(PatternDecomposer, AGridOfGridsGivesEveryCopyOfEveryCopy)
{
    auto circle = boost::make_shared<CirclePattern>(Point2D(0, 0), 1);
    auto inner = boost::make_shared<GridArrayPattern>(Point2D(0, 0), 4.0, 2, 4.0, 2);
    auto outer = boost::make_shared<GridArrayPattern>(Point2D(100, 0), 50.0, 1, 20.0, 3);
    Tie(circle, inner);
    Tie(inner, outer);

    PatternListPtr copies = PatternDecomposer::DecomposeGridPat(outer);
    ASSERT_EQ(copies->size(), 12u);
    std::set<std::pair<long, long>> centres;
    for (IPatternPtr const& p : *copies) {
        EXPECT_EQ(p->GetPatternType(), PATTERN_CIRCLE);
        // Rounding to whole numbers allows an exact set comparison in spite of floating-point
        // error. Two copies on the same spot would merge into one entry and leave the set short of
        // 12.
        centres.emplace(std::lround(p->GetBasePoint().X()), std::lround(p->GetBasePoint().Y()));
    }
    std::set<std::pair<long, long>> expected;
    // The outer grid starts at x = 100 and steps by 20, the inner one adds 0 or 4 each way. The
    // last column's farthest circle is thus at (100 + 20 * 2 + 4, 4) = (144, 4).
    for (long col = 0; col < 3; ++col)
        for (long x : {0L, 4L})
            for (long y : {0L, 4L})
                expected.emplace(100 + 20 * col + x, y);
    EXPECT_EQ(centres, expected);
}

TEST(PatternDecomposer, AnArrayThatRepeatsItselfEndsWithAWarning)
{
    TempEventLog log;
    auto self = boost::make_shared<GridArrayPattern>(Point2D(0, 0), 5.0, 2, 5.0, 2);
    auto a = boost::make_shared<GridArrayPattern>(Point2D(0, 0), 5.0, 2, 5.0, 1);
    auto b = boost::make_shared<GridArrayPattern>(Point2D(0, 0), 9.0, 1, 9.0, 2);
    // Two rings of different length: an array that is its own control pattern, and a pair where
    // each controls the other, so the repeat shows only after passing through the second array.
    Tie(self, self);
    Tie(a, b);
    Tie(b, a);

    // A ring yields an empty list rather than a null pointer, so the result can be dereferenced
    // without a check.
    EXPECT_TRUE(PatternDecomposer::DecomposeGridPat(self)->empty());
    EXPECT_TRUE(PatternDecomposer::DecomposeGridPat(a)->empty());
    // One warning for each of the two calls above, however many arrays the ring has.
    EXPECT_EQ(log.Entries(PatternDecomposer::LogTaskName).size(), 2u);
    // Arrays that hold each other as control patterns keep each other alive: no loader or
    // builder makes such a ring, so only this test has one to break.
    for (IPatternPtr const& p : {IPatternPtr(self), IPatternPtr(a), IPatternPtr(b)})
        p->SetPatRelationList(PatternRelationListPtr());
}

TEST(PolygonEquivalents, AShapeLoopGivesItsPiecesInTheLoopsDirection)
{
    auto rect = boost::make_shared<RectPattern>(Point2D(0, 0), Point2D(20, 10), 0.0);
    rect->UpdateCache();
    // The node's second argument tells whether the loop follows the rectangle's own direction: 0
    // gives a clockwise loop here, 1 a counter-clockwise one.
    StdPatternLoop const backwards(boost::make_shared<PatternLoopNode>(rect, 0));
    StdPatternLoop const forwards(boost::make_shared<PatternLoopNode>(rect, 1));

    PolygonPatternLoopPtr ccw = PatternLoopBuilder::BuildPolygonPatternLoop_byStdPatternLoop(forwards);
    PolygonPatternLoopPtr cw = PatternLoopBuilder::BuildPolygonPatternLoop_byStdPatternLoop(backwards);
    ASSERT_EQ(cw->GetLoopNodes()->size(), 4u);
    EXPECT_EQ(ccw->GetDirection(), DIRECTION_CCW);
    EXPECT_EQ(cw->GetDirection(), DIRECTION_CW);
    EXPECT_FALSE(cw->IsOpenPath(1e-6));
    for (PatternLoopNodePtr const& n : *cw->GetLoopNodes()) {
        EXPECT_EQ(n->GetPattern()->GetPatternType(), PATTERN_LINE);
        // Each piece's node takes over the 0 of the rectangle's node. The pattern check below
        // makes sure that the nodes hold new lines and not the rectangle itself.
        EXPECT_EQ(n->GetIsFollowPatternLoopDirection(), 0);
        EXPECT_NE(n->GetPattern(), rect);
    }
    // The box runs from (0, 0) to (20, 10) whichever way the loop goes, so its centre stays at
    // (10, 5).
    ExpectPoint(cw->GetCacheData()->GetLoopRect().GetCenterPt(), 10, 5);
}

TEST(PolygonEquivalents, AnArrayLoopGivesItsFirstInstanceOnly)
{
    auto rect = boost::make_shared<RectPattern>(Point2D(0, 0), Point2D(2, 1), 0.0);
    auto grid = boost::make_shared<GridArrayPattern>(Point2D(50, 60), 5.0, 3, 5.0, 2);
    Tie(rect, grid);
    rect->UpdateCache();
    grid->UpdateCache();

    PolygonPatternLoopPtr loop = PatternLoopBuilder::BuildPolygonPatternLoop_byArrayPatternLoop(
        ArrayPatternLoop(boost::make_shared<PatternLoopNode>(grid, 1)));
    // Four nodes are the sides of a single rectangle; all 3 * 2 instances would give 24.
    ASSERT_EQ(loop->GetLoopNodes()->size(), 4u);
    // The first instance is the rectangle with its base point moved to the grid's.
    Rect2D const box = loop->GetCacheData()->GetLoopRect();
    Rect2D const own = rect->GetCacheData()->GetRect();
    // The shift is worked out from the rectangle's actual base point, so the check does not depend
    // on where a rectangle keeps it.
    Vector2D const move(rect->GetBasePoint(), Point2D(50, 60));
    // All four sides are compared because a box around the whole array would share some of them:
    // the instances together span 7 by 11, the first one 2 by 1.
    EXPECT_NEAR(box.GetXMin(), own.GetXMin() + move.X(), 1e-9);
    EXPECT_NEAR(box.GetYMin(), own.GetYMin() + move.Y(), 1e-9);
    EXPECT_NEAR(box.GetXMax(), own.GetXMax() + move.X(), 1e-9);
    EXPECT_NEAR(box.GetYMax(), own.GetYMax() + move.Y(), 1e-9);
}

TEST(PolygonEquivalents, APolygonLoopGivesACopyOverTheSamePatterns)
{
    PolygonPatternLoopPtr const original = SquareLoop();
    // The flags are copied out by value before the copy is reversed. Reading them from the
    // original afterwards would compare it with itself.
    std::vector<int> const flags = [&] {
        std::vector<int> f;
        for (PatternLoopNodePtr const& n : *original->GetLoopNodes())
            f.push_back(n->GetIsFollowPatternLoopDirection());
        return f;
    }();
    PolygonPatternLoopPtr copy = PatternLoopBuilder::BuildPolygonPatternLoop_byPatternLoop(*original);
    ASSERT_NE(copy, original);
    ASSERT_EQ(copy->GetLoopNodes()->size(), 4u);
    // These are pointer comparisons: the copied loop refers to the very patterns of the original
    // and does not clone them.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(copy->GetPatByNodeIdx(static_cast<int>(i)), original->GetPatByNodeIdx(static_cast<int>(i)));
    // Reversing would show through if the two loops shared their nodes, and dropping a node would
    // show through if they shared the node list. The original must keep both its four nodes and
    // its flags.
    copy->ReverseDirection();
    copy->GetLoopNodes()->pop_back();
    ASSERT_EQ(original->GetLoopNodes()->size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ((*original->GetLoopNodes())[i]->GetIsFollowPatternLoopDirection(), flags[i]);

    // The other kinds go through their own conversions.
    auto circle = boost::make_shared<CirclePattern>(Point2D(3, 4), 2);
    circle->UpdateCache();
    // The same entry point as for the polygon loop above, now given a standard-shape loop: it
    // picks the conversion by the kind of loop.
    PolygonPatternLoopPtr fromCircle = PatternLoopBuilder::BuildPolygonPatternLoop_byPatternLoop(
        StdPatternLoop(boost::make_shared<PatternLoopNode>(circle, 1)));
    EXPECT_EQ(fromCircle->GetLoopNodes()->size(), circle->GetCacheData()->GetLineArc2DList()->size());
    EXPECT_EQ(fromCircle->GetDirection(), DIRECTION_CCW);
}

TEST(PolygonEquivalents, APolylineGivesNewPatternsWithItsColourAndLayer)
{
    PolygonPatternPtr polyline = boost::make_shared<PolygonPattern>();
    polyline->GetConnectedLineArc2Ds()->push_back(boost::make_shared<Line2D>(Point2D(0, 0), Point2D(10, 0)));
    // The arc starts at angle -pi/2 around (10, 5), which is (10, 0), the end of the line. Half a
    // turn later it ends at (10, 10).
    polyline->GetConnectedLineArc2Ds()->push_back(boost::make_shared<Arc2D>(Point2D(10, 5), 5, -MathEx::PI / 2, MathEx::PI));
    polyline->SetColorIndex(5);
    polyline->SetLayerName("marks");

    PolygonPatternLoopPtr loop = PatternLoopBuilder::BuildPolygonPatternLoop_byPolygonPattern(polyline);
    ASSERT_EQ(loop->GetLoopNodes()->size(), 2u);
    IPatternPtr const line = loop->GetPatByNodeIdx(0), arc = loop->GetPatByNodeIdx(1);
    EXPECT_EQ(line->GetPatternType(), PATTERN_LINE);
    EXPECT_EQ(arc->GetPatternType(), PATTERN_ARC);
    for (IPatternPtr const& p : {line, arc}) {
        EXPECT_EQ(p->GetColorIndex(), 5);
        EXPECT_EQ(p->GetLayerName(), "marks");
    }
    ExpectPoint(arc->GetStartPoint(), 10, 0);
    ExpectPoint(arc->GetEndPoint(), 10, 10);
    EXPECT_NEAR(boost::dynamic_pointer_cast<ArcPattern>(arc)->GetMoveAngle(), MathEx::PI, 1e-12);
}

// The stand-ins of a polyline's new patterns (one set of patterns used from polyline to
// polyline) hold the geometry of the patterns made new, bit for bit, whatever the polyline
// before left in them: full circles either way, sweeps and radii that are no numbers (refused,
// the new pattern's defaults kept), zero sweeps, lines with no length.
TEST(PolygonEquivalents, ReusedPatternsHoldTheGeometryOfNewOnes)
{
    // Compares representations instead of values: with == a NaN differs from itself and -0.0
    // equals 0.0, so the one would fail wrongly and the other hide a difference. memcpy reads the
    // bits without breaking the aliasing rules.
    auto const bits = [](double x) {
        std::uint64_t b = 0;
        std::memcpy(&b, &x, sizeof b);
        return b;
    };
    auto const samePoint = [&](DoublePair const& a, DoublePair const& b) {
        return bits(a.X()) == bits(b.X()) && bits(a.Y()) == bits(b.Y());
    };
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // The fixed seed makes a failing round come back on the same build. Another compiler or
    // library may draw other shapes, since the distributions' algorithms and the order in which
    // arguments are evaluated are left to them.
    std::mt19937_64 rng(164);
    std::uniform_real_distribution<double> coord(-50, 50), angle(-7, 7);
    // Kinds 8 and 9 both fall to the default case, so about one element in five is an ordinary
    // line. Angles reach 7, beyond 2 pi (about 6.28), so some sweeps are longer than a whole turn.
    std::uniform_int_distribution<int> kind(0, 9), count(1, 9);
    // Lives outside the loop on purpose: each round then meets what the rounds before left in the
    // patterns. Made anew inside the loop, it would have nothing to reuse.
    PatternLoopBuilder::ReusedPatterns reused;
    for (int round = 0; round < 400; ++round) {
        PolygonPattern polyline;
        LineArc2DList& elements = *polyline.GetConnectedLineArc2Ds();
        for (int k = count(rng); k > 0; --k) {
            Point2D const at(coord(rng), coord(rng));
            switch (kind(rng)) {
            case 0: elements.push_back(boost::make_shared<Line2D>(at, at)); break;
            case 1: elements.push_back(boost::make_shared<Line2D>(at, Point2D(nan, 1))); break;
            case 2: elements.push_back(boost::make_shared<Arc2D>(at, 3, angle(rng), MathEx::TWO_PI)); break;
            case 3: elements.push_back(boost::make_shared<Arc2D>(at, 3, angle(rng), -MathEx::TWO_PI)); break;
            case 4: elements.push_back(boost::make_shared<Arc2D>(at, 2, angle(rng), nan)); break;
            case 5: elements.push_back(boost::make_shared<Arc2D>(at, nan, angle(rng), 1.0)); break;
            case 6: elements.push_back(boost::make_shared<Arc2D>(at, 4, angle(rng), 0.0)); break;
            case 7: elements.push_back(boost::make_shared<Arc2D>(at, 1 + std::fabs(coord(rng)), angle(rng), angle(rng))); break;
            default: elements.push_back(boost::make_shared<Line2D>(at, Point2D(coord(rng), coord(rng)))); break;
            }
        }
        std::vector<IPatternPtr> const made = PatternLoopBuilder::NewPatternsOfPolygonPattern(polyline);
        std::vector<IPatternPtr> const& standIns = reused.Of(polyline);
        // The count varies from 1 to 9 between rounds, so a short polyline after a long one must
        // not bring leftover patterns with it.
        ASSERT_EQ(standIns.size(), made.size()) << "round " << round;
        for (size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE("round " + std::to_string(round) + ", element " + std::to_string(i));
            // An element that was a line in one round may be an arc in the next. A mismatch has to
            // stop here, because the casts to a reference below would throw on a pattern that is
            // no arc.
            ASSERT_EQ(standIns[i]->GetPatternType(), made[i]->GetPatternType());
            EXPECT_TRUE(samePoint(standIns[i]->GetBasePoint(), made[i]->GetBasePoint()));
            EXPECT_TRUE(samePoint(standIns[i]->GetBaseVector(), made[i]->GetBaseVector()));
            if (made[i]->GetPatternType() != PATTERN_ARC)
                continue;
            auto const& a = dynamic_cast<ArcPattern const&>(*standIns[i]);
            auto const& b = dynamic_cast<ArcPattern const&>(*made[i]);
            EXPECT_TRUE(samePoint(a.GetMidVector(), b.GetMidVector()));
            EXPECT_EQ(a.GetFullCircle(), b.GetFullCircle());
            EXPECT_EQ(a.GetFullCircleDirection(), b.GetFullCircleDirection());
            EXPECT_EQ(bits(a.GetMoveAngle()), bits(b.GetMoveAngle()));
        }
    }
}

TEST(PolygonEquivalents, PatternsJoinedNearestEndFirst)
{
    IPatternPtr const base = Line({0, 0}, {10, 0});
    // The second line covers the first in the opposite direction. Such a pair gives a null loop,
    // and so does an arc with its own reverse.
    EXPECT_FALSE(PatternLoopBuilder::BuildPolygonPatternLoop_byPolygon(ListOf({base, Line({10, 0}, {0, 0})})));
    ArcPatternPtr const arc = Arc({0, 0}, 5, 0, 1.0);
    EXPECT_FALSE(PatternLoopBuilder::BuildPolygonPatternLoop_byPolygon(ListOf({arc, Reversed(arc)})));

    PolygonPatternLoopPtr one = PatternLoopBuilder::BuildPolygonPatternLoop_byPolygon(ListOf({base}));
    ASSERT_TRUE(one);
    // A single line is enough for a loop, although its ends do not meet.
    EXPECT_EQ(one->GetLoopNodes()->size(), 1u);

    // `tie` lies as near the head as the tail and is left out; `far` joins however far away.
    IPatternPtr const tie = Line({5, 5}, {5, 10});
    IPatternPtr const back = Line({0, 3}, {0, 0});
    // Its start is 490 from the tail (10, 0) and about 500 from the head, so it goes on at the
    // tail.
    IPatternPtr const far = Line({500, 0}, {600, 0});
    PolygonPatternLoopPtr loop = PatternLoopBuilder::BuildPolygonPatternLoop_byPolygon(ListOf({base, tie, back, far}));
    ASSERT_TRUE(loop);
    std::vector<std::pair<IPatternPtr, int>> nodes;
    for (PatternLoopNodePtr const& n : *loop->GetLoopNodes())
        nodes.emplace_back(n->GetPattern(), n->GetIsFollowPatternLoopDirection());
    // One comparison covers membership, order and direction. `back` ends at (0, 0), where `base`
    // starts, so it goes in front and keeps its own direction. The nodes hold the given patterns
    // themselves, as the pointers are compared.
    EXPECT_EQ(nodes, (std::vector<std::pair<IPatternPtr, int>>{{back, 1}, {base, 1}, {far, 1}}));
}
