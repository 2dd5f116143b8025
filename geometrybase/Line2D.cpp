/*
 * Implements the straight segment on a start point and a direction vector, with the end point kept
 * as a cache that must be refreshed whenever either of them changes. Positions along the segment
 * are percents, where exactly -1 means off the segment and values near an end snap to exactly 0 or
 * 1; the overlap tests depend on both. Overlap work projects the ends of one line onto the other,
 * turns the feet into percents and decides from those: CoincideWith accepts a pair,
 * GetCoincideType classifies it, and SplitLineByOverLap cuts both lines by that class.
 */
#include "geometrybase/Line2D.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2DList.h"
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Point2DList.h"
#include "geometrybase/Segment2D.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <vector>

namespace Quorvant {

namespace {

// Positive when b points to the left of a, negative to the right, and 0 when they are parallel or
// one has no length.
double Cross(Vector2D const& a, Vector2D const& b)
{
    return a.X() * b.Y() - a.Y() * b.X();
}

bool Near(double a, double b)
{
    return std::fabs(a - b) <= 1e-4;
}

// The percents p and q lie at the two ends, in either order.
bool AtBothEnds(double p, double q)
{
    return (Near(p, 0) && Near(q, 1)) || (Near(p, 1) && Near(q, 0));
}

// Exact comparisons are enough for percents from GetPercentByPtEx, because it returns exactly 0 or
// 1 near an end and -1 for a point off the segment.
bool StrictlyInside(double t)
{
    return t > 0 && t < 1;
}

} // namespace

// The sharing base is built afresh, so the copy does not take over the owner of other. The end is
// recomputed from start and vector rather than taken from the other's cache.
Line2D::Line2D(Line2D const& other) : LineArc2DBase(other), boost::enable_shared_from_this<Line2D>()
{
    UpdateCache();
}

Line2D& Line2D::operator=(Line2D const& other)
{
    LineArc2DBase::operator=(other);
    return *this;
}

Line2D::Line2D(Point2D const& start, Vector2D const& v)
{
    m_basePoint = start;
    m_baseVector = v;
    UpdateCache();
}

// Start plus vector can differ from the given end in the last bits, so the cache takes the end
// itself. Lines built from the same point therefore share exactly equal ends.
Line2D::Line2D(Point2D const& start, Point2D const& end)
{
    m_basePoint = start;
    m_baseVector = Vector2D(start, end);
    m_endPoint = end;
}

// The vector stays, so the end moves along: (0, 0)->(4, 0) with a new start (1, 1) ends at (5, 1).
// To place both ends, set the start first and the end second.
void Line2D::SetStartPoint(Point2D const& p)
{
    m_basePoint = p;
    UpdateCache();
}

void Line2D::SetEndPoint(Point2D const& p)
{
    m_baseVector = Vector2D(m_basePoint, p);
    m_endPoint = p;
}

Point2D Line2D::GetClosestPt(Point2D const& p) const
{
    Point2D const& s = m_basePoint;
    Point2D const& e = m_endPoint;
    // A dot product of 0 or less means p lies behind the start. A line of no length also leaves
    // here, before GetVerticalPoint would divide by its squared length.
    if (Vector2D(s, e).DotProduct(Vector2D(s, p)) <= 0)
        return s;
    if (Vector2D(e, s).DotProduct(Vector2D(e, p)) <= 0)
        return e;
    return GetVerticalPoint(p);
}

boost::shared_ptr<Point2DList> Line2D::GetCrossPt(ILineArc2D const* other, double tol) const
{
    // The type value alone decides the cast, so other must really be an Arc2D when it reports
    // ARC_2D and a Line2D otherwise.
    if (other->GetType() == ARC_2D)
        return static_cast<Arc2D const*>(other)->GetLineCrossPoint(this, tol);
    return GetLineCrossPoint(static_cast<Line2D const*>(other), 1e-4);
}

Point2D Line2D::GetPointByPercent(double t) const
{
    return m_basePoint + m_baseVector * t;
}

// The point p must lie on the segment, since its percent is the starting value. On a line of
// length 10, p at 3 moved by 4 gives 0.3 + 0.4 = 0.7. The end tests come first, so the result
// never passes an end, and a line of no length returns before the division when p is its point.
Point2D Line2D::MoveForward(Point2D const& p, double dist) const
{
    double len = GetLength();
    if (dist > 0) {
        if (dist >= p.DistanceTo(m_endPoint))
            return m_endPoint;
        return GetPointByPercent(GetPercentByPoint(p) + dist / len);
    }
    if (std::fabs(dist) >= p.DistanceTo(m_basePoint))
        return m_basePoint;
    return GetPointByPercent(GetPercentByPoint(p) - std::fabs(dist) / len);
}

void Line2D::Transform(Matrix2D const& m)
{
    m_basePoint *= m;
    m_baseVector *= m;
    UpdateCache();
}

void Line2D::Reverse()
{
    // Takes the old end from the cache, so this has to happen before UpdateCache overwrites it.
    m_basePoint = m_endPoint;
    m_baseVector = -m_baseVector;
    UpdateCache();
}

double Line2D::GetPercentByPoint(Point2D const& p) const
{
    double dMin = 0;
    return GetPercentByPtEx(p, dMin);
}

double Line2D::GetPercentByPtEx(Point2D const& p, double& dMin) const
{
    double d1 = p.DistanceTo(m_basePoint);
    double d2 = p.DistanceTo(m_endPoint);
    // Set ahead of the early returns, so the caller gets the distance even when the result is -1.
    dMin = std::min(d1, d2);
    if (d1 <= 1e-4)
        return 0;
    if (d2 <= 1e-4)
        return 1;
    double len = GetLength();
    // The two distances add up to the length only for a point on the segment. On a line of length
    // 10, a point 0.01 beside the middle gives about 10.00002, which is over the limit, so the
    // result is -1.
    if (d1 + d2 > len + 1e-9)
        return -1;
    return d1 / len;
}

double Line2D::Distance(Point2D const& p) const
{
    Point2D const& s = m_basePoint;
    Point2D const& e = m_endPoint;
    if (Vector2D(s, e).DotProduct(Vector2D(s, p)) <= 0)
        return p.DistanceTo(s);
    if (Vector2D(e, s).DotProduct(Vector2D(e, p)) <= 0)
        return p.DistanceTo(e);
    return GetDistance(p);
}

Rect2D Line2D::GetRectBox() const
{
    Point2D const& s = m_basePoint;
    Point2D const& e = m_endPoint;
    return Rect2D(std::min(s.X(), e.X()), std::max(s.X(), e.X()), std::min(s.Y(), e.Y()), std::max(s.Y(), e.Y()));
}

boost::shared_ptr<ILineArc2D> Line2D::Clone() const
{
    // Built from the two points, so the cached end is carried over exactly.
    return boost::make_shared<Line2D>(m_basePoint, m_endPoint);
}

void Line2D::UpdateCache()
{
    m_endPoint = m_basePoint + m_baseVector;
}

// Keeps the start and the direction. The line must already have a length, because the direction
// comes from dividing by it; a negative len turns the line round.
void Line2D::SetLength(double len)
{
    m_baseVector = m_baseVector / m_baseVector.Length() * len;
    UpdateCache();
}

void Line2D::SetBaseAngle(double a)
{
    double len = m_baseVector.Length();
    m_baseVector = Vector2D(len * std::cos(a), len * std::sin(a));
    UpdateCache();
}

void Line2D::MoveToLeft(double d)
{
    // The left normal is (-dy, dx) / len. For (0, 0)->(4, 0) and d = 2 the start becomes (0, 0 + 4
    // / 4 * 2) = (0, 2), and the end follows through the cache.
    double len = m_baseVector.Length();
    double dx = GetDX(), dy = GetDY();
    m_basePoint = Point2D(m_basePoint.X() - dy / len * d, m_basePoint.Y() + dx / len * d);
    UpdateCache();
}

// This is S + v * ((p - S) . v) / |v|^2 written out by coordinate, so the line must have a length.
// For (0, 0)->(2, 2) and p = (2, 0), sq is 8 and both coordinates become 8 / 8 = 1, giving the
// foot (1, 1).
Point2D Line2D::GetVerticalPoint(Point2D const& p) const
{
    double l = m_baseVector.X(), m = m_baseVector.Y();
    double sq = l * l + m * m;
    Point2D const& s = m_basePoint;
    return Point2D((p.X() * l * l + s.X() * m * m + (p.Y() - s.Y()) * l * m) / sq,
                   (p.Y() * m * m + s.Y() * l * l + (p.X() - s.X()) * l * m) / sq);
}

int Line2D::ProjectionOnLine(Point2D const& p) const
{
    return GetPercentByPoint(GetVerticalPoint(p)) != -1 ? 1 : 0;
}

double Line2D::GetDistance(Point2D const& p) const
{
    Vector2D se(m_endPoint, m_basePoint);
    return std::fabs(Cross(Vector2D(m_basePoint, p), se)) / se.Length();
}

int Line2D::CheckSide(Point2D const& p, double tol) const
{
    double dx = GetDX(), dy = GetDY();
    double c = (p.Y() - m_basePoint.Y()) * dx - (p.X() - m_basePoint.X()) * dy;
    double sq = dx * dx + dy * dy;
    // The cross term is distance times length, so after the division it is distance over length,
    // and tol is compared with that rather than with a distance. For (0, 0)->(4, 0) and p = (1,
    // 2), c is 8 and then 8 / 16 = 0.5.
    if (sq > 1)
        c /= sq;
    return c > tol ? 1 : (c < -tol ? -1 : 0);
}

int Line2D::LineCrossPercent(Line2D const* other, double& t1, double& t2) const
{
    return CrossPercents(m_basePoint, m_baseVector, other->m_basePoint, other->m_baseVector, t1, t2) ? 1 : 0;
}

namespace {

// The boxes of the two segments are apart by more than slack in x or y.
bool BoxesApart(Line2D const& a, Line2D const& b, double slack)
{
    Rect2D ra = a.GetRectBox(), rb = b.GetRectBox();
    return rb.GetXMin() > ra.GetXMax() + slack || ra.GetXMin() - slack > rb.GetXMax() ||
           rb.GetYMin() > ra.GetYMax() + slack || ra.GetYMin() - slack > rb.GetYMax();
}

} // namespace

int Line2D::CrossWithLine(Line2D const& other) const
{
    // Needed for correctness as well as speed: collinear segments that are apart, such as (0,
    // 0)->(1, 0) and (2, 0)->(3, 0), have side 0 at each end and would pass the tests below as
    // touching.
    if (BoxesApart(*this, other, 1e-9))
        return 0;
    if (CheckSide(other.m_basePoint, 1e-9) * CheckSide(other.m_endPoint, 1e-9) > 0)
        return 0;
    return other.CheckSide(m_basePoint, 1e-9) * other.CheckSide(m_endPoint, 1e-9) <= 0 ? 1 : 0;
}

int Line2D::InnerCrossWithLine(Line2D const& other) const
{
    if (BoxesApart(*this, other, 1e-4))
        return 0;
    int l = CheckSide(other.m_basePoint, 1e-4), m = CheckSide(other.m_endPoint, 1e-4);
    int o = other.CheckSide(m_basePoint, 1e-4), t = other.CheckSide(m_endPoint, 1e-4);
    // The sides are 1 or -1 once 0 is excluded, so a product below 1 means the two ends lie on
    // opposite sides. An end within the tolerance of the other line rules the crossing out.
    return l != 0 && m != 0 && o != 0 && t != 0 && l * m < 1 && o * t < 1 ? 1 : 0;
}

boost::shared_ptr<Point2DList> Line2D::GetLineCrossPoint(Line2D const* other, double tol) const
{
    boost::shared_ptr<Point2DList> list = boost::make_shared<Point2DList>();
    LineCrossingsInto(*other, tol, *list);
    return list;
}

void Line2D::LineCrossingsInto(Line2D const& line, double tol, Point2DList& list) const
{
    Line2D const* other = &line;
    Vector2D const& v = m_baseVector;
    Vector2D const& q = other->m_baseVector;
    Point2D const& s = m_basePoint;
    Point2D const& e = m_endPoint;
    Point2D const& s2 = other->m_basePoint;
    double cS2 = Cross(v, Vector2D(s, s2)), cE2 = Cross(v, Vector2D(s, other->m_endPoint));
    // A clearly negative product puts the other's ends on opposite sides of this line; the second
    // test asks the same the other way round. Together they make it a proper crossing and keep cS
    // - cE away from zero.
    if (cS2 * cE2 < -1e-9) {
        double cS = Cross(q, Vector2D(s2, s)), cE = Cross(q, Vector2D(s2, e));
        // Weights this line's ends by their signed offsets from the other line. For (0, 0)->(4, 0)
        // against (1, -1)->(1, 3), cS is 4 and cE is -12, so x = (4 * 4 + 12 * 0) / 16 = 1 and y =
        // 0.
        if (cS * cE < -1e-9)
            list.push_back(Point2D((cS * e.X() - cE * s.X()) / (cS - cE), (cS * e.Y() - cE * s.Y()) / (cS - cE)));
    }
    AddEndPointFallback(*other, tol, list);
}

boost::shared_ptr<Line2D> Line2D::GetStartSegment(double t) const
{
    return boost::make_shared<Line2D>(m_basePoint, m_baseVector * t);
}

boost::shared_ptr<Line2D> Line2D::GetEndSegment(double t) const
{
    return boost::make_shared<Line2D>(m_basePoint + m_baseVector * t, m_baseVector * (1 - t));
}

boost::shared_ptr<Line2D> Line2D::GetPercentSegment(double a, double b) const
{
    return boost::make_shared<Line2D>(m_basePoint + m_baseVector * a, m_baseVector * (b - a));
}

boost::shared_ptr<Line2DList> Line2D::CutLineWithPercent(std::set<double> const& ts) const
{
    boost::shared_ptr<Line2DList> list(new Line2DList);
    // The set already gives rising values without repeats, as the other overload requires; the
    // copy makes them contiguous for the span.
    std::vector<double> const rising(ts.begin(), ts.end());
    CutLineWithPercent(rising, *list);
    return list;
}

void Line2D::CutLineWithPercent(std::span<double const> ts, Line2DList& out) const
{
    if (ts.empty()) {
        // The square of the 1e-4 length limit: with no cuts, a line no longer than that yields
        // nothing.
        if (SqrLength() > 1e-8)
            out.push_back(boost::make_shared<Line2D>(m_basePoint, m_endPoint));
        return;
    }
    double a = 0;
    for (double t : ts) {
        // Also skips a leading 0, so percents {0, 0.5} give 0 to 0.5 here and 0.5 to 1 from the
        // tail below. A final 1 leaves no tail.
        if (t >= a + 1e-9) {
            out.push_back(GetPercentSegment(a, t));
            a = t;
        }
    }
    double last = ts.back();
    if (last < 0.999999999)
        out.push_back(GetEndSegment(last));
}

namespace {

void AppendIfLong(Line2DList& list, Point2D const& a, Point2D const& b)
{
    if (a.DistanceTo(b) > 1e-4)
        list.push_back(boost::make_shared<Line2D>(a, b));
}

} // namespace

void Line2D::SplitLine(Point2D const& p, boost::shared_ptr<Line2DList> const& list) const
{
    AppendIfLong(*list, m_basePoint, p);
    AppendIfLong(*list, p, m_endPoint);
}

void Line2D::SplitLine(Point2D const& p1, Point2D const& p2, boost::shared_ptr<Line2DList> const& list) const
{
    // Both points must lie on the line for the percents to order them. With equal percents the
    // middle piece has almost no length and AppendIfLong drops it.
    bool p1First = GetPercentByPoint(p2) > GetPercentByPoint(p1);
    Point2D const& first = p1First ? p1 : p2;
    Point2D const& second = p1First ? p2 : p1;
    AppendIfLong(*list, m_basePoint, first);
    AppendIfLong(*list, first, second);
    AppendIfLong(*list, second, m_endPoint);
}

int Line2D::ParallelTo(boost::shared_ptr<Line2D> const& other) const
{
    double a = MathEx::GetUnsignedAng(m_baseVector.Angle(), 1e-9);
    double b = MathEx::GetUnsignedAng(other->m_baseVector.Angle(), 1e-9);
    // Directions just either side of the +x axis have angles near 0 and near 2 pi. Their
    // difference is almost 2 pi, which the comparison below would not accept, so this pair is
    // handled first.
    auto nearAxis = [](double x) { return x < 1e-4 || std::fabs(x - MathEx::TWO_PI) < 1e-4; };
    if (nearAxis(a) && nearAxis(b))
        return 1;
    double d = std::fabs(a - b);
    return d < 1e-4 || std::fabs(d - MathEx::PI) < 1e-4 ? 1 : 0;
}

namespace {

// The cross product of the unit directions of the two lines.
double UnitCross(Line2D const& a, Line2D const& b)
{
    Vector2D u = a.GetBaseVector() / a.GetLength();
    Vector2D w = b.GetBaseVector() / b.GetLength();
    return w.Y() * u.X() - u.Y() * w.X();
}

// Each value is -1 when the foot misses the segment and exactly 0 or 1 when it falls within 1e-4
// of an end.
struct FeetPercents {
    double pS, pE, qS, qE;
};

// pS, pE: the other's percents of the feet of this line's ends on it; qS, qE: this line's
// percents of the feet of the other's ends.
FeetPercents Feet(Line2D const& self, Line2D const& other)
{
    return {other.GetPercentByPoint(other.GetVerticalPoint(self.GetStartPoint())),
            other.GetPercentByPoint(other.GetVerticalPoint(self.GetEndPoint())),
            self.GetPercentByPoint(self.GetVerticalPoint(other.GetStartPoint())),
            self.GetPercentByPoint(self.GetVerticalPoint(other.GetEndPoint()))};
}

bool AnyStrictlyInside(FeetPercents const& f)
{
    return StrictlyInside(f.pS) || StrictlyInside(f.pE) || StrictlyInside(f.qS) || StrictlyInside(f.qE);
}

} // namespace

int Line2D::CoincideWith(Line2D const* other, double tol) const
{
    if (std::fabs(UnitCross(*this, *other)) > 1e-4)
        return 0;
    if (other->GetDistance(m_basePoint) > tol + 1e-4)
        return 0;
    FeetPercents f = Feet(*this, *other);
    // Lines with the same extent have only feet at 0 or 1, hence the separate first test. Segments
    // that merely touch, such as (0, 0)->(4, 0) and (4, 0)->(6, 0), give -1, 0, 1 and -1 and are
    // refused.
    return AtBothEnds(f.pS, f.pE) || AnyStrictlyInside(f) ? 1 : 0;
}

tagLineCoincideType Line2D::GetCoincideType(Line2D const* other) const
{
    double dP = 0, dQ = 0;
    double p = other->GetPercentByPtEx(other->GetVerticalPoint(m_basePoint), dP);
    double q = other->GetPercentByPtEx(other->GetVerticalPoint(m_endPoint), dQ);
    if (AtBothEnds(p, q))
        return LINE_COINCIDE_SAME;
    // The start lies outside the other. Given that the lines overlap, an end that is outside too,
    // or at an end of the other, means this line covers it. For (0, 0)->(4, 0) against (2, 0)->(6,
    // 0), q is 0.5 and dQ is 2, so the overlap is partial.
    if (Near(p, -1)) {
        if (Near(q, -1))
            return LINE_COINCIDE_CONTAIN;
        return dQ <= 1e-4 ? LINE_COINCIDE_CONTAIN : LINE_COINCIDE_PARTIAL;
    }
    if (q != -1)
        return LINE_COINCIDE_INSIDE;
    return dP <= 1e-4 ? LINE_COINCIDE_CONTAIN : LINE_COINCIDE_PARTIAL;
}

// Only this line changes, and only when the result is 1; on 0 both lines are as before.
int Line2D::MergeWith(boost::shared_ptr<Line2D> const& other, double tol)
{
    // A line of no length has no direction, so it is parallel to nothing: it merges only with
    // a line through its point, and the union is that line.
    constexpr double kNoLength = 1e-9;
    bool const selfIsPoint = GetLength() <= kNoLength;
    bool const otherIsPoint = other->GetLength() <= kNoLength;
    if (selfIsPoint) {
        if (otherIsPoint)
            return m_basePoint.DistanceTo(other->m_basePoint) <= tol ? 1 : 0;
        if (other->GetDistance(m_basePoint) > tol ||
            other->GetPercentByPoint(other->GetVerticalPoint(m_basePoint)) == -1)
            return 0;
        m_basePoint = other->m_basePoint;
        m_baseVector = other->m_baseVector;
        UpdateCache();
        return 1;
    }
    // 1. Exactly collinear lines whose boxes meet: the union box gives the result, directed
    // by the box so that the inputs' directions do not matter.
    bool const collinear = otherIsPoint ? GetDistance(other->m_basePoint) <= 1e-9
                                        : std::fabs(UnitCross(*this, *other)) <= 1e-4 &&
                                              other->GetDistance(m_basePoint) <= 1e-9;
    if (collinear) {
        Rect2D t = GetRectBox(), o = other->GetRectBox();
        Rect2D overlap;
        if (t.IncludeRect(o) || o.IncludeRect(t) || t.Intersect(o, overlap)) {
            Rect2D u = t;
            u.Unite(o);
            Vector2D rising(u.GetLeftBottomPt(), u.GetRightTopPt());
            if (rising.ParallelToA(m_baseVector)) {
                m_basePoint = u.GetLeftBottomPt();
                m_baseVector = rising;
            }
            // Tested after the rising diagonal on purpose: in the flat box of a vertical line both
            // diagonals are parallel to it, and this later one wins, which makes the result run
            // downwards.
            Vector2D falling(u.GetLeftTopPt(), u.GetRightBottomPt());
            if (falling.ParallelToA(m_baseVector)) {
                m_basePoint = u.GetLeftTopPt();
                m_baseVector = falling;
            }
            UpdateCache();
            return 1;
        }
    }
    // A point within tol of the line and inside it leaves the line as it is; one beyond its
    // ends merges only by the box test above.
    if (otherIsPoint)
        return GetDistance(other->m_basePoint) <= tol &&
                       StrictlyInside(GetPercentByPoint(GetVerticalPoint(other->m_basePoint)))
                   ? 1
                   : 0;
    // 2. Parallel lines within tol.
    if (!ParallelTo(other) || other->GetDistance(m_basePoint) > tol)
        return 0;
    FeetPercents f = Feet(*this, *other);
    if (AtBothEnds(f.pS, f.pE))
        return 1;
    // No foot inside means the lines are apart or only touch. Touching lines merge only through
    // the box test above.
    if (!AnyStrictlyInside(f))
        return 0;
    // The longest candidate wins; a later one replaces it only when strictly longer.
    Point2D start = m_basePoint;
    Vector2D vec = m_baseVector;
    // The line itself, the other line and the four spans between their ends cover each pair of end
    // points, so the longest is the union. For (0, 0)->(4, 0) and (3, 0.01)->(7, 0.01) with tol
    // 0.1, the span from s to (7, 0.01) wins.
    auto consider = [&](Point2D const& a, Point2D const& b) {
        Vector2D v(a, b);
        if (v.Length() > vec.Length()) {
            start = a;
            vec = v;
        }
    };
    Point2D const s = m_basePoint, e = m_endPoint;
    consider(other->m_basePoint, other->m_endPoint);
    consider(s, other->m_basePoint);
    consider(s, other->m_endPoint);
    consider(e, other->m_basePoint);
    consider(e, other->m_endPoint);
    m_basePoint = start;
    m_baseVector = vec;
    UpdateCache();
    return 1;
}

// The type must be this line's GetCoincideType against other, and both lists must arrive empty,
// since the indices count from their start. This line must be owned by a shared pointer; a line
// that needs no cut goes into its list as the same object, not a copy.
void Line2D::SplitLineByOverLap(boost::shared_ptr<Line2D> const& other, tagLineCoincideType type,
                                boost::shared_ptr<Line2DList> const& list1, int& idx1,
                                boost::shared_ptr<Line2DList> const& list2, int& idx2)
{
    switch (type) {
    case LINE_COINCIDE_SAME:
        list1->push_back(shared_from_this());
        idx1 = 0;
        list2->push_back(other);
        idx2 = 0;
        break;
    case LINE_COINCIDE_PARTIAL: {
        // Each line is cut at the foot of the other's end that falls on it: p cuts other, q cuts
        // this line. For (0, 0)->(4, 0) and (2, 0)->(6, 0), p is (4, 0) with idx1 = 1 and q is (2,
        // 0) with idx2 = 0, both marking the stretch from 2 to 4.
        Point2D footS = other->GetVerticalPoint(m_basePoint);
        Point2D p;
        if (other->GetPercentByPoint(footS) != -1) {
            p = footS;
            idx1 = 0;
        } else {
            p = other->GetVerticalPoint(m_endPoint);
            idx1 = 1;
        }
        Point2D footS2 = GetVerticalPoint(other->m_basePoint);
        Point2D q;
        if (GetPercentByPoint(footS2) != -1) {
            q = footS2;
            idx2 = 0;
        } else {
            q = GetVerticalPoint(other->m_endPoint);
            idx2 = 1;
        }
        SplitLine(q, list1);
        other->SplitLine(p, list2);
        break;
    }
    case LINE_COINCIDE_INSIDE: {
        list1->push_back(shared_from_this());
        idx1 = 0;
        Point2D f1 = other->GetVerticalPoint(m_basePoint), f2 = other->GetVerticalPoint(m_endPoint);
        other->SplitLine(f1, f2, list2);
        // When other begins at one of the feet, SplitLine drops the leading piece as too short and
        // the overlap comes first. Otherwise that piece takes position 0 and the overlap position
        // 1.
        idx2 = other->m_basePoint.IsEqual(f1, 1e-4) || other->m_basePoint.IsEqual(f2, 1e-4) ? 0 : 1;
        break;
    }
    case LINE_COINCIDE_CONTAIN: {
        Point2D g1 = GetVerticalPoint(other->m_basePoint), g2 = GetVerticalPoint(other->m_endPoint);
        SplitLine(g1, g2, list1);
        idx1 = m_basePoint.IsEqual(g1, 1e-4) || m_basePoint.IsEqual(g2, 1e-4) ? 0 : 1;
        list2->push_back(other);
        idx2 = 0;
        break;
    }
    }
}

// This line keeps its start and other keeps its end; the crossing becomes the joint between them.
// The lines must not be parallel. For (0, 0)->(2, 0) and (3, 1)->(3, 5), t1 is 1.5 and t2 is
// -0.25, giving (0, 0)->(3, 0) and (3, 0)->(3, 5).
void Line2D::ConnectWith(boost::shared_ptr<Line2D> const& other)
{
    double t1 = 0, t2 = 0;
    LineCrossPercent(other.get(), t1, t2);
    boost::shared_ptr<Line2D> a = GetStartSegment(t1);
    boost::shared_ptr<Line2D> b = other->GetEndSegment(t2);
    // The start goes first because SetStartPoint shifts the whole line; SetEndPoint then fixes the
    // vector.
    SetStartPoint(a->GetStartPoint());
    SetEndPoint(a->GetEndPoint());
    UpdateCache();
    other->SetStartPoint(b->GetStartPoint());
    other->SetEndPoint(b->GetEndPoint());
    other->UpdateCache();
}

int Line2D::SmallerThan(boost::shared_ptr<Line2D> const& other) const
{
    // A vertical line has no left end, so its start point is used. Left ends that agree within
    // 1e-4 in both coordinates give 0 whichever line is asked.
    auto leftEnd = [](Line2D const& l) { return l.m_endPoint.X() - l.m_basePoint.X() < 0 ? l.m_endPoint : l.m_basePoint; };
    Point2D l1 = leftEnd(*this), l2 = leftEnd(*other);
    if (l1.X() < l2.X() - 1e-4)
        return 1;
    if (l1.X() > l2.X() + 1e-4)
        return 0;
    return l1.Y() < l2.Y() - 1e-4 ? 1 : 0;
}

double Line2D::GetHeadingAt(Point2D const& pt, bool arriving) const
{
    // A point that is not at the start counts as the end, without a check, so pt must be one of
    // the two ends. For (0, 0)->(1, 0), arriving at (0, 0) and leaving from (1, 0) both give the
    // reversed heading, pi.
    bool startsHere = std::fabs(m_basePoint.X() - pt.X()) < 1e-4 && std::fabs(m_basePoint.Y() - pt.Y()) < 1e-4;
    double forward = GetBaseAngle();
    // Arriving at the start, or leaving from the end, runs against the line.
    double h = startsHere == arriving ? forward - MathEx::PI : forward;
    return MathEx::GetSignedAng(h, 1e-9);
}

void Line2D::GetTwoLineAngle(boost::shared_ptr<Line2D> const& other, Point2D pt, int bIn, double& h1, double& h2) const
{
    h1 = GetHeadingAt(pt, bIn != 0);
    h2 = other->GetHeadingAt(pt, bIn != 0);
}

void Line2D::GetLineArcAngle(boost::shared_ptr<Arc2D> const& arc, Point2D pt, int bIn, double& h1, double& h2) const
{
    h1 = GetHeadingAt(pt, bIn != 0);
    h2 = arc->GetHeadingAt(pt, true);
}

} // namespace Quorvant
