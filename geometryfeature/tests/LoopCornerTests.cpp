// Corners of loops, their angles and the pattern across them; the compass sample and the
// sixteen samples with the sharp corners near them; layer and colour of a loop.
#include "support/LoopBuilders.h"

#include "geometrybase/Line2D.h"
#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/CircleArrayPattern.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/PolygonPattern.h"
#include "geometryfeature/RectPattern.h"
#include "geometryfeature/StdPatternLoop.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

double const PI = MathEx::PI;

// The argument is spelled as a shared pointer to Loop, so the result keeps the concrete loop type
// and can be used for calls such as GetPatByNodeIdx without a cast.
template <typename Loop>
boost::shared_ptr<Loop> CachedLoop(boost::shared_ptr<Loop> loop)
{
    PatternLoopProcessor::UpdateCacheEx(loop);
    return loop;
}

// The four lists exist and are empty from the start because Get16PercentPt fills lists it is
// given. Each point list goes with an index list of the same length: pts with idx, corners with
// cornerIdx.
struct Samples {
    boost::shared_ptr<Point2DList> pts{new Point2DList};
    IntegerListPtr idx{new IntegerList};
    boost::shared_ptr<Point2DList> corners{new Point2DList};
    IntegerListPtr cornerIdx{new IntegerList};
};

Samples SixteenOf(IPatternLoopPtr const& loop, double tol = 5.0)
{
    Samples s;
    PatternLoopProcessor::Get16PercentPt(loop, s.pts, s.idx, s.corners, s.cornerIdx, tol);
    return s;
}

// The index starts at -1, so a sample for which no node was written shows up in a check for zero
// or more. The angle is in radians.
std::pair<Point2D, int> Fst8(IPatternLoopPtr const& loop, double angle)
{
    Point2D pt;
    int idx = -1;
    PatternLoopProcessor::GetFst8PercentPt(loop, angle, pt, idx);
    return {pt, idx};
}

TEST(LoopCorners, PointNearACornerIsSnappedOntoIt)
{
    PolygonPatternLoopPtr square = CachedLoop(SquareLoop(Point2D(0, 0), 10));
    // The point is 0.00004 off in each coordinate. It is both input and output: on a hit it is
    // overwritten with the stored corner, which is why the checks below can ask for exactly 10 and
    // 0.
    Point2D pt(10.00004, 0.00004);
    ASSERT_EQ(PatternLoopProcessor::PtAtLoopCorner(square, pt), 1);
    EXPECT_EQ(pt.X(), 10.0);
    EXPECT_EQ(pt.Y(), 0.0);
    // On a miss the point has to come back untouched, so callers may go on using it without a
    // copy.
    Point2D mid(5, 0);
    EXPECT_EQ(PatternLoopProcessor::PtAtLoopCorner(square, mid), 0);
    EXPECT_EQ(mid.X(), 5.0);

    // The inner join of an open chain counts as a corner just as in a closed loop.
    PolygonPatternLoopPtr open = PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10)}, false);
    Point2D join(10, 0);
    EXPECT_EQ(PatternLoopProcessor::PtAtLoopCorner(open, join), 1);

    // A full circle drawn as one arc starts and ends at (5, 0), but one pattern meeting itself
    // makes no corner.
    PolygonPatternLoopPtr circle(new PolygonPatternLoop);
    circle->AppendPattern(Arc(Point2D(), 5, 0, MathEx::TWO_PI), 1);
    Point2D start(5, 0);
    EXPECT_EQ(PatternLoopProcessor::PtAtLoopCorner(circle, start), 0);

    // A rectangle shape's corners are corners of its loop.
    IPatternPtr rect(new RectPattern(Point2D(0, 0), Vector2D(10, 0), 0.4));
    StdPatternLoopPtr shape = CachedLoop(StdPatternLoopPtr(new StdPatternLoop(boost::make_shared<PatternLoopNode>(rect, 1))));
    // The rectangle is 10 wide with a ratio of 0.4, so it is 4 high and has a corner at (10, 4).
    // The point lies 0.00002 to the right of it.
    Point2D corner(10.00002, 4);
    EXPECT_EQ(PatternLoopProcessor::PtAtLoopCorner(shape, corner), 1);
    EXPECT_EQ(corner.X(), 10.0);
}

TEST(LoopCorners, InsideAngles)
{
    // The bottom side is split at (5, 0), which gives the loop a join between two patterns where
    // the outline runs straight on.
    PolygonPatternLoopPtr loop =
        CachedLoop(PointLoop({Point2D(0, 0), Point2D(5, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10)}));
    EXPECT_NEAR(PatternLoopProcessor::GetAngAtLoopCorner(loop, Point2D(10, 0)), PI / 2, 1e-12);
    // The straight join also gives pi, so an answer of pi does not tell whether the point is a
    // corner. Code that needs to know has to ask PtAtLoopCorner.
    EXPECT_NEAR(PatternLoopProcessor::GetAngAtLoopCorner(loop, Point2D(5, 0)), PI, 1e-12);
    // A point that is no corner answers pi.
    EXPECT_EQ(PatternLoopProcessor::GetAngAtLoopCorner(loop, Point2D(7, 0)), PI);
}

TEST(LoopCorners, NextPatternAcrossACorner)
{
    PolygonPatternLoopPtr square = CachedLoop(SquareLoop(Point2D(0, 0), 10));
    IPatternPtr const bottom = square->GetPatByNodeIdx(0), right = square->GetPatByNodeIdx(1);
    int64_t outID = -1;
    PatternPosition outPos;
    // The call gets the corner, a pattern that ends there and the position on it. It writes the
    // pattern on the other side and that pattern's position at the same corner.
    PatternLoopProcessor::GetNextCornerGeomPos(square, Point2D(10, 0), bottom->GetID(), PatternPosition(0, 1), outID,
                                               outPos);
    EXPECT_EQ(outID, right->GetID());
    EXPECT_EQ(outPos.GetIndex(), 0);
    // The percentage is measured along the pattern's own direction, so it is 0 if the right side
    // starts at the corner and 1 if it ends there. The test accepts either, depending on how the
    // builder drew the side.
    EXPECT_NEAR(outPos.GetPercent(), right->GetStartPoint().IsEqual(Point2D(10, 0), 1e-9) ? 0 : 1, 1e-12);
    PatternLoopProcessor::GetNextCornerGeomPos(square, Point2D(10, 0), right->GetID(), PatternPosition(0, 0), outID,
                                               outPos);
    // Asked from the right side, the same corner leads back to the bottom, so the step works in
    // both directions.
    EXPECT_EQ(outID, bottom->GetID());

    // A pattern that does not meet there, or a point that is no corner, leaves the outputs.
    outID = -1;
    // These marker values could not come from a real hit on a single line. Three calls follow in a
    // row without a reset, and one check at the end shows that none of them wrote to the outputs.
    outPos = PatternPosition(7, 0.5);
    PatternLoopProcessor::GetNextCornerGeomPos(square, Point2D(10, 0), square->GetPatByNodeIdx(2)->GetID(),
                                               PatternPosition(), outID, outPos);
    PatternLoopProcessor::GetNextCornerGeomPos(square, Point2D(5, 0), bottom->GetID(), PatternPosition(), outID,
                                               outPos);
    PolygonPatternLoopPtr open = PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10)}, false);
    // Here (10, 0) is a join and pattern 1 does end there, yet the outputs stay as they were.
    // PtAtLoopCorner accepts such a join in an open chain, so the two calls differ on open loops.
    PatternLoopProcessor::GetNextCornerGeomPos(open, Point2D(10, 0), open->GetPatByNodeIdx(1)->GetID(),
                                               PatternPosition(), outID, outPos);
    EXPECT_EQ(outID, -1);
    EXPECT_EQ(outPos.GetIndex(), 7);

    // On a shape the corner is the end of one element and the start of the next.
    IPatternPtr rect(new RectPattern(Point2D(0, 0), Vector2D(10, 0), 0.4));
    StdPatternLoopPtr shape = CachedLoop(StdPatternLoopPtr(new StdPatternLoop(boost::make_shared<PatternLoopNode>(rect, 1))));
    PatternPosition second;
    // At a corner of the shape the lookup finds two positions, one returned and one through the
    // second argument. Both belong to the same pattern, so the element index is what tells them
    // apart.
    PatternPosition const primary = rect->GetPatternPositionByPoint(Point2D(10, 0), second);
    PatternLoopProcessor::GetNextCornerGeomPos(shape, Point2D(10, 0), rect->GetID(), primary, outID, outPos);
    EXPECT_EQ(outID, rect->GetID());
    EXPECT_EQ(outPos.GetIndex(), second.GetIndex());
    // Feeding in the other position gives the first one back, while the pattern identifier is the
    // same on both sides.
    PatternLoopProcessor::GetNextCornerGeomPos(shape, Point2D(10, 0), rect->GetID(), second, outID, outPos);
    EXPECT_EQ(outPos.GetIndex(), primary.GetIndex());
}

TEST(LoopSamples, CompassSampleOfARectangle)
{
    PolygonPatternLoopPtr rect =
        CachedLoop(PointLoop({Point2D(-5, -2), Point2D(5, -2), Point2D(5, 2), Point2D(-5, 2)}));
    // The rectangle is 10 by 4 about the origin. At pi/4 the ray from its centre reaches the top,
    // y = 2, at x = 2, long before it would reach the right side at x = 5, so the hit is (2, 2).
    struct Case {
        double angle;
        double x, y;
    } const cases[] = {{0, 5, 0}, {PI / 2, 0, 2}, {PI, -5, 0}, {3 * PI / 2, 0, -2}, {PI / 4, 2, 2}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.angle);
        std::pair<Point2D, int> const hit = Fst8(rect, c.angle);
        EXPECT_NEAR(hit.first.X(), c.x, 1e-9);
        EXPECT_NEAR(hit.first.Y(), c.y, 1e-9);
        EXPECT_GE(hit.second, 0);
    }
    // Any other angle starts at the origin towards +x: the ray meets the near side of a loop
    // to the right; one to the left it misses, and the loop point nearest to the origin is
    // taken.
    struct Away {
        // The loop spans x0 to x1 and y from -2 to 2. For 15 to 25 the ray meets the near side at
        // (15, 0); for -25 to -15 it points away, and the nearest point is (-15, 0).
        double x0, x1, hitX;
    } const aways[] = {{15, 25, 15}, {-25, -15, -15}};
    for (Away const& a : aways) {
        SCOPED_TRACE(a.x0);
        PolygonPatternLoopPtr away =
            CachedLoop(PointLoop({Point2D(a.x0, -2), Point2D(a.x1, -2), Point2D(a.x1, 2), Point2D(a.x0, 2)}));
        // A ray that really ran at 0.3 rad would be at about y = 4.6 when it reached x = 15 and
        // would pass over the loop. The hit at y = 0 shows that the angle is not used as a
        // direction here.
        Point2D const pt = Fst8(away, 0.3).first;
        EXPECT_NEAR(pt.X(), a.hitX, 1e-9);
        EXPECT_NEAR(pt.Y(), 0, 1e-9);
    }
}

TEST(LoopSamples, ArrayLoopIsSampledOnItsFirstInstanceAtNodeZero)
{
    auto array = boost::make_shared<CircleArrayPattern>(Point2D(0, 0), 10.0, 0.0, 4);
    auto circle = boost::make_shared<CirclePattern>(Point2D(0, 0), 1.0);
    // The array and its control circle are tied in both directions before the loop's cache is
    // filled, so the instances can be worked out from the control.
    array->SetControlPat(circle);
    circle->SetBeControlPat(array);
    ArrayPatternLoopPtr loop = CachedLoop(ArrayPatternLoopPtr(new ArrayPatternLoop(boost::make_shared<PatternLoopNode>(array, 1))));
    std::pair<Point2D, int> const hit = Fst8(loop, 0);
    // The first instance is centred at (10, 0) with radius 1, so its rightmost point is (11, 0).
    // The control circle itself sits at the origin and would have given (1, 0).
    EXPECT_NEAR(hit.first.X(), 11, 1e-9);
    EXPECT_NEAR(hit.first.Y(), 0, 1e-9);
    EXPECT_EQ(hit.second, 0);
    Samples const s = SixteenOf(loop);
    EXPECT_EQ(s.pts->size(), 16u);
    // All sixteen points lie on that one instance, none on the other three.
    for (Point2D const& p : *s.pts)
        EXPECT_NEAR(p.DistanceTo(Point2D(10, 0)), 1, 1e-6);
}

TEST(LoopSamples, CircleGivesSixteenPointsAndNoCorner)
{
    IPatternPtr circle(new CirclePattern(Point2D(3, 4), 5));
    StdPatternLoopPtr loop =
        CachedLoop(StdPatternLoopPtr(new StdPatternLoop(boost::make_shared<PatternLoopNode>(circle, 1))));
    Samples const s = SixteenOf(loop);
    // This size check has to stop the test on failure, since the distance loop below would pass
    // without testing anything on an empty list.
    ASSERT_EQ(s.pts->size(), 16u);
    EXPECT_EQ(s.idx->size(), 16u);
    EXPECT_TRUE(s.corners->empty());
    for (Point2D const& p : *s.pts)
        EXPECT_NEAR(p.DistanceTo(Point2D(3, 4)), 5, 1e-6);
}

TEST(LoopSamples, SharpCornersNearTheSamplesAreListedOnce)
{
    PolygonPatternLoopPtr square = CachedLoop(SquareLoop(Point2D(0, 0), 10));
    Samples const s = SixteenOf(square);
    // The rays from the square's corners hit the loop's corners: those samples are left out.
    EXPECT_EQ(s.pts->size(), 12u);
    // Four entries, and each of the four corners found among them below, leave no room for a
    // corner listed twice.
    ASSERT_EQ(s.corners->size(), 4u);
    EXPECT_EQ(s.cornerIdx->size(), 4u);
    for (Point2D const& c : {Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10)})
        EXPECT_TRUE(s.corners->IsExist(c, 1e-9));
}

TEST(LoopSamples, ReflexCornersCountForHolesOnlyAndNearlyStraightJoinsNever)
{
    // A notch with an inside angle of 7pi/4 at (11, 10) and pi/4 at (21, 20).
    PolygonPatternLoopPtr notch = CachedLoop(PointLoop({Point2D(0, 0), Point2D(21, 0), Point2D(21, 20), Point2D(11, 10),
                                                    Point2D(11, 20), Point2D(0, 20)}));
    // The edges that leave (11, 10) run at 45 and 90 degrees. The wedge of pi/4 between them lies
    // outside the loop, which leaves 7pi/4 inside.
    ASSERT_NEAR(PatternLoopProcessor::GetAngAtLoopCorner(notch, Point2D(11, 10)), 7 * PI / 4, 1e-12);
    Samples const hole = SixteenOf(notch);
    EXPECT_TRUE(hole.corners->IsExist(Point2D(11, 10), 1e-9));
    EXPECT_FALSE(hole.corners->IsExist(Point2D(21, 20), 1e-9));
    // With an argument this call sets the flag. The loop is then sampled again, because the first
    // set of samples is a snapshot taken while the loop still counted as a hole.
    notch->IsBoundaryLoop(1);
    Samples const boundary = SixteenOf(notch);
    EXPECT_FALSE(boundary.corners->IsExist(Point2D(11, 10), 1e-9));
    EXPECT_TRUE(boundary.corners->IsExist(Point2D(21, 20), 1e-9));

    // The bottom bends inward by 0.05 rad in its middle: under 5 degrees.
    double const h = 5 * std::tan(0.025);
    PolygonPatternLoopPtr bent =
        CachedLoop(PointLoop({Point2D(0, 0), Point2D(5, h), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10)}));
    // Each half of the bottom rises by 0.025 rad, so the bend is 0.05 rad, or about 2.9 degrees.
    // The join is reflex and the loop is not marked as a boundary, so it is the slightness of the
    // bend that keeps it off the list.
    ASSERT_NEAR(PatternLoopProcessor::GetAngAtLoopCorner(bent, Point2D(5, h)), PI + 0.05, 1e-12);
    Samples const s = SixteenOf(bent);
    EXPECT_FALSE(s.corners->IsExist(Point2D(5, h), 1e-6));
    EXPECT_TRUE(s.corners->IsExist(Point2D(0, 10), 1e-9));
}

TEST(LoopSamples, JointInsideAPatternIsNoCorner)
{
    // A two-element polyline meeting itself at (10, 5), closed by a line: the ray from the
    // right hits that inner joint.
    LineArc2DListPtr elems(new LineArc2DList{boost::make_shared<Line2D>(Point2D(0, 0), Point2D(10, 5)),
                                             boost::make_shared<Line2D>(Point2D(10, 5), Point2D(0, 10))});
    IPatternPtr poly(new PolygonPattern(elems));
    // The pattern's cache is refreshed before the loop takes it in, and the loop's own cache is
    // filled after both patterns have been appended.
    poly->UpdateCache();
    PolygonPatternLoopPtr loop(new PolygonPatternLoop);
    loop->AppendPattern(poly, 1);
    loop->AppendPattern(Line(Point2D(0, 10), Point2D(0, 0)), 1);
    CachedLoop(loop);
    Point2D joint(10, 5);
    // Corners are joins between two patterns of a loop. This point joins two elements of one
    // pattern, so it is no corner, and the angle is the pi given for such points.
    EXPECT_EQ(PatternLoopProcessor::PtAtLoopCorner(loop, joint), 0);
    EXPECT_EQ(PatternLoopProcessor::GetAngAtLoopCorner(loop, joint), PI);
    Samples s;
    // The ray ends on a point with a real bend but no loop corner. The sampling has to get through
    // this without an exception and keep the point as an ordinary sample.
    EXPECT_NO_THROW(PatternLoopProcessor::Get16PercentPt(loop, s.pts, s.idx, s.corners, s.cornerIdx, 5.0));
    EXPECT_TRUE(s.pts->IsExist(joint, 1e-9));
    EXPECT_FALSE(s.corners->IsExist(joint, 1e-6));
}

TEST(LoopAttributes, LayerAndColourOfTheFirstNode)
{
    // The second pattern gets a different layer, so the answer can come just from the first. The
    // empty loop has no first node to ask and still has to give an answer, for the colour 0.
    PolygonPatternLoopPtr loop = SquareLoop();
    loop->GetPatByNodeIdx(0)->SetLayerName("CUT");
    loop->GetPatByNodeIdx(0)->SetColorIndex(3);
    loop->GetPatByNodeIdx(1)->SetLayerName("OTHER");
    EXPECT_EQ(PatternLoopProcessor::GetLayerName_of_loop(loop), "CUT");
    EXPECT_EQ(PatternLoopProcessor::GetColorIndex_of_loop(loop), 3);
    PolygonPatternLoopPtr empty(new PolygonPatternLoop);
    EXPECT_EQ(PatternLoopProcessor::GetLayerName_of_loop(empty), "");
    EXPECT_EQ(PatternLoopProcessor::GetColorIndex_of_loop(empty), 0);
}

} // namespace
