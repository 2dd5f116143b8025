/*
 * Builds the ring as a line out along pattern 1's continuation, an arc round the far side, and a
 * line back to the corner along pattern 2's.
 */
#include "cutfeature/RingCorner.h"

#include "cutfeature/CornerPath.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

IDataPtr RingCorner::Clone() const
{
    auto copy = boost::make_shared<RingCorner>(m_value);
    CopyPatternsTo(*copy);
    return copy;
}

LineArc2DListPtr RingCorner::GetLineArc2DList(IPatternLoopPtr const& loop, int sameDirection) const
{
    auto path = boost::make_shared<LineArc2DList>();
    CornerPath c;
    if (!c.Resolve(loop, *this))
        return path;
    Point2D const p = c.corner;
    double const v = m_value;
    double const a1 = CornerPath::HeadingAt(*c.prim1, p, true);
    double const a2 = CornerPath::HeadingAt(*c.prim2, p, true);
    double const sigma = std::fabs(std::sin((a2 - a1) / 2));
    // The centre lies r / sigma from the corner, so v = r / sigma + r. For a right angle and v =
    // 10, r is 4.14, the centre is 5.86 away and the tangent points lie d = 4.14 from the corner.
    double const r = std::fabs(v / (1 / sigma + 1));
    double const d = std::sqrt((v - r) * (v - r) - r * r);
    Vector2D const u1(std::cos(a1), std::sin(a1));
    Vector2D const u2(std::cos(a2), std::sin(a2));
    Point2D const q1 = p + u1 * d;
    Point2D const q2 = p + u2 * d;
    double const t = u1.AngleTo(u2);
    // Patterns running straight through the corner leave no room between their continuations.
    if (std::fabs(std::cos(t / 2)) < 1e-9)
        return path;
    Vector2D const b(std::cos(a1 + t / 2), std::sin(a1 + t / 2));
    Point2D const centre = p + b * (d / std::cos(t / 2));
    // The arc takes the long way round, 270 degrees at a right angle; the sign of t keeps it
    // leaving q1 in the direction of u1.
    double const sweep = t > 0 ? MathEx::PI + std::fabs(t) : -(MathEx::PI + std::fabs(t));
    path->push_back(boost::make_shared<Line2D>(p, q1));
    path->push_back(boost::make_shared<Arc2D>(centre, r, Vector2D(centre, q1).Angle(), sweep));
    path->push_back(boost::make_shared<Line2D>(q2, p));
    return c.Oriented(path, sameDirection);
}

} // namespace Quorvant
