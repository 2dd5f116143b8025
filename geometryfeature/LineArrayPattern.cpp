/*
 * Keeps a straight row of equal instances as a base point, one spacing vector and a repeat count,
 * and derives the rest from these. The setters and the edited property rows all end in a new base
 * vector, so spacing, angle and the two component spacings cannot disagree. AddPattern lengthens
 * the row by raising the count, and the position, snap point and repeat queries compute their
 * results afresh from the three values.
 */
#include "geometryfeature/LineArrayPattern.h"

#include "geometryfeature/GeometryText.h"

#include <cmath>

namespace Quorvant {

LineArrayPattern::LineArrayPattern() = default;

// Spacing 10 at angle pi/2 gives about (0, 10). A negative spacing turns the vector round, so
// GetSpace then answers the positive length and GetAngle the opposite direction.
LineArrayPattern::LineArrayPattern(Point2D const& basePt, double spacing, double angle, int repeatNum)
    : ArrayPatternModel(repeatNum)
{
    PatternBase::SetBasePoint(basePt);
    PatternBase::SetBaseVector(Vector2D(spacing * std::cos(angle), spacing * std::sin(angle)));
}

LineArrayPattern::LineArrayPattern(PatternRelationListPtr relations, Point2D const& basePt, double spacing,
                                   double angle, int repeatNum)
    : LineArrayPattern(basePt, spacing, angle, repeatNum)
{
    SetPatRelationList(std::move(relations));
}

LineArrayPattern::LineArrayPattern(int64_t id, Point2D const& basePt, double spacing, double angle, int repeatNum)
    : LineArrayPattern(basePt, spacing, angle, repeatNum)
{
    SetID(id);
}

LineArrayPattern::LineArrayPattern(Point2D const& basePt, Vector2D const& spacingVector, int repeatNum)
    : ArrayPatternModel(repeatNum)
{
    PatternBase::SetBasePoint(basePt);
    PatternBase::SetBaseVector(spacingVector);
}

// The pointer to itself that enable_shared_from_this keeps is never copied.
LineArrayPattern::LineArrayPattern(const LineArrayPattern& other) = default;

LineArrayPattern& LineArrayPattern::operator=(const LineArrayPattern& other) = default;

LineArrayPattern::~LineArrayPattern() = default;

// Scales a copy, so a vector that SetBaseVector refuses leaves the field as it was: (3, 4) with
// space 10 becomes (6, 8).
void LineArrayPattern::SetSpace(double space)
{
    if (!std::isfinite(space) || m_baseVector.SqrLength() == 0.0)
        return;
    Vector2D v = m_baseVector;
    v.Magnitude(space);
    SetBaseVector(v);
}

void LineArrayPattern::SetAngle(double angle)
{
    if (!std::isfinite(angle))
        return;
    // Dividing by the length of v itself keeps rounding in the unit vector from changing the
    // spacing: (0, 5) turned to angle 0 becomes (5, 0).
    Vector2D const v = UnitVector(angle);
    SetBaseVector(v * (m_baseVector.Length() / v.Length()));
}

// With base (0, 0), vector (10, 0) and three instances, only a pattern based at about (30, 0)
// fits, and the count becomes 4.
int LineArrayPattern::AddPattern(IPatternPtr const& p)
{
    if (!p)
        return 0;
    // The cheap tests first: most patterns offered lie elsewhere.
    Point2D const at = p->GetBasePoint();
    if (!MayTake(at))
        return 0;
    // MayTake accepts a whole ring around the base point; this test leaves only the array's own
    // direction, so (-30, 0) fails here.
    Vector2D const d(m_basePoint, at);
    if (std::fabs(d.Angle() - m_baseVector.Angle()) > 1e-4)
        return 0;
    IPatternPtr control = GetControlPat();
    if (!control)
        return 0;
    if (p->GetPatternType() != control->GetPatternType() || !control->IsSameShape(p))
        return 0;
    return Keep(m_repeatNum, m_repeatNum + 1) ? 1 : 0;
}

// Tests the far end on both sides of the base point: five instances 10 apart test 40 each way. One
// step is tested even for a single instance, since GetSnapPoints reports the second position
// regardless. The length can overflow while both components are still finite, hence its own test.
bool LineArrayPattern::HasFiniteExtent() const
{
    Vector2D const span = m_baseVector * (m_repeatNum > 2 ? m_repeatNum - 1 : 1);
    return IsFinite(m_basePoint + span) && IsFinite(m_basePoint + (-span)) && std::isfinite(span.Length());
}

void LineArrayPattern::GetSnapPoints(Point2DList& pts) const
{
    pts.push_back(m_basePoint);
    pts.push_back(m_basePoint + m_baseVector * (m_repeatNum - 1));
    pts.push_back(m_basePoint + m_baseVector);
}

boost::shared_ptr<RepeatData> LineArrayPattern::GetRepeatData() const
{
    boost::shared_ptr<RepeatData> data(new RepeatData);
    if (!GetControlPat())
        return data;
    double const l = GetSpace();
    double const a = GetAngle();
    // Starts at 1 because the control pattern itself stands as instance 0; spacing 10 at angle 0
    // with three instances gives shifts of (10, 0) and (20, 0).
    for (int k = 1; k < m_repeatNum; ++k)
        data->AddMatrix(Translation(Vector2D(k * l * std::cos(a), k * l * std::sin(a))));
    return data;
}

std::vector<Point2D> LineArrayPattern::GetInstancePositions() const
{
    std::vector<Point2D> positions;
    for (int k = 0; k < m_repeatNum; ++k)
        positions.push_back(m_basePoint + m_baseVector * k);
    return positions;
}

DataProperty LineArrayPattern::GetProperty() const
{
    DataProperty props = ArrayProperty(GeometryText::LineArray);
    props.AddProperty(AngleItem(GeometryText::Angle, GetAngle()));
    props.AddProperty(NumberItem(GeometryText::ColumnSpacing, GetXSpace()));
    props.AddProperty(NumberItem(GeometryText::RowSpacing, GetYSpace()));
    props.AddProperty(NumberItem(GeometryText::Spacing, GetSpace()));
    props.AddProperty(CountItem(GeometryText::RepeatNum, m_repeatNum));
    return props;
}

// The four rows edit the same vector, so changing one can alter the values shown in the others.
// The angle arrives in degrees; names without a case here change nothing.
void LineArrayPattern::UpdateArrayRow(int name, double value)
{
    switch (name) {
    case GeometryText::Angle:
        SetAngle(ToRadians(value));
        break;
    case GeometryText::ColumnSpacing:
        SetXSpace(value);
        break;
    case GeometryText::RowSpacing:
        SetYSpace(value);
        break;
    case GeometryText::Spacing:
        SetSpace(value);
        break;
    default:
        break;
    }
}

} // namespace Quorvant
