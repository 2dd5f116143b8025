/*
 * Checks the numeric behaviour of Vector2D: its arithmetic, how far its comparisons tolerate
 * deviation, the range of its angles and what a division by zero yields. Exact expectations stand
 * where the result must come out to the bit; near or double comparisons stand where trigonometry
 * or a square root rounds. Each test builds its own vectors, so order does not matter.
 */
#include "geometrybase/Point2D.h"
#include "geometrybase/Vector2D.h"
#include "geometrybase/tests/GeomFixtures.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using Quorvant::Testing::Pi;

// The two-point forms take the vector from the first point to the second: (4 - 1, 6 - 2) = (3, 4),
// and swapped points give (-3, -4).
TEST(Vector2D, DefaultIsUnitX)
{
    Vector2D v;
    EXPECT_EQ(v.X(), 1.0);
    EXPECT_EQ(v.Y(), 0.0);
    Vector2D d(Point2D(1, 2), Point2D(4, 6));
    EXPECT_EQ(d.X(), 3);
    EXPECT_EQ(d.Y(), 4);
    d.SetVector(Point2D(4, 6), Point2D(1, 2));
    EXPECT_EQ(d.X(), -3);
    EXPECT_EQ(d.Y(), -4);
}

TEST(Vector2D, ToleranceTable)
{
    enum Test { Eq, Orth, OrthA, Par, ParA };
    struct Case {
        Test test;
        Vector2D v, w;
        int expected;
    };
    // Rows come in pairs on either side of a limit, so a changed tolerance flips at least one of
    // them. With {1000, 0} and {1, 5e-10} the raw cross product would be 5e-7, yet the row passes
    // because lengths are divided out first.
    const Case cases[] = {
        // operator==: <= 1e-9 per axis
        {Eq, {1, 1}, {1 + 9e-10, 1 - 9e-10}, 1},
        {Eq, {1, 1}, {1 + 2e-9, 1}, 0},
        {Eq, {1, 1}, {1, 1 - 2e-9}, 0},
        // OrthogonalTo on the vectors as they are: the long vectors' dot product 1e-8 fails
        {Orth, {1, 0}, {5e-10, 1}, 1},
        {Orth, {1000, 0}, {1e-11, 1}, 0},
        {Orth, {1, 0}, {2e-9, 1}, 0},
        {OrthA, {1, 0}, {2e-9, 1}, 1},
        {OrthA, {1, 0}, {0.00009, 1}, 1},
        {OrthA, {1, 0}, {0.00011, 1}, 0},
        // ParallelTo on the normalised vectors; opposite counts, zero length never does
        {Par, {1, 0}, {-3, 0}, 1},
        {Par, {1000, 0}, {1, 5e-10}, 1},
        {Par, {1, 0}, {1, 2e-9}, 0},
        {Par, {0, 0}, {1, 0}, 0},
        {Par, {1, 0}, {0, 0}, 0},
        {Par, {0, 0}, {0, 0}, 0},
        {ParA, {1, 0}, {-1, 0.00009}, 1},
        {ParA, {1, 0}, {1, 0.00011}, 0},
        {ParA, {0, 0}, {1, 0}, 0},
    };
    for (const Case& c : cases) {
        int got = 0;
        switch (c.test) {
        case Eq: got = c.v == c.w; break;
        case Orth: got = c.v.OrthogonalTo(c.w); break;
        case OrthA: got = c.v.OrthogonalToA(c.w); break;
        case Par: got = c.v.ParallelTo(c.w); break;
        case ParA: got = c.v.ParallelToA(c.w); break;
        }
        // The check does not stop the loop, so the message carries the enum's number and both
        // vectors to identify the failing row.
        EXPECT_EQ(got, c.expected) << "test " << c.test << " v (" << c.v.X() << ", " << c.v.Y() << ") w ("
                                   << c.w.X() << ", " << c.w.Y() << ")";
    }
}

TEST(Vector2D, AngleTo)
{
    // opposite vectors give exactly +pi, never -pi, from either side
    EXPECT_EQ(Vector2D(1, 0).AngleTo(Vector2D(-1, 0)), Pi);
    EXPECT_EQ(Vector2D(-1, 0).AngleTo(Vector2D(1, 0)), Pi);
    // The plain difference of the directions is -pi/2 - pi/2 = -pi, which has to come back as +pi.
    EXPECT_EQ(Vector2D(0, 1).AngleTo(Vector2D(0, -1)), Pi);
    EXPECT_DOUBLE_EQ(Vector2D(1, 0).AngleTo(Vector2D(0, -1)), -Pi / 2);
    EXPECT_DOUBLE_EQ(Vector2D(0, -1).AngleTo(Vector2D(1, 0)), Pi / 2);
    // across the negative x axis the difference wraps into (-pi, pi]
    EXPECT_NEAR(Vector2D(-1, 0.1).AngleTo(Vector2D(-1, -0.1)), 2 * std::atan(0.1), 1e-12);
    // A deviation of 5e-10 snaps to exactly zero, while 2e-9 on the next line survives.
    EXPECT_EQ(Vector2D(1, 0).AngleTo(Vector2D(1, 5e-10)), 0.0);
    EXPECT_GT(Vector2D(1, 0).AngleTo(Vector2D(1, 2e-9)), 0.0);
}

TEST(Vector2D, Operations)
{
    Vector2D a(3, 4);
    // Only the direction changes: the length 5 of (3, 4) is kept, giving (0, 5).
    a.SetAngle(Pi / 2);
    EXPECT_NEAR(a.X(), 0, 1e-12);
    EXPECT_NEAR(a.Y(), 5, 1e-12);

    Vector2D b(3, 4);
    // Rescales in place and returns the new length: (3, 4) times 10 / 5 is (6, 8).
    EXPECT_EQ(b.Magnitude(10), 10);
    EXPECT_DOUBLE_EQ(b.X(), 6);
    EXPECT_DOUBLE_EQ(b.Y(), 8);

    Vector2D c(1, 0);
    // The argument is the direction of the mirror line; the diagonal swaps x and y.
    c.Mirror(Vector2D(1, 1));
    EXPECT_DOUBLE_EQ(c.X(), 0);
    EXPECT_DOUBLE_EQ(c.Y(), 1);

    Vector2D d(3, 4);
    d.Normalize();
    EXPECT_DOUBLE_EQ(d.Length(), 1);
    EXPECT_EQ(Vector2D(3, 4).SqrLength(), 25);

    // A quarter turn counter-clockwise: (x, y) becomes (-y, x).
    Vector2D o = Vector2D(3, 4).Orthogonal();
    EXPECT_EQ(o.X(), -4);
    EXPECT_EQ(o.Y(), 3);
    EXPECT_GT(Vector2D(1, 0).CrossProduct(Vector2D(0, 1)), 0);
    EXPECT_EQ(Vector2D(1, 2).DotProduct(Vector2D(3, 4)), 11);

    Vector2D e(2, 0);
    e.Rotate(Pi / 2);
    EXPECT_NEAR(e.X(), 0, 1e-12);
    EXPECT_NEAR(e.Y(), 2, 1e-12);

    // the bisector keeps the length of this vector
    Vector2D bis = Vector2D(2, 0).AngleBisector(Vector2D(0, 5));
    // Halfway between the two axes at length 2, each component is 2 cos 45° = sqrt(2); the other
    // vector's length 5 plays no part.
    EXPECT_NEAR(bis.X(), std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(bis.Y(), std::sqrt(2.0), 1e-12);

    Vector2D sum = Vector2D(1, 2) + Vector2D(3, 4);
    EXPECT_EQ(sum.X(), 4);
    Vector2D neg = -Vector2D(1, 2);
    EXPECT_EQ(neg.Y(), -2);
    EXPECT_EQ((Vector2D(1, 2) / 2).Y(), 1);
}

TEST(Vector2D, DivisionIsUnguarded)
{
    // callers ensure a non-zero length; the result of a zero one is not a number
    Vector2D zero(0, 0);
    // Both components become 0 / 0, which is NaN in IEEE arithmetic, whereas 1 / 0 below gives
    // infinity.
    zero.Normalize();
    EXPECT_TRUE(std::isnan(zero.X()));
    EXPECT_TRUE(std::isinf((Vector2D(1, 0) / 0.0).X()));
}
