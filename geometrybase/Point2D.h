#pragma once

#include "geometrybase/Vector2D.h"

namespace Quorvant {

class Matrix2D;

// A position. Every test states its own tolerance and measure:
//   operator==, Equal      per axis, strictly within 1e-4
//   IsEqual, IsEqualA      the sum |dx| + |dy|, strictly below tol (1e-4)
//   operator<              x first within a 1e-4 band, then y
//   Lefter                 as operator< with 1e-9
//   Righter/Higher/Lower   exact
// The eight compound comparators take a primary coordinate that decides alone when the two
// differ by more than 1e-9; otherwise a secondary test decides. The secondary tests of the
// "Higher" and "Righter" variants compare against b - 1e-9, so for points equal within 1e-9
// LeftHigher, RightHigher, LowRighter and HighRighter hold and the other four do not. The
// extreme-point searches of Point2DList rely on this asymmetry.
class Point2D : public DoublePair {
public:
    constexpr Point2D() = default;
    constexpr Point2D(double x, double y) : DoublePair(x, y) {}

    Point2D& operator+=(Point2D const& p) { x += p.x; y += p.y; return *this; }
    Point2D& operator+=(Vector2D const& v) { x += v.X(); y += v.Y(); return *this; }
    Point2D operator+(Point2D const& p) const { return Point2D(x + p.x, y + p.y); }
    Point2D operator+(Vector2D const& v) const { return Point2D(x + v.X(), y + v.Y()); }
    // The componentwise difference, a point.
    Point2D operator-(Point2D const& p) const { return Point2D(x - p.x, y - p.y); }
    Point2D& operator*=(double f) { x *= f; y *= f; return *this; }
    Point2D operator*(double f) const { return Point2D(x * f, y * f); }
    // A divisor of exactly 0 leaves the point unchanged.
    Point2D& operator/=(double d)
    {
        if (d != 0.0) { x /= d; y /= d; }
        return *this;
    }
    Point2D operator/(double d) const { Point2D p(*this); p /= d; return p; }
    // Transforms as a point, with the homogeneous divisor h = x m02 + y m12 + m22.
    Point2D& operator*=(Matrix2D const& m);
    // A copy transformed by the inverse of m; a singular m is not inverted, so the copy is
    // then transformed by m itself.
    Point2D InverseTransform(Matrix2D m) const;

    bool operator==(Point2D const& b) const { return Equal(b); }
    bool operator!=(Point2D const& b) const { return !Equal(b); }
    bool operator<(Point2D const& b) const
    {
        return x < b.x - 1e-4 || (!(x > b.x + 1e-4) && y < b.y - 1e-4);
    }
    bool IsEqual(Point2D const& b, double tol) const { return std::fabs(x - b.x) + std::fabs(y - b.y) < tol; }
    bool IsEqualA(Point2D const& b) const { return IsEqual(b, 1e-4); }

    // Comparators of a against b.
    static int Lefter(Point2D const& a, Point2D const& b)
    {
        return a.x < b.x - 1e-9 || (!(a.x > b.x + 1e-9) && a.y < b.y - 1e-9) ? 1 : 0;
    }
    static bool Righter(Point2D const& a, Point2D const& b) { return a.x > b.x; }
    static bool Higher(Point2D const& a, Point2D const& b) { return a.y > b.y; }
    static bool Lower(Point2D const& a, Point2D const& b) { return a.y < b.y; }
    static bool LeftLower(Point2D const& a, Point2D const& b) { return Tie(a.x, b.x) ? a.y < b.y - 1e-9 : a.x < b.x; }
    static bool LeftHigher(Point2D const& a, Point2D const& b) { return Tie(a.x, b.x) ? a.y > b.y - 1e-9 : a.x < b.x; }
    static bool RightLower(Point2D const& a, Point2D const& b) { return Tie(a.x, b.x) ? a.y < b.y - 1e-9 : a.x > b.x; }
    static bool RightHigher(Point2D const& a, Point2D const& b) { return Tie(a.x, b.x) ? a.y > b.y - 1e-9 : a.x > b.x; }
    static bool LowLefter(Point2D const& a, Point2D const& b) { return Tie(a.y, b.y) ? a.x < b.x - 1e-9 : a.y < b.y; }
    static bool LowRighter(Point2D const& a, Point2D const& b) { return Tie(a.y, b.y) ? a.x > b.x - 1e-9 : a.y < b.y; }
    static bool HighLefter(Point2D const& a, Point2D const& b) { return Tie(a.y, b.y) ? a.x < b.x - 1e-9 : a.y > b.y; }
    static bool HighRighter(Point2D const& a, Point2D const& b) { return Tie(a.y, b.y) ? a.x > b.x - 1e-9 : a.y > b.y; }

    // The same comparators with this point as a.
    int Lefter(Point2D const& b) const { return Lefter(*this, b); }
    bool Righter(Point2D const& b) const { return Righter(*this, b); }
    bool Higher(Point2D const& b) const { return Higher(*this, b); }
    bool Lower(Point2D const& b) const { return Lower(*this, b); }
    bool LeftLower(Point2D const& b) const { return LeftLower(*this, b); }
    bool LeftHigher(Point2D const& b) const { return LeftHigher(*this, b); }
    bool RightLower(Point2D const& b) const { return RightLower(*this, b); }
    bool RightHigher(Point2D const& b) const { return RightHigher(*this, b); }
    bool LowLefter(Point2D const& b) const { return LowLefter(*this, b); }
    bool LowRighter(Point2D const& b) const { return LowRighter(*this, b); }
    bool HighLefter(Point2D const& b) const { return HighLefter(*this, b); }
    bool HighRighter(Point2D const& b) const { return HighRighter(*this, b); }

    // Side of this point against the directed line through base along (dx, dy): 1 left,
    // -1 right, 0 on it within 1e-9. The cross term is divided by dx^2 + dy^2 (the squared
    // length) only when that exceeds 1.
    int CheckSide(Point2D const& base, double dx, double dy) const
    {
        double s = (y - base.y) * dx - (x - base.x) * dy;
        double sq = dx * dx + dy * dy;
        if (sq > 1.0)
            s /= sq;
        return s > 1e-9 ? 1 : (s < -1e-9 ? -1 : 0);
    }

    double DistanceTo(Point2D const& p) const { return std::sqrt(SquareDistanceTo(p)); }
    double SquareDistanceTo(Point2D const& p) const { return (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y); }
    double XDistanceTo(Point2D const& p) const { return std::fabs(x - p.x); }
    double YDistanceTo(Point2D const& p) const { return std::fabs(y - p.y); }

    // Rotates about the origin.
    void Rotate(double angle);
    // Rotates about c through the matrix translate(-c), rotate(angle), translate(c).
    void RotateBasedPt(Point2D const& c, double angle);
    // Rotates about c from a given cosine and sine.
    void RotateBasedPt(Point2D const& c, double cosA, double sinA)
    {
        double dx = x - c.x, dy = y - c.y;
        x = dx * cosA - dy * sinA + c.x;
        y = dx * sinA + dy * cosA + c.y;
    }
    void Transfer(Vector2D const& v) { x += v.X(); y += v.Y(); }
    // p' = c + (p - c) f
    void Scale(Point2D const& c, double f) { x = c.x + (x - c.x) * f; y = c.y + (y - c.y) * f; }

private:
    // The primary coordinates of a compound comparator leave the decision to the secondary
    // test when they differ by no more than 1e-9.
    static bool Tie(double a, double b) { return !(std::fabs(a - b) > 1e-9); }
};

} // namespace Quorvant
