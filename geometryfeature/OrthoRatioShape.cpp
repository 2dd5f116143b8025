/*
 * Keeps a shape's two sizes and its angle in one base vector and one ratio, and turns size, angle
 * and property-row edits into changes of those two values. Main-size and angle edits build a new
 * vector through ShapeRules, while second-size edits end in SetOrthoRadio, which keeps a
 * non-finite ratio out. The rows, the comparison and the offset test call the virtual GetWidth, so
 * they see the second size as the concrete shape measures it.
 */
#include "geometryfeature/OrthoRatioShape.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/ShapeRules.h"

#include <cmath>

namespace Quorvant {

OrthoRatioShape::OrthoRatioShape() = default;

OrthoRatioShape::OrthoRatioShape(double orthoRatio)
{
    // A non-finite argument is dropped by the setter, so the shape then keeps the member's default
    // ratio of 1.
    SetOrthoRadio(orthoRatio);
}

OrthoRatioShape::OrthoRatioShape(const OrthoRatioShape& other) = default;

OrthoRatioShape& OrthoRatioShape::operator=(const OrthoRatioShape& other)
{
    StdPatternBase::operator=(other);
    m_orthoRatio = other.m_orthoRatio;
    return *this;
}

OrthoRatioShape::~OrthoRatioShape() = default;

void OrthoRatioShape::SetOrthoRadio(double ratio)
{
    if (ShapeRules::Finite(ratio))
        m_orthoRatio = ratio;
}

void OrthoRatioShape::SetAngle(double angle)
{
    ShapeRules::SetBaseVector(*this, ShapeRules::AtAngle(MainSize(), angle));
}

bool OrthoRatioShape::SetMainSize(double size)
{
    return ShapeRules::SetBaseVector(*this, ShapeRules::WithLength(m_baseVector, size));
}

void OrthoRatioShape::SetSecondSize(double size, double factor)
{
    // The factor is divided out here because SecondSize multiplies by it again: main size 10,
    // factor 2 and size 5 store the ratio 0.25, which reads back as 10 * 0.25 * 2 = 5.
    double const main = MainSize() * factor;
    if (main != 0.0)
        SetOrthoRadio(size / main);
}

void OrthoRatioShape::AddSizeRows(DataProperty& rows, int mainName) const
{
    rows.AddProperty(NumberItem(mainName, MainSize()));
    rows.AddProperty(NumberItem(GeometryText::Width, GetWidth()));
    rows.AddProperty(NumberItem(GeometryText::Angle, GetAngle() * ShapeRules::RadToDeg));
}

bool OrthoRatioShape::ApplySizeRow(int mainName, int name, double value)
{
    // The main name is tested first, so it wins if a caller passes the Width or Angle name as
    // mainName. A matching row answers true even when the setter refuses the value.
    if (name == mainName)
        SetMainSize(value);
    else if (name == GeometryText::Width)
        SetWidth(value);
    else if (name == GeometryText::Angle)
        SetAngle(value * ShapeRules::DegToRad);
    else
        return false;
    return true;
}

void OrthoRatioShape::AddAxisSnapPoints(Point2DList& pts) const
{
    Vector2D const half = m_baseVector * 0.5;
    // The turned vector still has the main length, so the ratio brings it to the half width: base
    // vector (10, 0) with ratio 0.4 gives an across vector of length 2, half of the width 4.
    Vector2D const across = m_baseVector.Orthogonal() * (m_orthoRatio * 0.5);
    pts.push_back(m_basePoint);
    pts.push_back(m_basePoint + half);
    pts.push_back(m_basePoint + (-half));
    pts.push_back(m_basePoint + across);
    pts.push_back(m_basePoint + (-across));
}

bool OrthoRatioShape::SameAxes(OrthoRatioShape const& other) const
{
    return MainSize() == other.MainSize() && GetWidth() == other.GetWidth() && GetAngle() == other.GetAngle();
}

bool OrthoRatioShape::RefusesAxisOffset(int shrink, double d) const
{
    if (!ShapeRules::Finite(d))
        return true;
    // The absolute values are needed because a negative ratio is accepted and can make the width
    // negative. With sizes 10 and 4, an inward distance of 2 is refused since 2 * 2 reaches 4,
    // while 1.9 passes.
    return shrink && (2 * d >= std::fabs(MainSize()) || 2 * d >= std::fabs(GetWidth()));
}

void OrthoRatioShape::TakeShape(OrthoRatioShape const& other)
{
    m_basePoint = other.m_basePoint;
    m_baseVector = other.m_baseVector;
    m_orthoRatio = other.m_orthoRatio;
}

} // namespace Quorvant
