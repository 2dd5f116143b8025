/*
 * Keeps one circular arc as a centre, a start vector and a mid vector turned by half the sweep,
 * and derives its points, distances, curve and property rows from them. Changes to the vectors or
 * the whole-turn flag are followed by a refresh of the kept start angle and sweep, which the
 * reading methods use. Construction, resetting, moving an end point and merging with another arc
 * all set the sweep through SetMoveAngle, which rebuilds the mid vector from the current start
 * vector. The start vector therefore has to be in place before the sweep is set.
 */
#include "geometryfeature/ArcPattern.h"

#include "geometrybase/Arc2D.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/IPatternVisitor.h"
#include "geometryfeature/ShapeRules.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

ArcPattern::ArcPattern() : m_midVector(1.0, 0.0)
{
    RefreshAngles();
}

ArcPattern::ArcPattern(Point2D const& centre, double radius, double startAngle, double moveAngle)
{
    Construct(centre, radius, startAngle, moveAngle);
}

ArcPattern::ArcPattern(int64_t id, Point2D const& centre, double radius, double startAngle, double moveAngle)
    : ArcPattern(centre, radius, startAngle, moveAngle)
{
    SetID(id);
}

ArcPattern::ArcPattern(Point2D const& centre, Vector2D const& startVector, Vector2D const& midVector,
                       int fullCircle, tagDirection direction)
    : m_fullCircle(fullCircle), m_direction(direction)
{
    SetBasePoint(centre);
    ShapeRules::SetBaseVector(*this, startVector);
    // A mid vector that is not finite falls back to the start vector, which gives sweep 0 unless
    // fullCircle is set.
    m_midVector = ShapeRules::Finite(midVector) ? midVector : m_baseVector;
    RefreshAngles();
}

ArcPattern::ArcPattern(const ArcPattern& other) = default;

ArcPattern& ArcPattern::operator=(const ArcPattern& other) = default;

ArcPattern::~ArcPattern() = default;

void ArcPattern::Reset(Point2D const& centre, double radius, double startAngle, double moveAngle)
{
    // Figures that are no numbers are refused and leave the defaults, as in a new pattern.
    m_basePoint = Point2D(0.0, 0.0);
    m_baseVector = Vector2D(1.0, 0.0);
    m_midVector = Vector2D(1.0, 0.0);
    // Construct does not clear the flag when moveAngle is not finite; it only refreshes the sweep,
    // so a flag left from the last use would turn the arc into a whole circle.
    m_fullCircle = 0;
    m_direction = DIRECTION_CCW;
    Construct(centre, radius, startAngle, moveAngle);
}

void ArcPattern::Construct(Point2D const& centre, double radius, double startAngle, double moveAngle)
{
    SetBasePoint(centre);
    Vector2D start(1.0, 0.0);
    start.Magnitude(radius);
    start.Rotate(startAngle);
    // The base's setter: the sweep is worked out once, below, for the new mid vector. A refused
    // start vector leaves the one before (which Reset may have replaced).
    if (ShapeRules::Measurable(start))
        PatternBase::SetBaseVector(start);
    // Read back from the stored vector, not copied from startAngle, so it is right when the start
    // vector was refused, and comes out reduced: 5pi/2 is kept as about pi/2.
    m_startAngle = m_baseVector.Angle();
    m_midVector = m_baseVector;
    if (ShapeRules::Finite(moveAngle))
        SetMoveAngle(moveAngle);
    else
        RefreshSweep();
}

void ArcPattern::SetRadius(double radius)
{
    ShapeRules::SetBaseVector(*this, ShapeRules::WithLength(m_baseVector, radius));
}

void ArcPattern::SetStartAngle(double angle)
{
    double const turn = angle - GetStartAngle();
    if (!ShapeRules::Finite(turn))
        return;
    // Both vectors turn by the same amount, so the angle between them, and with it the sweep, is
    // unchanged.
    m_baseVector.Rotate(turn);
    m_midVector.Rotate(turn);
    RefreshAngles();
}

void ArcPattern::SetBaseVector(Vector2D const& vect)
{
    // The mid vector stays where it is, so a new start direction changes a partial sweep. With the
    // start at 0 and the mid vector at 45 degrees the sweep is 90; moving the start to 10 degrees
    // makes it 70.
    PatternBase::SetBaseVector(vect);
    RefreshAngles();
}

void ArcPattern::RefreshAngles()
{
    m_startAngle = m_baseVector.Angle();
    RefreshSweep();
}

void ArcPattern::RefreshSweep()
{
    // The vectors alone cannot tell +2pi from -2pi, since half of either turn points opposite the
    // start vector; the flag and the direction decide.
    if (m_fullCircle) {
        m_moveAngle = m_direction == DIRECTION_CCW ? ShapeRules::TwoPi : -ShapeRules::TwoPi;
        return;
    }
    // Twice the start vector's signed angle to the mid vector (Vector2D::AngleTo), with the
    // start vector's atan2 taken from the kept start angle.
    m_moveAngle = 2 * MathEx::GetSignedAng(MathEx::GetSignedAng(m_midVector.Angle() - m_startAngle, 1e-9), 1e-9);
}

void ArcPattern::SetMoveAngle(double sweep)
{
    if (!ShapeRules::Finite(sweep))
        return;
    m_midVector = m_baseVector;
    // Whole turns are caught before the reduction below, which would otherwise take them out of
    // the sweep.
    if (std::fabs(ShapeRules::TwoPi - sweep) <= 1e-9) {
        m_midVector = -m_baseVector;
        m_fullCircle = 1;
        m_direction = DIRECTION_CCW;
    } else if (std::fabs(-ShapeRules::TwoPi - sweep) <= 1e-9) {
        m_midVector = -m_baseVector;
        m_fullCircle = 1;
        m_direction = DIRECTION_CW;
    } else {
        // Half the sweep stays under half a turn either way, so RefreshSweep can recover sweeps
        // beyond 180 degrees with their sign: 270 puts the mid vector at 135, and twice 135 is 270
        // again.
        m_midVector.Rotate(MathEx::GetSignedAngEx(sweep, 1e-9) * 0.5);
        m_fullCircle = 0;
    }
    RefreshSweep();
}

Point2D ArcPattern::PointAt(double angle) const
{
    // Turns the circle's point at angle 0 about the centre; the angle need not be reduced, so
    // start plus sweep can be passed as it is.
    double x = 0.0, y = 0.0;
    MathEx::RotatePoint(m_basePoint.X(), m_basePoint.Y(), angle, m_basePoint.X() + GetRadius(), m_basePoint.Y(),
                        x, y);
    return Point2D(x, y);
}

Point2D ArcPattern::GetMiddlePoint() const
{
    return PointAt(GetStartAngle() + GetMoveAngle() / 2);
}

void ArcPattern::GetEndsAndMiddle(Point2D& start, Point2D& end, Point2D& middle) const
{
    double const a = GetStartAngle(), move = GetMoveAngle();
    start = PointAt(a);
    end = PointAt(a + move);
    middle = PointAt(a + move / 2);
}

Point2D ArcPattern::GetStartPoint() const
{
    return PointAt(GetStartAngle());
}

Point2D ArcPattern::GetEndPoint() const
{
    return PointAt(GetEndAngle());
}

bool ArcPattern::SweepDefinesCentre(double sweep) const
{
    // The flag alone is not enough: a mid vector opposite the start vector gives a sweep of 2pi
    // with the flag clear. At sweep 0 or a whole turn both ends coincide, so they fix no centre.
    return !m_fullCircle && sweep != 0.0 && std::fabs(std::fabs(sweep) - ShapeRules::TwoPi) > 1e-9;
}

void ArcPattern::Refit(Point2D const& start, Point2D const& end)
{
    // The sweep is read before any field changes and put back at the end. From (0, 0) to (2, 0)
    // with sweep pi the centre is (1, 0) and the start vector (-1, 0), so the arc runs through (1,
    // -1).
    double const sweep = GetMoveAngle();
    if (!SweepDefinesCentre(sweep) || !ShapeRules::Finite(start) || !ShapeRules::Finite(end))
        return;
    double cx = 0.0, cy = 0.0;
    MathEx::GetArcCenter(start.X(), start.Y(), end.X(), end.Y(), sweep, cx, cy);
    Point2D const centre(cx, cy);
    Vector2D const startVector(centre, start);
    // Everything is checked before the first assignment, so a refused fit leaves the arc whole.
    // The length is tested too, because finite components can still overflow it.
    if (!ShapeRules::Finite(centre) || !ShapeRules::Finite(startVector) || !std::isfinite(startVector.Length()))
        return;
    m_basePoint = centre;
    m_baseVector = startVector;
    m_startAngle = m_baseVector.Angle();
    // Rebuilds the mid vector from the new start vector; the old one belonged to the former
    // centre.
    SetMoveAngle(sweep);
}

void ArcPattern::SetStartPoint(Point2D const& pt)
{
    Refit(pt, GetEndPoint());
}

void ArcPattern::SetEndPoint(Point2D const& pt)
{
    Refit(GetStartPoint(), pt);
}

void ArcPattern::GetSnapPoints(Point2DList& pts) const
{
    pts.push_back(m_basePoint);
    pts.push_back(GetStartPoint());
    pts.push_back(GetMiddlePoint());
    pts.push_back(GetEndPoint());
}

double ArcPattern::DistanceTo(Point2D const& pt) const
{
    double const d = pt.DistanceTo(m_basePoint);
    double const r = GetRadius();
    // The centre has no direction to test against the sweep, and every point of the arc is one
    // radius away.
    if (d < 1e-9)
        return r;
    double const a = MathEx::GetAngle(m_basePoint.X(), m_basePoint.Y(), pt.X(), pt.Y());
    // For radius 1 about (0, 0), start 0 and sweep pi/2, the point (2, 2) lies within the sweep
    // and gets |2.83 - 1| = 1.83; (0, -1) lies outside and gets 1.41, its distance to the end (1,
    // 0).
    if (MathEx::CheckAngleRange(a, GetStartAngle(), GetMoveAngle(), 1e-9))
        return std::fabs(d - r);
    return std::min(pt.DistanceTo(GetStartPoint()), pt.DistanceTo(GetEndPoint()));
}

void ArcPattern::UpdateFrom(IPatternPtr const& other)
{
    ArcPatternPtr arc = boost::dynamic_pointer_cast<ArcPattern>(other);
    if (!arc)
        return;
    m_basePoint = arc->m_basePoint;
    m_baseVector = arc->m_baseVector;
    m_midVector = arc->m_midVector;
    m_fullCircle = arc->m_fullCircle;
    m_direction = arc->m_direction;
    // The angles are copied with the fields they were worked out from, so no refresh is needed.
    m_startAngle = arc->m_startAngle;
    m_moveAngle = arc->m_moveAngle;
}

int ArcPattern::IsDuplicate(IPatternPtr const& other) const
{
    ArcPatternPtr arc = boost::dynamic_pointer_cast<ArcPattern>(other);
    if (!arc || !ShapeRules::SameCentre(m_basePoint, arc->m_basePoint) || GetRadius() != arc->GetRadius())
        return 0;
    double const start = GetStartAngle(), sweep = GetMoveAngle();
    double const otherStart = arc->GetStartAngle(), otherSweep = arc->GetMoveAngle();
    if (start == otherStart && sweep == otherSweep)
        return 1;
    // The reversed arc starts where the other ends: start 0 with sweep pi/2 matches start pi/2
    // with sweep -pi/2.
    return start == otherStart + otherSweep && sweep == -otherSweep ? 1 : 0;
}

LineArc2DListPtr ArcPattern::Calculate2DLineArcs() const
{
    LineArc2DListPtr list = boost::make_shared<LineArc2DList>();
    list->push_back(Curve());
    return list;
}

boost::shared_ptr<ILineArc2D> ArcPattern::Curve() const
{
    return ShapeRules::MakeArc(m_basePoint, GetRadius(), GetStartAngle(), GetMoveAngle());
}

void ArcPattern::Transform(Matrix2D const& mat)
{
    // The sweep follows from both vectors, so it is refreshed only after both are transformed.
    // Mirrored in the x axis, a start at 0 with the mid vector at 45 degrees gets its mid vector
    // at -45, and sweep 90 becomes -90.
    Vector2D mid = m_midVector;
    mid *= mat;
    PatternBase::Transform(mat);
    if (ShapeRules::Finite(mid))
        m_midVector = mid;
    RefreshAngles();
}

int ArcPattern::Accept(IPatternVisitorPtr const& visitor)
{
    // shared_from_this needs the arc to be owned by a shared_ptr already; an arc on the stack
    // cannot be visited. A null visitor gives 0.
    return visitor ? visitor->Visit(shared_from_this()) : 0;
}

IDataPtr ArcPattern::Clone() const
{
    ArcPatternPtr clone =
        boost::make_shared<ArcPattern>(m_basePoint, m_baseVector, m_midVector, m_fullCircle, m_direction);
    UpdateRelation(clone);
    return clone;
}

DataProperty ArcPattern::GetProperty() const
{
    DataProperty rows;
    rows.AddProperty(TypeItem(GeometryText::Arc));
    rows.AddProperty(NumberItem(GeometryText::CenterX, m_basePoint.X()));
    rows.AddProperty(NumberItem(GeometryText::CenterY, m_basePoint.Y()));
    rows.AddProperty(NumberItem(GeometryText::Radius, GetRadius()));
    rows.AddProperty(NumberItem(GeometryText::StartAngle, GetStartAngle() * ShapeRules::RadToDeg));
    rows.AddProperty(NumberItem(GeometryText::SweepAngle, GetMoveAngle() * ShapeRules::RadToDeg));
    return rows;
}

void ArcPattern::UpdateProperty(DataPropItem& item)
{
    double const value = item.GetValue().ToDouble();
    int const name = item.GetItemName();
    if (ShapeRules::ApplyCentreRow(*this, name, value))
        return;
    // Rows with other names change nothing. The angle rows come in degrees, and the sweep goes
    // through SetMoveAngle's rules: 360 makes a whole turn, 450 becomes 90.
    if (name == GeometryText::Radius)
        SetRadius(value);
    else if (name == GeometryText::StartAngle)
        SetStartAngle(value * ShapeRules::DegToRad);
    else if (name == GeometryText::SweepAngle)
        SetMoveAngle(value * ShapeRules::DegToRad);
}

int ArcPattern::MergeWith(IPatternPtr const& other)
{
    ArcPatternPtr arc = boost::dynamic_pointer_cast<ArcPattern>(other);
    if (!arc)
        return 0;
    // The union is worked out on temporary curves, so neither pattern is touched unless the merge
    // succeeds.
    boost::shared_ptr<Arc2D> merged =
        boost::make_shared<Arc2D>(m_basePoint, GetRadius(), GetStartAngle(), GetMoveAngle());
    boost::shared_ptr<Arc2D> with =
        boost::make_shared<Arc2D>(arc->m_basePoint, arc->GetRadius(), arc->GetStartAngle(), arc->GetMoveAngle());
    int const joined = merged->MergeWith(with);
    if (joined) {
        SetBasePoint(merged->GetCenterPoint());
        SetRadius(merged->GetRadius());
        SetStartAngle(merged->GetBaseVector().Angle());
        // Set last, so that the mid vector is built from the final radius and start angle.
        SetMoveAngle(merged->GetSweepAngle());
    }
    return joined;
}

} // namespace Quorvant
