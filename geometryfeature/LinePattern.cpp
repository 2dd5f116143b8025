/*
 * Holds one straight segment as a start point and a vector, with the end computed on demand.
 * Setters, property rows and merging therefore all come down to a new base point, a new vector or
 * both, and the order matters wherever the end has to stay put. Distance and duplicate tests read
 * these values directly, while Curve turns them into the Line2D that fills the expansion list.
 */
#include "geometryfeature/LinePattern.h"

#include "geometrybase/Line2D.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/IPatternVisitor.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <typeinfo>

namespace Quorvant {

namespace {
// The literal factors of the property rows (not 180/pi computed in full precision).
constexpr double kLineRadToDeg = 57.29577951308;
constexpr double kLineDegToRad = 0.01745329251994;

// |dx| + |dy| < 1e-4.
bool Coincide(Point2D const& a, Point2D const& b)
{
    return a.IsEqual(b, 1e-4);
}
} // namespace

LinePattern::LinePattern() = default;

LinePattern::LinePattern(Point2D const& start, Vector2D const& vector)
{
    Reset(start, vector);
}

// The setters keep the present value when they refuse one, so the defaults are written first;
// otherwise a reused pattern would keep geometry of the element it stood for before.
void LinePattern::Reset(Point2D const& start, Vector2D const& vector)
{
    // A figure that is no number is refused and leaves the default, as in a new pattern.
    m_basePoint = Point2D(0.0, 0.0);
    m_baseVector = Vector2D(1.0, 0.0);
    SetBasePoint(start);
    SetBaseVector(vector);
}

LinePattern::LinePattern(Point2D const& start, Point2D const& end) : LinePattern(start, Vector2D(start, end)) {}

LinePattern::LinePattern(int64_t id, Point2D const& start, Vector2D const& vector) : LinePattern(start, vector)
{
    SetID(id);
}

LinePattern::LinePattern(const LinePattern& other) = default;

LinePattern& LinePattern::operator=(const LinePattern& other) = default;

LinePattern::~LinePattern() = default;

void LinePattern::SetStartPoint(Point2D const& pt)
{
    if (!IsFinite(pt))
        return;
    // The end is computed from the start, so it is saved before the move; without this the whole
    // line would shift. Moving the start of (0, 0)-(10, 0) to (4, 0) gives the vector (6, 0).
    Point2D end = GetEndPoint();
    SetBasePoint(pt);
    SetEndPoint(end);
}

void LinePattern::SetEndPoint(Point2D const& pt)
{
    SetBaseVector(Vector2D(m_basePoint, pt));
}

void LinePattern::GetSnapPoints(Point2DList& pts) const
{
    pts.push_back(m_basePoint);
    pts.push_back(m_basePoint + m_baseVector * 0.5);
    pts.push_back(m_basePoint + m_baseVector);
}

// The two dot products tell whether pt lies before the start, past the end or beside the segment.
// For (0, 0)-(10, 0), the point (13, 4) is past the end and answers 5, while (4, 3) is beside it
// and answers 30 / 10 = 3. A zero-length line leaves at the first test, so the division is not
// reached.
double LinePattern::DistanceTo(Point2D const& pt) const
{
    Point2D const s = m_basePoint;
    Point2D const e = GetEndPoint();
    Vector2D const se(s, e), sp(s, pt);
    if (se.DotProduct(sp) <= 0)
        return pt.DistanceTo(s);
    Vector2D const es(e, s), ep(e, pt);
    if (es.DotProduct(ep) <= 0)
        return pt.DistanceTo(e);
    // Both dot products are positive, so V has a length here.
    return std::fabs(m_baseVector.CrossProduct(sp)) / m_baseVector.Length();
}

LineArc2DListPtr LinePattern::Calculate2DLineArcs() const
{
    LineArc2DListPtr list = boost::make_shared<LineArc2DList>();
    list->push_back(Curve());
    return list;
}

boost::shared_ptr<ILineArc2D> LinePattern::Curve() const
{
    return boost::make_shared<Line2D>(m_basePoint, m_baseVector);
}

bool LinePattern::RefillExpansion(LineArc2DList& list) const
{
    // Overwriting is allowed only when no one else holds the line, as another holder would see its
    // curve change. The exact type test keeps the assignment from rewriting just the Line2D part
    // of a derived object.
    if (list.size() == 1 && list[0] && list[0].use_count() == 1 && typeid(*list[0]) == typeid(Line2D)) {
        static_cast<Line2D&>(*list[0]) = Line2D(m_basePoint, m_baseVector);
        return true;
    }
    list.assign(1, Curve());
    return true;
}

// Takes over the geometry only. A null pointer or another pattern class fails the cast and changes
// nothing.
void LinePattern::UpdateFrom(IPatternPtr const& other)
{
    LinePatternPtr line = boost::dynamic_pointer_cast<LinePattern>(other);
    if (!line)
        return;
    m_basePoint = line->m_basePoint;
    m_baseVector = line->m_baseVector;
}

int LinePattern::IsDuplicate(IPatternPtr const& other) const
{
    LinePatternPtr line = boost::dynamic_pointer_cast<LinePattern>(other);
    if (!line)
        return 0;
    Point2D const s1 = GetStartPoint(), e1 = GetEndPoint();
    Point2D const s2 = line->GetStartPoint(), e2 = line->GetEndPoint();
    if (Coincide(s1, s2) && Coincide(e1, e2))
        return 1;
    // A segment drawn the other way round also counts: (0, 0)-(10, 0) duplicates (10, 0)-(0, 0).
    if (Coincide(e1, s2) && Coincide(s1, e2))
        return 1;
    return 0;
}

// The pattern must already be owned by a boost::shared_ptr, or shared_from_this throws. A null
// visitor answers 0 before that call is made.
int LinePattern::Accept(IPatternVisitorPtr const& visitor)
{
    return visitor ? visitor->Visit(shared_from_this()) : 0;
}

IDataPtr LinePattern::Clone() const
{
    // The constructor receives start and vector only, so the id is not passed to it.
    LinePatternPtr clone = boost::make_shared<LinePattern>(m_basePoint, m_baseVector);
    UpdateRelation(clone);
    return clone;
}

DataProperty LinePattern::GetProperty() const
{
    DataProperty props;
    props.AddProperty(TypeItem(GeometryText::Line));
    Point2D const end = GetEndPoint();
    props.AddProperty(NumberItem(GeometryText::StartX, m_basePoint.X()));
    props.AddProperty(NumberItem(GeometryText::StartY, m_basePoint.Y()));
    props.AddProperty(NumberItem(GeometryText::EndX, end.X()));
    props.AddProperty(NumberItem(GeometryText::EndY, end.Y()));
    props.AddProperty(NumberItem(GeometryText::Length, m_baseVector.Length()));
    props.AddProperty(NumberItem(GeometryText::Angle, m_baseVector.Angle() * kLineRadToDeg));
    return props;
}

void LinePattern::UpdateProperty(DataPropItem& item)
{
    double const value = item.GetValue().ToDouble();
    if (!std::isfinite(value))
        return;
    // Each row computes the new base point or vector; the setters refuse a non-finite one.
    switch (item.GetItemName()) {
    // The start rows keep the vector and so move the whole line, unlike SetStartPoint: Start X 5
    // turns (0, 0)-(10, 0) into (5, 0)-(15, 0).
    case GeometryText::StartX:
        SetBasePoint(Point2D(value, m_basePoint.Y()));
        break;
    case GeometryText::StartY:
        SetBasePoint(Point2D(m_basePoint.X(), value));
        break;
    // The end rows keep the start and change one component of the vector, so length and angle
    // change too.
    case GeometryText::EndX:
        SetBaseVector(Vector2D(value - m_basePoint.X(), m_baseVector.Y()));
        break;
    case GeometryText::EndY:
        SetBaseVector(Vector2D(m_baseVector.X(), value - m_basePoint.Y()));
        break;
    case GeometryText::Length: {
        // A zero-length line has no direction to scale along: it stays as it is.
        double const length = m_baseVector.Length();
        // A vector (3, 4) with the row set to 10 is scaled by 10 / 5 to (6, 8); a negative value
        // reverses the direction.
        if (length > 0.0)
            SetBaseVector(m_baseVector * (value / length));
        break;
    }
    // Turns the line about its start with the length kept; a zero-length line stays at zero
    // length.
    case GeometryText::Angle: {
        double const length = m_baseVector.Length();
        double const a = value * kLineDegToRad;
        SetBaseVector(Vector2D(length * std::cos(a), length * std::sin(a)));
        break;
    }
    default:
        break;
    }
}

// The join is worked out on temporary lines, so a failed one leaves this pattern untouched. Only
// the two ends of other are read; its pattern type is not tested.
int LinePattern::MergeWith(IPatternPtr const& other, double tol)
{
    if (!other)
        return 0;
    boost::shared_ptr<Line2D> merged = boost::make_shared<Line2D>(GetStartPoint(), GetEndPoint());
    boost::shared_ptr<Line2D> with = boost::make_shared<Line2D>(other->GetStartPoint(), other->GetEndPoint());
    int const joined = merged->MergeWith(with, tol);
    if (joined) {
        // The start goes first because SetEndPoint measures the vector from the current base
        // point. For a merged line (0, 0)-(15, 0) this stores the vector (15, 0).
        SetBasePoint(merged->GetStartPoint());
        SetEndPoint(merged->GetEndPoint());
    }
    return joined;
}

} // namespace Quorvant
