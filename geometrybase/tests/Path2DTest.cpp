/*
 * Checks the path class on small outlines with known answers: closing, segment directions and
 * normals, rotation, bounds and translation or scaling. Several tests change one path step by
 * step, so each expected value depends on the calls before it, and inserting a step shifts those
 * that follow.
 */
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Path2D.h"
#include "geometrybase/tests/GeomFixtures.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using Quorvant::Testing::Pi;

namespace {

Path2D UnitSquarePath()
{
    return Path2D{Point2D(0, 0), Point2D(1, 0), Point2D(1, 1), Point2D(0, 1)};
}

} // namespace

TEST(Path2D, ClosedPaths)
{
    Path2D square = UnitSquarePath();
    EXPECT_EQ(square.IsClosedPath(), 0);
    // The point lies 0.00005 from the start, near enough to close the path. AmendClosePath then
    // drops this duplicate and returns 1; a second call finds nothing to drop and returns 0.
    square.push_back(Point2D(0.00005, 0));
    EXPECT_EQ(square.IsClosedPath(), 1);
    EXPECT_EQ(square.AmendClosePath(), 1);
    EXPECT_EQ(square.size(), 4u);
    EXPECT_EQ(square.AmendClosePath(), 0);
    EXPECT_EQ(square.size(), 4u);

    EXPECT_EQ((Path2D{Point2D(2, 2), Point2D(2, 2), Point2D(2, 2)}).IsClosedPath(), 0);
    EXPECT_EQ((Path2D{Point2D(0, 0), Point2D(0, 0)}).IsClosedPath(), 0);
    // a flat path has no area
    EXPECT_EQ((Path2D{Point2D(0, 0), Point2D(5, 0), Point2D(0, 0)}).IsClosedPath(), 0);
}

TEST(Path2D, SegmentDirections)
{
    Path2D square = UnitSquarePath();
    EXPECT_EQ(square.GetAngleToNext(0), 0.0);
    EXPECT_DOUBLE_EQ(square.GetAngleToNext(1), Pi / 2);
    EXPECT_DOUBLE_EQ(square.GetAngleToNext(2), Pi);
    // the last segment wraps to point 0 and lies in [0, 2pi)
    EXPECT_DOUBLE_EQ(square.GetAngleToNext(3), 3 * Pi / 2);
    // The angle is that of the segment arriving from the previous point, not a look back at it.
    // Point 0 wraps to (0, 1), and from there the path runs straight down, 3 pi / 2.
    EXPECT_DOUBLE_EQ(square.GetAngleToPre(0), 3 * Pi / 2);
    EXPECT_DOUBLE_EQ(square.GetAngleToPre(2), Pi / 2);

    double nx = 0, ny = 0;
    Path2D line{Point2D(0, 0), Point2D(1, 0), Point2D(1, 1)};
    // The normal is (dy, -dx), to the right of the direction of travel, so it points outwards on a
    // counter-clockwise path: (1, 0) gives (0, -1).
    line.GetNormalLine(0, nx, ny);
    EXPECT_EQ(nx, 0);
    EXPECT_EQ(ny, -1);
    Path2D longer{Point2D(0, 0), Point2D(0, 3)};
    longer.GetNormalLine(0, nx, ny);
    EXPECT_EQ(nx, 3); // not normalised
    EXPECT_EQ(ny, 0);
}

TEST(Path2D, QuarterTurnsAreExact)
{
    Path2D p{Point2D(1, 0), Point2D(2, 3)};
    // The comparisons are exact although the cosine of pi / 2 as a double is not zero, so quarter
    // turns must not leave that rounding residue in the coordinates.
    p.Rotate(Point2D(0, 0), Pi / 2);
    EXPECT_EQ(p[0].X(), 0.0);
    EXPECT_EQ(p[0].Y(), 1.0);
    EXPECT_EQ(p[1].X(), -3.0);
    EXPECT_EQ(p[1].Y(), 2.0);
    p.Rotate(Point2D(1, 1), Pi);
    EXPECT_EQ(p[0].X(), 2.0);
    EXPECT_EQ(p[0].Y(), 1.0);
}

TEST(Path2D, BoundsDiameterTransfers)
{
    Path2D p{Point2D(1, 2), Point2D(-3, 5), Point2D(4, -1)};
    Rect2D box = p.GetBoundaryRect();
    EXPECT_EQ(box.GetXMin(), -3);
    EXPECT_EQ(box.GetXMax(), 4);
    EXPECT_EQ(box.GetYMin(), -1);
    EXPECT_EQ(box.GetYMax(), 5);
    Rect2D none = Path2D().GetBoundaryRect();
    EXPECT_EQ(none.GetXMin(), 0);
    EXPECT_EQ(none.GetYMax(), 0);

    // The farthest points are (-3, 5) and (4, -1), 7 and 6 apart; here that is also the box's
    // diagonal.
    EXPECT_DOUBLE_EQ(p.GetPathDiameter(), std::hypot(7, 6));
    EXPECT_EQ(Path2D{Point2D(1, 1)}.GetPathDiameter(), 0);

    p.Reverse();
    EXPECT_TRUE(p[0] == Point2D(4, -1));
    p.Transfer(Point2D(1, 1));
    EXPECT_TRUE(p[0] == Point2D(5, 0));
    p.Transfer(Vector2D(-1, -1));
    EXPECT_TRUE(p[0] == Point2D(4, -1));
    Matrix2D m;
    m.SetScale(2);
    p.Transfer(m);
    EXPECT_TRUE(p[0] == Point2D(8, -2));
}
