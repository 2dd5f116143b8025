/*
 * Builds and composes 3x3 transforms of the plane for row vectors. Local helpers make the
 * elementary matrices; the Set... builders assign them, while the composing methods multiply them
 * on through operator*=. About places a transform between two shifts so that it acts about a
 * chosen point. Inverse rests on GetDeterminant and GetSubDet.
 */
#include "geometrybase/Matrix2D.h"

#include <type_traits>

namespace Quorvant {

static_assert(std::is_trivially_copyable_v<Matrix2D>);

namespace {

Matrix2D Translation(double dx, double dy)
{
    return Matrix2D(1, 0, 0, 0, 1, 0, dx, dy, 1);
}

// The point (1, 0) goes to (cos a, sin a), so a positive angle turns counter-clockwise.
Matrix2D Rotation(double a)
{
    double c = std::cos(a), s = std::sin(a);
    return Matrix2D(c, s, 0, -s, c, 0, 0, 0, 1);
}

Matrix2D Scaling(double s)
{
    return Matrix2D(s, 0, 0, 0, s, 0, 0, 0, 1);
}

// T(-c) x X x T(c): X applied about c.
Matrix2D About(DoublePair const& c, Matrix2D const& x)
{
    Matrix2D m = Translation(-c.X(), -c.Y());
    m *= x;
    m *= Translation(c.X(), c.Y());
    return m;
}

} // namespace

Matrix2D::Matrix2D(double m00, double m01, double m02, double m10, double m11, double m12,
                   double m20, double m21, double m22)
    : m{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}}
{
}

void Matrix2D::Reset()
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[r][c] = r == c ? 1.0 : 0.0;
}

void Matrix2D::SetTransfer(Vector2D const& v) { *this = Translation(v.X(), v.Y()); }
void Matrix2D::SetRotate(double a) { *this = Rotation(a); }
void Matrix2D::SetScale(double s) { *this = Scaling(s); }
void Matrix2D::SetRotateBy(DoublePair const& c, double a) { *this = About(c, Rotation(a)); }

Matrix2D& Matrix2D::operator*=(Matrix2D const& b)
{
    double t[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t[i][j] = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = t[i][j];
    return *this;
}

void Matrix2D::Transfer(Vector2D const& v) { *this *= Translation(v.X(), v.Y()); }
void Matrix2D::Rotate(double a) { *this *= Rotation(a); }
void Matrix2D::Scale(double s) { *this *= Scaling(s); }
void Matrix2D::RotateBy(Point2D const& c, double a) { *this *= About(c, Rotation(a)); }
void Matrix2D::SetScaleBy(Point2D const& c, double s) { *this *= About(c, Scaling(s)); }

double Matrix2D::GetSubDet(short r, short c) const
{
    // The cyclic indices carry the sign with them: (0, 1) gives m12 * m20 - m10 * m22, already the
    // negated minor, so no factor of -1 is needed.
    int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
    return m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1];
}

double Matrix2D::GetDeterminant() const
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
         - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
         + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

void Matrix2D::Inverse()
{
    double det = GetDeterminant();
    if (std::fabs(det) < 1e-10)
        return;
    // The cofactors are read from a copy because m is overwritten as the loop runs; the swapped
    // (j, i) supplies the transpose that the inverse needs.
    Matrix2D const copy(*this);
    for (short i = 0; i < 3; ++i)
        for (short j = 0; j < 3; ++j)
            m[i][j] = copy.GetSubDet(j, i) / det;
}

bool Matrix2D::EqualTo(Matrix2D const& b) const
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!(std::fabs(m[i][j] - b.m[i][j]) <= 1e-4))
                return false;
    return true;
}

} // namespace Quorvant
