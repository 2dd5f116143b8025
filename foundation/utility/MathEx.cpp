/*
 * Computes angles, rotations, triangles and arcs from plain numbers, keeping no state. The angle
 * functions count in turns, drop the whole turns with floor and scale back to radians; the sweep
 * test builds on the unsigned form. The arc functions find a centre either from three points or
 * from two end points and a sweep.
 */
#include "utility/MathEx.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

bool MathEx::Equal(double a, double b, double tol)
{
    return tol >= std::fabs(a - b);
}

bool MathEx::EqualA(double a, double b, double d)
{
    return std::fabs(std::fabs(a - b) - d) <= TOLERANCE;
}

double MathEx::GetSignedAng(double angle, double tol)
{
    if (std::fabs(angle) < tol)
        return 0.0;
    // The half turn added here and taken off below puts the cut at -pi: 3pi/2 gives t = 1.25,
    // fraction 0.25, and so -pi/2.
    double t = angle / PI * 0.5 + 0.5;
    t = (t - std::floor(t)) * TWO_PI - PI;
    if (std::fabs(t + PI) < tol)
        return PI;
    return t;
}

double MathEx::GetUnsignedAng(double angle, double tol)
{
    double t = angle / PI * 0.5;
    // floor rounds downwards, so negative angles come out positive too: -pi/2 is -0.25 turns,
    // fraction 0.75, giving 3pi/2.
    t = (t - std::floor(t)) * TWO_PI;
    if (std::fabs(t - TWO_PI) < tol)
        return 0.0;
    return t;
}

double MathEx::GetSignedAngEx(double angle, double tol)
{
    // The turns are dropped from the absolute value and the sign is put back: -5pi/2 is 1.25
    // turns, fraction 0.25, giving -pi/2.
    const double m = std::fabs(angle / TWO_PI);
    const double f = m - std::floor(m);
    const double r = angle >= 0 ? f * TWO_PI : f * -TWO_PI;
    if (std::fabs(r - TWO_PI) < tol)
        return 0.0;
    return r;
}

void MathEx::RotatePoint(double cx, double cy, double angle, double x, double y, double& rx, double& ry)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    rx = (x - cx) * c + cx - (y - cy) * s;
    ry = (x - cx) * s + cy + (y - cy) * c;
}

double MathEx::GetAngle(double x1, double y1, double x2, double y2)
{
    return std::atan2(y2 - y1, x2 - x1);
}

// For example, start 350°, sweep 20° and angle 5° give an offset of -345°, normalised to 15°,
// which is inside. A negative sweep measures the offset the other way round.
int MathEx::CheckAngleRange(double angle, double start, double sweep, double tol)
{
    return AngleRange(start, sweep, tol).Contains(angle) ? 1 : 0;
}

int MathEx::AngleNearAxis(double angle)
{
    constexpr double degree = PI / 180.0;
    // 360 is listed besides 0 because the angle is not normalised: 355° is found only through it.
    for (const double axis : {0.0, 90.0, 180.0, 270.0, 360.0}) {
        const double lo = (axis - 8.0) * degree + TOLERANCE;
        const double hi = (axis + 8.0) * degree - TOLERANCE;
        if (angle > lo && angle < hi)
            return 1;
    }
    return 0;
}

int MathEx::PointEqual(double x1, double y1, double x2, double y2)
{
    return std::fabs(x2 - x1) + std::fabs(y2 - y1) < TOLERANCE ? 1 : 0;
}

int MathEx::ValBetween(double v, double lo, double hi)
{
    // An interval no wider than 2e-9 contains nothing.
    return v > lo + TOLERANCE && v < hi - TOLERANCE ? 1 : 0;
}

int MathEx::GetArcFrom3Point(double x1, double y1, double x2, double y2, double x3, double y3, double& cx,
    double& cy, double& radius, double& startAngle, double& sweepAngle)
{
    // Points on one line have no circle, and the divisor for centreY below would be 0.
    if (((x1 - x3) * (y1 - y2) + (y3 - y1) * (x1 - x2)) * 0.5 == 0.0)
        return 0;
    // The centre is equally far from all three points. Subtracting the circle equations in pairs
    // leaves two linear equations with g and h as right sides; eliminating x gives centreY.
    const double g = (y1 * y1 - y2 * y2) + (x1 * x1 - x2 * x2);
    const double h = (y3 * y3 - y2 * y2) + (x3 * x3 - x2 * x2);
    const double centreY = (g * (x3 - x2) - h * (x1 - x2)) / ((y1 - y2) * (x3 - x2) - (y3 - y2) * (x1 - x2)) * 0.5;
    // Divides by whichever x difference is not 0; both are 0 only for points on a vertical line,
    // already refused.
    const double centreX = x3 != x2 ? (h - 2.0 * (y3 - y2) * centreY) / (x3 - x2) * 0.5
                                    : (g - 2.0 * (y1 - y2) * centreY) / (x1 - x2) * 0.5;
    cx = centreX;
    cy = centreY;
    radius = std::sqrt((centreX - x1) * (centreX - x1) + (centreY - y1) * (centreY - y1));
    const double s = std::atan2(y1 - centreY, x1 - centreX);
    const double e = std::atan2(y3 - centreY, x3 - centreX);
    const double m = std::atan2(y2 - centreY, x2 - centreX);
    double sweep = e - s;
    // The direct sweep from start to end must pass the middle angle, else the arc runs the other
    // way round. From (1, 0) to (-1, 0), e - s is pi: through (0, 1) it stays pi, through (0, -1)
    // m is -pi/2, below s, so it becomes -pi.
    if (e > s) {
        if (m < s || m > e)
            sweep -= TWO_PI;
    } else {
        if (m < e || m > s)
            sweep += TWO_PI;
    }
    startAngle = s;
    sweepAngle = sweep;
    return 1;
}

double MathEx::GetTriangleArea(double x1, double y1, double x2, double y2, double x3, double y3, int bSigned)
{
    const double a = ((x1 - x2) * (y3 - y1) + (y1 - y2) * (x1 - x3)) * 0.5;
    return bSigned != 0 ? a : std::fabs(a);
}

double MathEx::GetCosFromTriangle(double a, double b, double c)
{
    const double v = (b * b + c * c - a * a) / ((b * 2.0) * c);
    // Rounding can push the quotient slightly past 1, where acos would give NaN.
    return std::max(-1.0, std::min(1.0, v));
}

void MathEx::GetArcCenter(double x1, double y1, double x2, double y2, double sweep, double& cx, double& cy)
{
    // k is the centre's offset from the chord's midpoint, as a fraction of the chord turned by a
    // right angle. A half circle gives t = -1 and k = 0, the midpoint itself; a quarter from (1,
    // 0) to (0, 1) gives k = -0.5 and the centre (0, 0).
    const double t = std::tan(sweep * -0.25);
    const double k = (1.0 - t * t) / t * 0.25;
    cx = (x2 - x1) * 0.5 + x1 + k * (y2 - y1);
    cy = (y2 - y1) * 0.5 + y1 - k * (x2 - x1);
}

} // namespace Quorvant
