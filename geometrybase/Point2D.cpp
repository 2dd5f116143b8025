/*
 * Moves points through matrices and rotations. A point acts as a row vector, so the matrix's third
 * row holds the translation. Both new coordinates are computed before either is stored, because
 * each needs the old pair.
 */
#include "geometrybase/Point2D.h"

#include "geometrybase/Matrix2D.h"

#include <type_traits>

namespace Quorvant {

// Giving either class a virtual function or a hand-written copy constructor stops the build here.
static_assert(std::is_trivially_copyable_v<DoublePair>);
static_assert(std::is_trivially_copyable_v<Point2D>);

Point2D& Point2D::operator*=(Matrix2D const& m)
{
    double h = x * m.GetSingleValue(0, 2) + y * m.GetSingleValue(1, 2) + m.GetSingleValue(2, 2);
    double nx = (x * m.GetSingleValue(0, 0) + y * m.GetSingleValue(1, 0) + m.GetSingleValue(2, 0)) / h;
    double ny = (x * m.GetSingleValue(0, 1) + y * m.GetSingleValue(1, 1) + m.GetSingleValue(2, 1)) / h;
    Components(nx, ny);
    return *this;
}

Point2D Point2D::InverseTransform(Matrix2D m) const
{
    m.Inverse();
    Point2D p(*this);
    p *= m;
    return p;
}

void Point2D::Rotate(double angle)
{
    double c = std::cos(angle), s = std::sin(angle);
    Components(x * c - y * s, x * s + y * c);
}

void Point2D::RotateBasedPt(Point2D const& c, double angle)
{
    Matrix2D m;
    m.SetRotateBy(c, angle);
    *this *= m;
}

} // namespace Quorvant
