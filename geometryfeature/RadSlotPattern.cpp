/*
 * Keeps a radius slot as centre, start vector, mid vector and width ratio, and derives radius,
 * sweep, width and end vector from them on demand. The start and mid vectors have to share one
 * length, which is why a radius change or a transform touches both. The radius and sweep setters
 * store a new mid vector only when it is finite, so a refused value leaves the old one. The
 * outline is built from the derived values, with arc directions normalised before the pieces are
 * chained.
 */
#include "geometryfeature/RadSlotPattern.h"

#include "geometrybase/Arc2D.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/IPatternVisitor.h"
#include "geometryfeature/ShapeRules.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

RadSlotPattern::RadSlotPattern() = default;

RadSlotPattern::RadSlotPattern(Point2D const& centre, double radius, double startAngle, double moveAngle,
                               double width)
{
    Construct(centre, radius, startAngle, moveAngle, width);
}

RadSlotPattern::RadSlotPattern(int64_t id, Point2D const& centre, double radius, double startAngle,
                               double moveAngle, double width)
{
    Construct(centre, radius, startAngle, moveAngle, width);
    SetID(id);
}

// Takes M as given without matching its length to S; the caller has to pass vectors of equal
// length, since the radius is read from S alone.
RadSlotPattern::RadSlotPattern(Point2D const& centre, Vector2D const& startVector, Vector2D const& midVector,
                               double widthRatio)
{
    SetBasePoint(centre);
    if (ShapeRules::Finite(midVector) && ShapeRules::SetBaseVector(*this, startVector))
        m_midVector = midVector;
    if (ShapeRules::Finite(widthRatio))
        m_widthRatio = widthRatio;
}

RadSlotPattern::RadSlotPattern(const RadSlotPattern& other) = default;

RadSlotPattern& RadSlotPattern::operator=(const RadSlotPattern& other)
{
    StdPatternBase::operator=(other);
    m_midVector = other.m_midVector;
    m_widthRatio = other.m_widthRatio;
    return *this;
}

RadSlotPattern::~RadSlotPattern() = default;

void RadSlotPattern::Construct(Point2D const& centre, double radius, double startAngle, double moveAngle,
                               double width)
{
    SetBasePoint(centre);
    Vector2D const start = ShapeRules::AtAngle(radius, startAngle);
    Vector2D mid = start;
    mid.Rotate(MathEx::GetSignedAngEx(moveAngle, 1e-9) / 2);
    // M is tested before SetBaseVector runs, so a mid vector that is not finite leaves S untouched
    // too.
    if (ShapeRules::Finite(mid) && ShapeRules::SetBaseVector(*this, start))
        m_midVector = mid;
    // Radius 10 and width 4 give 0.4. A zero radius fails the test below and the ratio keeps its
    // initial 0.
    double const ratio = width / radius;
    if (radius != 0.0 && ShapeRules::Finite(ratio))
        m_widthRatio = ratio;
}

void RadSlotPattern::SetRadius(double radius)
{
    // Both vectors keep their directions, so the sweep survives. With ratio 0.4, a radius change
    // from 10 to 20 takes the width from 4 to 8.
    Vector2D const mid = ShapeRules::WithLength(m_midVector, radius);
    if (ShapeRules::Finite(mid) && ShapeRules::SetBaseVector(*this, ShapeRules::WithLength(m_baseVector, radius)))
        m_midVector = mid;
}

void RadSlotPattern::SetStartAngle(double angle)
{
    // With S at 0 and M at 45 degrees the sweep is 90; turning S to 30 leaves 15 degrees to M, so
    // the sweep becomes 30 and the end moves from 90 to 60.
    ShapeRules::SetBaseVector(*this, ShapeRules::AtAngle(GetRadius(), angle));
}

double RadSlotPattern::GetMoveAngle() const
{
    return 2 * MathEx::GetSignedAng(m_baseVector.AngleTo(m_midVector), 1e-9);
}

void RadSlotPattern::SetMoveAngle(double sweep)
{
    // Starting from S gives M the length of S again. The sweep is not reduced here, unlike in
    // Construct: a full turn puts M opposite S instead of back on it.
    Vector2D mid = m_baseVector;
    mid.Rotate(sweep / 2);
    if (ShapeRules::Finite(mid))
        m_midVector = mid;
}

void RadSlotPattern::SetWidth(double width)
{
    double const r = GetRadius();
    // The upper limit keeps the inner radius R - w/2 above zero: with R = 10 a width of 19 leaves
    // 0.5, and 20 is refused. At radius 0 no width passes, so the division is not reached.
    if (width > 0.0 && width < 2 * r)
        m_widthRatio = width / r;
}

Vector2D RadSlotPattern::GetEndVector() const
{
    Vector2D end = m_baseVector;
    if (m_midVector.Length() != 0.0)
        end.Mirror(m_midVector);
    return end;
}

void RadSlotPattern::Transform(Matrix2D const& mat)
{
    // M has to take the same matrix as S, because the sweep and the end vector are derived from
    // the pair.
    Vector2D mid = m_midVector;
    mid *= mat;
    StdPatternBase::Transform(mat);
    if (ShapeRules::Finite(mid))
        m_midVector = mid;
}

LineArc2DListPtr RadSlotPattern::Calculate2DLineArcs() const
{
    double const r = GetRadius(), w = GetWidth(), a0 = GetStartAngle(), sweep = GetMoveAngle();
    double const endAngle = GetEndVector().Angle();
    double const pi = MathEx::PI;
    // The requested direction wins over the sign of the sweep: an arc running the other way is
    // reversed, which swaps its start and end.
    auto arc = [](Point2D const& c, double radius, double start, double move, bool clockwise) {
        boost::shared_ptr<ILineArc2D> a = ShapeRules::MakeArc(c, radius, start, move);
        auto const* asArc = dynamic_cast<Arc2D const*>(a.get());
        if (asArc && (clockwise ? asArc->GetSweepAngle() > 0 : asArc->GetSweepAngle() < 0))
            a->Reverse();
        return a;
    };
    boost::shared_ptr<ILineArc2D> inner = arc(m_basePoint, r - w / 2, a0, sweep, true);
    boost::shared_ptr<ILineArc2D> outer = arc(m_basePoint, r + w / 2, a0, sweep, false);
    // Each cap is a half circle bulging away from the band. For R = 10, w = 4, a0 = 0 and a sweep
    // of 90 degrees this one runs from (8, 0) through (10, -2) to (12, 0), and the end cap from
    // (0, 12) through (-2, 10) to (0, 8).
    boost::shared_ptr<ILineArc2D> startCap =
        arc(m_basePoint + m_baseVector, w / 2, sweep > 0 ? a0 - pi : a0, pi, false);
    boost::shared_ptr<ILineArc2D> endCap =
        arc(m_basePoint + GetEndVector(), w / 2, sweep > 0 ? endAngle : endAngle - pi, pi, false);

    LineArc2DListPtr list = boost::make_shared<LineArc2DList>();
    list->push_back(inner);
    // For a positive sweep the reversed inner arc ends at the start angle, so the start cap
    // follows; for a negative one it ends at the far end and the end cap follows.
    Point2D const joint = inner->GetEndPoint();
    if (startCap->GetStartPoint().IsEqual(joint, 1e-4)) {
        list->push_back(startCap);
        list->push_back(outer);
        list->push_back(endCap);
    } else if (endCap->GetStartPoint().IsEqual(joint, 1e-4)) {
        list->push_back(endCap);
        list->push_back(outer);
        list->push_back(startCap);
    }
    return list;
}

void RadSlotPattern::GetSnapPoints(Point2DList& pts) const
{
    pts.push_back(m_basePoint);
    pts.push_back(m_basePoint + m_baseVector);
    pts.push_back(m_basePoint + GetEndVector());
    pts.push_back(m_basePoint + ShapeRules::WithLength(m_midVector, m_midVector.Length() - GetWidth() / 2));
    pts.push_back(m_basePoint + m_midVector);
}

int RadSlotPattern::IsSameShape(IPatternPtr const& other) const
{
    RadSlotPatternPtr slot = boost::dynamic_pointer_cast<RadSlotPattern>(other);
    // The centre is not compared, so equal slots in different places match. Another kind of
    // pattern or an empty pointer gives 0.
    return slot && GetRadius() == slot->GetRadius() && GetStartAngle() == slot->GetStartAngle() &&
                   GetMoveAngle() == slot->GetMoveAngle() && GetWidth() == slot->GetWidth()
               ? 1
               : 0;
}

int RadSlotPattern::OffsetStdPat(int shrink, double d)
{
    double const r = GetRadius(), w = GetWidth();
    if (!ShapeRules::Finite(d) || r == 0.0)
        return 0;
    // Equality is refused as well: for R = 10 and w = 4, shrinking by 2 would leave no width, and
    // growing by 8 would bring the inner radius to 0.
    if (shrink ? w <= 2 * d : d >= r - w / 2)
        return 0;
    double const ratio = (shrink ? w - 2 * d : w + 2 * d) / r;
    if (!ShapeRules::Finite(ratio))
        return 0;
    m_widthRatio = ratio;
    return 1;
}

void RadSlotPattern::UpdateFrom(IPatternPtr const& other)
{
    RadSlotPatternPtr slot = boost::dynamic_pointer_cast<RadSlotPattern>(other);
    if (!slot)
        return;
    m_basePoint = slot->GetBasePoint();
    m_baseVector = slot->GetBaseVector();
    m_midVector = slot->GetMidVector();
    m_widthRatio = slot->m_widthRatio;
}

int RadSlotPattern::Accept(IPatternVisitorPtr const& visitor)
{
    // shared_from_this needs the slot to be owned by a shared_ptr already.
    return visitor ? visitor->Visit(shared_from_this()) : 0;
}

IDataPtr RadSlotPattern::Clone() const
{
    // Passing the vectors themselves avoids a round trip through angles, which would round them
    // and reduce a full turn to 0.
    RadSlotPatternPtr clone = boost::make_shared<RadSlotPattern>(m_basePoint, m_baseVector, m_midVector, m_widthRatio);
    UpdateRelation(clone);
    return clone;
}

DataProperty RadSlotPattern::GetProperty() const
{
    auto plain = [](int name, double value) { return DataPropItem(GeometryText::Geometry, name, Variant(value)); };
    DataProperty rows;
    rows.AddProperty(TypeItem(GeometryText::RadiusSlot));
    rows.AddProperty(NumberItem(GeometryText::CenterX, m_basePoint.X()));
    rows.AddProperty(NumberItem(GeometryText::CenterY, m_basePoint.Y()));
    rows.AddProperty(plain(GeometryText::Radius, GetRadius()));
    rows.AddProperty(NumberItem(GeometryText::Width, GetWidth()));
    rows.AddProperty(plain(GeometryText::StartAngle, GetStartAngle() * ShapeRules::RadToDeg));
    rows.AddProperty(plain(GeometryText::SweepAngle, GetMoveAngle() * ShapeRules::RadToDeg));
    return rows;
}

void RadSlotPattern::UpdateProperty(DataPropItem& item)
{
    double const value = item.GetValue().ToDouble();
    int const name = item.GetItemName();
    if (ShapeRules::ApplyCentreRow(*this, name, value))
        return;
    // Rows affect each other: Radius also scales the width and Start Angle also changes the sweep,
    // so a Width or Sweep Angle meant to hold has to be applied after them.
    if (name == GeometryText::Radius)
        SetRadius(value);
    else if (name == GeometryText::Width)
        SetWidth(value);
    else if (name == GeometryText::StartAngle)
        SetStartAngle(value * ShapeRules::DegToRad);
    else if (name == GeometryText::SweepAngle)
        SetMoveAngle(value * ShapeRules::DegToRad);
}

} // namespace Quorvant
