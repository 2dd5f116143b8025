/*
 * Keeps a circle as a centre and a base vector whose length is the radius, and draws, compares,
 * offsets and edits it from those two. SetRadius and OffsetStdPat both change the size by
 * rescaling the vector through ShapeRules. The comparisons first cast the other pattern to a
 * circle, so another kind or a null pointer answers 0.
 */
#include "geometryfeature/CirclePattern.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/IPatternVisitor.h"
#include "geometryfeature/ShapeRules.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

CirclePattern::CirclePattern() = default;

CirclePattern::CirclePattern(Point2D const& centre, double radius)
{
    SetBasePoint(centre);
    SetRadius(radius);
}

CirclePattern::CirclePattern(int64_t id, Point2D const& centre, double radius) : CirclePattern(centre, radius)
{
    SetID(id);
}

CirclePattern::CirclePattern(const CirclePattern& other) = default;

CirclePattern& CirclePattern::operator=(const CirclePattern& other)
{
    // The class adds no field of its own, so assigning the base part copies the whole shape.
    StdPatternBase::operator=(other);
    return *this;
}

CirclePattern::~CirclePattern() = default;

void CirclePattern::SetRadius(double radius)
{
    ShapeRules::SetBaseVector(*this, ShapeRules::WithLength(m_baseVector, radius));
}

LineArc2DListPtr CirclePattern::Calculate2DLineArcs() const
{
    LineArc2DListPtr list = boost::make_shared<LineArc2DList>();
    list->push_back(ShapeRules::MakeArc(m_basePoint, GetRadius(), 0.0, ShapeRules::TwoPi));
    return list;
}

void CirclePattern::GetSnapPoints(Point2DList& pts) const
{
    // The four rim points follow the x and y axes, not the base vector, so a turned vector does
    // not move them.
    double const cx = m_basePoint.X(), cy = m_basePoint.Y(), r = GetRadius();
    pts.push_back(m_basePoint);
    pts.push_back(Point2D(cx, cy + r));
    pts.push_back(Point2D(cx - r, cy));
    pts.push_back(Point2D(cx, cy - r));
    pts.push_back(Point2D(cx + r, cy));
}

int CirclePattern::IsDuplicate(IPatternPtr const& other) const
{
    CirclePatternPtr circle = boost::dynamic_pointer_cast<CirclePattern>(other);
    return circle && ShapeRules::SameCentre(m_basePoint, circle->m_basePoint) && IsSameShape(other) ? 1 : 0;
}

int CirclePattern::IsSameShape(IPatternPtr const& other) const
{
    CirclePatternPtr circle = boost::dynamic_pointer_cast<CirclePattern>(other);
    // Radii of 5 and 5.00005 match, 5 and 5.0002 do not.
    return circle && std::fabs(GetRadius() - circle->GetRadius()) <= 1e-4 ? 1 : 0;
}

int CirclePattern::OffsetStdPat(int shrink, double d)
{
    double const r = GetRadius();
    // Shrinking by exactly r is refused too, as it would leave a radius of 0. With r = 5 and d = 2
    // the new radius is 3 inward and 7 outward.
    if (!ShapeRules::Finite(d) || (shrink && d >= r))
        return 0;
    return ShapeRules::SetBaseVector(*this, ShapeRules::WithLength(m_baseVector, shrink ? r - d : r + d)) ? 1 : 0;
}

void CirclePattern::UpdateFrom(IPatternPtr const& other)
{
    CirclePatternPtr circle = boost::dynamic_pointer_cast<CirclePattern>(other);
    if (!circle)
        return;
    // Just the centre and the base vector are taken over; this pattern keeps its own id.
    m_basePoint = circle->m_basePoint;
    m_baseVector = circle->m_baseVector;
}

int CirclePattern::Accept(IPatternVisitorPtr const& visitor)
{
    // shared_from_this needs a shared_ptr that already owns this pattern, so a circle on the stack
    // cannot be visited. Without a visitor the answer is 0.
    return visitor ? visitor->Visit(shared_from_this()) : 0;
}

IDataPtr CirclePattern::Clone() const
{
    // Centre and radius are enough to rebuild the circle; the direction of the base vector is not
    // carried over.
    CirclePatternPtr clone = boost::make_shared<CirclePattern>(m_basePoint, GetRadius());
    UpdateRelation(clone);
    return clone;
}

DataProperty CirclePattern::GetProperty() const
{
    DataProperty rows;
    rows.AddProperty(TypeItem(GeometryText::RoundHole));
    rows.AddProperty(NumberItem(GeometryText::CenterX, m_basePoint.X()));
    rows.AddProperty(NumberItem(GeometryText::CenterY, m_basePoint.Y()));
    rows.AddProperty(NumberItem(GeometryText::Radius, GetRadius()));
    return rows;
}

void CirclePattern::UpdateProperty(DataPropItem& item)
{
    double const value = item.GetValue().ToDouble();
    // The radius is tried only when the row was not taken as one of the centre's.
    if (!ShapeRules::ApplyCentreRow(*this, item.GetItemName(), value) && item.GetItemName() == GeometryText::Radius)
        SetRadius(value);
}

} // namespace Quorvant
