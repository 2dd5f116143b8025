#pragma once
#include <cmath>

// Angle and plane math on plain doubles. The geometry kernel and the editors rely on these
// exact formulas, ranges and ties: "<" and ">" are strict where they are used, and a test
// "within tol" means that tol is greater than the difference.
//
// Angles are radians, counter-clockwise positive; a sweep is signed (positive
// counter-clockwise). Points are passed as (x, y) pairs; results come back through references.
namespace Quorvant {

class MathEx {
public:
    static constexpr double PI = 3.141592653589793;
    static constexpr double TWO_PI = 6.283185307179586;
    // The tolerance of the operations that take none.
    static constexpr double TOLERANCE = 1e-9;

    // tol >= |a - b|.
    static bool Equal(double a, double b, double tol);
    // ||a - b| - d| <= 1e-9: whether a and b lie d apart.
    static bool EqualA(double a, double b, double d);

    // The angle in (-pi, pi]. Within tol of 0 gives 0; a result at -pi, or within tol above
    // it, is given as +pi.
    static double GetSignedAng(double angle, double tol);
    // The angle in [0, 2pi). A result within tol below 2pi gives 0; there is no snapping near
    // 0 from above.
    static double GetUnsignedAng(double angle, double tol);
    // The remainder of the angle by 2pi with the sign of the angle: [0, 2pi) for a positive
    // angle, (-2pi, 0] for a negative one. Only a positive result within tol below 2pi snaps
    // to 0.
    static double GetSignedAngEx(double angle, double tol);

    // (x, y) turned by angle about (cx, cy).
    static void RotatePoint(double cx, double cy, double angle, double x, double y, double& rx, double& ry);
    // atan2(y2 - y1, x2 - x1): the direction from the first point to the second.
    static double GetAngle(double x1, double y1, double x2, double y2);

    // 1 when the angle lies in the sweep that begins at start: a full turn (|sweep| within tol
    // of 2pi) contains everything; otherwise the normalised offset from the start (as
    // GetUnsignedAng, so up to tol before the start counts) must be below the normalised
    // sweep + tol.
    static int CheckAngleRange(double angle, double start, double sweep, double tol);
    // The test of CheckAngleRange for one start and sweep, the sweep's part (the full-turn
    // test, the normalised sweep) done once: for many angles against the same sweep.
    class AngleRange {
    public:
        AngleRange(double start, double sweep, double tol)
            : m_start(start), m_tol(tol), m_forward(sweep >= 0),
              m_wholeTurn(std::fabs(std::fabs(sweep) - TWO_PI) < tol),
              m_reach(m_wholeTurn ? 0.0 : GetUnsignedAng(m_forward ? sweep : -sweep, tol) + tol)
        {
        }
        bool Contains(double angle) const
        {
            return m_wholeTurn || GetUnsignedAng(m_forward ? angle - m_start : m_start - angle, m_tol) < m_reach;
        }

    private:
        double m_start, m_tol;
        bool m_forward, m_wholeTurn;
        double m_reach;
    };
    // 1 when the angle lies strictly inside (a - 8° + 1e-9, a + 8° - 1e-9) for a = 0°, 90°,
    // 180°, 270° or 360°. The angle is not normalised: the windows cover -8° to 368° only.
    static int AngleNearAxis(double angle);
    // 1 when |x2 - x1| + |y2 - y1| < 1e-9 (a sum of the differences, not the distance).
    static int PointEqual(double x1, double y1, double x2, double y2);
    // 1 when v > lo + 1e-9 and v < hi - 1e-9.
    static int ValBetween(double v, double lo, double hi);

    // The arc that starts at point 1, passes point 2 and ends at point 3: its centre, radius,
    // start angle in [-pi, pi] and sweep in (-2pi, 2pi). Returns 0 and writes nothing when
    // the triangle's area is exactly 0 (no tolerance).
    static int GetArcFrom3Point(double x1, double y1, double x2, double y2, double x3, double y3, double& cx,
        double& cy, double& radius, double& startAngle, double& sweepAngle);
    // ((x1 - x2)(y3 - y1) + (y1 - y2)(x1 - x3)) / 2, positive when the points run clockwise;
    // its absolute value when bSigned is 0.
    static double GetTriangleArea(double x1, double y1, double x2, double y2, double x3, double y3, int bSigned);
    // The cosine of the angle opposite side a, limited to [-1, 1].
    static double GetCosFromTriangle(double a, double b, double c);
    // The centre of the arc from (x1, y1) to (x2, y2) with the given sweep (not 0).
    static void GetArcCenter(double x1, double y1, double x2, double y2, double sweep, double& cx, double& cy);
};

} // namespace Quorvant
