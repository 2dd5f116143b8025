// The relations of an arc with other elements: crossings, fillets, headings, and the overlap
// of two arcs of one circle.
#include "geometrybase/Arc2D.h"

#include "geometrybase/Line2D.h"
#include "geometrybase/Point2DList.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

namespace {

// Crossings are worked out as angles: LineCandidates, or the triangle between two centres, gives
// two directions from the centre, InArc keeps those within the sweep, and PointAtAngle turns them
// into points. The overlap tests reuse that path, casting a long ray from the centre through an
// end point and asking whether the other arc crosses it. The fillet methods cross working arcs of
// changed radius to find the fillet's centre. For overlapping arcs the order is CoincideWith, then
// GetCoincideType, then SplitArcByOverLap with the type found. MergeWith stands apart, as it
// overwrites this arc with the union.
constexpr double RayLength = 4294967295.0;

bool InArc(double angle, double alpha, double sweep, double tol)
{
    return MathEx::CheckAngleRange(angle, alpha, sweep, tol) != 0;
}

// A segment from `from` through `through`, lengthened to a ray.
Line2D RayFrom(Point2D const& from, Point2D const& through)
{
    Line2D ray(from, through);
    ray.SetLength(RayLength);
    return ray;
}

boost::shared_ptr<Line2D> Ray(Point2D const& from, Point2D const& through)
{
    return boost::shared_ptr<Line2D>(new Line2D(RayFrom(from, through)));
}

// Whether the arc contains the direction from its centre through p: the crossing of the arc
// with that ray, empty when it does not.
boost::shared_ptr<Point2DList> DirectionHit(Arc2D const& arc, Point2D const& p)
{
    // The temporary shared pointer lives until the end of this full expression, so the raw pointer
    // stays valid for the whole call.
    return arc.GetLineCrossPoint(Ray(arc.GetCenterPoint(), p).get(), 1e-4);
}

// Whether DirectionHit finds a point, with no object on the heap.
bool HitsDirection(Arc2D const& arc, Point2D const& p)
{
    // MeetsLine and GetLineCrossPoint both go through LineCrossingsInto, so with the same 1e-4
    // this agrees with DirectionHit.
    return arc.MeetsLine(RayFrom(arc.GetCenterPoint(), p), 1e-4);
}

// Takes a fraction of the arc's length, 0 at the start and 1 at the end: 0.5 is away from the
// ends, 0.00005 and 0.99995 are not.
bool AwayFromEnds(double percent)
{
    return std::fabs(percent) > 1e-4 && std::fabs(percent - 1) > 1e-4;
}

bool SameCentre(Point2D const& a, Point2D const& b)
{
    // Each axis is compared by itself, so centres 0.00009 apart in both x and y still match,
    // although their distance is about 0.00013.
    return std::fabs(a.X() - b.X()) < 1e-4 && std::fabs(a.Y() - b.Y()) < 1e-4;
}

bool SamePoint(Point2D const& a, Point2D const& b)
{
    return std::fabs(a.X() - b.X()) <= 1e-4 && std::fabs(a.Y() - b.Y()) <= 1e-4;
}

// The angles at which a line at distance dist from the centre c meets the circle of radius r:
// along the line and against it when it passes through the centre, else phi + delta and
// phi - delta with phi the direction from the centre towards the line. Without the guard a
// line outside the circle gives undefined angles.
void LineCandidates(Line2D const& line, Point2D const& c, double r, double dist, bool throughCentre,
                    bool guardOutside, double (&candidates)[2])
{
    double theta = line.GetBaseAngle();
    // With the centre on the line the triangle below is flat and its sign cannot pick a side, so
    // the line's own direction is used. A horizontal line gives 0 and PI.
    if (throughCentre) {
        candidates[0] = theta;
        candidates[1] = theta + MathEx::PI;
        return;
    }
    Point2D const& s = line.GetStartPoint();
    Point2D const& e = line.GetEndPoint();
    double area = MathEx::GetTriangleArea(c.X(), c.Y(), s.X(), s.Y(), e.X(), e.Y(), 1);
    // Only the sign of the area matters: it picks which of the two perpendiculars to the line is
    // phi.
    double phi = area > 0 ? theta + MathEx::PI / 2 : theta - MathEx::PI / 2;
    // With r = 5 and dist = 3, delta is acos(0.6), about 0.927. At dist = 5.00005 the ratio
    // exceeds 1 and acos would give NaN, so the guard uses 0 and both candidates fall on the one
    // touching direction.
    double delta = guardOutside && dist / r > 1 ? 0 : std::acos(dist / r);
    candidates[0] = phi + delta;
    candidates[1] = phi - delta;
}

} // namespace

// The line must not be null, as it is dereferenced at once. The list returned is newly made and is
// empty, not null, when nothing crosses.
boost::shared_ptr<Point2DList> Arc2D::GetLineCrossPoint(Line2D const* line, double tol) const
{
    boost::shared_ptr<Point2DList> list = boost::make_shared<Point2DList>();
    LineCrossingsInto(*line, tol, *list);
    return list;
}

bool Arc2D::MeetsLine(Line2D const& line, double tol) const
{
    // At most four points; the buffer keeps its room from call to call.
    thread_local Point2DList points;
    // The buffer still holds the points of the thread's previous call; without this an old
    // crossing would be reported for the new line.
    points.clear();
    LineCrossingsInto(line, tol, points);
    return !points.empty();
}

void Arc2D::LineCrossingsInto(Line2D const& line, double tol, Point2DList& list) const
{
    double r = GetRadius();
    Point2D const& c = m_basePoint;
    double dist = line.GetDistance(c);
    if (dist > r + tol)
        return;
    double candidates[2];
    LineCandidates(line, c, r, dist, dist < tol, true, candidates);
    double alpha = GetStartAngle(), s = GetSweepAngle();
    for (double a : candidates) {
        // The angular slack is fixed at 1e-9 and does not follow tol, which is a distance here.
        if (!InArc(a, alpha, s, 1e-9))
            continue;
        Point2D p = PointAtAngle(a);
        // The candidate angles take no account of where the line starts or stops. For a ray from
        // the centre they are theta and theta + PI, and nothing but this test can turn down the
        // one behind the start.
        if (line.Distance(p) < tol)
            list.push_back(p);
    }
    // An end of the arc may miss the strict angle test by a hair and still touch the line, so the
    // ends get a second look with the wider tol.
    AddEndPointFallback(line, tol, list);
}

// Unlike GetLineCrossPoint, this does not check the points against the line's extent and adds no
// end points. A segment from the centre (0,0) to (1,0) still meets an arc of radius 5 at (5,0).
// Here tol serves both as a distance and as the slack in angle.
boost::shared_ptr<Point2DList> Arc2D::GetLineCrossPointEx(boost::shared_ptr<Line2D> const& line, double tol) const
{
    boost::shared_ptr<Point2DList> list = boost::make_shared<Point2DList>();
    double r = GetRadius();
    Point2D const& c = m_basePoint;
    double dist = line->GetDistance(c);
    if (dist > r + tol)
        return list;
    double candidates[2];
    LineCandidates(*line, c, r, dist, tol > dist, false, candidates);
    double alpha = GetStartAngle(), s = GetSweepAngle();
    for (double a : candidates) {
        // A line outside the circle within tol has no defined candidate: no point.
        if (std::isnan(a) || !InArc(a, alpha, s, tol))
            continue;
        list->push_back(PointAtAngle(a));
    }
    return list;
}

boost::shared_ptr<Point2DList> Arc2D::GetArcCrossPoint(Arc2D const* other, double tol) const
{
    boost::shared_ptr<Point2DList> list = boost::make_shared<Point2DList>();
    Point2D const& c = m_basePoint;
    Point2D const& c2 = other->m_basePoint;
    double r = GetRadius(), r2 = other->GetRadius();
    double h = c.DistanceTo(c2);
    // The circles meet only when the centres are neither too far apart nor so close that one
    // circle lies inside the other. Radii 5 and 2 need h between 3 and 7, widened by tol.
    if (h > r + r2 + tol || h < std::fabs(r - r2) - tol)
        return list;
    // Concentric arcs have no line of centres: only their ends can be shared.
    if (h > 0) {
        double phi = MathEx::GetAngle(c.X(), c.Y(), c2.X(), c2.Y());
        // The centres and a crossing form a triangle with sides r, r2 and h; a is its angle at
        // this centre and b its angle at the other. For r = 3, r2 = 4, h = 5 the cosines are 0.6
        // and 0.8.
        double a = std::acos(MathEx::GetCosFromTriangle(r2, r, h));
        double b = std::acos(MathEx::GetCosFromTriangle(r, r2, h));
        double alpha = GetStartAngle(), s = GetSweepAngle();
        double alpha2 = other->GetStartAngle(), s2 = other->GetSweepAngle();
        // The other centre looks back along the line of centres, hence PI, and sees the same point
        // mirrored, hence minus b. With centres (0,0) and (5,0) and radii 3 and 4, both angles
        // lead to (1.8, 2.4). The point counts only if both arcs contain it.
        if (InArc(phi + a, alpha, s, 1e-9) && InArc(phi + MathEx::PI - b, alpha2, s2, 1e-9))
            list->push_back(PointAtAngle(phi + a));
        if (InArc(phi - a, alpha, s, 1e-9) && InArc(phi + MathEx::PI + b, alpha2, s2, 1e-9))
            list->push_back(PointAtAngle(phi - a));
    }
    AddEndPointFallback(*other, tol, *list);
    return list;
}

int Arc2D::GetTangArcWith(boost::shared_ptr<Arc2D> const& other, double r, Point2D& t1, Point2D& t2, Point2D& c) const
{
    double radius = GetRadius(), radius2 = other->GetRadius();
    // Working copies with the same centres and angles; only their radii change below, so neither
    // original arc is touched.
    Arc2D a(m_basePoint, radius, GetStartAngle(), GetSweepAngle());
    Arc2D b(other->m_basePoint, radius2, other->GetStartAngle(), other->GetSweepAngle());
    // A fillet of radius r has its centre r outside or r inside each arc. The order sets the
    // preference, since the first pair that crosses wins: for radii 10 and 8 with r = 2 it tries
    // 12 and 10, 8 and 6, 8 and 10, then 12 and 6.
    double const pairs[4][2] = {
        {radius + r, radius2 + r}, {radius - r, radius2 - r}, {radius - r, radius2 + r}, {radius + r, radius2 - r}};
    bool found = false;
    for (auto const& pair : pairs) {
        a.SetRadius(pair[0]);
        b.SetRadius(pair[1]);
        boost::shared_ptr<Point2DList> l = a.GetArcCrossPoint(&b, 1e-4);
        if (!l->empty()) {
            c = l->front();
            found = true;
            break;
        }
    }
    if (!found)
        return 0;
    // The line runs from the centre to c, so its first candidate angle points at c and front() is
    // the tangent point on that side. Since c is already written when this fails, it has meaning
    // only with a return of 1.
    boost::shared_ptr<Point2DList> l1 = GetLineCrossPointEx(boost::shared_ptr<Line2D>(new Line2D(m_basePoint, c)), 1e-4);
    if (l1->empty())
        return 0;
    boost::shared_ptr<Point2DList> l2 =
        other->GetLineCrossPointEx(boost::shared_ptr<Line2D>(new Line2D(other->m_basePoint, c)), 1e-4);
    if (!l2->empty()) {
        t1 = l1->front();
        t2 = l2->front();
    }
    return 1;
}

int Arc2D::GetTangArcWith(boost::shared_ptr<Line2D> const& line, Point2D const& pt, double r, Point2D& q, Point2D& t,
                          Point2D& c) const
{
    double theta = line->GetBaseAngle();
    Point2D const& ls = line->GetStartPoint();
    // A pt that is not the line's start is taken to be its end. The guide direction then runs from
    // pt back along the line towards the other end.
    bool atStart = std::fabs(pt.X() - ls.X()) < 1e-4 && std::fabs(pt.Y() - ls.Y()) < 1e-4;
    double guide = atStart ? theta : theta - MathEx::PI;
    double radius = GetRadius();
    auto offset = [&](Point2D const& p, double angle) {
        return Point2D(p.X() + r * std::cos(angle), p.Y() + r * std::sin(angle));
    };
    Vector2D guideVector(3 * radius * std::cos(guide), 3 * radius * std::sin(guide));
    // The fillet's centre must lie r from the line, so it is sought on two parallels, one on each
    // side, each three arc radii long.
    Line2D gL(offset(pt, theta + MathEx::PI / 2), guideVector);
    Line2D gR(offset(pt, theta - MathEx::PI / 2), guideVector);
    Arc2D w(m_basePoint, radius, GetStartAngle(), GetSweepAngle());
    // The centre inside the arc, at radius - r, is tried first; radius + r is reached only if that
    // yields no usable result.
    for (double workRadius : {radius - r, radius + r}) {
        w.SetRadius(workRadius);
        boost::shared_ptr<Point2DList> x = w.GetLineCrossPoint(&gL, 1e-4);
        if (x->empty())
            x = w.GetLineCrossPoint(&gR, 1e-4);
        if (x->empty())
            continue;
        Point2D m = x->front();
        // Of the first two crossings the one nearer to pt is kept, so the fillet sits at the
        // corner asked for; on a tie the second wins.
        if (x->size() >= 2 && (*x)[1].DistanceTo(pt) <= m.DistanceTo(pt))
            m = (*x)[1];
        // The tangent point on the line is r from m at right angles, but m may lie on either side.
        // A negative percentage is taken as off the line, and then the opposite side is tried.
        Point2D u = offset(m, theta + MathEx::PI / 2);
        if (line->GetPercentByPoint(u) < 0) {
            u = offset(m, theta - MathEx::PI / 2);
            if (line->GetPercentByPoint(u) < 0)
                continue;
        }
        // The outputs are written only from here on, so a return of 0 leaves all three as they
        // were.
        q = u;
        c = m;
        // The tangent point on the arc lies on the ray from the arc's centre through m, for either
        // working radius. The ray's angle is measured from the start angle and turned into a
        // fraction of the arc.
        double g = MathEx::GetAngle(m_basePoint.X(), m_basePoint.Y(), m.X(), m.Y());
        double d = MathEx::GetSignedAng(g - GetStartAngle(), 1e-9);
        t = GetPointByPercent(PercentOfOffset(d));
        return 1;
    }
    return 0;
}

double Arc2D::GetHeadingAt(Point2D const& pt, bool arriving) const
{
    bool startsHere = std::fabs(m_startPoint.X() - pt.X()) < 1e-4 && std::fabs(m_startPoint.Y() - pt.Y()) < 1e-4;
    // A pt that does not match the start is treated as the end, without a check that it is.
    Point2D const& at = startsHere ? m_startPoint : m_endPoint;
    double phi = MathEx::GetAngle(m_basePoint.X(), m_basePoint.Y(), at.X(), at.Y());
    // The tangent is at right angles to the radius, turned by the sign of the sweep. A
    // counter-clockwise arc starting at angle 0 leaves its start at PI/2; arriving there gives
    // -PI/2.
    double forward = GetSweepAngle() > 0 ? phi + MathEx::PI / 2 : phi - MathEx::PI / 2;
    // Arriving at the start, or leaving from the end, runs against the arc.
    double h = startsHere == arriving ? forward - MathEx::PI : forward;
    return MathEx::GetSignedAng(h, 1e-9);
}

void Arc2D::GetTwoArcAngle(boost::shared_ptr<Arc2D> const& other, Point2D const& pt, int bIn, double& h1,
                           double& h2) const
{
    // One flag serves both arcs, so the two headings are either both arriving at pt or both
    // leaving it.
    h1 = GetHeadingAt(pt, bIn != 0);
    h2 = other->GetHeadingAt(pt, bIn != 0);
}

int Arc2D::CoincideWith(boost::shared_ptr<Arc2D> const& other, double tol) const
{
    if (!SameCentre(m_basePoint, other->m_basePoint))
        return 0;
    if (std::fabs(GetRadius() - other->GetRadius()) > tol + 1e-4)
        return 0;
    // a and b tell whether the other arc's ends lie on this one, c and d whether this arc's ends
    // lie on the other. Only directions are tested, which is enough because centre and radius have
    // been matched above.
    boost::shared_ptr<Point2DList> a = DirectionHit(*this, other->m_startPoint);
    boost::shared_ptr<Point2DList> b = DirectionHit(*this, other->m_endPoint);
    boost::shared_ptr<Point2DList> c = DirectionHit(*other, m_startPoint);
    boost::shared_ptr<Point2DList> d = DirectionHit(*other, m_endPoint);
    if (!a->empty() && !b->empty() && !c->empty() && !d->empty()) {
        bool sameEnds = (m_startPoint.IsEqual(other->m_startPoint, 1e-4) && m_endPoint.IsEqual(other->m_endPoint, 1e-4)) ||
                        (m_startPoint.IsEqual(other->m_endPoint, 1e-4) && m_endPoint.IsEqual(other->m_startPoint, 1e-4));
        // For the upper and lower halves of a circle all four hits exist, but the middle of the
        // upper half is not on the lower, so the answer is 0.
        if (!sameEnds)
            return 1;
        // Two complementary arcs share both ends without sharing a stretch.
        return other->GetLineCrossPoint(Ray(m_basePoint, GetMiddlePoint()).get(), 1e-4)->empty() ? 0 : 1;
    }
    // One arc holds both ends of the other, so it covers it.
    if ((!a->empty() && !b->empty()) || (!c->empty() && !d->empty()))
        return 1;
    // A single end on this arc means overlap only if it falls inside. Arcs of 0 to 90 and 60 to
    // 150 degrees hit at 60/90 = 0.667 and overlap; 0 to 90 and 90 to 180 hit at 1 and merely
    // touch.
    if (a->empty() != b->empty()) {
        Point2DList const& hit = a->empty() ? *b : *a;
        return AwayFromEnds(GetPercentByPoint(hit.front())) ? 1 : 0;
    }
    // Here a and b are either both empty or both filled, and both filled has already returned, so
    // an empty a means neither of the other's ends lies on this arc.
    if (a->empty() && c->empty() != d->empty()) {
        Point2DList const& hit = c->empty() ? *d : *c;
        return AwayFromEnds(other->GetPercentByPoint(hit.front())) ? 1 : 0;
    }
    return 0;
}

// Stricter than CoincideWith: arcs of 0 to 90 and 30 to 60 degrees pass there by containment but
// fail here, as the first arc's ends are not on the second.
bool Arc2D::RunsOverSameStretch(boost::shared_ptr<Arc2D> const& other, double tol) const
{
    if (IsCircle() || !SameCentre(m_basePoint, other->m_basePoint) ||
        std::fabs(GetRadius() - other->GetRadius()) > tol + 1e-4)
        return false;
    // Two complementary arcs share both ends without sharing a stretch. Asked first: it is one
    // ray where the ends' test is four, and the halves of a circle drawn as two arcs end here.
    bool const sameEnds =
        (m_startPoint.IsEqual(other->m_startPoint, 1e-4) && m_endPoint.IsEqual(other->m_endPoint, 1e-4)) ||
        (m_startPoint.IsEqual(other->m_endPoint, 1e-4) && m_endPoint.IsEqual(other->m_startPoint, 1e-4));
    if (sameEnds && !other->MeetsLine(RayFrom(m_basePoint, GetMiddlePoint()), 1e-4))
        return false;
    // Every end on the other arc, or the type is not the same stretch.
    return HitsDirection(*this, other->m_startPoint) && HitsDirection(*this, other->m_endPoint) &&
           HitsDirection(*other, m_startPoint) && HitsDirection(*other, m_endPoint);
}

// Centres and radii are not compared here. SAME says that each arc holds both ends of the other,
// CONTAIN that this arc holds the other, INSIDE the reverse; SAME has to be tested first because
// it satisfies the other two conditions as well.
ARC_COINCIDE_TYPE Arc2D::GetCoincideType(boost::shared_ptr<Arc2D> const& other) const
{
    boost::shared_ptr<Point2DList> a = DirectionHit(*this, other->m_startPoint);
    boost::shared_ptr<Point2DList> b = DirectionHit(*this, other->m_endPoint);
    boost::shared_ptr<Point2DList> c = DirectionHit(*other, m_startPoint);
    boost::shared_ptr<Point2DList> d = DirectionHit(*other, m_endPoint);
    bool ha = !a->empty(), hb = !b->empty(), hc = !c->empty(), hd = !d->empty();
    if (ha && hb && hc && hd)
        return ARC_COINCIDE_SAME;
    if (ha && hb)
        return ARC_COINCIDE_CONTAIN;
    if (hc && hd)
        return ARC_COINCIDE_INSIDE;
    // Callers ask only for pairs that CoincideWith accepted; the rest count as partial.
    return ARC_COINCIDE_PARTIAL;
}

int Arc2D::MergeWith(boost::shared_ptr<Arc2D> const& other)
{
    double s = GetSweepAngle(), s2 = other->GetSweepAngle();
    Point2D const& st = m_startPoint;
    Point2D const& en = m_endPoint;
    Point2D const& st2 = other->m_startPoint;
    Point2D const& en2 = other->m_endPoint;
    bool sameWay = SamePoint(st, st2) && SamePoint(en, en2) && s * s2 > 0;
    bool otherWay = SamePoint(st, en2) && SamePoint(en, st2) && s * s2 < 0;
    double rMin = std::min(GetRadius(), other->GetRadius());
    // Arcs with the same ends count as one even if their centres differ slightly, provided their
    // areas differ by less than a hundredth of the smaller circle: about 3.14 for a radius of 10.
    // This arc is then left unchanged.
    if ((sameWay || otherWay) && std::fabs(GetArcArea() - other->GetArcArea()) < MathEx::PI * rMin * rMin / 100)
        return 1;
    Point2D const& c = m_basePoint;
    Point2D const& c2 = other->m_basePoint;
    if (!SameCentre(c, c2) || std::fabs(GetRadius() - other->GetRadius()) > 1e-4)
        return 0;

    // Both arcs counter-clockwise: start beta, sweep u.
    auto counterClockwise = [](double alpha, double sweep, double& beta, double& u) {
        // A clockwise arc from 90 degrees with sweep -60 becomes start 30, sweep 60. A start of 30
        // with sweep -60 stays at -30, since only values at or below -PI are turned up by a full
        // circle.
        beta = MathEx::GetUnsignedAng(alpha, 1e-9);
        u = sweep;
        if (u < 0) {
            beta += u;
            u = -u;
            if (beta <= -MathEx::PI)
                beta += MathEx::TWO_PI;
        }
    };
    double beta = 0, u = 0, beta2 = 0, w = 0;
    counterClockwise(GetStartAngle(), s, beta, u);
    counterClockwise(other->GetStartAngle(), s2, beta2, w);

    // The union runs from the start of the arc that begins first to the later of the two
    // ends (the other's unwrapped past 2pi where it wraps), at most a full circle.
    bool fromThis = true;
    double start = 0, stop = 0;
    if (beta < beta2) {
        // The slack of 1e-9 lets arcs that only touch join up: 0 to 90 and 90 to 180 degrees give
        // 0 to 180.
        if (beta + u >= beta2 - 1e-9) {
            start = beta;
            stop = std::max(beta + u, beta2 + w);
        } else if (beta - 1e-9 <= beta2 + w - MathEx::TWO_PI) {
            fromThis = false;
            start = beta2;
            stop = std::max(beta2 + w, beta + MathEx::TWO_PI + u);
        } else {
            return 0;
        }
    } else if (beta == beta2) {
        start = beta;
        stop = beta + std::max(u, w);
    } else {
        // The same two cases with the roles exchanged; a gap between the arcs again gives 0 with
        // this arc unchanged.
        if (beta2 + w >= beta - 1e-9) {
            fromThis = false;
            start = beta2;
            stop = std::max(beta2 + w, beta + u);
        } else if (beta + u - MathEx::TWO_PI >= beta2 - 1e-9) {
            start = beta;
            stop = std::max(beta + u, beta2 + MathEx::TWO_PI + w);
        } else {
            return 0;
        }
    }
    // Arcs that meet at both ends can run past a full turn: 0 to 350 joined with 340 to 440
    // degrees would give 440, cut to 360.
    double sweep = std::min(MathEx::TWO_PI, stop - start);
    // Centre and radius are copied first because c and st refer to this arc's own members, which
    // the assignments below change.
    Point2D centre = fromThis ? c : c2;
    double radius = fromThis ? st.DistanceTo(c) : st2.DistanceTo(c2);
    m_basePoint = centre;
    UpdateCache();
    SetRadius(radius);
    // The start may lie beyond PI, and atan2 folds it back: 300 degrees becomes -60. The merged
    // arc runs counter-clockwise, whatever way this arc ran before.
    SetBaseAngle(std::atan2(std::sin(start), std::cos(start)));
    SetSweepAngle(sweep);
    return 1;
}

// The indexes give the overlapping piece's position in each list, counted from 0, so both lists
// must arrive empty. Uncut arcs go in as the objects themselves, not as copies, and
// shared_from_this needs this arc to be owned by a shared pointer.
void Arc2D::SplitArcByOverLap(boost::shared_ptr<Arc2D> const& other, ARC_COINCIDE_TYPE type,
                              boost::shared_ptr<Arc2DList> const& list1, int& idx1,
                              boost::shared_ptr<Arc2DList> const& list2, int& idx2)
{
    // Cuts `outer` at the points where the ends of `inner` lie on it; returns the position of
    // the piece that overlaps inner.
    auto splitAround = [](Arc2D const& outer, Arc2D const& inner, Arc2DList& list) {
        boost::shared_ptr<Point2DList> hs = DirectionHit(outer, inner.GetStartPoint());
        boost::shared_ptr<Point2DList> he = DirectionHit(outer, inner.GetEndPoint());
        double p1 = hs->empty() ? 0 : outer.GetPercentByPoint(hs->front());
        double p2 = he->empty() ? 1 : outer.GetPercentByPoint(he->front());
        // The inner arc may run against the outer one, so its start can lie further along; the
        // pieces need p1 to be the smaller.
        if (p1 > p2)
            std::swap(p1, p2);
        boost::shared_ptr<Arc2D> const pieces[3] = {outer.GetStartSegment(p1), outer.GetPercentSegment(p1, p2),
                                                    outer.GetEndSegment(p2)};
        int idx = 0, kept = 0;
        for (int i = 0; i < 3; ++i) {
            // When both arcs begin at the same point p1 is 0 and the first piece has no length.
            // Dropping it makes the overlapping piece number 0 instead of 1, which is why idx is
            // taken from kept.
            if (pieces[i]->GetArcLen() <= 1e-4)
                continue;
            if (i == 1)
                idx = kept;
            list.push_back(pieces[i]);
            ++kept;
        }
        return idx;
    };
    switch (type) {
    case ARC_COINCIDE_SAME:
        list1->push_back(shared_from_this());
        idx1 = 0;
        list2->push_back(other);
        idx2 = 0;
        break;
    case ARC_COINCIDE_PARTIAL: {
        boost::shared_ptr<Point2DList> hitS = DirectionHit(*other, m_startPoint);
        boost::shared_ptr<Point2DList> hitE = DirectionHit(*other, m_endPoint);
        Point2D p;
        // p is the end of this arc that lies on the other. If it is the start, the overlap is this
        // arc's first piece; if the end, its second.
        if (!hitS->empty() && hitE->empty()) {
            p = hitS->front();
            idx1 = 0;
        } else if (!hitE->empty() && hitS->empty()) {
            p = hitE->front();
            idx1 = 1;
        }
        boost::shared_ptr<Point2DList> hitS2 = DirectionHit(*this, other->m_startPoint);
        boost::shared_ptr<Point2DList> hitE2 = DirectionHit(*this, other->m_endPoint);
        Point2D q;
        if (!hitS2->empty() && hitE2->empty()) {
            q = hitS2->front();
            idx2 = 0;
        } else if (!hitE2->empty() && hitS2->empty()) {
            q = hitE2->front();
            idx2 = 1;
        }
        // Each arc is cut where the other's end falls. For 0 to 90 and 60 to 150 degrees, this arc
        // splits at 0.667 and the other at 0.333; idx1 = 1 and idx2 = 0 then both name the stretch
        // from 60 to 90.
        double pq = GetPercentByPoint(q);
        list1->push_back(GetStartSegment(pq));
        list1->push_back(GetEndSegment(pq));
        double pp = other->GetPercentByPoint(p);
        list2->push_back(other->GetStartSegment(pp));
        list2->push_back(other->GetEndSegment(pp));
        break;
    }
    case ARC_COINCIDE_INSIDE:
        list1->push_back(shared_from_this());
        idx1 = 0;
        idx2 = splitAround(*other, *this, *list2);
        break;
    case ARC_COINCIDE_CONTAIN:
        idx1 = splitAround(*this, *other, *list1);
        list2->push_back(other);
        idx2 = 0;
        break;
    }
}

} // namespace Quorvant
