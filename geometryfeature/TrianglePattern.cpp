/*
 * Builds, measures, offsets and edits an isosceles triangle held as a base midpoint, a base vector
 * and a signed height ratio. Apex, corners, outline and inscribed centre are derived from those
 * three values on request. Resizing the base therefore scales the height with it, while changing
 * the height touches only the ratio.
 */
#include "geometryfeature/TrianglePattern.h"

#include "geometrybase/Line2D.h"
#include "geometrybase/LineArcProcessor.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/IPatternVisitor.h"
#include "geometryfeature/ShapeRules.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

TrianglePattern::TrianglePattern() = default;

TrianglePattern::TrianglePattern(Point2D const& basePoint, double angle, double length, double height)
{
    SetBasePoint(basePoint);
    ShapeRules::SetBaseVector(*this, ShapeRules::AtAngle(length, angle));
    // Length 4 and height 6 give the ratio 1.5. A zero length would divide by zero, so the default
    // ratio stays.
    if (length != 0.0)
        SetOrthoRadio(height / length);
}

TrianglePattern::TrianglePattern(Point2D const& basePoint, Vector2D const& baseVector, double orthoRatio)
    : OrthoRatioShape(orthoRatio)
{
    SetBasePoint(basePoint);
    ShapeRules::SetBaseVector(*this, baseVector);
}

TrianglePattern::TrianglePattern(int64_t id, Point2D const& basePoint, Vector2D const& baseVector,
                                 double orthoRatio)
    : TrianglePattern(basePoint, baseVector, orthoRatio)
{
    SetID(id);
}

TrianglePattern::TrianglePattern(const TrianglePattern& other) = default;

TrianglePattern& TrianglePattern::operator=(const TrianglePattern& other)
{
    OrthoRatioShape::operator=(other);
    return *this;
}

TrianglePattern::~TrianglePattern() = default;

Point2D TrianglePattern::GetSymmetryPt() const
{
    double const h = GetHeight();
    Vector2D const axis = GetHeightVector();
    // Without height there is no direction towards an apex, so the base point stands in for the
    // centre.
    if (h == 0.0 || axis.Length() == 0.0)
        return m_basePoint;
    // Half the apex angle. The centre lies rho from the base and rho / s from the apex, which add
    // up to |h|; solving gives rho. Base 6 and height 4 give s = 0.6 and rho = 4 * 0.6 / 1.6 =
    // 1.5.
    double const beta = std::atan(GetLength() / (2 * std::fabs(h)));
    double const s = std::sin(beta);
    // The inscribed radius, measured from the base towards the apex whichever side it is on.
    double const rho = std::fabs(h) * s / (s + 1);
    Point2D const centre = m_basePoint + ShapeRules::WithLength(axis, rho);
    return ShapeRules::Finite(centre) ? centre : m_basePoint;
}

LineArc2DListPtr TrianglePattern::Calculate2DLineArcs() const
{
    Vector2D const half = m_baseVector * 0.5;
    Point2D const a = m_basePoint + half, b = m_basePoint + (-half), t = GetApex();
    LineArc2DListPtr list = boost::make_shared<LineArc2DList>();
    // T, A, B runs clockwise when the ratio is positive: base (2, 0) at the origin with ratio 1
    // gives T (0, 2), A (1, 0), B (-1, 0). The adjustment below is what makes the order
    // counter-clockwise for both signs.
    list->push_back(boost::make_shared<Line2D>(t, a));
    list->push_back(boost::make_shared<Line2D>(a, b));
    list->push_back(boost::make_shared<Line2D>(b, t));
    LineArcProcessor::AdjustLoopToCCW(list);
    return list;
}

void TrianglePattern::GetSnapPoints(Point2DList& pts) const
{
    Vector2D const half = m_baseVector * 0.5;
    pts.push_back(m_basePoint);
    pts.push_back(m_basePoint + half);
    pts.push_back(m_basePoint + (-half));
    pts.push_back(GetApex());
}

int TrianglePattern::IsSameShape(IPatternPtr const& other) const
{
    TrianglePatternPtr tri = boost::dynamic_pointer_cast<TrianglePattern>(other);
    // The base point is not compared, so a moved copy still matches. Height is signed, so a
    // triangle flipped over its base does not.
    return tri && GetLength() == tri->GetLength() && GetHeight() == tri->GetHeight() && GetAngle() == tri->GetAngle()
               ? 1
               : 0;
}

int TrianglePattern::OffsetStdPat(int shrink, double d)
{
    double const length = GetLength(), h = GetHeight();
    if (!ShapeRules::Finite(d) || length == 0.0 || h == 0.0 || (shrink && 2 * d > length))
        return 0;
    double const beta = std::atan(length / (2 * std::fabs(h)));
    // Base 6, height 4 and d = 0.5 give e = 0.5 / 0.8 + 0.5 * 0.75 = 1, so shrinking leaves a base
    // of 4. At d = 1.5, the inscribed radius, e is 3 and nothing would remain.
    double const e = d / std::cos(beta) + d * std::tan(beta);
    double const newLength = shrink ? length - 2 * e : length + 2 * e;
    // A base of no length would be no triangle; a negative one would turn it over.
    if (!ShapeRules::Finite(newLength) || newLength <= 0.0)
        return 0;
    // The resize is tried on a copy, so a refusal further down leaves this triangle unchanged.
    TrianglePattern changed(*this);
    if (!changed.SetMainSize(newLength))
        return 0;
    Vector2D const towardsApex = Vector2D(changed.m_basePoint, changed.GetApex());
    // Moving the base by d keeps the inscribed centre in place: in the example above it was 1.5
    // from the old base and is 1 from the new one.
    Point2D const base = changed.m_basePoint + ShapeRules::WithLength(towardsApex, shrink ? d : -d);
    if (!ShapeRules::Finite(base) || !ShapeRules::Finite(changed.m_baseVector.Length()))
        return 0;
    m_baseVector = changed.m_baseVector;
    m_basePoint = base;
    return 1;
}

void TrianglePattern::UpdateFrom(IPatternPtr const& other)
{
    TrianglePatternPtr tri = boost::dynamic_pointer_cast<TrianglePattern>(other);
    // A null pointer or another kind of shape is ignored.
    if (tri)
        TakeShape(*tri);
}

int TrianglePattern::Accept(IPatternVisitorPtr const& visitor)
{
    // shared_from_this needs this object to be owned by a shared_ptr already.
    return visitor ? visitor->Visit(shared_from_this()) : 0;
}

IDataPtr TrianglePattern::Clone() const
{
    // Built without passing the id, so the clone does not take over this triangle's.
    TrianglePatternPtr clone = boost::make_shared<TrianglePattern>(m_basePoint, m_baseVector, m_orthoRatio);
    UpdateRelation(clone);
    return clone;
}

DataProperty TrianglePattern::GetProperty() const
{
    DataProperty rows;
    rows.AddProperty(TypeItem(GeometryText::TriangleHole));
    rows.AddProperty(NumberItem(GeometryText::CenterX, m_basePoint.X()));
    rows.AddProperty(NumberItem(GeometryText::CenterY, m_basePoint.Y()));
    rows.AddProperty(NumberItem(GeometryText::Height, GetHeight()));
    rows.AddProperty(NumberItem(GeometryText::Width, GetLength()));
    // The angle is held in radians and shown in degrees.
    rows.AddProperty(NumberItem(GeometryText::Angle, GetAngle() * ShapeRules::RadToDeg));
    return rows;
}

void TrianglePattern::UpdateProperty(DataPropItem& item)
{
    double const value = item.GetValue().ToDouble();
    int const name = item.GetItemName();
    if (ShapeRules::ApplyCentreRow(*this, name, value))
        return;
    // Height changes only the ratio, leaving the base as it is.
    if (name == GeometryText::Height)
        SetHeight(value);
    else
        ApplySizeRow(GeometryText::Width, name, value);
}

} // namespace Quorvant
