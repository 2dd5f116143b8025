// Offsetting loops: polygon loops element by element (sharp corners, arcs, bevels, listed
// corner pairs, loops that fall apart), standard and array loops through their pattern, and
// the refusals, which must leave everything as it was.
#include "support/LoopBuilders.h"
#include "support/LoopSnapshot.h"
#include "support/ShapeChecks.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Polygon2D.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/CircleArrayPattern.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/RadSlotPattern.h"
#include "geometryfeature/RectPattern.h"
#include "geometryfeature/StdPatternLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

using Pairs = std::vector<std::pair<int64_t, int64_t>>;

void ClearModified(PatternListPtr const& list)
{
    list->SetModified(0);
    for (IPatternPtr const& p : *list)
        p->SetModified(0);
}

PatternListPtr PatternListOf(IPatternLoopPtr const& loop)
{
    PatternListPtr const own = loop->GetPatternList();
    PatternListPtr list(new PatternList);
    list->insert(list->end(), own->begin(), own->end());
    return list;
}

Rect2D Box(IPatternLoopPtr const& loop)
{
    PatternLoopProcessor::UpdateCacheEx(loop);
    return loop->GetCacheData()->GetLoopRect();
}

void ExpectBox(IPatternLoopPtr const& loop, double x0, double y0, double x1, double y1, double tol = 1e-9)
{
    Rect2D const r = Box(loop);
    EXPECT_NEAR(r.GetXMin(), x0, tol);
    EXPECT_NEAR(r.GetYMin(), y0, tol);
    EXPECT_NEAR(r.GetXMax(), x1, tol);
    EXPECT_NEAR(r.GetYMax(), y1, tol);
}

double Area(PolygonPatternLoopPtr const& loop)
{
    return std::fabs(PolygonBuilder::BuildPolyFromLineArc(loop->GetPath_of_openLoop(), POLY_FROM_ARC_CHORD, 1e-6, 0)
                         ->GetArea());
}

std::vector<int> Flags(IPatternLoopPtr const& loop)
{
    std::vector<int> flags;
    for (PatternLoopNodePtr const& n : *loop->GetLoopNodes())
        flags.push_back(n->GetIsFollowPatternLoopDirection());
    return flags;
}

// Every node starts exactly where the one before it ends.
void ExpectClosedExactly(PolygonPatternLoopPtr const& loop)
{
    PatternLoopNodeList const& nodes = *loop->GetLoopNodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        PatternLoopNode const& a = *nodes[i];
        PatternLoopNode const& b = *nodes[(i + 1) % nodes.size()];
        Point2D const end = a.GetIsFollowPatternLoopDirection() ? a.GetPattern()->GetEndPoint()
                                                                : a.GetPattern()->GetStartPoint();
        Point2D const start = b.GetIsFollowPatternLoopDirection() ? b.GetPattern()->GetStartPoint()
                                                                  : b.GetPattern()->GetEndPoint();
        EXPECT_LT(end.DistanceTo(start), 1e-9) << "joint " << i;
    }
}

PolygonPatternLoopPtr Rectangle100x50()
{
    return PointLoop({Point2D(0, 0), Point2D(100, 0), Point2D(100, 50), Point2D(0, 50)});
}

TEST(LoopOffset, RectangleGrowsAndShrinksWithSharpCornersAndTheSamePatterns)
{
    struct Case {
        int direction;
        double d;
        double x0, y0, x1, y1;
    } const cases[] = {{0, 5, -5, -5, 105, 55}, {1, 5, 5, 5, 95, 45}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.direction);
        PolygonPatternLoopPtr loop = Rectangle100x50();
        PatternListPtr const own = loop->GetPatternList();
        std::vector<IPatternPtr> const before(own->begin(), own->end());
        PatternListPtr list = PatternListOf(loop);
        ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(list, loop, c.direction, c.d), 1);
        ExpectBox(loop, c.x0, c.y0, c.x1, c.y1);
        ASSERT_EQ(loop->GetLoopNodes()->size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(loop->GetPatByNodeIdx(static_cast<int>(i)), before[i]);
        boost::shared_ptr<Point2DList> const corners = loop->GetCtrlPtList(0);
        EXPECT_EQ(corners->GetPtIndex(Point2D(c.x0, c.y0)), 0);
        EXPECT_EQ(corners->GetPtIndex(Point2D(c.x1, c.y1)), 2);
        ExpectClosedExactly(loop);
        EXPECT_EQ(loop->GetDirection(), DIRECTION_CCW);
    }
}

TEST(LoopOffset, InwardPastHalfTheWidthIsRefusedAndChangesNothing)
{
    PolygonPatternLoopPtr loop = Rectangle100x50();
    PatternListPtr list = PatternListOf(loop);
    ClearModified(list);
    LoopSnapshot const snap(loop, list);
    // The joined lines would form a 40 x 10 rectangle run clockwise.
    EXPECT_EQ(PatternLoopProcessor::OffsetPolyLoop(list, loop, 1, 30), 0);
    snap.ExpectUnchanged();
    EXPECT_EQ(list->IsModified(), 0);
}

TEST(LoopOffset, RefusedInputsChangeNothing)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    struct Case {
        char const* name;
        PolygonPatternLoopPtr loop;
        int direction;
        double d;
    };
    // A loop holding a standard shape among its lines.
    PolygonPatternLoopPtr withShape = PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10)}, false);
    IPatternPtr rect(new RectPattern(Point2D(10, 10), Vector2D(-10, -10), 0.1));
    rect->UpdateCache();
    withShape->AppendPattern(rect, 1);
    // Out and back along one segment: no area, and the two moved lines never meet.
    PolygonPatternLoopPtr spike = LoopOf({Line(Point2D(0, 0), Point2D(10, 0)), Line(Point2D(10, 0), Point2D(0, 0))});
    Case const cases[] = {
        {"zero distance", Rectangle100x50(), 0, 0},
        {"negative distance", Rectangle100x50(), 0, -1},
        {"not a number", Rectangle100x50(), 1, nan},
        {"infinite", Rectangle100x50(), 0, inf},
        {"open loop", PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10)}, false), 0, 1},
        {"a shape in a polygon loop", withShape, 0, 1},
        {"empty loop", boost::make_shared<PolygonPatternLoop>(), 0, 1},
        {"spike outward", spike, 0, 1},
        {"spike inward", spike, 1, 1},
        {"two half circles inward by r - 1e-4", HalfCircleLoop(Point2D(), 5), 1, 5 - 1e-4},
        {"two half circles inward by more than r", HalfCircleLoop(Point2D(), 5), 1, 6},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PatternListPtr list = PatternListOf(c.loop);
        LoopSnapshot const snap(c.loop, list);
        EXPECT_EQ(PatternLoopProcessor::OffsetPolyLoop(list, c.loop, c.direction, c.d), 0);
        EXPECT_EQ(PatternLoopProcessor::OffsetPolyLoop(c.loop, c.direction, c.d, Pairs()), 0);
        snap.ExpectUnchanged();
    }
}

TEST(LoopOffset, ClockwiseHoleGrowsOutwardAndKeepsDirectionAndFlags)
{
    PolygonPatternLoopPtr hole = SquareLoop(Point2D(0, 0), 10, false);
    ASSERT_EQ(hole->GetDirection(), DIRECTION_CW);
    std::vector<int> const flags = Flags(hole);
    ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(hole, 0, 1, Pairs()), 1);
    ExpectBox(hole, -1, -1, 11, 11);
    EXPECT_EQ(hole->GetDirection(), DIRECTION_CW);
    EXPECT_EQ(Flags(hole), flags);
    ExpectClosedExactly(hole);

    ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(hole, 1, 2, Pairs()), 1);
    ExpectBox(hole, 1, 1, 9, 9);
    EXPECT_EQ(hole->GetDirection(), DIRECTION_CW);
}

// A 10 x 10 square whose right side is an arc bowing out (convex) or in (concave).
PolygonPatternLoopPtr SquareWithArc(bool convex)
{
    return LoopOf({Line(Point2D(0, 0), Point2D(10, 0)),
                   ArcOnChord(Point2D(10, 0), Point2D(10, 10), convex ? MathEx::PI / 2 : -MathEx::PI / 2),
                   Line(Point2D(10, 10), Point2D(0, 10)), Line(Point2D(0, 10), Point2D(0, 0))});
}

TEST(LoopOffset, ConvexAndConcaveArcsChangeTheirRadiusAndBecomeNewPatternsWithTheOldIds)
{
    double const r = 5 * std::sqrt(2.0);
    struct Case {
        bool convex;
        int direction;
        double radius;
    } const cases[] = {{true, 0, r + 1}, {true, 1, r - 1}, {false, 0, r - 1}, {false, 1, r + 1}};
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "convex " << c.convex << " direction " << c.direction);
        PolygonPatternLoopPtr loop = SquareWithArc(c.convex);
        IPatternPtr const oldArc = loop->GetPatByNodeIdx(1);
        Point2D const oldStart = oldArc->GetStartPoint();
        PatternListPtr list = PatternListOf(loop);
        ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(list, loop, c.direction, 1), 1);
        // A concave arc meeting a line at 45 degrees gets a bevel outward: find it by kind.
        ArcPatternPtr arc;
        for (PatternLoopNodePtr const& n : *loop->GetLoopNodes()) {
            if (auto a = boost::dynamic_pointer_cast<ArcPattern>(n->GetPattern()))
                arc = a;
        }
        ASSERT_TRUE(arc);
        EXPECT_NE(arc, oldArc);
        EXPECT_EQ(arc->GetID(), oldArc->GetID());
        EXPECT_NEAR(arc->GetRadius(), c.radius, 1e-9);
        // The holder of the old object sees no change.
        EXPECT_EQ(oldArc->GetStartPoint().X(), oldStart.X());
        EXPECT_EQ(oldArc->GetStartPoint().Y(), oldStart.Y());
        EXPECT_EQ(list->GetPatternFromID(oldArc->GetID()), arc);
        ExpectClosedExactly(loop);
    }
}

// A triangle with a 10 degree apex at the origin, pointing left.
PolygonPatternLoopPtr SharpTriangle()
{
    double const h = MathEx::PI / 36; // 5 degrees
    return PointLoop({Point2D(0, 0), Point2D(100 * std::cos(h), -100 * std::sin(h)),
                      Point2D(100 * std::cos(h), 100 * std::sin(h))});
}

TEST(LoopOffset, SharpConvexCornerGetsABevelUnlessItsPatternsAreACornerPair)
{
    double const d = 1;
    {
        PolygonPatternLoopPtr loop = SharpTriangle();
        std::set<int64_t> ids;
        PatternListPtr const before = loop->GetPatternList();
        for (IPatternPtr const& p : *before)
            ids.insert(p->GetID());
        ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(loop, 0, d, Pairs()), 1);
        ASSERT_EQ(loop->GetLoopNodes()->size(), 4u);
        int bridges = 0;
        PatternListPtr const after = loop->GetPatternList();
        for (IPatternPtr const& p : *after)
            bridges += ids.count(p->GetID()) == 0 && p->GetPatternType() == PATTERN_LINE ? 1 : 0;
        EXPECT_EQ(bridges, 1);
        // Both lines are lengthened by d past their moved ends at the apex, and the bridge joins
        // them from the last side's end to the first side's start, running with the loop.
        double const h = MathEx::PI / 36;
        double const x = -d * (std::sin(h) + std::cos(h)), y = d * (std::cos(h) - std::sin(h));
        PatternLoopNodePtr bridge;
        for (PatternLoopNodePtr const& n : *loop->GetLoopNodes())
            if (ids.count(n->GetPattern()->GetID()) == 0)
                bridge = n;
        ASSERT_TRUE(bridge);
        EXPECT_EQ(bridge->GetIsFollowPatternLoopDirection(), 1);
        ExpectPoint(bridge->GetPattern()->GetStartPoint(), Point2D(x, y), 1e-9);
        ExpectPoint(bridge->GetPattern()->GetEndPoint(), Point2D(x, -y), 1e-9);
        // The bevel cuts the point off well short of the sharp corner.
        EXPECT_GT(Box(loop).GetXMin(), -3 * d);
        ExpectClosedExactly(loop);
    }
    {
        PolygonPatternLoopPtr loop = SharpTriangle();
        // Listed in the order opposite to the loop's.
        Pairs const pairs{{loop->GetPatByNodeIdx(0)->GetID(), loop->GetPatByNodeIdx(2)->GetID()}};
        ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(loop, 0, d, pairs), 1);
        ASSERT_EQ(loop->GetLoopNodes()->size(), 3u);
        // The moved lines meet d / sin(5 deg) left of the apex, d cot(5 deg) = 11.43 d beyond
        // their moved ends.
        double const h = MathEx::PI / 36;
        EXPECT_NEAR(Box(loop).GetXMin(), -d / std::sin(h), 1e-6);
        EXPECT_NEAR(d / std::tan(h), 11.43 * d, 0.01);
    }
}

// A corner the caller names as one to bevel gets the bevel at any angle, also when it is named
// to be kept sharp too; the other corners keep their mitres. A 45 degree apex pointing left:
// its mitre lies d / sin(22.5 deg) left of it, the bevel's ends d (sin + cos 22.5 deg).
TEST(LoopOffset, ACornerNamedForABevelIsBevelledWhateverItsAngle)
{
    double const d = 1, h = MathEx::PI / 8;
    struct Case {
        const char* name;
        bool bevel, sharp;
        size_t nodes;
        double left;
    };
    for (Case const& c : {Case{"mitre", false, false, 3, -d / std::sin(h)},
                          Case{"bevel", true, false, 4, -d * (std::sin(h) + std::cos(h))},
                          Case{"bevel over sharp", true, true, 4, -d * (std::sin(h) + std::cos(h))}}) {
        SCOPED_TRACE(c.name);
        PolygonPatternLoopPtr const loop =
            PointLoop({Point2D(0, 0), Point2D(10 * std::cos(h), -10 * std::sin(h)), Point2D(10 * std::cos(h), 10 * std::sin(h))});
        Pairs const apex{{loop->GetPatByNodeIdx(2)->GetID(), loop->GetPatByNodeIdx(0)->GetID()}};
        ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(loop, 0, d, c.sharp ? apex : Pairs(), c.bevel ? apex : Pairs()), 1);
        EXPECT_EQ(loop->GetLoopNodes()->size(), c.nodes);
        EXPECT_NEAR(Box(loop).GetXMin(), c.left, 1e-6);
        // The base corners (67.5 degrees) keep their mitres, d cot(33.75 deg) below and above them.
        EXPECT_NEAR(Box(loop).GetYMin(), -10 * std::sin(h) - d / std::tan(3 * h / 2), 1e-6);
        ExpectClosedExactly(loop);
    }
}

// Lines are extended by 4 times the distance to find their meeting point: an apex of angle t
// needs d cot(t / 2), so it stays sharp down to about 28.07 degrees and gets a bevel below.
// (A factor of 3 would bevel from 36.87 degrees, one of 5 only below 22.6.)
TEST(LoopOffset, TheExtensionFactorFourDecidesWhichApexGetsABevel)
{
    double const d = 1;
    struct Case {
        double degrees;
        bool bevel;
    };
    for (Case const c : {Case{22, true}, Case{26, true}, Case{30, false}, Case{34, false}}) {
        SCOPED_TRACE(c.degrees);
        double const h = c.degrees * MathEx::PI / 360;
        PolygonPatternLoopPtr loop = PointLoop({Point2D(0, 0), Point2D(100 * std::cos(h), -100 * std::sin(h)),
                                                Point2D(100 * std::cos(h), 100 * std::sin(h))});
        ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(loop, 0, d, Pairs()), 1);
        EXPECT_EQ(loop->GetLoopNodes()->size(), c.bevel ? 4u : 3u);
        if (!c.bevel) {
            EXPECT_NEAR(Box(loop).GetXMin(), -d / std::sin(h), 1e-6);
        }
        ExpectClosedExactly(loop);
    }
}

// Two lobes joined by a neck 4 wide; the big lobe's upper right side slants, so that its
// offset crosses the collapsed neck instead of running along another piece.
std::vector<Point2D> Dumbbell()
{
    return {Point2D(0, 0),   Point2D(40, 0),  Point2D(40, 18), Point2D(60, 18), Point2D(60, 10), Point2D(80, 10),
            Point2D(80, 30), Point2D(60, 30), Point2D(60, 22), Point2D(40, 22), Point2D(36, 40), Point2D(0, 40)};
}

TEST(LoopOffset, DumbbellWithANarrowNeckKeepsOnlyTheLargerLobe)
{
    PolygonPatternLoopPtr loop = PointLoop(Dumbbell());
    PatternListPtr list = PatternListOf(loop);
    ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(list, loop, 1, 3), 1);
    Rect2D const box = Box(loop);
    EXPECT_NEAR(box.GetXMin(), 3, 1e-9);
    EXPECT_NEAR(box.GetYMin(), 3, 1e-9);
    EXPECT_NEAR(box.GetYMax(), 37, 1e-9);
    EXPECT_LT(box.GetXMax(), 40);
    EXPECT_GT(Area(loop), 33.0 * 34.0);
    EXPECT_EQ(loop->GetDirection(), DIRECTION_CCW);
    EXPECT_EQ(list->size(), loop->GetLoopNodes()->size());
    ExpectClosedExactly(loop);

    // With collinear sides on both sides of the neck, the offset runs twice along the same
    // segment of the square lobe's right side: it falls apart there, and the lobe stays.
    std::vector<Point2D> straight = Dumbbell();
    straight[10] = Point2D(40, 40);
    PolygonPatternLoopPtr square = PointLoop(straight);
    ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(square, 1, 3, Pairs()), 1);
    Rect2D const squareBox = Box(square);
    EXPECT_NEAR(squareBox.GetXMin(), 3, 1e-9);
    EXPECT_NEAR(squareBox.GetXMax(), 37, 1e-9);
    EXPECT_NEAR(squareBox.GetYMin(), 3, 1e-9);
    EXPECT_NEAR(squareBox.GetYMax(), 37, 1e-9);
    EXPECT_NEAR(Area(square), 34.0 * 34.0, 1e-9);
    EXPECT_EQ(square->GetDirection(), DIRECTION_CCW);
    ExpectClosedExactly(square);

    // Well under half the neck's width the loop stays in one piece.
    PolygonPatternLoopPtr whole = PointLoop(Dumbbell());
    ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(whole, 1, 1, Pairs()), 1);
    EXPECT_NEAR(Box(whole).GetXMax(), 79, 1e-9);
}

// After an offset the loop's nodes are new objects with new ids, on the old patterns with
// their flags: a line pattern is the same object, an arc a new object with the old id, a
// bridge and every further piece of a cut element a new pattern with a new id. Across the
// plain path, bevels, a hole and a loop that falls apart, and on seeded stars with arcs.
void ExpectNewNodesOnTheOldPatterns(PolygonPatternLoopPtr const& loop, int direction, double d)
{
    struct Was {
        IPatternPtr pattern;
        int follow;
    };
    std::map<int64_t, Was> byPatternId;
    std::set<int64_t> oldNodeIds;
    std::set<PatternLoopNode const*> oldNodes;
    for (PatternLoopNodePtr const& n : *loop->GetLoopNodes()) {
        byPatternId[n->GetPattern()->GetID()] = Was{n->GetPattern(), n->GetIsFollowPatternLoopDirection()};
        oldNodeIds.insert(n->GetID());
        oldNodes.insert(n.get());
    }
    ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(loop, direction, d, Pairs()), 1);
    std::set<int64_t> nodeIds, patternIds;
    for (PatternLoopNodePtr const& n : *loop->GetLoopNodes()) {
        EXPECT_EQ(oldNodes.count(n.get()), 0u);
        EXPECT_EQ(oldNodeIds.count(n->GetID()), 0u);
        EXPECT_TRUE(nodeIds.insert(n->GetID()).second) << "a node id twice";
        IPatternPtr const& p = n->GetPattern();
        EXPECT_TRUE(patternIds.insert(p->GetID()).second) << "a pattern id twice";
        auto const was = byPatternId.find(p->GetID());
        if (was == byPatternId.end())
            continue; // a bridge or a further piece

        EXPECT_EQ(n->GetIsFollowPatternLoopDirection(), was->second.follow);
        if (p->GetPatternType() == PATTERN_LINE)
            EXPECT_EQ(p, was->second.pattern);
        else
            EXPECT_NE(p, was->second.pattern);
    }
    ExpectClosedExactly(loop);
}

TEST(LoopOffset, NodesAreNewObjectsOnTheOldPatternsAfterEveryKindOfOffset)
{
    struct Case {
        char const* name;
        std::function<PolygonPatternLoopPtr()> make;
        int direction;
        double d;
    };
    std::vector<Case> const cases{
        {"rectangle outward", Rectangle100x50, 0, 5},
        {"rectangle inward", Rectangle100x50, 1, 5},
        {"clockwise hole", [] { return SquareLoop(Point2D(), 10, false); }, 0, 2},
        {"convex arc", [] { return SquareWithArc(true); }, 0, 1},
        {"concave arc inward", [] { return SquareWithArc(false); }, 1, 1},
        {"bevel", SharpTriangle, 0, 1},
        {"bevel of a clockwise loop",
         [] {
             double const h = MathEx::PI / 36;
             return PointLoop({Point2D(0, 0), Point2D(100 * std::cos(h), 100 * std::sin(h)),
                               Point2D(100 * std::cos(h), -100 * std::sin(h))});
         },
         0, 1},
        {"dumbbell that falls apart", [] { return PointLoop(Dumbbell()); }, 1, 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNewNodesOnTheOldPatterns(c.make(), c.direction, c.d);
    }
    int offset = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937_64 rng(seed);
        std::vector<Point2D> pts = RandomStarPoints(rng, 5 + static_cast<int>(seed % 30), Point2D(), 20, 60);
        PatternVector chain = WithRandomDirections(WithShallowArcs(pts, rng, 0.4, 1.0), seed);
        if (seed % 2 == 0)
            std::reverse(chain.begin(), chain.end()); // a clockwise loop
        PolygonPatternLoopPtr loop = LoopOf(chain);
        PatternLoopProcessor::UpdateCache(loop);
        int const direction = static_cast<int>(seed % 3 == 0);
        double const d = direction ? 1.5 : 4;
        // Only offsets that succeed tell the nodes apart (a refusal is checked elsewhere): a
        // copy of the loop is tried first.
        PatternVector copies;
        for (IPatternPtr const& p : chain) {
            copies.push_back(boost::dynamic_pointer_cast<IPattern>(p->Clone()));
            copies.back()->UpdateCache();
        }
        PolygonPatternLoopPtr trial = LoopOf(copies);
        PatternLoopProcessor::UpdateCache(trial);
        if (PatternLoopProcessor::OffsetPolyLoop(trial, direction, d, Pairs()) == 0)
            continue;
        ExpectNewNodesOnTheOldPatterns(loop, direction, d);
        ++offset;
    }
    EXPECT_GT(offset, 30);
}

TEST(LoopOffset, FirstOverloadMovesTheLoopsPatternsToTheEndOfTheList)
{
    PolygonPatternLoopPtr loop = SquareWithArc(true);
    PatternListPtr list(new PatternList);
    IPatternPtr const other = Line(Point2D(50, 50), Point2D(60, 50));
    PatternListPtr const own = loop->GetPatternList();
    std::vector<IPatternPtr> const mine(own->begin(), own->end());
    list->push_back(mine[0]);
    list->push_back(mine[1]);
    list->push_back(other);
    list->push_back(mine[2]);
    list->push_back(mine[3]);
    ClearModified(list);
    ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(list, loop, 0, 1), 1);
    ASSERT_EQ(list->size(), 5u);
    EXPECT_EQ((*list)[0], other);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ((*list)[i + 1], loop->GetPatByNodeIdx(static_cast<int>(i)));
    EXPECT_EQ(list->IsModified(), 1);
    EXPECT_EQ(loop->IsModified(), 1);
}

TEST(LoopOffset, StandardAndArrayLoopsAnswerTheirPatternsOwnOffset)
{
    {
        IPatternPtr rect(new RectPattern(Point2D(0, 0), Vector2D(100, 0), 0.5));
        StdPatternLoopPtr loop(new StdPatternLoop(boost::make_shared<PatternLoopNode>(rect, 1)));
        PatternLoopProcessor::UpdateCacheEx(loop);
        PatternListPtr list = PatternListOf(loop);
        rect->SetModified(0);
        ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(list, loop, 0, 5), 1);
        EXPECT_EQ(rect->IsModified(), 1);
        EXPECT_EQ(loop->GetPatByNodeIdx(0), rect);
        Rect2D const r = loop->GetCacheData()->GetLoopRect();
        EXPECT_NEAR(r.GetXMin(), -5, 1e-9);
        EXPECT_NEAR(r.GetYMax(), 55, 1e-9);
        LoopSnapshot const snap(loop, list);
        EXPECT_EQ(PatternLoopProcessor::OffsetPolyLoop(loop, 1, 40, Pairs()), 0);
        snap.ExpectUnchanged();
    }
    {
        auto slot = boost::make_shared<RadSlotPattern>(Point2D(0, 0), 20.0, 0.0, MathEx::PI / 2, 4.0);
        StdPatternLoopPtr loop(new StdPatternLoop(boost::make_shared<PatternLoopNode>(slot, 1)));
        PatternLoopProcessor::UpdateCacheEx(loop);
        ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(loop, 1, 1, Pairs()), 1);
        EXPECT_NEAR(slot->GetWidth(), 2.0, 1e-9);
        EXPECT_EQ(PatternLoopProcessor::OffsetPolyLoop(loop, 1, 1, Pairs()), 0);
        EXPECT_NEAR(slot->GetWidth(), 2.0, 1e-9);
    }
    {
        auto array = boost::make_shared<CircleArrayPattern>(Point2D(0, 0), 10.0, 0.0, 4);
        auto circle = boost::make_shared<CirclePattern>(Point2D(0, 0), 1.0);
        array->SetControlPat(circle);
        circle->SetBeControlPat(array);
        ArrayPatternLoopPtr loop(new ArrayPatternLoop(boost::make_shared<PatternLoopNode>(array, 1)));
        PatternLoopProcessor::UpdateCacheEx(loop);
        ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(loop, 0, 0.5, Pairs()), 1);
        EXPECT_NEAR(circle->GetRadius(), 1.5, 1e-9);
        EXPECT_NEAR(loop->GetCacheData()->GetLoopRect().GetXMax(), 11.5, 1e-9);
        EXPECT_EQ(PatternLoopProcessor::OffsetPolyLoop(loop, 1, 2, Pairs()), 0);
        EXPECT_NEAR(circle->GetRadius(), 1.5, 1e-9);
    }
}

// A plate: an outer contour with rounded corners and holes of lines and arcs, run clockwise
// as holes are. Kerf compensation offsets the contour outward and the holes inward.
TEST(LoopOffset, KerfCompensationOfAPlateWithHoles)
{
    double const r = 5;
    PolygonPatternLoopPtr outer = LoopOf({
        Line(Point2D(r, 0), Point2D(200 - r, 0)), Arc(Point2D(200 - r, r), r, -MathEx::PI / 2, MathEx::PI / 2),
        Line(Point2D(200, r), Point2D(200, 100 - r)), Arc(Point2D(200 - r, 100 - r), r, 0, MathEx::PI / 2),
        Line(Point2D(200 - r, 100), Point2D(r, 100)), Arc(Point2D(r, 100 - r), r, MathEx::PI / 2, MathEx::PI / 2),
        Line(Point2D(0, 100 - r), Point2D(0, r)), Arc(Point2D(r, r), r, MathEx::PI, MathEx::PI / 2),
    });
    outer->IsBoundaryLoop(1);
    std::vector<PolygonPatternLoopPtr> holes{
        SquareLoop(Point2D(20, 20), 30, false),
        HalfCircleLoop(Point2D(100, 50), 10, false),
        LoopOf({Line(Point2D(140, 40), Point2D(140, 60)), Arc(Point2D(150, 60), 10, MathEx::PI, -MathEx::PI),
                Line(Point2D(160, 60), Point2D(160, 40)), Arc(Point2D(150, 40), 10, 0, -MathEx::PI)}),
    };
    Rect2D const before = Box(outer);
    tagDirection const outerDir = outer->GetDirection();
    ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(outer, 0, 0.1, Pairs()), 1);
    Rect2D const after = Box(outer);
    EXPECT_NEAR(after.GetXMin(), before.GetXMin() - 0.1, 1e-9);
    EXPECT_NEAR(after.GetYMin(), before.GetYMin() - 0.1, 1e-9);
    EXPECT_NEAR(after.GetXMax(), before.GetXMax() + 0.1, 1e-9);
    EXPECT_NEAR(after.GetYMax(), before.GetYMax() + 0.1, 1e-9);
    EXPECT_EQ(outer->GetDirection(), outerDir);
    for (size_t i = 0; i < holes.size(); ++i) {
        SCOPED_TRACE(i);
        PolygonPatternLoopPtr const& hole = holes[i];
        ASSERT_EQ(hole->GetDirection(), DIRECTION_CW);
        double const area = Area(hole);
        ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(hole, 1, 0.1, Pairs()), 1);
        EXPECT_LT(Area(hole), area);
        EXPECT_EQ(hole->GetDirection(), DIRECTION_CW);
        ExpectClosedExactly(hole);
    }
}

// The patterns' cached elements and boxes, and the loop's box, as plain numbers.
std::vector<double> CacheFigures(PolygonPatternLoopPtr const& loop)
{
    std::vector<double> out;
    auto box = [&out](Rect2D const& r) { out.insert(out.end(), {r.GetXMin(), r.GetYMin(), r.GetXMax(), r.GetYMax()}); };
    for (PatternLoopNodePtr const& n : *loop->GetLoopNodes()) {
        PatternCachePtr const cache = n->GetPattern()->GetCacheData();
        box(cache->GetRect());
        for (boost::shared_ptr<ILineArc2D> const& e : *cache->GetLineArc2DList()) {
            Point2D const s = e->GetStartPoint(), t = e->GetEndPoint();
            out.insert(out.end(), {static_cast<double>(e->GetType()), s.X(), s.Y(), t.X(), t.Y()});
            if (e->GetType() == ARC_2D) {
                Arc2D const& a = static_cast<Arc2D const&>(*e);
                out.insert(out.end(), {a.GetCenterPoint().X(), a.GetCenterPoint().Y(), a.GetRadius(), a.GetSweepAngle()});
            }
        }
    }
    box(loop->GetCacheData()->GetLoopRect());
    return out;
}

// The offset updates the new patterns' caches once, after closing the loop; they must be what
// updating each of them after every step gives (the public steps, then the clamp and update).
TEST(LoopOffset, CachesAfterTheOffsetAreThoseOfUpdatingEveryStep)
{
    struct Case {
        char const* name;
        std::function<PolygonPatternLoopPtr()> make;
        int direction;
        double distance;
    };
    std::vector<Case> const cases{
        {"clockwise hole outward", [] { return SquareLoop(Point2D(0, 0), 10, false); }, 0, 1},
        {"convex arc outward", [] { return SquareWithArc(true); }, 0, 2},
        {"concave arc inward", [] { return SquareWithArc(false); }, 1, 1},
        {"bevelled sharp corner", [] { return PointLoop({Point2D(0, 0), Point2D(100, 0), Point2D(0, 5)}); }, 0, 1},
        {"dumbbell split into sub-loops", [] { return PointLoop(Dumbbell()); }, 1, 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PolygonPatternLoopPtr const ours = c.make();
        PolygonPatternLoopPtr const stepwise = c.make();
        ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(ours, c.direction, c.distance, Pairs()), 1);
        ASSERT_EQ(PatternLoopProcessor::OffsetPolygonLoop(stepwise, c.direction, Pairs(), c.distance), 1);
        PatternLoopProcessor::ClampClosePolyLoop(stepwise);
        PatternLoopProcessor::UpdateCacheEx(stepwise);
        std::vector<double> const figures = CacheFigures(ours);
        EXPECT_EQ(figures, CacheFigures(stepwise));
        // And what each pattern's geometry gives afresh.
        PatternLoopProcessor::UpdateCacheEx(ours);
        EXPECT_EQ(figures, CacheFigures(ours));
    }
}

} // namespace
