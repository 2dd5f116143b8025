/*
 * Builds, edits, offsets and expands a centred rectangle with four equally rounded corners. The
 * base vector alone carries a size, while width and corner radius are held as ratios to it, so the
 * size has to be in place before either ratio is worked out. SetWidth, SetArcRadius and
 * OffsetStdPat test the new values first and leave the shape as it was when they refuse. The
 * outline, the snap points and the property rows are worked out from these few fields at each
 * call, with nothing cached.
 */
#include "geometryfeature/RoundCornerPattern.h"

#include "geometrybase/Line2D.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/IPatternVisitor.h"
#include "geometryfeature/ShapeRules.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace Quorvant {

RoundCornerPattern::RoundCornerPattern() = default;

RoundCornerPattern::RoundCornerPattern(Point2D const& centre, double length, double width, double cornerRadius,
                                       double angle)
{
    SetBasePoint(centre);
    ShapeRules::SetBaseVector(*this, ShapeRules::AtAngle(length / 2, angle));
    // Read back instead of reusing length: a vector that is refused leaves the default one in
    // place, and the ratios must refer to the vector really held. Length 10, width 6 and radius 2
    // give half 5, ratio 0.6 and arc ratio 0.4.
    double const half = MainSize();
    if (half != 0.0) {
        SetOrthoRadio(width / (2 * half));
        double const arcRatio = cornerRadius / half;
        if (ShapeRules::Finite(arcRatio))
            m_arcRatio = arcRatio;
    }
}

RoundCornerPattern::RoundCornerPattern(int64_t id, Point2D const& centre, double length, double width,
                                       double cornerRadius, double angle)
    : RoundCornerPattern(centre, length, width, cornerRadius, angle)
{
    SetID(id);
}

RoundCornerPattern::RoundCornerPattern(const RoundCornerPattern& other) = default;

RoundCornerPattern& RoundCornerPattern::operator=(const RoundCornerPattern& other)
{
    OrthoRatioShape::operator=(other);
    m_arcRatio = other.m_arcRatio;
    return *this;
}

RoundCornerPattern::~RoundCornerPattern() = default;

bool RoundCornerPattern::RadiusFits(double radius, double length, double width)
{
    // The limits are inclusive, so a radius of exactly half the width passes. NaN fails the
    // comparisons and is refused.
    return radius >= 0.0 && radius <= length / 2 && radius <= width / 2;
}

void RoundCornerPattern::SetWidth(double width)
{
    // The present radius decides: with rc 2 a width of 4 passes and 3 does not, so a narrower
    // shape needs its radius lowered first.
    if (MainSize() != 0.0 && RadiusFits(GetArcRadius(), GetLength(), width))
        SetSecondSize(width, 2.0);
}

void RoundCornerPattern::SetArcRadius(double radius)
{
    double const half = MainSize();
    if (half == 0.0 || !RadiusFits(radius, GetLength(), GetWidth()))
        return;
    double const ratio = radius / half;
    if (ShapeRules::Finite(ratio))
        m_arcRatio = ratio;
}

LineArc2DListPtr RoundCornerPattern::Calculate2DLineArcs() const
{
    double const rc = GetArcRadius();
    double const theta = GetAngle();
    double const x2 = GetLength() / 2 - rc, y2 = GetWidth() / 2 - rc;
    // Seen from C, the arc centres lie at (+-x2, +-y2) in the shape's frame; rho and phi are the
    // polar form of (x2, y2), so adding theta to the angle also turns them. Length 10, width 6 and
    // rc 2 at angle 0 give centres (+-3, +-1), and the first arc runs from (5, 1) to (3, 3).
    double const rho = std::sqrt(x2 * x2 + y2 * y2), phi = std::atan2(y2, x2);
    double const pi = MathEx::PI, half = ShapeRules::HalfPi;
    auto at = [&](double a) { return m_basePoint + ShapeRules::AtAngle(rho, a); };
    std::array<boost::shared_ptr<ILineArc2D>, 4> const arcs{
        ShapeRules::MakeArc(at(theta + phi), rc, theta, half),
        ShapeRules::MakeArc(at(theta + pi - phi), rc, theta + half, half),
        ShapeRules::MakeArc(at(theta + phi + pi), rc, theta + pi, half),
        ShapeRules::MakeArc(at(theta - phi), rc, theta - half, half)};
    LineArc2DListPtr list = boost::make_shared<LineArc2DList>();
    for (size_t i = 0; i < arcs.size(); ++i) {
        list->push_back(arcs[i]);
        // The index wraps so that the last side closes the outline. With radius 0 MakeArc yields a
        // point at each sharp corner, and the sides still meet there.
        boost::shared_ptr<ILineArc2D> side =
            boost::make_shared<Line2D>(arcs[i]->GetEndPoint(), arcs[(i + 1) % 4]->GetStartPoint());
        if (side->GetStartPoint().DistanceTo(side->GetEndPoint()) > 1e-4)
            list->push_back(side);
    }
    return list;
}

void RoundCornerPattern::GetSnapPoints(Point2DList& pts) const
{
    Vector2D const across = GetWidthVector();
    // The corners of the sharp rectangle; the side middles are their midpoints.
    Vector2D const backAcross = -across;
    Point2D const frontLeft = m_basePoint + m_baseVector + across;
    Point2D const frontRight = m_basePoint + m_baseVector + backAcross;
    Point2D const backLeft = m_basePoint + (-m_baseVector) + across;
    Point2D const backRight = m_basePoint + (-m_baseVector) + backAcross;
    double const rc = GetArcRadius();
    // Laid out as if the angle were 0, then turned about the centre.
    Point2D arcCentre(m_basePoint.X() - (GetLength() / 2 - rc), m_basePoint.Y() + GetWidth() / 2 - rc);
    arcCentre.RotateBasedPt(m_basePoint, GetAngle());
    pts.push_back(m_basePoint);
    pts.push_back((backLeft + backRight) / 2);
    pts.push_back((backRight + frontRight) / 2);
    pts.push_back((frontLeft + frontRight) / 2);
    pts.push_back((backLeft + frontLeft) / 2);
    pts.push_back(arcCentre);
}

int RoundCornerPattern::IsSameShape(IPatternPtr const& other) const
{
    // Null or a pattern of another class casts to null and counts as different. The centre is not
    // compared, so equal shapes at different places match.
    RoundCornerPatternPtr rc = boost::dynamic_pointer_cast<RoundCornerPattern>(other);
    return rc && GetLength() == rc->GetLength() && GetWidth() == rc->GetWidth() && GetAngle() == rc->GetAngle() &&
                   GetArcRadius() == rc->GetArcRadius()
               ? 1
               : 0;
}

int RoundCornerPattern::OffsetStdPat(int shrink, double d)
{
    double const length = GetLength(), width = GetWidth(), twice = 2 * d;
    if (!ShapeRules::Finite(d) || (shrink && (twice >= std::fabs(length) || twice >= std::fabs(width))))
        return 0;
    double const change = shrink ? -twice : twice;
    double const half = (length + change) / 2;
    double const newWidth = width + change;
    double const ratio = newWidth / (2 * half);
    // The arc ratio stays unless the corner radius it gives no longer fits the new sides.
    double const fit = std::min({half * m_arcRatio, half, newWidth / 2});
    // Length 10, width 6 and rc 3 have arc ratio 0.6. Shrinking by d = 2 gives half 3 and new
    // width 2, so the radius 1.8 is capped at 1 and the arc ratio becomes 1/3.
    double const arcRatio = std::max(fit, 0.0) / half;
    // A half of 0 has already been divided by, which in floating point only yields values rejected
    // here. SetMainSize comes last because it changes the shape; both ratios are stored only once
    // it has succeeded.
    if (half == 0.0 || !ShapeRules::Finite(ratio) || !ShapeRules::Finite(arcRatio) || !SetMainSize(half))
        return 0;
    m_orthoRatio = ratio;
    m_arcRatio = arcRatio;
    return 1;
}

void RoundCornerPattern::UpdateFrom(IPatternPtr const& other)
{
    RoundCornerPatternPtr rc = boost::dynamic_pointer_cast<RoundCornerPattern>(other);
    if (!rc)
        return;
    TakeShape(*rc);
    m_arcRatio = rc->m_arcRatio;
}

int RoundCornerPattern::Accept(IPatternVisitorPtr const& visitor)
{
    // shared_from_this needs the pattern to be owned by a shared_ptr already; on a stack object it
    // throws.
    return visitor ? visitor->Visit(shared_from_this()) : 0;
}

IDataPtr RoundCornerPattern::Clone() const
{
    RoundCornerPatternPtr clone(
        new RoundCornerPattern(m_basePoint, GetLength(), GetWidth(), GetArcRadius(), GetAngle()));
    UpdateRelation(clone);
    return clone;
}

DataProperty RoundCornerPattern::GetProperty() const
{
    DataProperty rows;
    rows.AddProperty(TypeItem(GeometryText::RoundCornerHole));
    rows.AddProperty(NumberItem(GeometryText::CenterX, m_basePoint.X()));
    rows.AddProperty(NumberItem(GeometryText::CenterY, m_basePoint.Y()));
    rows.AddProperty(NumberItem(GeometryText::Length, GetLength()));
    rows.AddProperty(NumberItem(GeometryText::Width, GetWidth()));
    rows.AddProperty(NumberItem(GeometryText::CornerRadius, GetArcRadius()));
    rows.AddProperty(NumberItem(GeometryText::Angle, GetAngle() * ShapeRules::RadToDeg));
    return rows;
}

void RoundCornerPattern::UpdateProperty(DataPropItem& item)
{
    double const value = item.GetValue().ToDouble();
    int const name = item.GetItemName();
    if (ShapeRules::ApplyCentreRow(*this, name, value))
        return;
    // The order of rows matters: Length 20 on a 10 x 6 shape with rc 2 also makes the width 12 and
    // the radius 4, so apply Length before Width and Corner radius.
    if (name == GeometryText::Length)
        SetLength(value);
    else if (name == GeometryText::Width)
        SetWidth(value);
    else if (name == GeometryText::CornerRadius)
        SetArcRadius(value);
    else if (name == GeometryText::Angle)
        SetAngle(value * ShapeRules::DegToRad);
}

} // namespace Quorvant
