/*
 * Rounds the corner between two patterns with a single tangent arc. GetLineArc2DList resolves the
 * corner to two primitives, builds the arc by one of three cases (two lines, two arcs, or one of
 * each) and leaves the requested direction to CornerPath. The cases order their tangent points so
 * that the arc runs from pattern 1 to pattern 2. Where no arc can be built, none is added to the
 * path.
 */
#include "cutfeature/RadiusCorner.h"

#include "cutfeature/CornerPath.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

namespace {

bool Touch(Point2D const& a, Point2D const& b)
{
    // The offsets in x and y are summed, so 0.00006 in both is already too far apart.
    return std::fabs(a.X() - b.X()) + std::fabs(a.Y() - b.Y()) < 0.0001;
}

// The rounding arc between two lines, from pattern 1's side to pattern 2's; empty when the
// lines share no end, run straight on or fold back, or the arc does not fit on them.
boost::shared_ptr<Arc2D> TwoLineArc(Line2D const& l1, Line2D const& l2, double radius)
{
    Point2D const s1 = l1.GetStartPoint(), e1 = l1.GetEndPoint();
    Point2D const s2 = l2.GetStartPoint(), e2 = l2.GetEndPoint();
    Vector2D u1(s1, e1), u2(s2, e2);
    Point2D p;
    // Whichever ends meet, u1 and u2 must both point away from p, or a would not be the angle
    // between the lines; a direction that arrives at p is turned round.
    if (Touch(s1, s2)) {
        p = s1;
    } else if (Touch(s1, e2)) {
        p = s1;
        u2 = -u2;
    } else if (Touch(e1, s2)) {
        p = e1;
        u1 = -u1;
    } else if (Touch(e1, e2)) {
        p = e1;
        u1 = -u1;
        u2 = -u2;
    } else {
        return {};
    }
    double const a = u1.AngleTo(u2);
    double const halfSin = std::sin(a / 2);
    if (a >= MathEx::PI - 1e-12 || std::fabs(halfSin) < 1e-9)
        return {};
    double const h = std::fabs(radius / halfSin);
    double const phi = u1.Angle() + MathEx::GetSignedAng(a, 1e-9) / 2;
    Point2D const centre = p + Vector2D(std::cos(phi), std::sin(phi)) * h;
    double const omega = a > 0 ? MathEx::PI - a : -MathEx::PI - a;
    auto arc = boost::make_shared<Arc2D>(centre, radius, phi + MathEx::PI - omega / 2, omega);
    Point2D const as = arc->GetStartPoint(), ae = arc->GetEndPoint();
    // The tangent points must lie on the lines themselves, not on their extensions: in the example
    // above, a line of length 1 is too short and gets no arc.
    bool const fits = (CornerPath::OnPrimitive(l1, as) && CornerPath::OnPrimitive(l2, ae)) ||
                      (CornerPath::OnPrimitive(l1, ae) && CornerPath::OnPrimitive(l2, as));
    if (!fits)
        return {};
    // As built it runs from line 2's side to line 1's.
    arc->Reverse();
    return arc;
}

boost::shared_ptr<Arc2D> ArcFromTo(Point2D const& centre, double radius, Point2D const& t1, Point2D const& t2)
{
    double const a1 = MathEx::GetAngle(centre.X(), centre.Y(), t1.X(), t1.Y());
    double const a2 = MathEx::GetAngle(centre.X(), centre.Y(), t2.X(), t2.Y());
    return boost::make_shared<Arc2D>(centre, radius, a1, MathEx::GetSignedAng(a2 - a1, 1e-9));
}

} // namespace

IDataPtr RadiusCorner::Clone() const
{
    auto copy = boost::make_shared<RadiusCorner>(m_value);
    CopyPatternsTo(*copy);
    return copy;
}

LineArc2DListPtr RadiusCorner::GetLineArc2DList(IPatternLoopPtr const& loop, int sameDirection) const
{
    auto path = boost::make_shared<LineArc2DList>();
    CornerPath c;
    if (!c.Resolve(loop, *this))
        return path;
    auto const line1 = boost::dynamic_pointer_cast<Line2D>(c.prim1);
    auto const line2 = boost::dynamic_pointer_cast<Line2D>(c.prim2);
    auto const arc1 = boost::dynamic_pointer_cast<Arc2D>(c.prim1);
    auto const arc2 = boost::dynamic_pointer_cast<Arc2D>(c.prim2);
    boost::shared_ptr<Arc2D> rounding;
    if (line1 && line2) {
        rounding = TwoLineArc(*line1, *line2, m_value);
    } else if (arc1 && arc2) {
        Point2D t1, t2, centre;
        if (arc1->GetTangArcWith(arc2, m_value, t1, t2, centre))
            rounding = ArcFromTo(centre, centre.DistanceTo(t1), t1, t2);
    } else {
        auto const& arc = arc1 ? arc1 : arc2;
        auto const& line = line1 ? line1 : line2;
        Point2D onLine, onArc, centre;
        if (arc->GetTangArcWith(line, c.corner, m_value, onLine, onArc, centre)) {
            // The tangent points come back as line and arc, not as pattern 1 and 2, so their order
            // depends on which pattern is the line.
            rounding = line1 ? ArcFromTo(centre, m_value, onLine, onArc) : ArcFromTo(centre, m_value, onArc, onLine);
        }
    }
    if (rounding)
        path->push_back(rounding);
    return c.Oriented(path, sameDirection);
}

} // namespace Quorvant
