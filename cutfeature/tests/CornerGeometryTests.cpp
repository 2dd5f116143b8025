// Cut paths of the four corner kinds on small loops, and the checks every built path keeps.
#include "cutfeature/CornerManager.h"
#include "cutfeature/CornerPath.h"
#include "cutfeature/CrossCorner.h"
#include "cutfeature/RadiusCorner.h"
#include "cutfeature/RingCorner.h"
#include "cutfeature/TabCorner.h"
#include "cutfeature/tests/support/CutLoopFactory.h"
#include "utility/MathEx.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Absolute tolerance, used for coordinates, lengths and angles in radians alike.
constexpr double Tol = 1e-9;

// Updates the cache in place and returns the same loop. The corner paths are computed from loops
// prepared this way.
PolygonPatternLoopPtr CachedPolygonLoop(PolygonPatternLoopPtr loop)
{
    PatternLoopProcessor::UpdateCacheEx(loop);
    return loop;
}

// Two perpendicular lines of length 10 meeting at (0, 0): east along y = 0, then north.
PolygonPatternLoopPtr RightAngle()
{
    return CachedPolygonLoop(PointLoop({Point2D(-10, 0), Point2D(0, 0), Point2D(0, 10)}, false));
}

// A line (0, 0)-(10, 0) closed by the upper half circle about (5, 0): two patterns, each
// following the other, meeting at right angles in (10, 0) and (0, 0). Both nodes run with their
// patterns, so the corner of node 0 and node 1 lies at the line's end, (10, 0).
PolygonPatternLoopPtr DShape()
{
    auto loop = boost::make_shared<PolygonPatternLoop>();
    loop->AppendPattern(Line(Point2D(0, 0), Point2D(10, 0)), 1);
    loop->AppendPattern(Arc(Point2D(5, 0), 5, 0, MathEx::PI), 1);
    return CachedPolygonLoop(loop);
}

// Builds a corner between two nodes without putting it in any corner set, hence the parent id -1.
// The order of the nodes counts: node1 gives pattern 1, where the path starts when the flag is 1.
ICornerPtr At(PolygonPatternLoopPtr const& loop, int node1, int node2, tagCornerType type, double value)
{
    return CornerManager::BuildCorner(-1, type, value, CutLoopFactory::PatternIdOf(loop, node1),
                                      CutLoopFactory::PatternIdOf(loop, node2));
}

void ExpectNear(Point2D const& got, Point2D const& want, const char* what)
{
    EXPECT_NEAR(got.X(), want.X(), Tol) << what;
    EXPECT_NEAR(got.Y(), want.Y(), Tol) << what;
}

// The elements follow each other and every coordinate is finite.
void ExpectJoined(LineArc2DList const& path)
{
    for (size_t i = 0; i < path.size(); ++i) {
        for (Point2D const& p : {path[i]->GetStartPoint(), path[i]->GetEndPoint()}) {
            EXPECT_TRUE(std::isfinite(p.X()) && std::isfinite(p.Y()));
        }
        if (i + 1 < path.size())
            ExpectNear(path[i]->GetEndPoint(), path[i + 1]->GetStartPoint(), "joint");
    }
}

// A wrong count is reported but does not stop the test. The result is null for an empty path or
// when the first element is no arc, so callers must assert it before use.
boost::shared_ptr<Arc2D> OnlyArc(LineArc2DListPtr const& path)
{
    EXPECT_EQ(path->size(), 1u);
    return path->empty() ? boost::shared_ptr<Arc2D>() : boost::dynamic_pointer_cast<Arc2D>(path->front());
}

TEST(CornerGeometry, RightAngleOfTwoLines)
{
    auto const loop = RightAngle();
    Point2D const p(0, 0);

    // At a right angle the tangent points lie R / tan(45 degrees) = R from the corner. With R = 2
    // the arc runs from (-2, 0) to (0, 2) about (-2, 2).
    auto const radius = OnlyArc(At(loop, 0, 1, CORNER_RADIUS, 2)->GetLineArc2DList(loop, 1));
    ASSERT_TRUE(radius);
    ExpectNear(radius->GetStartPoint(), Point2D(-2, 0), "radius starts on pattern 1");
    ExpectNear(radius->GetEndPoint(), Point2D(0, 2), "radius ends on pattern 2");
    ExpectNear(radius->GetCenterPoint(), Point2D(-2, 2), "centre on the bisector");
    EXPECT_NEAR(radius->GetCenterPoint().DistanceTo(p), 2 * std::sqrt(2.0), Tol);
    EXPECT_NEAR(std::fabs(radius->GetSweepAngle()), MathEx::PI / 2, Tol);
    EXPECT_NEAR(radius->GetRadius(), 2, Tol);
    // A radius of 12 would need 12 units of lines that are only 10 long, so the path is empty
    // instead of running past their ends.
    EXPECT_TRUE(At(loop, 0, 1, CORNER_RADIUS, 12)->GetLineArc2DList(loop, 1)->empty());

    // The path is a closed triangle outside the corner: P, (3, 0), (0, -3) and back to P. Each
    // line is extended by the value 3.
    auto const cross = At(loop, 0, 1, CORNER_CROSS, 3)->GetLineArc2DList(loop, 1);
    ASSERT_EQ(cross->size(), 3u);
    ExpectNear(cross->at(0)->GetStartPoint(), p, "cross from P");
    ExpectNear(cross->at(0)->GetEndPoint(), Point2D(3, 0), "past the corner along pattern 1");
    ExpectNear(cross->at(1)->GetEndPoint(), Point2D(0, -3), "past the corner along pattern 2");
    ExpectNear(cross->at(2)->GetEndPoint(), p, "back to P");
    ExpectJoined(*cross);

    auto const ring = At(loop, 0, 1, CORNER_LOOP, 10)->GetLineArc2DList(loop, 1);
    ASSERT_EQ(ring->size(), 3u);
    ExpectJoined(*ring);
    ExpectNear(ring->front()->GetStartPoint(), p, "ring from P");
    ExpectNear(ring->back()->GetEndPoint(), p, "ring back to P");
    auto const ringArc = boost::dynamic_pointer_cast<Arc2D>(ring->at(1));
    ASSERT_TRUE(ringArc);
    // The value 10 is the reach of the ring, not its radius. The centre lies r / sin(45 degrees)
    // from P and the farthest point another r beyond, so r / 0.7071 + r = 10 gives r = 4.142 and a
    // centre distance of 5.858.
    double const r = 10 * std::sin(MathEx::PI / 4) / (1 + std::sin(MathEx::PI / 4));
    EXPECT_NEAR(ringArc->GetRadius(), r, Tol);
    EXPECT_NEAR(ring->at(0)->GetEndPoint().DistanceTo(p), r, Tol) << "d equals r at a right angle";
    EXPECT_NEAR(ringArc->GetCenterPoint().DistanceTo(p), 10 - r, Tol);
    ExpectNear(ringArc->GetCenterPoint(), Point2D(r, -r), "centre on the outer bisector");
    EXPECT_NEAR(std::fabs(ringArc->GetSweepAngle()), 3 * MathEx::PI / 2, Tol);
    EXPECT_NEAR(ringArc->GetPointByPercent(0.5).DistanceTo(p), 10, Tol) << "the farthest point";
    EXPECT_GT(ring->at(0)->GetEndPoint().X(), 0) << "the first segment continues pattern 1";

    // The tab cuts the corner straight across, 3 units back along each line, so its length is 3
    // times the root of 2. A value of 11 is longer than the lines and gives nothing.
    auto const tab = At(loop, 0, 1, CORNER_TAB, 3)->GetLineArc2DList(loop, 1);
    ASSERT_EQ(tab->size(), 1u);
    ExpectNear(tab->front()->GetStartPoint(), Point2D(-3, 0), "tab from pattern 1");
    ExpectNear(tab->front()->GetEndPoint(), Point2D(0, 3), "tab to pattern 2");
    EXPECT_NEAR(tab->front()->GetStartPoint().DistanceTo(tab->front()->GetEndPoint()), 3 * std::sqrt(2.0), Tol);
    EXPECT_TRUE(At(loop, 0, 1, CORNER_TAB, 11)->GetLineArc2DList(loop, 1)->empty());
}

TEST(CornerGeometry, FlagZeroReversesThePath)
{
    auto const loop = RightAngle();
    for (tagCornerType type : {CORNER_CROSS, CORNER_RADIUS, CORNER_TAB, CORNER_LOOP}) {
        ICornerPtr const corner = At(loop, 0, 1, type, 2);
        auto const forward = corner->GetLineArc2DList(loop, 1);
        auto const backward = corner->GetLineArc2DList(loop, 0);
        ASSERT_EQ(forward->size(), backward->size()) << type;
        ASSERT_FALSE(forward->empty()) << type;
        // Reverses the order of the elements and the direction of each one in place, so starts can
        // be compared with starts in the loop below.
        forward->Reverse();
        for (size_t i = 0; i < forward->size(); ++i) {
            ExpectNear(backward->at(i)->GetStartPoint(), forward->at(i)->GetStartPoint(), "reversed start");
            ExpectNear(backward->at(i)->GetEndPoint(), forward->at(i)->GetEndPoint(), "reversed end");
        }
    }
}

TEST(CornerGeometry, LineArcJunction)
{
    auto const loop = DShape();
    auto const arcPattern = CornerPath::PrimitiveOf(loop->GetPatByNodeIdx(1));
    Point2D const p(10, 0), centre(5, 0);

    // A cross overshoots along the circle of the arc, away from the pattern arc.
    auto const cross = At(loop, 0, 1, CORNER_CROSS, 3)->GetLineArc2DList(loop, 1);
    ASSERT_EQ(cross->size(), 3u);
    ExpectJoined(*cross);
    auto const over = boost::dynamic_pointer_cast<Arc2D>(cross->at(2));
    ASSERT_TRUE(over);
    ExpectNear(over->GetCenterPoint(), centre, "same centre");
    EXPECT_NEAR(over->GetRadius(), 5, Tol);
    // A percent of -1 means that the point is not on the pattern. The last element starts at the
    // far end of the overshoot and returns to P, so its start is the point to test.
    EXPECT_EQ(arcPattern->GetPercentByPoint(over->GetStartPoint()), -1) << "off the pattern arc";
    // The value 3 is measured along the circle: on radius 5 that is a sweep of 0.6 radians.
    EXPECT_NEAR(std::fabs(over->GetSweepAngle()) * 5, 3, Tol);

    // A tab ends on the pattern arc at arc length T from P.
    auto const tab = At(loop, 0, 1, CORNER_TAB, 3)->GetLineArc2DList(loop, 1);
    ASSERT_EQ(tab->size(), 1u);
    ExpectNear(tab->front()->GetStartPoint(), Point2D(7, 0), "on the line");
    // Arc length 3 on radius 5 is 0.6 radians from the arc's start at angle 0, which puts the end
    // near (9.127, 2.823).
    ExpectNear(tab->front()->GetEndPoint(), centre + Vector2D(std::cos(0.6), std::sin(0.6)) * 5, "on the arc");
    EXPECT_NE(arcPattern->GetPercentByPoint(tab->front()->GetEndPoint()), -1);

    // A radius is tangent to both: R from the line at its start, R from the circle at its end.
    auto const radius = OnlyArc(At(loop, 0, 1, CORNER_RADIUS, 1)->GetLineArc2DList(loop, 1));
    ASSERT_TRUE(radius);
    EXPECT_NEAR(radius->GetStartPoint().Y(), 0, Tol);
    EXPECT_NEAR(std::fabs(radius->GetCenterPoint().Y()), 1, Tol);
    // The small circle touches the big one from inside, so the centres are 5 - 1 = 4 apart, while
    // its centre lies 1 away from the line.
    EXPECT_NEAR(radius->GetCenterPoint().DistanceTo(centre), 4, Tol);
    EXPECT_NEAR(radius->GetEndPoint().DistanceTo(centre), 5, Tol);
    EXPECT_NEAR(radius->GetRadius(), 1, Tol);
}

// With two patterns each one follows the other, so the order of the nodes does not tell the
// direction. The path must therefore begin on the line for both flags, its first segment running
// from (10, 0) to (13, 0).
TEST(CornerGeometry, TwoPatternLoopStartsOnPatternOneWhateverTheFlag)
{
    auto const loop = DShape();
    for (int flag : {0, 1}) {
        auto const cross = At(loop, 0, 1, CORNER_CROSS, 3)->GetLineArc2DList(loop, flag);
        ASSERT_EQ(cross->size(), 3u);
        EXPECT_EQ(cross->front()->GetType(), LINE_2D) << flag;
        ExpectNear(cross->front()->GetEndPoint(), Point2D(13, 0), "overshoot of pattern 1 first");
    }
}

TEST(CornerGeometry, DegenerateJunctionsGiveFinitePaths)
{
    // Lines folding back over each other, and lines running straight through.
    auto const folded = CachedPolygonLoop(LoopOf({Line(Point2D(0, 0), Point2D(10, 0)), Line(Point2D(10, 0), Point2D(0, 0))}));
    auto const straight = RightAngle();
    auto const through = CachedPolygonLoop(PointLoop({Point2D(-10, 0), Point2D(0, 0), Point2D(10, 0)}, false));

    // Neither junction has room for a rounding arc: the folded lines enclose no angle, and the
    // straight ones never turn. The result is an empty path, not a null pointer.
    EXPECT_TRUE(At(folded, 0, 1, CORNER_RADIUS, 2)->GetLineArc2DList(folded, 1)->empty());
    EXPECT_TRUE(At(through, 0, 1, CORNER_RADIUS, 2)->GetLineArc2DList(through, 1)->empty());
    EXPECT_TRUE(At(through, 0, 1, CORNER_LOOP, 10)->GetLineArc2DList(through, 1)->empty());
    // An empty path passes ExpectJoined, so this sweep asks only that whatever is built is finite
    // and connected.
    for (auto const& loop : {folded, straight, through})
        for (tagCornerType type : {CORNER_CROSS, CORNER_RADIUS, CORNER_TAB, CORNER_LOOP})
            ExpectJoined(*At(loop, 0, 1, type, 2)->GetLineArc2DList(loop, 1));
}

TEST(CornerGeometry, RadiusNeedsTwoLinesWithASharedEnd)
{
    // The L-shaped boundary's bottom (0, 0)-(100, 0) and the inner upright (40, 40)-(40, 100)
    // cross nowhere and share no end; the bottom and the top of the notch are parallel.
    CutLoopFactory factory;
    auto const boundary = factory.LBoundary();
    // Node 3 is the upright and node 2 the top of the notch. Extended downwards, the upright would
    // meet the bottom at (40, 0), but an arc needs an end that both lines really share.
    for (int const other : {3, 2}) {
        for (int flag : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "node " << other << " flag " << flag);
            EXPECT_TRUE(At(boundary, 0, other, CORNER_RADIUS, 2)->GetLineArc2DList(boundary, flag)->empty());
        }
    }
    // Next to each other the same lines give the arc.
    EXPECT_EQ(At(boundary, 0, 1, CORNER_RADIUS, 2)->GetLineArc2DList(boundary, 1)->size(), 1u);
}

TEST(CornerGeometry, PathsOnTheFactoryLoopsJoinAndCloseAtTheCorner)
{
    CutLoopFactory factory;
    for (auto const& loop : {factory.LBoundary(), factory.RectPolygon(false)}) {
        auto const polygon = boost::dynamic_pointer_cast<PolygonPatternLoop>(loop);
        int const n = static_cast<int>(polygon->GetLoopNodes()->size());
        for (int i = 0; i < n; ++i) {
            // The corner between node i and the next one is control point i + 1. The modulo makes
            // the last node meet the first at control point 0.
            Point2D const p = polygon->GetCtrlPtList(1)->at((i + 1) % n);
            for (tagCornerType type : {CORNER_CROSS, CORNER_RADIUS, CORNER_TAB, CORNER_LOOP}) {
                for (int flag : {0, 1}) {
                    auto const path = At(polygon, i, (i + 1) % n, type, 2)->GetLineArc2DList(polygon, flag);
                    ASSERT_FALSE(path->empty());
                    ExpectJoined(*path);
                    // Only these two kinds leave from the corner point and return to it. Radius
                    // and tab paths start and end on the patterns, away from P.
                    if (type == CORNER_CROSS || type == CORNER_LOOP) {
                        ExpectNear(path->front()->GetStartPoint(), p, "starts at P");
                        ExpectNear(path->back()->GetEndPoint(), p, "ends at P");
                    }
                    if (type == CORNER_RADIUS) {
                        auto const arc = boost::dynamic_pointer_cast<Arc2D>(path->front());
                        for (int node : {i, (i + 1) % n}) {
                            auto const prim = CornerPath::PrimitiveOf(polygon->GetPatByNodeIdx(node));
                            // The centre of a tangent arc is one radius away from both
                            // neighbouring patterns, whichever way the path runs.
                            EXPECT_NEAR(prim->Distance(arc->GetCenterPoint()), 2, Tol);
                        }
                    }
                }
            }
        }
    }
}

TEST(CornerGeometry, CloneAndCopy)
{
    RadiusCorner corner(2.5);
    corner.SetFirstPatID(11);
    corner.SetSecondPatID(12);
    corner.SetParentID(7);
    // A clone is a new corner with its own id and no parent, while the copy constructor keeps both
    // id and parent. Value and pattern ids come along in both cases.
    auto const clone = boost::dynamic_pointer_cast<RadiusCorner>(corner.Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), corner.GetID());
    EXPECT_EQ(clone->GetParentID(), -1);
    EXPECT_EQ(clone->GetFirstPatID(), 11);
    EXPECT_EQ(clone->GetSecondPatID(), 12);
    EXPECT_EQ(clone->GetCornerRad(), 2.5);
    EXPECT_EQ(clone->GetCornerType(), CORNER_RADIUS);
    RadiusCorner const copy(corner);
    EXPECT_EQ(copy.GetID(), corner.GetID());
    EXPECT_EQ(copy.GetParentID(), 7);
    EXPECT_EQ(TabCorner().GetCornerType(), CORNER_TAB);
    EXPECT_EQ(RingCorner().GetCornerType(), CORNER_LOOP);
    EXPECT_EQ(CrossCorner().GetCornerType(), CORNER_CROSS);
}

// Repeats the clone rules through the factory for all four kinds, so a kind whose Clone loses its
// value or its pattern ids is caught by name in the trace.
TEST(CornerGeometry, EveryKindClonesItsValueAndPatterns)
{
    for (tagCornerType type : {CORNER_CROSS, CORNER_RADIUS, CORNER_TAB, CORNER_LOOP}) {
        SCOPED_TRACE(type);
        ICornerPtr const corner = CornerManager::BuildCorner(7, type, 2.5, 11, 12);
        ASSERT_TRUE(corner);
        auto const clone = boost::dynamic_pointer_cast<ICorner>(corner->Clone());
        ASSERT_TRUE(clone);
        EXPECT_NE(clone->GetID(), corner->GetID());
        EXPECT_EQ(clone->GetParentID(), -1);
        EXPECT_EQ(clone->GetCornerType(), type);
        EXPECT_EQ(CornerManager::GetCornerVal(clone), 2.5);
        EXPECT_EQ(clone->GetFirstPatID(), 11);
        EXPECT_EQ(clone->GetSecondPatID(), 12);
    }
}

} // namespace
