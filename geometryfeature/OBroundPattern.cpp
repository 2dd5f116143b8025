/*
 * Keeps the slot as a centre, a base vector and a width-to-length ratio, and derives the outline,
 * width vector and property rows from these when asked. Because the width is held as a ratio,
 * setting it at a fixed length means dividing by that length, so the constructor and the offset
 * each deal with a length of zero. Comparing and updating first cast the other pattern to this
 * type; a failed cast means no match or no change.
 */
#include "geometryfeature/OBroundPattern.h"

#include "geometrybase/Line2D.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/IPatternVisitor.h"
#include "geometryfeature/ShapeRules.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

OBroundPattern::OBroundPattern() = default;

OBroundPattern::OBroundPattern(Point2D const& centre, double angle, double length, double width)
{
    SetBasePoint(centre);
    ShapeRules::SetBaseVector(*this, ShapeRules::AtAngle(length, angle));
    if (length != 0.0)
        SetOrthoRadio(width / length);
}

OBroundPattern::OBroundPattern(Point2D const& centre, Vector2D const& baseVector, double orthoRatio)
    : OrthoRatioShape(orthoRatio)
{
    SetBasePoint(centre);
    ShapeRules::SetBaseVector(*this, baseVector);
}

OBroundPattern::OBroundPattern(int64_t id, Point2D const& centre, Vector2D const& baseVector, double orthoRatio)
    : OBroundPattern(centre, baseVector, orthoRatio)
{
    SetID(id);
}

OBroundPattern::OBroundPattern(const OBroundPattern& other) = default;

OBroundPattern& OBroundPattern::operator=(const OBroundPattern& other)
{
    // Assigns the shape part only; the shared_from_this base stays tied to this object's own
    // owner.
    OrthoRatioShape::operator=(other);
    return *this;
}

OBroundPattern::~OBroundPattern() = default;

Vector2D OBroundPattern::GetWidthVector() const
{
    // The turned vector still has length L, so L = 10 and ratio 0.4 give 10 * 0.2 = 2, half of the
    // width 4.
    return m_baseVector.Orthogonal() * (m_orthoRatio * 0.5);
}

LineArc2DListPtr OBroundPattern::Calculate2DLineArcs() const
{
    Vector2D const half = m_baseVector * 0.5;
    double const r = GetWidth() / 2;
    // Example: centre (0, 0), angle 0, L = 10, W = 4. The back arc starts at 90 degrees in (-5, 2)
    // and ends in (-5, -2); the front arc runs from (5, -2) to (5, 2).
    double const start = GetAngle() + ShapeRules::HalfPi;
    boost::shared_ptr<ILineArc2D> back = ShapeRules::MakeArc(m_basePoint + (-half), r, start, MathEx::PI);
    boost::shared_ptr<ILineArc2D> front = ShapeRules::MakeArc(m_basePoint + half, r, start + MathEx::PI, MathEx::PI);
    LineArc2DListPtr list = boost::make_shared<LineArc2DList>();
    list->push_back(back);
    // The sides take their ends from the arcs themselves, so rounding in the arc points opens no
    // gap between neighbours.
    list->push_back(boost::make_shared<Line2D>(back->GetEndPoint(), front->GetStartPoint()));
    list->push_back(front);
    list->push_back(boost::make_shared<Line2D>(front->GetEndPoint(), back->GetStartPoint()));
    return list;
}

void OBroundPattern::GetSnapPoints(Point2DList& pts) const
{
    AddAxisSnapPoints(pts);
}

int OBroundPattern::IsSameShape(IPatternPtr const& other) const
{
    OBroundPatternPtr ob = boost::dynamic_pointer_cast<OBroundPattern>(other);
    return ob && SameAxes(*ob) ? 1 : 0;
}

int OBroundPattern::OffsetStdPat(int shrink, double d)
{
    if (RefusesAxisOffset(shrink, d))
        return 0;
    double const w = GetWidth();
    // With L = 10, W = 4 and d = 1, growing gives 6 / 10 = 0.6 and shrinking 2 / 10 = 0.2.
    double const ratio = (shrink ? w - 2 * d : w + 2 * d) / GetLength();
    // A zero length makes the quotient infinite or NaN; the old ratio is then kept and 0 returned.
    if (!ShapeRules::Finite(ratio))
        return 0;
    m_orthoRatio = ratio;
    return 1;
}

void OBroundPattern::UpdateFrom(IPatternPtr const& other)
{
    OBroundPatternPtr ob = boost::dynamic_pointer_cast<OBroundPattern>(other);
    if (ob)
        TakeShape(*ob);
}

int OBroundPattern::Accept(IPatternVisitorPtr const& visitor)
{
    // shared_from_this needs an object already owned by a shared_ptr, so a pattern on the stack
    // cannot be visited.
    return visitor ? visitor->Visit(shared_from_this()) : 0;
}

IDataPtr OBroundPattern::Clone() const
{
    OBroundPatternPtr clone = boost::make_shared<OBroundPattern>(m_basePoint, m_baseVector, m_orthoRatio);
    UpdateRelation(clone);
    return clone;
}

DataProperty OBroundPattern::GetProperty() const
{
    DataProperty rows;
    rows.AddProperty(TypeItem(GeometryText::OBround));
    rows.AddProperty(NumberItem(GeometryText::CenterX, m_basePoint.X()));
    rows.AddProperty(NumberItem(GeometryText::CenterY, m_basePoint.Y()));
    AddSizeRows(rows, GeometryText::Length);
    return rows;
}

void OBroundPattern::UpdateProperty(DataPropItem& item)
{
    double const value = item.GetValue().ToDouble();
    // The centre rows are tried first; a name they do not take goes on to the size rows.
    if (!ShapeRules::ApplyCentreRow(*this, item.GetItemName(), value))
        ApplySizeRow(GeometryText::Length, item.GetItemName(), value);
}

} // namespace Quorvant
