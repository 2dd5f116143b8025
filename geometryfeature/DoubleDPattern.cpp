/*
 * Draws and edits a circle cut by two parallel flats, kept as a centre, a base vector and the
 * ratio of the flats' distance to the radius. Sizes are worked out from the vector and the ratio
 * on demand, so changing the radius alone also moves the flats. The outline is built from two
 * opposite arcs, whose ends then give the flats. OffsetStdPat has to change radius and ratio
 * together to move arcs and flats by the same distance.
 */
#include "geometryfeature/DoubleDPattern.h"

#include "geometrybase/Line2D.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/IPatternVisitor.h"
#include "geometryfeature/ShapeRules.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace Quorvant {

DoubleDPattern::DoubleDPattern() = default;

DoubleDPattern::DoubleDPattern(Point2D const& centre, double radius, double toChord, double angle)
{
    SetBasePoint(centre);
    // The radius goes in before the ratio; a radius of 10 with a to-chord distance of 6 gives a
    // ratio of 0.6.
    ShapeRules::SetBaseVector(*this, Vector2D(std::cos(angle), std::sin(angle)) * radius);
    if (radius != 0.0)
        SetOrthoRadio(toChord / radius);
}

DoubleDPattern::DoubleDPattern(int64_t id, Point2D const& centre, double radius, double toChord, double angle)
    : DoubleDPattern(centre, radius, toChord, angle)
{
    SetID(id);
}

DoubleDPattern::DoubleDPattern(const DoubleDPattern& other) = default;

DoubleDPattern& DoubleDPattern::operator=(const DoubleDPattern& other)
{
    OrthoRatioShape::operator=(other);
    return *this;
}

DoubleDPattern::~DoubleDPattern() = default;

void DoubleDPattern::SetWidth(double width)
{
    double const r = GetRadius();
    // With r = 10 a width of 12 gives the ratio 0.6, 20 gives 1 and 25 is refused. For r = 0 no
    // width passes the test, so the division by r is never reached with zero.
    if (width > 0.0 && width <= 2 * r)
        SetOrthoRadio(width * 0.5 / r);
}

Vector2D DoubleDPattern::GetToChordVector() const
{
    return m_baseVector.Orthogonal() * m_orthoRatio;
}

LineArc2DListPtr DoubleDPattern::Calculate2DLineArcs() const
{
    double const r = GetRadius();
    double const theta = GetAngle();
    // alpha is the angle at the centre between a flat's normal and its corners. A ratio of 0.5
    // gives alpha = 60 degrees, a sweep of 180 - 120 = 60 and a start 30 degrees before the base
    // direction, so the front arc is centred on it. The clamp keeps acos from giving NaN for a
    // ratio outside [-1, 1].
    double const alpha = std::acos(std::clamp(m_orthoRatio, -1.0, 1.0));
    double const s1 = MathEx::GetSignedAng(alpha - ShapeRules::HalfPi + theta, 1e-9);
    double const sweep = MathEx::PI - 2 * alpha;
    boost::shared_ptr<ILineArc2D> front = ShapeRules::MakeArc(m_basePoint, r, s1, sweep);
    boost::shared_ptr<ILineArc2D> back = ShapeRules::MakeArc(m_basePoint, r, s1 - MathEx::PI, sweep);
    // A ratio below 0 makes alpha larger than a right angle and the sweep negative; reversing both
    // arcs restores the running direction the flats rely on.
    if (sweep < 0) {
        front->Reverse();
        back->Reverse();
    }
    LineArc2DListPtr list = boost::make_shared<LineArc2DList>();
    list->push_back(front);
    // The flats take their ends from the finished arcs rather than from the ratio, so neighbouring
    // pieces share their corner points. This has to come after any reversal.
    list->push_back(boost::make_shared<Line2D>(front->GetEndPoint(), back->GetStartPoint()));
    list->push_back(back);
    list->push_back(boost::make_shared<Line2D>(back->GetEndPoint(), front->GetStartPoint()));
    return list;
}

void DoubleDPattern::GetSnapPoints(Point2DList& pts) const
{
    Vector2D const toChord = GetToChordVector();
    pts.push_back(m_basePoint);
    pts.push_back(m_basePoint + (-toChord));
    pts.push_back(m_basePoint + toChord);
    pts.push_back(m_basePoint + (-m_baseVector));
    pts.push_back(m_basePoint + m_baseVector);
}

int DoubleDPattern::IsSameShape(IPatternPtr const& other) const
{
    DoubleDPatternPtr dd = boost::dynamic_pointer_cast<DoubleDPattern>(other);
    return dd && GetAngle() == dd->GetAngle() && GetRadius() == dd->GetRadius() &&
                   m_orthoRatio == dd->m_orthoRatio
               ? 1
               : 0;
}

int DoubleDPattern::OffsetStdPat(int shrink, double d)
{
    double const r = GetRadius();
    double const g = GetToChord();
    // The limit is the smaller of the two distances: with r = 10 and a to-chord distance of 6,
    // shrinking by 6 or more is refused.
    if (!ShapeRules::Finite(d) || (shrink && (d >= r || d >= g)))
        return 0;
    double const length = shrink ? r - d : r + d;
    // For r = 10, a to-chord distance of 6 and d = 2 inward, the length is 8 and the ratio 4 / 8 =
    // 0.5. Keeping the old 0.6 would move the flats by only 1.2. An outward d of -r makes the
    // length 0, and the finite test then refuses the ratio.
    double const ratio = (shrink ? g - d : g + d) / length;
    if (!ShapeRules::Finite(ratio) || !SetMainSize(length))
        return 0;
    // Written last, so a refused length leaves the ratio as it was.
    m_orthoRatio = ratio;
    return 1;
}

void DoubleDPattern::UpdateFrom(IPatternPtr const& other)
{
    DoubleDPatternPtr dd = boost::dynamic_pointer_cast<DoubleDPattern>(other);
    if (dd)
        TakeShape(*dd);
}

int DoubleDPattern::Accept(IPatternVisitorPtr const& visitor)
{
    return visitor ? visitor->Visit(shared_from_this()) : 0;
}

IDataPtr DoubleDPattern::Clone() const
{
    DoubleDPatternPtr clone = boost::make_shared<DoubleDPattern>(m_basePoint, GetRadius(), GetToChord(), GetAngle());
    UpdateRelation(clone);
    return clone;
}

DataProperty DoubleDPattern::GetProperty() const
{
    DataProperty rows;
    rows.AddProperty(TypeItem(GeometryText::DoubleD));
    rows.AddProperty(NumberItem(GeometryText::CenterX, m_basePoint.X()));
    rows.AddProperty(NumberItem(GeometryText::CenterY, m_basePoint.Y()));
    AddSizeRows(rows, GeometryText::Radius);
    return rows;
}

void DoubleDPattern::UpdateProperty(DataPropItem& item)
{
    double const value = item.GetValue().ToDouble();
    // Centre rows are tried first; what they do not take goes on to the size rows.
    if (!ShapeRules::ApplyCentreRow(*this, item.GetItemName(), value))
        ApplySizeRow(GeometryText::Radius, item.GetItemName(), value);
}

} // namespace Quorvant
