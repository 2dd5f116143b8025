/*
 * Holds the vector operations that need a matrix, trigonometry or a division by length. The
 * transforming ones rewrite the components in place, while AngleTo, AngleBisector and
 * ParallelWithin leave the vector alone. Angles are in radians.
 */
#include "geometrybase/Vector2D.h"

#include "geometrybase/Matrix2D.h"
#include "utility/MathEx.h"

#include <type_traits>

namespace Quorvant {

Vector2D& Vector2D::operator*=(Matrix2D const& m)
{
    double m02 = m.GetSingleValue(0, 2), m12 = m.GetSingleValue(1, 2), m22 = m.GetSingleValue(2, 2);
    if (m02 == 0.0 && m12 == 0.0 && m22 == 1.0) {
        // Affine: the difference of the two images is the linear part alone; computing it
        // directly spares the rounding of adding and removing the translation.
        double nx = x * m.GetSingleValue(0, 0) + y * m.GetSingleValue(1, 0);
        double ny = x * m.GetSingleValue(0, 1) + y * m.GetSingleValue(1, 1);
        Components(nx, ny);
        return *this;
    }
    // With a projective part the origin's image has its own divisor, so both points are mapped in
    // full and subtracted.
    Point2D tip(x, y);
    tip *= m;
    Point2D origin(0.0, 0.0);
    origin *= m;
    Components(tip.X() - origin.X(), tip.Y() - origin.Y());
    return *this;
}

void Vector2D::SetAngle(double a)
{
    double len = Length();
    Components(len * std::cos(a), len * std::sin(a));
}

void Vector2D::Rotate(double a)
{
    double c = std::cos(a), s = std::sin(a);
    Components(x * c - y * s, x * s + y * c);
}

double Vector2D::AngleTo(Vector2D const& w) const
{
    // The raw difference can leave the half-turn range: from 170 to -170 degrees it is -340, which
    // stands for a turn of 20.
    return MathEx::GetSignedAng(std::atan2(w.y, w.x) - std::atan2(y, x), 1e-9);
}

Vector2D Vector2D::AngleBisector(Vector2D const& w) const
{
    Vector2D v(*this);
    // For opposite vectors the half angle is +pi/2, so (1, 0) with (-1, 0) gives (0, 1).
    v.Rotate(AngleTo(w) / 2);
    return v;
}

void Vector2D::Mirror(Vector2D const& axis)
{
    double c = axis.x, d = axis.y;
    // Dividing by the squared length lets axis have any nonzero length: (3, 0) about (1, 1)
    // becomes (0, 3).
    double sq = c * c + d * d;
    double nx = ((c * c - d * d) * x + 2 * c * d * y) / sq;
    double ny = ((d * d - c * c) * y + 2 * c * d * x) / sq;
    Components(nx, ny);
}

double Vector2D::Magnitude(double len)
{
    double f = len / Length();
    x *= f;
    y *= f;
    return len;
}

void Vector2D::Normalize()
{
    // Read once, before x changes.
    double len = Length();
    x /= len;
    y /= len;
}

int Vector2D::ParallelWithin(Vector2D const& w, double tol) const
{
    double lv = Length(), lw = w.Length();
    if (lv == 0.0 || lw == 0.0)
        return 0;
    // The sine of the angle between the two, so tol does not depend on their lengths.
    double cross = (x / lv) * (w.y / lw) - (y / lv) * (w.x / lw);
    return std::fabs(cross) <= tol ? 1 : 0;
}

static_assert(std::is_trivially_copyable_v<Vector2D>);

} // namespace Quorvant
