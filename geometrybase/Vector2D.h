#pragma once

#include "geometrybase/DoublePair.h"

namespace Quorvant {

class Matrix2D;

// A displacement. The default vector is (1, 0), the unit vector along x, not the zero vector.
// Normalize, Magnitude and operator/ do not guard against a zero length or divisor.
class Vector2D : public DoublePair {
public:
    constexpr Vector2D() : DoublePair(1.0, 0.0) {}
    constexpr Vector2D(double x, double y) : DoublePair(x, y) {}
    // to - from
    Vector2D(DoublePair const& from, DoublePair const& to) : DoublePair(to.X() - from.X(), to.Y() - from.Y()) {}
    void SetVector(DoublePair const& from, DoublePair const& to) { Components(to.X() - from.X(), to.Y() - from.Y()); }

    Vector2D& operator+=(Vector2D const& w) { x += w.x; y += w.y; return *this; }
    Vector2D operator+(Vector2D const& w) const { return Vector2D(x + w.x, y + w.y); }
    Vector2D operator-() const { return Vector2D(-x, -y); }
    Vector2D& operator*=(double f) { x *= f; y *= f; return *this; }
    Vector2D operator*(double f) const { return Vector2D(x * f, y * f); }
    Vector2D operator/(double d) const { return Vector2D(x / d, y / d); }
    // Transforms as a displacement: the image of the point minus the image of the origin,
    // so a translation does not move a vector.
    Vector2D& operator*=(Matrix2D const& m);

    // 1 when both components agree within 1e-9 (inclusive).
    int operator==(Vector2D const& w) const
    {
        return std::fabs(x - w.x) <= 1e-9 && std::fabs(y - w.y) <= 1e-9 ? 1 : 0;
    }

    double Length() const { return std::sqrt(x * x + y * y); }
    double SqrLength() const { return x * x + y * y; }
    // atan2(y, x), in [-pi, pi].
    double Angle() const { return std::atan2(y, x); }
    // Keeps the length and points the vector at the absolute angle a.
    void SetAngle(double a);
    // Turns counter-clockwise by a.
    void Rotate(double a);
    // Signed angle from this to w in (-pi, pi]: +pi for opposite vectors, 0 below 1e-9.
    double AngleTo(Vector2D const& w) const;
    // This vector turned by half of AngleTo(w), with its length kept.
    Vector2D AngleBisector(Vector2D const& w) const;
    // Turned 90 degrees counter-clockwise: (-y, x).
    Vector2D Orthogonal() const { return Vector2D(-y, x); }
    // Reflects about the line through the origin along axis.
    void Mirror(Vector2D const& axis);
    // Scales to length len and returns len.
    double Magnitude(double len);
    void Normalize();
    double DotProduct(Vector2D const& w) const { return x * w.x + y * w.y; }
    // Positive when w lies counter-clockwise of this.
    double CrossProduct(Vector2D const& w) const { return x * w.y - y * w.x; }

    // |v . w| <= 1e-9 (1e-4 for the A variant), on the vectors as they are.
    int OrthogonalTo(Vector2D const& w) const { return std::fabs(DotProduct(w)) <= 1e-9 ? 1 : 0; }
    int OrthogonalToA(Vector2D const& w) const { return std::fabs(DotProduct(w)) <= 1e-4 ? 1 : 0; }
    // The cross product of the normalised vectors within 1e-9 (1e-4 for the A variant);
    // opposite directions count as parallel, a zero-length vector is parallel to nothing.
    int ParallelTo(Vector2D const& w) const { return ParallelWithin(w, 1e-9); }
    int ParallelToA(Vector2D const& w) const { return ParallelWithin(w, 1e-4); }

private:
    int ParallelWithin(Vector2D const& w, double tol) const;
};

} // namespace Quorvant
