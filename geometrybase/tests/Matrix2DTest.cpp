/*
 * Checks a 3x3 matrix that moves 2D points as row vectors, p' = p * M. Most cases build a matrix
 * through its setters and composers, send a point through Apply and compare with a position worked
 * out by hand. The rest look at single elements, or use EqualTo, which forgives small differences,
 * so exact claims read the elements instead. The last test runs random matrices forward and back.
 */
#include "geometrybase/Matrix2D.h"
#include "geometrybase/tests/GeomFixtures.h"

#include <gtest/gtest.h>

#include <random>

using namespace Quorvant;
using Quorvant::Testing::Pi;

namespace {

// Takes p by value, so the in-place product changes only the copy and the caller's point stays
// usable.
Point2D Apply(Matrix2D const& m, Point2D p)
{
    p *= m;
    return p;
}

} // namespace

TEST(Matrix2D, IdentityAndReset)
{
    Matrix2D m;
    Point2D p = Apply(m, Point2D(3.25, -7.5));
    EXPECT_EQ(p.X(), 3.25);
    EXPECT_EQ(p.Y(), -7.5);
    m.Rotate(1.0);
    m.Transfer(Vector2D(4, 5));
    m.Scale(3);
    m.Reset();
    // EqualTo has a tolerance, so the two element checks after it also pin a translation and a
    // diagonal element exactly.
    EXPECT_TRUE(m.EqualTo(Matrix2D()));
    EXPECT_EQ(m.GetSingleValue(2, 0), 0.0);
    EXPECT_EQ(m.GetSingleValue(1, 1), 1.0);
}

TEST(Matrix2D, ElementLayoutIsRowMajorWithTranslationInTheThirdRow)
{
    Matrix2D m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_EQ(m.GetSingleValue(0, 2), 3);
    EXPECT_EQ(m.GetSingleValue(2, 0), 7);
    Matrix2D t;
    t.SetTransfer(Vector2D(5, 6));
    EXPECT_EQ(t.GetSingleValue(2, 0), 5);
    EXPECT_EQ(t.GetSingleValue(2, 1), 6);
    Matrix2D r;
    r.SetRotate(Pi / 6);
    // With row vectors, +sin at (0, 1) turns (1, 0) towards +Y, so positive angles run
    // counterclockwise.
    EXPECT_DOUBLE_EQ(r.GetSingleValue(0, 1), std::sin(Pi / 6));
    EXPECT_DOUBLE_EQ(r.GetSingleValue(1, 0), -std::sin(Pi / 6));
    r.SetSingleValue(2, 2, 4);
    EXPECT_EQ(r.GetSingleValue(2, 2), 4);
}

TEST(Matrix2D, ComposersPostMultiply)
{
    Matrix2D m;
    // The move acts first: (1, 0) goes to (6, 0), then the quarter turn gives (0, 6). The opposite
    // order would give (5, 1).
    m.SetTransfer(Vector2D(5, 0));
    m.Rotate(Pi / 2);
    Point2D p = Apply(m, Point2D(1, 0));
    EXPECT_NEAR(p.X(), 0, 1e-12);
    EXPECT_NEAR(p.Y(), 6, 1e-12);

    Matrix2D r;
    r.RotateBy(Point2D(1, 1), Pi);
    Point2D q = Apply(r, Point2D(2, 1));
    EXPECT_NEAR(q.X(), 0, 1e-12);
    EXPECT_NEAR(q.Y(), 1, 1e-12);

    // SetScaleBy composes despite its name
    Matrix2D s;
    // (1, 1) moves to (2, 1) and doubles to (4, 2); had the scale replaced the move, the result
    // would be (2, 2).
    s.SetTransfer(Vector2D(1, 0));
    s.SetScaleBy(Point2D(0, 0), 2);
    Point2D u = Apply(s, Point2D(1, 1));
    EXPECT_DOUBLE_EQ(u.X(), 4);
    EXPECT_DOUBLE_EQ(u.Y(), 2);

    Matrix2D sc;
    // Only the offset from the centre grows: x = 1 + 3 * (2 - 1) = 4, while y lies on the centre
    // and stays 1.
    sc.SetScaleBy(Point2D(1, 1), 3);
    Point2D w = Apply(sc, Point2D(2, 1));
    EXPECT_DOUBLE_EQ(w.X(), 4);
    EXPECT_DOUBLE_EQ(w.Y(), 1);
}

TEST(Matrix2D, BuildersOverwrite)
{
    Matrix2D m;
    m.SetTransfer(Vector2D(5, 5));
    m.SetRotateBy(Point2D(1, 1), Pi);
    Matrix2D expected;
    expected.RotateBy(Point2D(1, 1), Pi);
    EXPECT_TRUE(m.EqualTo(expected));
    m.SetScale(2);
    Matrix2D two(2, 0, 0, 0, 2, 0, 0, 0, 1);
    EXPECT_TRUE(m.EqualTo(two));
}

TEST(Matrix2D, SelfProduct)
{
    Matrix2D m;
    m.SetRotate(Pi / 4);
    Matrix2D const copy(m);
    // Source and destination are the same object here, so a product that wrote elements before it
    // had read them all would fail.
    m *= m;
    Matrix2D quarter;
    quarter.SetRotate(Pi / 2);
    for (short r = 0; r < 3; ++r)
        for (short c = 0; c < 3; ++c)
            EXPECT_NEAR(m.GetSingleValue(r, c), quarter.GetSingleValue(r, c), 1e-15) << r << c;
    Matrix2D viaCopy(copy);
    viaCopy *= copy;
    EXPECT_TRUE(viaCopy.EqualTo(m));
}

TEST(Matrix2D, InverseAndSingular)
{
    Matrix2D s;
    s.SetScale(2);
    s.Inverse();
    Matrix2D half;
    half.SetScale(0.5);
    EXPECT_TRUE(s.EqualTo(half));
    EXPECT_DOUBLE_EQ(s.GetSingleValue(0, 0), 0.5);

    // det = 1e-11: left unchanged, and InverseTransform then transforms by m itself
    Matrix2D singular(1e-11, 0, 0, 0, 1, 0, 2, 3, 1);
    EXPECT_NEAR(singular.GetDeterminant(), 1e-11, 1e-24);
    Matrix2D const before(singular);
    singular.Inverse();
    for (short r = 0; r < 3; ++r)
        for (short c = 0; c < 3; ++c)
            EXPECT_EQ(singular.GetSingleValue(r, c), before.GetSingleValue(r, c));
    // By hand: x = 1 * 1e-11 + 1 * 0 + 2 and y = 1 * 0 + 1 * 1 + 3.
    Point2D p = Point2D(1, 1).InverseTransform(before);
    EXPECT_DOUBLE_EQ(p.X(), 2 + 1e-11);
    EXPECT_DOUBLE_EQ(p.Y(), 4);
}

TEST(Matrix2D, CofactorsAreCyclic)
{
    Matrix2D m(1, 2, 3, 0, 4, 5, 1, 0, 6);
    // C(0,1) = m12 m20 - m10 m22 = 5 - 0 = 5; C(1,0) = m21 m02 - m01 m22 = 0 - 12 = -12
    EXPECT_EQ(m.GetSubDet(0, 1), 5);
    EXPECT_EQ(m.GetSubDet(1, 0), -12);
    // Expanded along the first row: 1 * 24 + 2 * 5 + 3 * (-4) = 22. The cyclic indices already
    // carry the sign.
    EXPECT_EQ(m.GetDeterminant(), 22);
}

TEST(Matrix2D, EqualToThreshold)
{
    Matrix2D a;
    // Two elements are off by 0.00009 in opposite directions and still pass, so differences count
    // per element and are not added up.
    Matrix2D near(1.00009, 0, 0, 0, 1, 0, 0, -0.00009, 1);
    Matrix2D far(1, 0, 0, 0, 1, 0.00011, 0, 0, 1);
    EXPECT_TRUE(a.EqualTo(near));
    EXPECT_FALSE(a.EqualTo(far));
}

// Random affine matrices: the inverse undoes the transform and M x M^-1 is the identity.
TEST(Matrix2D, InverseRoundTripProperty)
{
    std::mt19937_64 gen(20240611);
    std::uniform_real_distribution<double> el(-10.0, 10.0);
    std::uniform_real_distribution<double> coord(-1000.0, 1000.0);
    int tried = 0;
    while (tried < 500) {
        Matrix2D m(el(gen), el(gen), 0, el(gen), el(gen), 0, el(gen) * 100, el(gen) * 100, 1);
        // Nearly singular draws are skipped before they are counted, so 500 usable matrices are
        // still tested; Inverse would leave one with a tiny determinant unchanged.
        if (std::fabs(m.GetDeterminant()) <= 1e-6)
            continue;
        ++tried;
        Point2D p(coord(gen), coord(gen));
        Point2D image = Apply(m, p);
        Point2D back = image.InverseTransform(m);
        // The allowed error grows with the largest coordinate and with a shrinking determinant:
        // scale 1000 and determinant 0.01 allow 1e-9 * 1000 * 100 = 1e-4.
        double scale = std::max({1.0, std::fabs(p.X()), std::fabs(p.Y()), std::fabs(image.X()), std::fabs(image.Y())});
        double cond = 1.0 / std::min(1.0, std::fabs(m.GetDeterminant()));
        EXPECT_NEAR(back.X(), p.X(), 1e-9 * scale * cond);
        EXPECT_NEAR(back.Y(), p.Y(), 1e-9 * scale * cond);

        Matrix2D inv(m);
        inv.Inverse();
        Matrix2D prod(m);
        prod *= inv;
        EXPECT_TRUE(prod.EqualTo(Matrix2D()));
    }
}
