#pragma once

// The 2-D geometry kernel (QvGeometryBase) starts here: every point and vector of the system
// is a DoublePair. Lengths are in the product's length unit, angles in radians,
// counter-clockwise positive.

#include <cmath>

namespace Quorvant {

// Two doubles; the base of Point2D and Vector2D, so the accessors exist once.
class DoublePair {
public:
    constexpr DoublePair() = default;
    constexpr DoublePair(double x, double y) : x(x), y(y) {}

    constexpr double X() const { return x; }
    constexpr double Y() const { return y; }
    void X(double v) { x = v; }
    void Y(double v) { y = v; }
    void Components(double nx, double ny) { x = nx; y = ny; }

    // 1 when other lies strictly above and to the right in both coordinates (exact).
    int SmallerThan(DoublePair const& other) const { return other.x > x && other.y > y ? 1 : 0; }

    // Per axis strictly within 1e-4: the test of Point2D::operator==.
    bool Equal(DoublePair const& other) const
    {
        return std::fabs(x - other.x) < 1e-4 && std::fabs(y - other.y) < 1e-4;
    }

protected:
    double x = 0.0;
    double y = 0.0;
};

} // namespace Quorvant
