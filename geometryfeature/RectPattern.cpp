/*
 * Keeps a rectangle as a base point, a base vector along its length and a signed ratio of width to
 * length, and computes corners, centre and outline from these. The sign of the ratio tells on
 * which side of the base vector the width lies, so code that resizes or walks the rectangle has to
 * cope with a negative width. Resizing by length holds the width, while an offset holds the
 * centre.
 */
#include "geometryfeature/RectPattern.h"

#include "geometrybase/Line2D.h"
#include "geometrybase/LineArcProcessor.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/IPatternVisitor.h"
#include "geometryfeature/ShapeRules.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace Quorvant {

RectPattern::RectPattern() = default;

// The corners are opposite each other. Turning corner2 back by the angle about corner1 gives (u,
// v) in an upright frame, where the base point is (corner1.X, v). For corners (0, 4) and (10, 0)
// at angle 0 the base point is (0, 0), the base vector (10, 0) and the ratio 4 / 10 = 0.4.
RectPattern::RectPattern(Point2D const& corner1, Point2D const& corner2, double angle)
{
    double u = 0, v = 0;
    MathEx::RotatePoint(corner1.X(), corner1.Y(), -angle, corner2.X(), corner2.Y(), u, v);
    double px = 0, py = 0;
    MathEx::RotatePoint(corner1.X(), corner1.Y(), angle, corner1.X(), v, px, py);
    Point2D const p(px, py);
    SetBasePoint(p);
    ShapeRules::SetBaseVector(*this, Vector2D(p, corner2));
    // Negative when corner1 lies on the other side of the base vector: corners (0, 0) and (10, 4)
    // give -0.4. Corners with no extent along the length get ratio 0 instead of a division by
    // zero.
    double const across = u - corner1.X();
    SetOrthoRadio(across != 0.0 ? (corner1.Y() - v) / across : 0.0);
}

RectPattern::RectPattern(Point2D const& basePoint, Vector2D const& baseVector, double orthoRatio)
    : OrthoRatioShape(orthoRatio)
{
    SetBasePoint(basePoint);
    ShapeRules::SetBaseVector(*this, baseVector);
}

RectPattern::RectPattern(int64_t id, Point2D const& basePoint, Vector2D const& baseVector, double orthoRatio)
    : RectPattern(basePoint, baseVector, orthoRatio)
{
    SetID(id);
}

RectPattern::RectPattern(const RectPattern& other) = default;

RectPattern& RectPattern::operator=(const RectPattern& other)
{
    OrthoRatioShape::operator=(other);
    return *this;
}

RectPattern::~RectPattern() = default;

void RectPattern::SetLength(double length)
{
    // The width is read before the length changes, and the ratio is recomputed to hold it: 10 by 4
    // set to length 20 goes from ratio 0.4 to 0.2.
    double const width = GetWidth();
    double const ratio = width / length;
    if (length == 0.0 || !ShapeRules::Finite(ratio))
        return;
    if (SetMainSize(length))
        m_orthoRatio = ratio;
}

// The corner one width away from the base point, placed upright and then turned by the rectangle's
// angle. For a rectangle built from two corners this is the first one, and GetEndPoint gives the
// second.
Point2D RectPattern::GetStartPoint() const
{
    double x = 0, y = 0;
    MathEx::RotatePoint(m_basePoint.X(), m_basePoint.Y(), GetAngle(), m_basePoint.X(), m_basePoint.Y() + GetWidth(),
                        x, y);
    return Point2D(x, y);
}

Point2D RectPattern::GetEndPoint() const
{
    return m_basePoint + m_baseVector;
}

Point2D RectPattern::GetSymmetryPt() const
{
    return m_basePoint + (m_baseVector + GetWidthVector()) * 0.5;
}

LineArc2DListPtr RectPattern::Calculate2DLineArcs() const
{
    Vector2D const w = GetWidthVector();
    Point2D const p0 = m_basePoint, p1 = p0 + m_baseVector, p2 = p1 + w, p3 = p0 + w;
    LineArc2DListPtr list = boost::make_shared<LineArc2DList>();
    list->push_back(boost::make_shared<Line2D>(p0, p1));
    list->push_back(boost::make_shared<Line2D>(p1, p2));
    list->push_back(boost::make_shared<Line2D>(p2, p3));
    list->push_back(boost::make_shared<Line2D>(p3, p0));
    // With a negative width the corners above run clockwise: (0, 0), (10, 0), (10, -4), (0, -4).
    // The adjustment gives both signs the same direction.
    LineArcProcessor::AdjustLoopToCCW(list);
    return list;
}

void RectPattern::GetSnapPoints(Point2DList& pts) const
{
    Vector2D const w = GetWidthVector();
    std::array<Point2D, 4> corners{m_basePoint + m_baseVector, m_basePoint + m_baseVector + w, m_basePoint + w,
                                   m_basePoint};
    // Sorting makes the order follow the corners' positions rather than their roles; corners that
    // Higher does not separate keep the order listed above.
    std::stable_sort(corners.begin(), corners.end(), [](Point2D const& a, Point2D const& b) { return a.Higher(b); });
    // Within each sorted pair the corner with the smaller X goes first.
    for (size_t i = 0; i < 4; i += 2) {
        if (corners[i + 1].X() > corners[i].X()) {
            pts.push_back(corners[i]);
            pts.push_back(corners[i + 1]);
        } else {
            pts.push_back(corners[i + 1]);
            pts.push_back(corners[i]);
        }
    }
    pts.push_back(GetSymmetryPt());
}

int RectPattern::IsSameShape(IPatternPtr const& other) const
{
    RectPatternPtr rect = boost::dynamic_pointer_cast<RectPattern>(other);
    // Position is ignored, and length and width are not interchangeable: 10 by 4 at angle 0 does
    // not match 4 by 10 turned a quarter, though both cover the same shape.
    return rect && MathEx::Equal(GetLength(), rect->GetLength(), 1e-4) &&
                   MathEx::Equal(GetWidth(), rect->GetWidth(), 1e-4) &&
                   MathEx::Equal(GetAngle(), rect->GetAngle(), 1e-4)
               ? 1
               : 0;
}

int RectPattern::OffsetStdPat(int shrink, double d)
{
    double const len = GetLength(), wid = GetWidth(), twice = 2 * d;
    // Shrinking has to leave something of both sides: 10 by 4 can lose 1 per side and become 8 by
    // 2, but 2 per side is refused.
    if (!ShapeRules::Finite(d) || (shrink && (twice >= std::fabs(len) || twice >= std::fabs(wid))))
        return 0;
    double const change = shrink ? -twice : twice;
    double const newLength = len + change;
    // A negative width moves away from zero to grow: -4 with d = 1 becomes -6, and -2 when
    // shrinking.
    double const newWidth = wid > 0 ? wid + change : wid - change;
    double const ratio = newWidth / newLength;
    if (newLength == 0.0 || !ShapeRules::Finite(ratio))
        return 0;
    Point2D const centre = GetSymmetryPt();
    // The new size is tried on a copy, so a refusal at a later check leaves this rectangle
    // unchanged.
    RectPattern changed(*this);
    if (!changed.SetMainSize(newLength))
        return 0;
    changed.m_orthoRatio = ratio;
    Point2D base = changed.m_basePoint;
    // Shifts the base point so that the centre stays put: growing 10 by 4 at (0, 0) by 1 gives 12
    // by 6 with its base point at (-1, -1). The copy needs its new ratio first, as its centre
    // depends on the width.
    base.Transfer(Vector2D(changed.GetSymmetryPt(), centre));
    if (!ShapeRules::Finite(base))
        return 0;
    m_baseVector = changed.m_baseVector;
    m_orthoRatio = ratio;
    m_basePoint = base;
    return 1;
}

void RectPattern::UpdateFrom(IPatternPtr const& other)
{
    RectPatternPtr rect = boost::dynamic_pointer_cast<RectPattern>(other);
    if (rect)
        TakeShape(*rect);
}

int RectPattern::Accept(IPatternVisitorPtr const& visitor)
{
    return visitor ? visitor->Visit(shared_from_this()) : 0;
}

IDataPtr RectPattern::Clone() const
{
    RectPatternPtr clone = boost::make_shared<RectPattern>(m_basePoint, m_baseVector, m_orthoRatio);
    UpdateRelation(clone);
    return clone;
}

DataProperty RectPattern::GetProperty() const
{
    DataProperty rows;
    rows.AddProperty(TypeItem(GeometryText::RectHole));
    // The start rows show the base point, not GetStartPoint(), which lies one width away.
    rows.AddProperty(NumberItem(GeometryText::StartX, m_basePoint.X()));
    rows.AddProperty(NumberItem(GeometryText::StartY, m_basePoint.Y()));
    AddSizeRows(rows, GeometryText::Length);
    return rows;
}

void RectPattern::UpdateProperty(DataPropItem& item)
{
    double const value = item.GetValue().ToDouble();
    int const name = item.GetItemName();
    if (name == GeometryText::StartX)
        SetBasePoint(Point2D(value, m_basePoint.Y()));
    else if (name == GeometryText::StartY)
        SetBasePoint(Point2D(m_basePoint.X(), value));
    else if (name == GeometryText::Length)
        SetLength(value);
    else
        ApplySizeRow(GeometryText::Length, name, value);
}

} // namespace Quorvant
