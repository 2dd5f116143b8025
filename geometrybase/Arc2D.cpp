/*
 * Keeps a circular arc as a centre, a start vector and a mid vector, and answers measuring,
 * moving, cutting and bounding questions from them. Setters change the vectors and then run
 * UpdateCache, which rebuilds both end points and, through RefreshAngles, the start angle and
 * signed sweep that the queries read. Queries about a point first turn it into a percent of the
 * sweep or an angle about the centre. Pieces and clones are built afresh from centre, radius,
 * start angle and sweep, so they share no state with their source.
 */
#include "geometrybase/Arc2D.h"

#include "geometrybase/Line2D.h"
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Point2DList.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

namespace {

Vector2D Turned(Vector2D v, double a)
{
    v.Rotate(a);
    return v;
}

} // namespace

Arc2D::Arc2D() : m_midVector(1, 0)
{
    RefreshAngles();
}

Arc2D::Arc2D(Point2D const& centre, double radius, double startAngle, double sweep)
{
    m_basePoint = centre;
    Vector2D b(1, 0);
    b.Magnitude(radius);
    b.Rotate(startAngle);
    m_baseVector = b;
    // Set before SetSweepAngle, which writes the direction only for full circles; an ordinary arc
    // keeps this value, and GetMoveAngleByPt reads it.
    m_circleDir = sweep >= 0 ? 1 : 0;
    SetSweepAngle(sweep);
}

Arc2D::Arc2D(Arc2D const& other)
    : LineArc2DBase(other), boost::enable_shared_from_this<Arc2D>(), m_midVector(other.m_midVector),
      m_isCircle(other.m_isCircle), m_circleDir(other.m_circleDir), m_startPoint(other.m_startPoint),
      m_baseAngle(other.m_baseAngle), m_sweepAngle(other.m_sweepAngle)
{
}

// The fields are listed by hand here and in the copy constructor, so a new field has to be added
// to both.
Arc2D& Arc2D::operator=(Arc2D const& other)
{
    LineArc2DBase::operator=(other);
    m_midVector = other.m_midVector;
    m_isCircle = other.m_isCircle;
    m_circleDir = other.m_circleDir;
    m_startPoint = other.m_startPoint;
    m_baseAngle = other.m_baseAngle;
    m_sweepAngle = other.m_sweepAngle;
    return *this;
}

void Arc2D::UpdateCache()
{
    Point2D const& c = m_basePoint;
    double bx = m_baseVector.X(), by = m_baseVector.Y();
    double mx = m_midVector.X(), my = m_midVector.Y();
    double sq = mx * mx + my * my;
    m_startPoint = Point2D(c.X() + bx, c.Y() + by);
    // Mirrors b in the line along m. Dividing by the squared length of m lets m have any length
    // but zero. With b = (1, 0) and m = (0, 1) the end is C + (-1, 0), a half circle.
    m_endPoint = Point2D(c.X() + ((mx * mx - my * my) * bx + 2 * mx * my * by) / sq,
                         c.Y() + (2 * mx * my * bx + (my * my - mx * mx) * by) / sq);
    RefreshAngles();
}

namespace {

// A full circle has m opposite b, which looks the same for both directions, so the sign must come
// from circleDir. Otherwise the angle from b to m is wrapped and doubled: b at 170 degrees and m
// at -170 differ by -340, which wraps to 20 and gives a sweep of 40.
double SweepOf(bool circle, int circleDir, Vector2D const& mid, double baseAngle)
{
    if (circle)
        return circleDir == 1 ? MathEx::TWO_PI : (circleDir == 0 ? -MathEx::TWO_PI : 0.0);
    double half = MathEx::GetSignedAng(MathEx::GetSignedAng(mid.Angle() - baseAngle, 1e-9), 1e-9);
    return 2 * half;
}

} // namespace

void Arc2D::RefreshAngles()
{
    m_baseAngle = m_baseVector.Angle();
    m_sweepAngle = SweepOf(m_isCircle != 0, m_circleDir, m_midVector, m_baseAngle);
}

void Arc2D::SetSweepAngle(double s)
{
    if (std::fabs(MathEx::TWO_PI - s) <= 1e-9) {
        // Mirroring b in the line along -b gives b again, so the end falls on the start.
        m_midVector = -m_baseVector;
        m_isCircle = 1;
        m_circleDir = 1;
    } else if (std::fabs(-MathEx::TWO_PI - s) <= 1e-9) {
        m_midVector = -m_baseVector;
        m_isCircle = 1;
        m_circleDir = 0;
    } else {
        m_midVector = Turned(m_baseVector, MathEx::GetSignedAngEx(s, 1e-9) * 0.5);
        m_isCircle = 0;
    }
    UpdateCache();
}

void Arc2D::SetStartPoint(Point2D const& p)
{
    // The sweep is read before b changes, since SetSweepAngle must put the same value back around
    // the new centre. The old end point is still in the cache when the centre is found.
    double s = GetSweepAngle();
    double cx = 0, cy = 0;
    MathEx::GetArcCenter(p.X(), p.Y(), m_endPoint.X(), m_endPoint.Y(), s, cx, cy);
    m_basePoint = Point2D(cx, cy);
    m_baseVector = Vector2D(m_basePoint, p);
    SetSweepAngle(s);
}

void Arc2D::SetEndPoint(Point2D const& p)
{
    double s = GetSweepAngle();
    Point2D const start = m_startPoint;
    double cx = 0, cy = 0;
    MathEx::GetArcCenter(start.X(), start.Y(), p.X(), p.Y(), s, cx, cy);
    m_basePoint = Point2D(cx, cy);
    m_baseVector = Vector2D(m_basePoint, start);
    SetSweepAngle(s);
}

void Arc2D::SetBaseAngle(double a)
{
    // Turning b and m by the same angle keeps the angle between them, and with it the sweep.
    double turn = a - m_baseAngle;
    m_baseVector.Rotate(turn);
    m_midVector.Rotate(turn);
    UpdateCache();
}

void Arc2D::SetRadius(double r)
{
    // Each vector is scaled by its own length, as m may differ in length from b after
    // SetMidVector. Neither may be zero.
    m_baseVector = m_baseVector / m_baseVector.Length() * r;
    m_midVector = m_midVector / m_midVector.Length() * r;
    UpdateCache();
}

Point2D Arc2D::PointAtAngle(double angle) const
{
    double r = GetRadius();
    return Point2D(m_basePoint.X() + r * std::cos(angle), m_basePoint.Y() + r * std::sin(angle));
}

Point2D Arc2D::GetPointByPercent(double t) const
{
    return m_basePoint + Turned(m_baseVector, t * GetSweepAngle());
}

double Arc2D::PercentOfOffset(double d) const
{
    // d is the short way round, so on a sweep beyond half a turn it can have the wrong sign. With
    // s = 3pi/2 and a point 5pi/4 along, d is -3pi/4; adding 2pi gives 5pi/4 and the percent 5/6.
    // The small margin keeps rounding noise at the start from becoming a whole turn.
    double s = GetSweepAngle();
    if (d * s < -1e-9)
        return s > 0 ? (d + MathEx::TWO_PI) / s : (d - MathEx::TWO_PI) / s;
    return d / s;
}

double Arc2D::GetPercentByPoint(Point2D const& p) const
{
    // The answer -1 means that p is off the arc, either by its radius or by its angle.
    if (std::fabs(p.DistanceTo(m_basePoint) - GetRadius()) > 1e-4)
        return -1;
    if (p.DistanceTo(m_startPoint) < 1e-4)
        return 0;
    if (p.DistanceTo(m_endPoint) < 1e-4)
        return 1;
    double a = MathEx::GetAngle(m_basePoint.X(), m_basePoint.Y(), p.X(), p.Y());
    double alpha = GetStartAngle();
    if (!MathEx::CheckAngleRange(a, alpha, GetSweepAngle(), 1e-4))
        return -1;
    return PercentOfOffset(MathEx::GetSignedAng(a - alpha, 1e-9));
}

double Arc2D::Distance(Point2D const& p) const
{
    double d = p.DistanceTo(m_basePoint);
    // At the centre the angle to p has no meaning, and the whole arc is one radius away.
    if (d < 1e-9)
        return GetRadius();
    double a = MathEx::GetAngle(m_basePoint.X(), m_basePoint.Y(), p.X(), p.Y());
    if (MathEx::CheckAngleRange(a, GetStartAngle(), GetSweepAngle(), 1e-9))
        return std::fabs(d - GetRadius());
    return std::min(p.DistanceTo(m_startPoint), p.DistanceTo(m_endPoint));
}

Point2D Arc2D::GetClosestPt(Point2D const& p) const
{
    if (p.DistanceTo(m_basePoint) < 1e-4)
        return m_startPoint;
    double a = MathEx::GetAngle(m_basePoint.X(), m_basePoint.Y(), p.X(), p.Y());
    if (MathEx::CheckAngleRange(a, GetStartAngle(), GetSweepAngle(), 1e-4))
        return PointAtAngle(a);
    return p.DistanceTo(m_startPoint) <= p.DistanceTo(m_endPoint) ? m_startPoint : m_endPoint;
}

// Moves p along the arc, towards the end for a positive dist and towards the start for a negative
// one. The distance becomes an angle, so dist = pi on radius 2 turns by pi/2. An ordinary arc
// stops at its ends; p must lie on the arc for that limit to hold.
Point2D Arc2D::MoveForward(Point2D const& p, double dist) const
{
    double r = std::fabs(dist) / GetRadius();
    double s = GetSweepAngle();
    Point2D const& c = m_basePoint;
    auto turn = [&](double angle) {
        double rx = 0, ry = 0;
        MathEx::RotatePoint(c.X(), c.Y(), angle, p.X(), p.Y(), rx, ry);
        return Point2D(rx, ry);
    };
    if (m_isCircle) {
        if (dist >= GetArcLen())
            return p;
        bool ccw = (dist > 0 && m_circleDir == 1) || (dist <= 0 && m_circleDir == 0);
        return turn(ccw ? r : -r);
    }
    if (dist <= 0) {
        double g = GetMoveAngleByPt(m_startPoint, p);
        if (r > std::fabs(g))
            return m_startPoint;
        return turn(s > 0 ? -r : r);
    }
    double g = GetMoveAngleByPt(p, m_endPoint);
    if (r > std::fabs(g))
        return m_endPoint;
    return turn(s > 0 ? r : -r);
}

void Arc2D::Transform(Matrix2D const& m)
{
    m_basePoint *= m;
    m_baseVector *= m;
    m_midVector *= m;
    UpdateCache();
}

void Arc2D::Reverse()
{
    // A full circle keeps its vectors, as only the direction tells its two senses apart.
    if (m_isCircle) {
        m_circleDir = m_circleDir == 1 ? 0 : 1;
        UpdateCache();
        return;
    }
    double s = GetSweepAngle();
    // b moves to the old end, and the negated sweep leads back to the old start: start 0 with
    // sweep pi/2 becomes start pi/2 with sweep -pi/2.
    m_baseVector.Rotate(s);
    m_midVector.Rotate(s);
    SetSweepAngle(-s);
}

Rect2D Arc2D::GetRectBox() const
{
    // The angles found once, and the sweep's part of the four axis tests done once.
    double alpha = 0, s = 0;
    GetBaseAndSweepAngle(alpha, s);
    double const r = GetRadius();
    Point2D const& c = m_basePoint;
    double const xS = c.X() + r * std::cos(alpha), xE = c.X() + r * std::cos(alpha + s);
    double const yS = c.Y() + r * std::sin(alpha), yE = c.Y() + r * std::sin(alpha + s);
    MathEx::AngleRange const range(alpha, s, 1e-4);
    auto passes = [&](double a) { return range.Contains(a); };
    // Each side is the circle's extreme where the arc passes that axis direction, otherwise the
    // outer of the two ends. A unit arc from 0 to pi/2 about the origin reaches 1 at the top and
    // right, and 0 at the left and bottom.
    double const yMax = passes(MathEx::PI / 2) ? c.Y() + r : std::max(yS, yE);
    double const xMin = passes(MathEx::PI) ? c.X() - r : std::min(xS, xE);
    double const yMin = passes(-MathEx::PI / 2) ? c.Y() - r : std::min(yS, yE);
    double const xMax = passes(0) ? c.X() + r : std::max(xS, xE);
    return Rect2D(xMin, xMax, yMin, yMax);
}

boost::shared_ptr<ILineArc2D> Arc2D::Clone() const
{
    return boost::make_shared<Arc2D>(m_basePoint, GetRadius(), GetStartAngle(), GetSweepAngle());
}

double Arc2D::GetArcLen() const
{
    return std::fabs(GetSweepAngle()) * GetRadius();
}

double Arc2D::GetChordLen() const
{
    return std::fabs(2 * GetRadius() * std::sin(GetSweepAngle() / 2));
}

double Arc2D::GetBowHeight() const
{
    double r = GetRadius(), s = GetSweepAngle();
    double c = GetChordLen() / 2;
    // At a half circle rounding can make c slightly larger than r; the clamp keeps the square root
    // from giving NaN.
    double h = r - std::sqrt(std::max(0.0, r * r - c * c));
    return s > MathEx::PI || s < -MathEx::PI ? 2 * r - h : h;
}

double Arc2D::GetArcArea() const
{
    double s = GetSweepAngle(), r = GetRadius();
    // The sector less the triangle under the chord; a half circle of radius 1 gives pi/2.
    return (s / 2 - std::sin(s) / 2) * r * r;
}

Point2D Arc2D::GetMiddlePoint() const
{
    Point2D p = m_basePoint;
    p.Transfer(Vector2D(GetRadius(), 0));
    p.RotateBasedPt(m_basePoint, GetStartAngle() + GetSweepAngle() / 2);
    return p;
}

int Arc2D::ExplodeLineNum(double tol) const
{
    // A chord over angle q stands about R*q*q/8 off the arc, so the largest step is sqrt(8*tol/R).
    // Radius 100 and tol 0.5 give steps of 0.2, and a half circle needs 16. Both tol and the
    // radius must be above zero.
    return static_cast<int>(std::floor(std::fabs(GetSweepAngle()) / std::sqrt(8 * tol / GetRadius()))) + 1;
}

double Arc2D::GetMoveAngleAtPt(Point2D const& p) const
{
    // p must lie on the arc: the -1 for a point off it would come out as minus the whole sweep.
    return GetPercentByPoint(p) * GetSweepAngle();
}

double Arc2D::GetMoveAngleByPt(Point2D const& from, Point2D const& to) const
{
    double aTo = GetMoveAngleAtPt(to), aFrom = GetMoveAngleAtPt(from);
    if (aTo == 0 && aFrom == 0)
        return 0;
    // The start measures as 0, so arriving there needs the rest of the turn: from 3pi/2 on a
    // counter-clockwise circle that is pi/2.
    if (aTo == 0) {
        if (m_circleDir == 1)
            return MathEx::TWO_PI - aFrom;
        if (m_circleDir == 0)
            return -MathEx::TWO_PI - aFrom;
    }
    return aTo - aFrom;
}

double Arc2D::AngleAtPercent(double t) const
{
    return GetMoveAngleAtPt(GetPointByPercent(t));
}

boost::shared_ptr<Arc2D> Arc2D::GetStartSegment(double t) const
{
    return boost::make_shared<Arc2D>(m_basePoint, GetRadius(), GetStartAngle(), AngleAtPercent(t));
}

boost::shared_ptr<Arc2D> Arc2D::GetEndSegment(double t) const
{
    double a = AngleAtPercent(t);
    // The sweep shrinks by what the start moves on, so the end stays: start 0, sweep pi, t = 0.25
    // gives start pi/4 and sweep 3pi/4.
    return boost::make_shared<Arc2D>(m_basePoint, GetRadius(), GetStartAngle() + a, GetSweepAngle() - a);
}

boost::shared_ptr<Arc2D> Arc2D::GetPercentSegment(double t1, double t2) const
{
    double a1 = AngleAtPercent(t1), a2 = AngleAtPercent(t2);
    return boost::make_shared<Arc2D>(m_basePoint, GetRadius(), GetStartAngle() + a1, a2 - a1);
}

boost::shared_ptr<Arc2DList> Arc2D::CutArcWithPercent(std::set<double> const& ts)
{
    boost::shared_ptr<Arc2DList> list = boost::make_shared<Arc2DList>();
    if (ts.empty()) {
        // This is the arc itself, not a copy, so it must already be owned by a shared_ptr, and
        // later changes to it show in the list.
        list->push_back(shared_from_this());
        return list;
    }
    double a = 0;
    // The set runs in ascending order, so each piece starts at the previous cut; {0.25, 0.5} gives
    // two pieces here and the tail below.
    for (double t : ts) {
        if (t >= a + 1e-9) {
            boost::shared_ptr<Arc2D> piece = GetPercentSegment(a, t);
            if (piece->GetArcLen() > 1e-4)
                list->push_back(piece);
            // Moves on even when the piece was too short to keep, so the next one starts at this
            // cut.
            a = t;
        }
    }
    double last = *ts.rbegin();
    if (last < 0.999999999) {
        boost::shared_ptr<Arc2D> piece = GetEndSegment(last);
        if (piece->GetArcLen() > 1e-4)
            list->push_back(piece);
    }
    return list;
}

boost::shared_ptr<Point2DList> Arc2D::GetCrossPt(ILineArc2D const* other, double tol) const
{
    // The type tag decides the cast, so whatever does not report ARC_2D must be a Line2D.
    if (other->GetType() == ARC_2D)
        return GetArcCrossPoint(static_cast<Arc2D const*>(other), tol);
    return GetLineCrossPoint(static_cast<Line2D const*>(other), tol);
}

} // namespace Quorvant
