/*
 * Fits a circle to points from running sums, so adding a point costs the same however many came
 * before and the points themselves are not kept. Arc solves the sums for centre and radius, then
 * compares the angles of three given points on that circle to choose the direction of travel. It
 * leaves the sums unchanged, so more points may follow.
 */
#include "geometrybase/CircleFitSums.h"

#include "utility/MathEx.h"

#include <cmath>

namespace Quorvant {

namespace {

// The angle moved counter-clockwise from angle a to angle b, both in [0, 2pi).
double CcwMove(double a, double b)
{
    // A move past angle 0 wraps: from 6.0 to 0.5 it is 2pi - 6.0 + 0.5, about 0.78. Equal angles
    // give 0, not a full turn.
    return b >= a ? b - a : MathEx::TWO_PI - a + b;
}

} // namespace

void CircleFitSums::Add(Point2D const& q)
{
    double x = q.X(), y = q.Y();
    sx += x;
    sy += y;
    sxx += x * x;
    syy += y * y;
    sxy += x * y;
    sxxx += x * x * x;
    syyy += y * y * y;
    sxxy += x * x * y;
    sxyy += x * y * y;
    ++m_count;
}

boost::shared_ptr<Arc2D> CircleFitSums::Arc(Point2D const& first, Point2D const& second, Point2D const& last) const
{
    if (m_count < 3)
        return {};
    double const n = static_cast<double>(m_count);
    double c = n * sxx - sx * sx, d = n * sxy - sx * sy, g = n * syy - sy * sy;
    double e = n * sxxx + n * sxyy - (sxx + syy) * sx, h = n * sxxy + n * syyy - (sxx + syy) * sy;
    double det = c * g - d * d;
    // Measured against c * g, the test does not depend on the scale of the coordinates; the
    // negated form also turns away a NaN.
    if (!(std::fabs(det) > 1e-12 * std::fabs(c * g)))
        return {}; // the points lie on one line
    double a = (h * d - g * e) / det;
    double b = (h * c - e * d) / (d * d - g * c);
    double k = -(b * sy + a * sx + sxx + syy) / n;
    Point2D const centre(-a / 2, -b / 2);
    double const r = std::sqrt(a * a + b * b - 4 * k) / 2;
    // A negative value under the root gives NaN, which isfinite turns away.
    if (!std::isfinite(r) || !(r > 0))
        return {};

    Arc2D circle(centre, r, 0, MathEx::TWO_PI);
    Point2D q0 = circle.GetClosestPt(first), q1 = circle.GetClosestPt(second), qn = circle.GetClosestPt(last);
    double a0 = circle.GetMoveAngleAtPt(q0), a1 = circle.GetMoveAngleAtPt(q1), an = circle.GetMoveAngleAtPt(qn);

    boost::shared_ptr<Arc2D> arc;
    // The cyclic orders of a counter-clockwise run: angles 6.0, 0.2 and 0.5 match the last, a1 <
    // an < a0.
    if ((a0 < a1 && a1 < an) || (an < a0 && a0 < a1) || (a1 < an && an < a0)) {
        arc.reset(new Arc2D(centre, r, a0, CcwMove(a0, an)));
        arc->SetStartPoint(first);
        arc->SetEndPoint(last);
    } else if ((a0 > a1 && a1 > an) || (a0 < an && an < a1) || (a1 < a0 && a0 < an)) {
        arc.reset(new Arc2D(centre, r, an, CcwMove(an, a0)));
        arc->SetStartPoint(last);
        arc->SetEndPoint(first);
        // Built counter-clockwise from last to first, so it must be turned round to run from first
        // to last.
        arc->Reverse();
    } else if (q0.IsEqual(qn, 1e-4) && std::fabs(a0 - an) < 1e-4) {
        // Three different angles match an order above, so only ties get here, such as a closed
        // list with a0 equal to an.
        arc.reset(new Arc2D(centre, r, a0, MathEx::TWO_PI));
    }
    return arc;
}

} // namespace Quorvant
