/*
 * Builds, edits, offsets and expands a circle cut by one flat. The radius lives in the base
 * vector's length and the flat's distance in the ratio k, so code that must move the flat by a set
 * amount works out a new k along with the new radius. The outline comes from the angle acos(k),
 * which is half the angle the flat spans at the centre.
 */
#include "geometryfeature/SingleDPattern.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/IPatternVisitor.h"
#include "geometryfeature/ShapeRules.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace Quorvant {

SingleDPattern::SingleDPattern() = default;

SingleDPattern::SingleDPattern(Point2D const& centre, double radius, double toChord, double angle)
{
    SetBasePoint(centre);
    ShapeRules::SetBaseVector(*this, ShapeRules::AtAngle(radius, angle));
    if (radius != 0.0)
        SetOrthoRadio(toChord / radius);
}

SingleDPattern::SingleDPattern(int64_t id, Point2D const& centre, double radius, double toChord, double angle)
    : SingleDPattern(centre, radius, toChord, angle)
{
    SetID(id);
}

SingleDPattern::SingleDPattern(const SingleDPattern& other) = default;

SingleDPattern& SingleDPattern::operator=(const SingleDPattern& other)
{
    OrthoRatioShape::operator=(other);
    return *this;
}

SingleDPattern::~SingleDPattern() = default;

void SingleDPattern::SetWidth(double width)
{
    double const r = GetRadius();
    double const k = (width - r) / r;
    // For radius 5 this accepts widths from 0 (k -1) to 10 (k 1); width 8 gives k 0.6. With radius
    // 0 the quotient above is meaningless, and the first test drops it; NaN fails the comparisons.
    if (r != 0.0 && k >= -1.0 && k <= 1.0)
        m_orthoRatio = k;
}

LineArc2DListPtr SingleDPattern::Calculate2DLineArcs() const
{
    double const r = GetRadius();
    // k as the width gives it; a ratio outside [-1, 1] (set past the setters) is drawn at its
    // limit.
    double const k = r != 0.0 ? (GetWidth() - r) / r : m_orthoRatio;
    double const alpha = std::acos(std::clamp(k, -1.0, 1.0));
    // The flat's middle lies at theta - 90 degrees and its ends alpha to either side. Radius 5, k
    // 0.6 and theta 0 give alpha 53.13 degrees: the arc starts at -36.87 degrees, at (4, -3), and
    // sweeps 253.74 degrees to (-4, -3).
    double const start = MathEx::GetSignedAng(GetAngle() - ShapeRules::HalfPi + alpha, 1e-9);
    boost::shared_ptr<ILineArc2D> arc = ShapeRules::MakeArc(m_basePoint, r, start, ShapeRules::TwoPi - 2 * alpha);
    // MakeArc may answer with a Line2D, which has no sweep to test; the cast is then null.
    auto const* asArc = dynamic_cast<Arc2D const*>(arc.get());
    if (asArc && asArc->GetSweepAngle() < 0)
        arc->Reverse();
    LineArc2DListPtr list = boost::make_shared<LineArc2DList>();
    list->push_back(arc);
    list->push_back(boost::make_shared<Line2D>(arc->GetEndPoint(), arc->GetStartPoint()));
    return list;
}

void SingleDPattern::GetSnapPoints(Point2DList& pts) const
{
    pts.push_back(m_basePoint);
    pts.push_back(m_basePoint + (-GetToChordVector()));
    pts.push_back(m_basePoint + (-m_baseVector));
    pts.push_back(m_basePoint + m_baseVector);
    pts.push_back(m_basePoint + m_baseVector.Orthogonal());
}

int SingleDPattern::IsSameShape(IPatternPtr const& other) const
{
    // Null or another class gives 0. The centre is left out of the comparison.
    SingleDPatternPtr sd = boost::dynamic_pointer_cast<SingleDPattern>(other);
    return sd && GetRadius() == sd->GetRadius() && m_orthoRatio == sd->m_orthoRatio && GetAngle() == sd->GetAngle()
               ? 1
               : 0;
}

int SingleDPattern::OffsetStdPat(int shrink, double d)
{
    double const r = GetRadius(), h = GetToChord();
    if (!ShapeRules::Finite(d) || (shrink && (d >= r || d >= h)))
        return 0;
    double const radius = shrink ? r - d : r + d;
    // Keeping k would move the flat by only d k instead of d. Radius 5 and h 3 shrunk by 1 become
    // 4 and 2, so k goes from 0.6 to 0.5.
    double const ratio = (shrink ? h - d : h + d) / radius;
    // SetMainSize runs only after the other tests pass, so a refusal by them changes nothing.
    if (radius == 0.0 || !ShapeRules::Finite(ratio) || !SetMainSize(radius))
        return 0;
    m_orthoRatio = ratio;
    return 1;
}

void SingleDPattern::UpdateFrom(IPatternPtr const& other)
{
    SingleDPatternPtr sd = boost::dynamic_pointer_cast<SingleDPattern>(other);
    if (sd)
        TakeShape(*sd);
}

int SingleDPattern::Accept(IPatternVisitorPtr const& visitor)
{
    return visitor ? visitor->Visit(shared_from_this()) : 0;
}

IDataPtr SingleDPattern::Clone() const
{
    SingleDPatternPtr clone = boost::make_shared<SingleDPattern>(m_basePoint, GetRadius(), GetToChord(), GetAngle());
    UpdateRelation(clone);
    return clone;
}

DataProperty SingleDPattern::GetProperty() const
{
    DataProperty rows;
    rows.AddProperty(TypeItem(GeometryText::SingleD));
    rows.AddProperty(NumberItem(GeometryText::CenterX, m_basePoint.X()));
    rows.AddProperty(NumberItem(GeometryText::CenterY, m_basePoint.Y()));
    AddSizeRows(rows, GeometryText::Radius);
    return rows;
}

void SingleDPattern::UpdateProperty(DataPropItem& item)
{
    double const value = item.GetValue().ToDouble();
    // The same Radius name goes to AddSizeRows in GetProperty, so the row shown is the row taken
    // back.
    if (!ShapeRules::ApplyCentreRow(*this, item.GetItemName(), value))
        ApplySizeRow(GeometryText::Radius, item.GetItemName(), value);
}

} // namespace Quorvant
