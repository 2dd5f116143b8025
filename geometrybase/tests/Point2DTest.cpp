/*
 * Checks points, vectors and direction keys at the level where tolerances decide. Tables place
 * inputs just inside and just outside each threshold, because equality, ordering, the compound
 * comparators and the side test each measure closeness in their own way. The remaining tests cover
 * arithmetic, rotation and matrix transforms, where points and vectors respond differently to the
 * same matrix.
 */
#include "geometrybase/DirectionKey.h"
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Point2D.h"

#include <gtest/gtest.h>

#include <numbers>
#include <type_traits>

using namespace Quorvant;

// Holding these at compile time lets arrays of points be copied bytewise; a hand-written copy
// constructor or destructor would stop the build.
static_assert(std::is_trivially_copyable_v<Point2D>);
static_assert(std::is_trivially_copyable_v<Vector2D>);
// A virtual function would add a hidden pointer to each object.
static_assert(!std::is_polymorphic_v<Point2D> && !std::is_polymorphic_v<Vector2D>);

TEST(Point2D, Defaults)
{
    EXPECT_EQ(Point2D().X(), 0.0);
    EXPECT_EQ(Point2D().Y(), 0.0);
    EXPECT_EQ(DoublePair().X(), 0.0);
}

// Each point test has its own measure; the rows sit at and around each threshold.
TEST(Point2D, ToleranceTable)
{
    // A failure message prints the test as its number in this order, starting with Eq = 0.
    enum Test { Eq, EqualPair, IsEqualA, Less, Lefter };
    struct Case {
        Test test;
        Point2D a, b;
        bool expected;
    };
    // Tolerant equality does not chain: on one axis 0 equals 0.00009 and 0.00009 equals 0.00018,
    // but 0 and 0.00018 differ.
    const Case cases[] = {
        // operator== and DoublePair::Equal: per axis, strict 1e-4
        {Eq, {0, 0}, {0.00009, 0.00009}, true},
        {Eq, {0, 0}, {0.00011, 0}, false},
        {Eq, {0, 0}, {0, 0.00011}, false},
        {EqualPair, {0, 0}, {0.00009, 0.00009}, true},
        {EqualPair, {0, 0}, {0, 0.00011}, false},
        // IsEqualA: the sum of the differences
        {IsEqualA, {0, 0}, {0.00006, 0.00006}, false},
        {IsEqualA, {0, 0}, {0.00004, 0.00004}, true},
        {IsEqualA, {0, 0}, {0.00009, 0}, true},
        // operator<: x within 1e-4 counts as the same x, then y decides
        {Less, {0, 0}, {1, 0}, true},
        {Less, {0.00005, 0}, {0, 1}, true},
        {Less, {0, 1}, {0.00005, 0}, false},
        {Less, {0.0002, 0}, {0, 1}, false},
        {Less, {0, 0}, {0, 0.00005}, false},
        // Lefter: as operator< with 1e-9
        {Lefter, {0, 0}, {2e-9, 0}, true},
        {Lefter, {5e-10, 0}, {0, 1}, true},
        {Lefter, {0, 1}, {5e-10, 0}, false},
        {Lefter, {2e-9, 0}, {0, 1}, false},
        {Lefter, {0, 0}, {0, 5e-10}, false},
    };
    for (const Case& c : cases) {
        bool got = false;
        switch (c.test) {
        // Each equality row also checks that operator!= gives the opposite answer.
        case Eq: got = c.a == c.b; EXPECT_EQ(c.a != c.b, !c.expected); break;
        case EqualPair: got = c.a.Equal(c.b); break;
        case IsEqualA: got = c.a.IsEqualA(c.b); break;
        case Less: got = c.a < c.b; break;
        case Lefter: got = Point2D::Lefter(c.a, c.b) != 0; break;
        }
        EXPECT_EQ(got, c.expected) << "test " << c.test << " a (" << c.a.X() << ", " << c.a.Y() << ") b ("
                                   << c.b.X() << ", " << c.b.Y() << ")";
    }
}

TEST(Point2D, ExactComparatorsHaveNoTolerance)
{
    // 1e-12 is far below both tolerances used above, yet it still decides here, while a point
    // compared with itself gives false.
    Point2D a(1e-12, 1e-12), b(0, 0);
    EXPECT_TRUE(Point2D::Righter(a, b));
    EXPECT_TRUE(Point2D::Higher(a, b));
    EXPECT_TRUE(Point2D::Lower(b, a));
    EXPECT_FALSE(Point2D::Righter(b, b));
}

TEST(Point2D, CompoundComparatorsPrimaryThenSecondary)
{
    Point2D a(0, 5), b(1, 0);
    // the primary coordinate decides alone beyond 1e-9
    EXPECT_TRUE(Point2D::LeftLower(a, b));
    // a is the higher point, but its x is smaller by 1, so the height is not consulted.
    EXPECT_FALSE(Point2D::RightHigher(a, b));
    EXPECT_TRUE(Point2D::HighLefter(a, b));
    EXPECT_FALSE(Point2D::LowRighter(a, b));
    // within 1e-9 in the primary coordinate the secondary decides
    Point2D c(5e-10, 0), d(0, 1);
    // c lies 5e-10 to the right of d, which an exact test would refuse as "left". The tie passes
    // the decision to y, where 0 is lower than 1.
    EXPECT_TRUE(Point2D::LeftLower(c, d));
    EXPECT_FALSE(Point2D::LeftHigher(c, d));
    EXPECT_TRUE(Point2D::RightLower(c, d));
    EXPECT_FALSE(Point2D::RightHigher(c, d));
    Point2D e(0, 5e-10), f(1, 0);
    // The same tie turned by a quarter: e is 5e-10 higher than f, so x decides, and e is the
    // lefter one.
    EXPECT_TRUE(Point2D::LowLefter(e, f));
    EXPECT_FALSE(Point2D::LowRighter(e, f));
    EXPECT_TRUE(Point2D::HighLefter(e, f));
    EXPECT_FALSE(Point2D::HighRighter(e, f));
}

// The result is the sign of the cross product of the direction and the vector from base to p: 1 on
// the left, -1 on the right, 0 on the line. Reversing the direction swaps the sides, as the first
// two rows show.
TEST(Point2D, CheckSide)
{
    struct Case {
        Point2D p;
        Point2D base;
        double dx, dy;
        int expected;
    };
    const Case cases[] = {
        {{0, 1}, {0, 0}, 2, 0, 1},
        {{0, 1}, {0, 0}, -2, 0, -1},
        {{5, 1e-10}, {0, 0}, 2, 0, 0},
        // s = 3e-9 over the squared length 4 is below 1e-9 (over the length 2 it would not be)
        {{0, 1.5e-9}, {0, 0}, 2, 0, 0},
        // a direction shorter than 1 is not divided: s = 0.8e-9 stays on the line
        {{0, 1.6e-9}, {0, 0}, 0.5, 0, 0},
        {{0, 2.2e-9}, {0, 0}, 0.5, 0, 1},
        {{1, 1}, {1, 0}, 0, 1, 0},
        {{0, 1}, {1, 0}, 0, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.p.CheckSide(c.base, c.dx, c.dy), c.expected)
            << "(" << c.p.X() << ", " << c.p.Y() << ") along (" << c.dx << ", " << c.dy << ")";
}

TEST(Point2D, Arithmetic)
{
    Point2D p(3, 4);
    // Division by zero leaves the point as it is, in both the copying and the in-place form,
    // instead of producing infinities.
    Point2D q = p / 0;
    EXPECT_EQ(q.X(), 3);
    EXPECT_EQ(q.Y(), 4);
    p /= 0;
    EXPECT_EQ(p.X(), 3);
    EXPECT_EQ(p.Y(), 4);
    EXPECT_EQ((p / 2).X(), 1.5);
    Point2D d = Point2D(5, 5) - Point2D(1, 2);
    EXPECT_EQ(d.X(), 4);
    EXPECT_EQ(d.Y(), 3);
    Point2D s(1, 1);
    // Scaling works from the given centre: 2 + (1 - 2) * 3 = -1 on each axis.
    s.Scale(Point2D(2, 2), 3);
    EXPECT_EQ(s.X(), -1);
    EXPECT_EQ(s.Y(), -1);
    EXPECT_DOUBLE_EQ(Point2D(0, 0).DistanceTo(Point2D(3, 4)), 5);
    EXPECT_EQ(Point2D(0, 0).SquareDistanceTo(Point2D(3, 4)), 25);
    EXPECT_EQ(Point2D(1, 7).XDistanceTo(Point2D(4, 2)), 3);
    EXPECT_EQ(Point2D(1, 7).YDistanceTo(Point2D(4, 2)), 5);
}

TEST(Point2D, Rotations)
{
    Point2D p(2, 1);
    p.RotateBasedPt(Point2D(1, 1), std::numbers::pi);
    EXPECT_NEAR(p.X(), 0, 1e-12);
    EXPECT_NEAR(p.Y(), 1, 1e-12);
    Point2D q(2, 1);
    // This overload takes the cosine and then the sine. With 0 and 1 the offset (1, 0) becomes (0,
    // 1), giving (1, 2) exactly, since no angle has to be evaluated.
    q.RotateBasedPt(Point2D(1, 1), 0.0, 1.0);
    EXPECT_EQ(q.X(), 1);
    EXPECT_EQ(q.Y(), 2);
    Point2D r(1, 0);
    r.Rotate(std::numbers::pi / 2);
    EXPECT_NEAR(r.X(), 0, 1e-12);
    EXPECT_NEAR(r.Y(), 1, 1e-12);
}

TEST(Point2D, TransformUsesTheHomogeneousDivisor)
{
    // h = x m02 + y m12 + m22 = 1 * 0.5 + 2 * 0 + 1 = 1.5
    Matrix2D m(1, 0, 0.5, 0, 1, 0, 3, 0, 1);
    Point2D p(1, 2);
    p *= m;
    // Points multiply from the left as rows, so the matrix's third row holds the translation: x =
    // 1 + 3 = 4 before the division by 1.5.
    EXPECT_DOUBLE_EQ(p.X(), 4 / 1.5);
    EXPECT_DOUBLE_EQ(p.Y(), 2 / 1.5);
    // a vector is the image of its tip minus the image of the origin: (4/1.5 - 3, 2/1.5 - 0)
    Vector2D v(1, 2);
    v *= m;
    EXPECT_DOUBLE_EQ(v.X(), 4 / 1.5 - 3);
    EXPECT_DOUBLE_EQ(v.Y(), 2 / 1.5);
}

TEST(Point2D, TranslationMovesPointsNotVectors)
{
    Matrix2D t;
    t.SetTransfer(Vector2D(5, -2));
    Point2D p(0.1, 0.3);
    p *= t;
    EXPECT_DOUBLE_EQ(p.X(), 5.1);
    EXPECT_DOUBLE_EQ(p.Y(), -1.7);
    Vector2D v(0.1, 0.3);
    v *= t;
    // Exact equality matters here: computing (0.1 + 5) - 5 in doubles does not give back 0.1, so a
    // pure translation must not reach the vector at all.
    EXPECT_EQ(v.X(), 0.1);
    EXPECT_EQ(v.Y(), 0.3);
}

TEST(DirectionKey, RatioAndUpper)
{
    DirectionKey k(1, 1);
    // The ratio is x / (|x| + |y|): 1 / 2 = 0.5 here and -3 / 4 = -0.75 below. It orders
    // directions without trigonometry, but (-3, 1) and (-3, -1) share a ratio, so Upper has to
    // tell the half-planes apart.
    EXPECT_DOUBLE_EQ(k.Ratio, 0.5);
    EXPECT_TRUE(k.Upper);
    DirectionKey down(-3, -1);
    EXPECT_DOUBLE_EQ(down.Ratio, -0.75);
    EXPECT_FALSE(down.Upper);
    // A y of 1e-10 counts as horizontal and therefore not as upper.
    EXPECT_FALSE(DirectionKey(1, 1e-10).Upper);
}
