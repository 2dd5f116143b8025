/*
 * Approximates an ellipse by a chain of arcs, each laid through three points of the true curve.
 * The shape is a centre, a base vector as long as the full length, and the ratio of width to
 * length; a segment count sets how many arcs are drawn. Calculate2DLineArcs asks PointAt for the
 * points and ArcThrough for each piece, which falls back to a line where no usable arc exists.
 * Offsets and edits change the vector and the ratio, and the outline follows when it is next
 * calculated.
 */
#include "geometryfeature/EllipsePattern.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/IPatternVisitor.h"
#include "geometryfeature/ShapeRules.h"
#include "utility/MathEx.h"

#include <cmath>

namespace Quorvant {

namespace {

// The arc from start through middle to end, or the line from start to end where the three
// points lie on one line (or the arc would not be finite). Where start and end coincide (one
// segment) the arc through the three points is the whole circle on the diameter from start to
// middle, run in the direction turn (+1 or -1; 0 for a flat ellipse, which draws a line).
boost::shared_ptr<ILineArc2D> ArcThrough(Point2D const& start, Point2D const& middle, Point2D const& end, int turn)
{
    Vector2D const chord(start, end);
    double const chordLength = chord.Length();
    if (chordLength <= 1e-9) {
        // With one segment, start and middle are opposite ends of the long axis, so their midpoint
        // is the centre: (5, 0) and (-5, 0) give a circle of radius 5 about (0, 0).
        Point2D const centre((start.X() + middle.X()) / 2, (start.Y() + middle.Y()) / 2);
        double const radius = start.DistanceTo(middle) / 2;
        if (turn != 0 && radius > 1e-9)
            return ShapeRules::MakeArc(centre, radius, Vector2D(centre, start).Angle(), turn * ShapeRules::TwoPi);
    } else if (std::fabs(chord.CrossProduct(Vector2D(start, middle))) / chordLength > 1e-9) {
        // Reached when the middle point stands more than 1e-9 off the chord. That height is the
        // cross product over the chord length: chord (4, 0) and middle (2, 1) give 4 / 4 = 1.
        double cx = 0.0, cy = 0.0, radius = 0.0, startAngle = 0.0, sweep = 0.0;
        if (MathEx::GetArcFrom3Point(start.X(), start.Y(), middle.X(), middle.Y(), end.X(), end.Y(), cx, cy, radius,
                                     startAngle, sweep) &&
            ShapeRules::Finite(cx) && ShapeRules::Finite(cy) && ShapeRules::Finite(radius) &&
            ShapeRules::Finite(startAngle) && ShapeRules::Finite(sweep)) {
            boost::shared_ptr<Arc2D> arc(new Arc2D(Point2D(cx, cy), radius, startAngle, sweep));
            // The end points are tested as well, because a finite centre and radius can still
            // overflow when they are added.
            if (ShapeRules::Finite(arc->GetStartPoint()) && ShapeRules::Finite(arc->GetEndPoint()))
                return arc;
        }
    }
    // The fallback for all the cases above; it still runs from start to end, so the chain stays
    // connected.
    return boost::shared_ptr<ILineArc2D>(new Line2D(start, end));
}

} // namespace

EllipsePattern::EllipsePattern() = default;

EllipsePattern::EllipsePattern(Point2D const& centre, double angle, double length, double width)
{
    SetBasePoint(centre);
    ShapeRules::SetBaseVector(*this, ShapeRules::AtAngle(length, angle));
    // A length of 10 and a width of 4 give the ratio 0.4; a length of 0 would divide by zero, so
    // the ratio then keeps its default.
    if (length != 0.0)
        SetOrthoRadio(width / length);
}

EllipsePattern::EllipsePattern(Point2D const& centre, Vector2D const& baseVector, double orthoRatio)
    : OrthoRatioShape(orthoRatio)
{
    SetBasePoint(centre);
    ShapeRules::SetBaseVector(*this, baseVector);
}

EllipsePattern::EllipsePattern(int64_t id, Point2D const& centre, Vector2D const& baseVector, double orthoRatio,
                               int segCount)
    : EllipsePattern(centre, baseVector, orthoRatio)
{
    m_segCount = segCount;
    SetID(id);
}

EllipsePattern::EllipsePattern(const EllipsePattern& other) = default;

EllipsePattern& EllipsePattern::operator=(const EllipsePattern& other)
{
    // Written out by hand, so a field added to this class has to be copied here too, as the
    // segment count is.
    OrthoRatioShape::operator=(other);
    m_segCount = other.m_segCount;
    return *this;
}

EllipsePattern::~EllipsePattern() = default;

Point2D EllipsePattern::PointAt(double t) const
{
    // t is the parameter of the ellipse, not the direction in which the point is seen from the
    // centre. The point is set on unturned axes, turned by theta and moved to the centre: with
    // half axes 5 and 2, theta = 90 degrees and t = 0, (5, 0) becomes (0, 5) from the centre.
    double const theta = GetAngle();
    double const a = GetLength() / 2, b = GetWidth() / 2;
    double const ct = std::cos(theta), st = std::sin(theta);
    double const x = a * std::cos(t), y = b * std::sin(t);
    return Point2D(m_basePoint.X() + x * ct - y * st, m_basePoint.Y() + x * st + y * ct);
}

LineArc2DListPtr EllipsePattern::Calculate2DLineArcs() const
{
    LineArc2DListPtr list(new LineArc2DList);
    int const n = m_segCount;
    double const w = GetWidth();
    // A negative width makes the points run clockwise. With several segments the three points show
    // that themselves; a single whole circle needs to be told.
    int const turn = w > 0 ? 1 : (w < 0 ? -1 : 0);
    for (int i = 1; i <= n; ++i) {
        // For n = 4 the first segment uses t = 0, pi / 4 and pi / 2. The end of one segment and
        // the start of the next come from the same expression, so they meet exactly, while the
        // last end meets the first start only up to rounding. A count below 1 gives an empty list.
        Point2D const start = PointAt(ShapeRules::TwoPi * (i - 1) / n);
        Point2D const middle = PointAt((2 * i - 1) * MathEx::PI / n);
        Point2D const end = PointAt(ShapeRules::TwoPi * i / n);
        list->push_back(ArcThrough(start, middle, end, turn));
    }
    return list;
}

void EllipsePattern::GetSnapPoints(Point2DList& pts) const
{
    AddAxisSnapPoints(pts);
}

int EllipsePattern::IsSameShape(IPatternPtr const& other) const
{
    EllipsePatternPtr e = boost::dynamic_pointer_cast<EllipsePattern>(other);
    if (!e)
        return 0;
    if (SameAxes(*e))
        return 1;
    // The same ellipse can be described with its axes swapped: length 10 and width 4 against
    // length 4 and width 10. The sizes must be exactly equal, and the angles must pass the
    // comparison with HalfPi.
    return GetLength() == e->GetWidth() && GetWidth() == e->GetLength() &&
                   MathEx::EqualA(GetAngle(), e->GetAngle(), ShapeRules::HalfPi)
               ? 1
               : 0;
}

int EllipsePattern::IsDuplicate(IPatternPtr const& other) const
{
    EllipsePatternPtr e = boost::dynamic_pointer_cast<EllipsePattern>(other);
    return e && ShapeRules::SameCentre(m_basePoint, e->m_basePoint) && IsSameShape(other) ? 1 : 0;
}

int EllipsePattern::OffsetStdPat(int shrink, double d)
{
    if (RefusesAxisOffset(shrink, d))
        return 0;
    double const l = GetLength(), w = GetWidth();
    // Length and width are full axes, so moving each side by d changes them by 2 d. Length 10 and
    // width 4 with d = 1 inward become 8 and 2, and the ratio drops from 0.4 to 0.25.
    double const step = shrink ? -2 * d : 2 * d;
    double const length = l + step;
    double const ratio = (w + step) / length;
    // A new length of 0 shows up here as a ratio that is not finite and is refused before anything
    // is changed.
    if (!ShapeRules::Finite(ratio) || !SetMainSize(length))
        return 0;
    m_orthoRatio = ratio;
    return 1;
}

void EllipsePattern::UpdateFrom(IPatternPtr const& other)
{
    EllipsePatternPtr e = boost::dynamic_pointer_cast<EllipsePattern>(other);
    if (e)
        TakeShape(*e);
}

int EllipsePattern::Accept(IPatternVisitorPtr const& visitor)
{
    return visitor ? visitor->Visit(shared_from_this()) : 0;
}

IDataPtr EllipsePattern::Clone() const
{
    EllipsePatternPtr clone(new EllipsePattern(m_basePoint, m_baseVector, m_orthoRatio));
    UpdateRelation(clone);
    return clone;
}

DataProperty EllipsePattern::GetProperty() const
{
    DataProperty rows;
    rows.AddProperty(TypeItem(GeometryText::Ellipse));
    rows.AddProperty(NumberItem(GeometryText::CenterX, m_basePoint.X()));
    rows.AddProperty(NumberItem(GeometryText::CenterY, m_basePoint.Y()));
    AddSizeRows(rows, GeometryText::Length);
    // The count is a whole number, so its row is built directly with an integer format instead of
    // through NumberItem.
    rows.AddProperty(DataPropItem(GeometryText::Geometry, GeometryText::SegmentCount, Variant(m_segCount), "%d"));
    return rows;
}

void EllipsePattern::UpdateProperty(DataPropItem& item)
{
    int const name = item.GetItemName();
    if (name == GeometryText::SegmentCount) {
        // Only a count a part file can give back: 1 .. MaxSegCount.
        int const count = item.GetValue().ToInt32();
        // A count outside the range is dropped and the old one stays.
        if (count >= 1 && count <= MaxSegCount)
            m_segCount = count;
        // Leaves even after a refused count, so that this row is not offered to the centre and
        // size rows below.
        return;
    }
    double const value = item.GetValue().ToDouble();
    if (!ShapeRules::ApplyCentreRow(*this, name, value))
        ApplySizeRow(GeometryText::Length, name, value);
}

} // namespace Quorvant
