/*
 * Turns a centre, a unit base vector, a radius and a count into positions at equal steps round a
 * full circle. The constructors hand these four to RoundArrayPattern, then set a relation list or
 * an id on top. GetRepeatAngle derives the step from the count at each call, so a changed count
 * shows at once in both the snap points and the instance positions.
 */
#include "geometryfeature/CircleArrayPattern.h"

#include "geometryfeature/GeometryText.h"

#include <cmath>

namespace Quorvant {

CircleArrayPattern::CircleArrayPattern() = default;

CircleArrayPattern::CircleArrayPattern(Point2D const& centre, double radius, double startAngle, int repeatNum)
    : RoundArrayPattern(centre, radius, startAngle, repeatNum)
{
}

CircleArrayPattern::CircleArrayPattern(PatternRelationListPtr relations, Point2D const& centre, double radius,
                                       double startAngle, int repeatNum)
    : CircleArrayPattern(centre, radius, startAngle, repeatNum)
{
    SetPatRelationList(std::move(relations));
}

CircleArrayPattern::CircleArrayPattern(int64_t id, Point2D const& centre, double radius, double startAngle,
                                       int repeatNum)
    : CircleArrayPattern(centre, radius, startAngle, repeatNum)
{
    SetID(id);
}

CircleArrayPattern::CircleArrayPattern(Point2D const& centre, Vector2D const& baseVector, double radius,
                                       int repeatNum)
    : RoundArrayPattern(centre, baseVector, radius, repeatNum)
{
}

// The pointer to itself that enable_shared_from_this keeps is never copied.
CircleArrayPattern::CircleArrayPattern(const CircleArrayPattern& other) = default;

CircleArrayPattern& CircleArrayPattern::operator=(const CircleArrayPattern& other) = default;

CircleArrayPattern::~CircleArrayPattern() = default;

double CircleArrayPattern::GetRepeatAngle() const
{
    // The guard keeps a count of 0 from dividing by zero and a negative one from giving a backward
    // step; a count of 4 gives 1.5708, a quarter turn.
    return m_repeatNum < 1 ? 0.0 : 6.283185307179586 / m_repeatNum;
}

void CircleArrayPattern::GetSnapPoints(Point2DList& pts) const
{
    Point2D const first = m_basePoint + m_baseVector * m_radius;
    // The second point is the first turned about the centre by one step. With a count of 1 the
    // step is a whole turn, so it lands on the first again, up to rounding.
    Point2D second = first;
    second.RotateBasedPt(m_basePoint, GetRepeatAngle());
    pts.push_back(m_basePoint);
    pts.push_back(first);
    pts.push_back(second);
}

Point2D CircleArrayPattern::GetFirstInstPos() const
{
    // Instance 0 stands at the start angle whatever the step, so a step of 0 will do.
    return PositionOnCircle(m_basePoint, m_baseVector, m_radius, 0.0, 0);
}

std::vector<Point2D> CircleArrayPattern::GetInstancePositions() const
{
    return PositionsOnCircle(m_basePoint, m_baseVector, m_radius, GetRepeatAngle(), m_repeatNum);
}

DataProperty CircleArrayPattern::GetProperty() const
{
    DataProperty props = RoundProperty(GeometryText::CircleArray);
    props.AddProperty(CountItem(GeometryText::RepeatNum, m_repeatNum));
    return props;
}

void CircleArrayPattern::UpdateArrayRow(int name, double value)
{
    UpdateRoundRow(name, value);
}

} // namespace Quorvant
