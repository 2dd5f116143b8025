/*
 * Lays copies of a control pattern along a circle at a constant signed angular step, and lets the
 * row grow by one or be edited through property rows. The round base supplies centre, radius, base
 * vector and repeat number; this class adds the step, in radians. Constructors taking a spacing
 * and edits of sweep or spacing all go through SetRepeatAngle. Positions are computed from these
 * values on request, so a changed step moves all instances but the first.
 */
#include "geometryfeature/ArcArrayPattern.h"

#include "geometryfeature/GeometryText.h"
#include "utility/MathEx.h"

#include <cmath>

namespace Quorvant {

ArcArrayPattern::ArcArrayPattern() = default;

ArcArrayPattern::ArcArrayPattern(Point2D const& centre, double radius, double startAngle, double angleSpacing,
                                 int repeatNum)
    : RoundArrayPattern(centre, radius, startAngle, repeatNum)
{
    // The member's default of 0 is already in place when the body runs, so a spacing that is not
    // finite leaves 0.
    SetRepeatAngle(angleSpacing);
}

ArcArrayPattern::ArcArrayPattern(PatternRelationListPtr relations, Point2D const& centre, double radius,
                                 double startAngle, double angleSpacing, int repeatNum)
    : ArcArrayPattern(centre, radius, startAngle, angleSpacing, repeatNum)
{
    SetPatRelationList(std::move(relations));
}

ArcArrayPattern::ArcArrayPattern(int64_t id, Point2D const& centre, double radius, double startAngle,
                                 double angleSpacing, int repeatNum)
    : ArcArrayPattern(centre, radius, startAngle, angleSpacing, repeatNum)
{
    SetID(id);
}

ArcArrayPattern::ArcArrayPattern(Point2D const& centre, Vector2D const& baseVector, double radius,
                                 double angleSpacing, int repeatNum)
    : RoundArrayPattern(centre, baseVector, radius, repeatNum)
{
    SetRepeatAngle(angleSpacing);
}

// The pointer to itself that enable_shared_from_this keeps is never copied.
ArcArrayPattern::ArcArrayPattern(const ArcArrayPattern& other) = default;

ArcArrayPattern& ArcArrayPattern::operator=(const ArcArrayPattern& other) = default;

ArcArrayPattern::~ArcArrayPattern() = default;

void ArcArrayPattern::SetRepeatAngle(double s)
{
    if (std::isfinite(s))
        m_angleSpacing = s;
}

// Divides by the gaps, not the instances: a move of 180 degrees over 5 instances gives steps of
// 45. The guard also keeps a single instance from dividing by zero.
void ArcArrayPattern::SetMoveAngle(double move)
{
    if (m_repeatNum > 1)
        SetRepeatAngle(move / (m_repeatNum - 1));
}

IPatternPtr ArcArrayPattern::GetLastInst() const
{
    IPatternPtr control = GetControlPat();
    if (!control)
        return IPatternPtr();
    IPatternPtr inst = boost::dynamic_pointer_cast<IPattern>(control->Clone());
    if (inst) {
        Point2D const last = PositionOnCircle(m_basePoint, m_baseVector, m_radius, m_angleSpacing, m_repeatNum - 1);
        // Moves the clone by the offset from the control's base point to the last position; being
        // a translation, it keeps the control's orientation.
        inst->Transform(Translation(Vector2D(control->GetBasePoint(), last)));
    }
    return inst;
}

int ArcArrayPattern::AddPattern(IPatternPtr const& p, int& closed)
{
    // Set before the first return, so a caller reads 0 after each refusal.
    closed = 0;
    if (!p)
        return 0;
    // The cheap test first: most patterns offered lie off the circle.
    Point2D const pt = p->GetBasePoint();
    if (!MayTake(pt))
        return 0;
    IPatternPtr control = GetControlPat();
    if (!control)
        return 0;
    if (p->GetPatternType() != control->GetPatternType() || !control->IsSameShape(p))
        return 0;
    IPatternPtr first = GetFirstInst();
    IPatternPtr last = GetLastInst();
    if (!first || !last)
        return 0;
    Point2D const f = first->GetBasePoint();
    Point2D const l = last->GetBasePoint();
    // One step along the arc from the first instance gives the chord of a step.
    double sx = 0.0, sy = 0.0;
    MathEx::RotatePoint(m_basePoint.X(), m_basePoint.Y(), m_angleSpacing, f.X(), f.Y(), sx, sy);
    // The chord is 2 r sin(|s| / 2): radius 10 with a step of 90 degrees gives about 14.142.
    double const chord = f.DistanceTo(Point2D(sx, sy));
    bool const nextToFirst = std::fabs(pt.DistanceTo(f) - chord) <= 1e-4;
    bool const nextToLast = std::fabs(pt.DistanceTo(l) - chord) <= 1e-4;
    if (!nextToFirst && !nextToLast)
        return 0;
    // With instances at 0, 90 and 180 degrees, a pattern at 270 neighbours both ends: the start
    // stays and the new index 3 falls on 270. With only 0 and 90, 270 neighbours the first alone,
    // so the start goes back to -90 and the row becomes -90, 0, 90. Next to the last alone, the
    // higher count is enough.
    if (nextToFirst && nextToLast)
        closed = 1;
    else if (nextToFirst)
        SetStartAngle(GetStartAngle() - m_angleSpacing);
    return Keep(m_repeatNum, m_repeatNum + 1) ? 1 : 0;
}

// Appends to pts without clearing it. With 4 instances 30 degrees apart, second is turned by 30
// and last by 90; with one instance, last coincides with first.
void ArcArrayPattern::GetSnapPoints(Point2DList& pts) const
{
    Point2D const first = m_basePoint + m_baseVector * m_radius;
    Point2D second = first;
    second.RotateBasedPt(m_basePoint, m_angleSpacing);
    Point2D last = first;
    last.RotateBasedPt(m_basePoint, GetMoveAngle());
    pts.push_back(m_basePoint);
    pts.push_back(first);
    pts.push_back(second);
    pts.push_back(last);
}

Point2D ArcArrayPattern::GetFirstInstPos() const
{
    return PositionOnCircle(m_basePoint, m_baseVector, m_radius, m_angleSpacing, 0);
}

std::vector<Point2D> ArcArrayPattern::GetInstancePositions() const
{
    return PositionsOnCircle(m_basePoint, m_baseVector, m_radius, m_angleSpacing, m_repeatNum);
}

DataProperty ArcArrayPattern::GetProperty() const
{
    DataProperty props = RoundProperty(GeometryText::ArcArray);
    props.AddProperty(AngleItem(GeometryText::SweepAngle, GetMoveAngle()));
    props.AddProperty(CountItem(GeometryText::RepeatNum, m_repeatNum));
    props.AddProperty(AngleItem(GeometryText::AngleSpacing, m_angleSpacing));
    return props;
}

void ArcArrayPattern::UpdateArrayRow(int name, double value)
{
    if (UpdateRoundRow(name, value))
        return;
    switch (name) {
    case GeometryText::SweepAngle:
        // The step is derived from the repeat number held at this moment; rows give angles in
        // degrees, while the setters take radians.
        SetMoveAngle(ToRadians(value));
        break;
    case GeometryText::AngleSpacing:
        SetRepeatAngle(ToRadians(value));
        break;
    default:
        break;
    }
}

} // namespace Quorvant
