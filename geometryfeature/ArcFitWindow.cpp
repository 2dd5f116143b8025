#include "geometryfeature/ArcFitWindow.h"

#include "utility/MathEx.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quorvant {

namespace {

// Far above the 1e-9 of the arc's own range test and above rounding.
constexpr double kAngleMargin = 1e-8;
// A point farther from the circle than this share of offset is tested at every fit: the
// certificate keeps room for the arc to move.
constexpr double kCertifiedShare = 0.5;

double Wrapped(double a)
{
    a = std::fmod(a, MathEx::TWO_PI);
    if (a > MathEx::PI)
        a -= MathEx::TWO_PI;
    if (a <= -MathEx::PI)
        a += MathEx::TWO_PI;
    return a;
}

// The test !(arc.Distance(q) > offset), with the same answer, at the cost of a distance and
// two cross products for a point that lies well inside the arc's angle range (where the
// distance to the arc is that to its circle); any other point is measured by the arc itself.
class WithinArc {
public:
    WithinArc(Arc2D const& arc, double offset)
        : m_arc(arc), m_centre(arc.GetCenterPoint()), m_radius(arc.GetRadius()), m_offset(offset)
    {
        double const sweep = arc.GetSweepAngle(), start = arc.GetStartAngle();
        double const width = std::fabs(sweep);
        m_wholeTurn = std::fabs(width - MathEx::TWO_PI) < 1e-9;
        // The range counter-clockwise from `from` over width.
        double const from = sweep >= 0 ? start : start + sweep;
        m_sx = std::cos(from);
        m_sy = std::sin(from);
        m_ex = std::cos(from + width);
        m_ey = std::sin(from + width);
        m_wide = width > MathEx::PI;
        m_usable = m_wholeTurn || (width > 1e-6 && width < MathEx::TWO_PI);
    }

    bool operator()(Point2D const& q) const
    {
        double const d = q.DistanceTo(m_centre);
        if (m_usable && d >= 1e-6) {
            double const vx = q.X() - m_centre.X(), vy = q.Y() - m_centre.Y();
            // sin of the angle from the start to q, and from q to the end, times d; a margin
            // of 1e-7 rad is far above the range's own 1e-9 and the rounding of the angles.
            double const fromStart = m_sx * vy - m_sy * vx, toEnd = vx * m_ey - vy * m_ex;
            double const margin = 1e-7 * d;
            bool const inside = m_wholeTurn || (m_wide ? fromStart > margin || toEnd > margin
                                                       : fromStart > margin && toEnd > margin);
            if (inside)
                return !(std::fabs(d - m_radius) > m_offset);
        }
        return !(m_arc.Distance(q) > m_offset);
    }

private:
    Arc2D const& m_arc;
    Point2D m_centre;
    double m_radius, m_offset;
    double m_sx = 0, m_sy = 0, m_ex = 0, m_ey = 0;
    bool m_wholeTurn = false, m_wide = false, m_usable = false;
};

} // namespace

void ArcFitWindow::Clear()
{
    m_points.clear();
    m_sums.Clear();
    m_covered = 0;
    m_hasFrame = false;
    m_exact.clear();
}

void ArcFitWindow::Append(Point2D const& p)
{
    m_points.push_back(p);
    m_sums.Add(p);
}

template <class Visit>
void ArcFitWindow::ForTested(std::size_t from, std::size_t to, Visit const& visit) const
{
    // A window of k points tests points 1 .. k - 2 and the midpoints of 1 .. k - 1; growing
    // from `from` to `to` points adds points from - 1 .. to - 2 and midpoints from .. to - 1.
    std::vector<Point2D> const& p = m_points;
    for (std::size_t i = std::max<std::size_t>(from, 2) - 1; i + 1 < to; ++i)
        if (!visit(p[i]))
            return;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i)
        if (!visit(Point2D((p[i - 1].X() + p[i].X()) / 2, (p[i - 1].Y() + p[i].Y()) / 2)))
            return;
}

ArcFitWindow::Frame ArcFitWindow::FrameOf(Arc2D const& arc)
{
    return Frame{arc.GetCenterPoint(), arc.GetRadius(), arc.GetStartAngle(), arc.GetSweepAngle()};
}

double ArcFitWindow::Shift(Frame const& f, double distance) const
{
    if ((f.sweep >= 0) != (m_frame.sweep >= 0))
        return -1;
    double const moved = f.centre.DistanceTo(m_frame.centre);
    if (!(moved < distance / 2))
        return -1;
    // The direction to a point at least `distance` away turns by at most asin(moved /
    // (distance - moved)) <= pi/2 of that ratio; the start turns by the change of angle.
    return MathEx::PI / 2 * moved / (distance - moved) + std::fabs(Wrapped(f.start - m_frame.start));
}

double ArcFitWindow::Along(Point2D const& q, Frame const& f)
{
    double const turn = std::atan2(q.Y() - f.centre.Y(), q.X() - f.centre.X()) - f.start;
    double along = std::fmod(f.sweep >= 0 ? turn : -turn, MathEx::TWO_PI);
    if (along < 0)
        along += MathEx::TWO_PI;
    return along;
}

double ArcFitWindow::CircleMove(Frame const& f) const
{
    // A point at distance D >= m_minDistance from the old centre, in direction u, comes
    // -u.(c - c0) - (r - r0) nearer the new circle, give or take |c - c0|^2 / (D - |c - c0|)
    // (always more): the largest of |A cos(t - psi) + dr| over the directions the points lie
    // in, at the ends of that range or where the cosine is 1 or -1 inside it.
    double const dx = f.centre.X() - m_frame.centre.X(), dy = f.centre.Y() - m_frame.centre.Y();
    double const a = std::hypot(dx, dy), dr = f.radius - m_frame.radius;
    double const sign = m_frame.sweep >= 0 ? 1 : -1;
    double const t0 = m_frame.start + sign * m_minAlong, t1 = m_frame.start + sign * m_maxAlong;
    double const lo = std::min(t0, t1), hi = std::max(t0, t1);
    double const psi = std::atan2(dy, dx);
    auto at = [&](double t) { return std::fabs(a * std::cos(t - psi) + dr); };
    double most = std::max(at(lo), at(hi));
    for (double peak : {psi, psi + MathEx::PI}) {
        // The first peak + 2 k pi at or above lo.
        double const t = peak + MathEx::TWO_PI * std::ceil((lo - peak) / MathEx::TWO_PI);
        if (t <= hi)
            most = std::max(most, at(t));
    }
    return most + a * a / (m_minDistance - a);
}

bool ArcFitWindow::Certified(Frame const& f, double offset) const
{
    if (!m_hasFrame)
        return false;
    double const shift = Shift(f, m_minDistance);
    if (!(shift >= 0))
        return false;
    double const deviation = m_deviation + CircleMove(f);
    double const margin = 1e-7 * offset + 1e-12 * (f.radius + std::fabs(f.centre.X()) + std::fabs(f.centre.Y()));
    return deviation <= offset - margin && m_minAlong - shift >= kAngleMargin &&
           m_maxAlong + shift <= std::fabs(f.sweep) - kAngleMargin && std::fabs(f.sweep) < MathEx::TWO_PI - 1e-6;
}

void ArcFitWindow::Fold(Point2D const& q, Frame const& f, double offset)
{
    // Only a point well inside the range of the arc it was tested against, and well within
    // offset of its circle, is held by the certificate; it is measured against the
    // certificate's own arc.
    double const distance = q.DistanceTo(f.centre);
    double const along = Along(q, f);
    bool const inside = along >= 2 * kAngleMargin && along <= std::fabs(f.sweep) - 2 * kAngleMargin;
    double const distance0 = q.DistanceTo(m_frame.centre);
    // The place along the certificate's arc nearest to the place along f: a point just before
    // the certificate's start comes out negative, one past a half turn stays where it is (so
    // that a window grown past a half turn is not tested point by point again).
    double along0 = Along(q, m_frame);
    if (along0 - along > MathEx::PI)
        along0 -= MathEx::TWO_PI;
    if (!inside || !std::isfinite(distance) || !(std::fabs(distance - f.radius) <= kCertifiedShare * offset) ||
        !(along0 >= kAngleMargin) || !std::isfinite(distance0) || (f.sweep >= 0) != (m_frame.sweep >= 0)) {
        m_exact.push_back(q);
        return;
    }
    m_deviation = std::max(m_deviation, std::fabs(distance0 - m_frame.radius));
    m_minDistance = std::min(m_minDistance, distance0);
    m_minAlong = std::min(m_minAlong, along0);
    m_maxAlong = std::max(m_maxAlong, along0);
}

namespace {

// A measure of the angle of (a, b) from the x axis counter-clockwise that grows with it over
// [0, 2pi), in [0, 4): no arc tangent for each point.
double PseudoAngle(double a, double b)
{
    if (b >= 0)
        return a >= 0 ? b / (a + b) : 1 + -a / (b - a);
    return a < 0 ? 2 + -b / (-a - b) : 3 + a / (a - b);
}

} // namespace

void ArcFitWindow::Restart(Frame const& f, double offset)
{
    // Every tested point is filed against f, as Fold does with the certificate's arc being f:
    // held when well inside f's range and within half of offset of its circle. The angle range
    // of the held points comes from the two whose place along f is least and greatest, found
    // by a measure that grows with the angle, and widened by far more than the rounding of
    // that measure.
    m_hasFrame = true;
    m_frame = f;
    m_deviation = 0;
    m_minDistance = std::numeric_limits<double>::infinity();
    m_exact.clear();
    double const sign = f.sweep >= 0 ? 1 : -1;
    double const sx = std::cos(f.start), sy = std::sin(f.start);
    // In the frame turned to f's start, the angle running along f's sense.
    auto pseudo = [&](double vx, double vy) { return PseudoAngle(sx * vx + sy * vy, sign * (sx * vy - sy * vx)); };
    auto pseudoAt = [&](double along) { return PseudoAngle(std::cos(along), std::sin(along)); };
    double const width = std::fabs(f.sweep);
    double const lo = pseudoAt(2 * kAngleMargin);
    double const hi = width - 2 * kAngleMargin > 0 ? pseudoAt(width - 2 * kAngleMargin) : -1;
    bool const wholeRange = width - 2 * kAngleMargin >= MathEx::TWO_PI;
    double least = std::numeric_limits<double>::infinity(), most = -least;
    Point2D first, last;
    std::size_t held = 0;
    ForTested(0, m_points.size(), [&](Point2D const& q) {
        double const distance = q.DistanceTo(f.centre);
        double const p = pseudo(q.X() - f.centre.X(), q.Y() - f.centre.Y());
        // A place along within twice the margin of either end goes to the points tested at
        // every fit, as do those the measure cannot place.
        if (!std::isfinite(distance) || !(std::fabs(distance - f.radius) <= kCertifiedShare * offset) ||
            !(p > lo) || !(wholeRange || p < hi)) {
            m_exact.push_back(q);
            return true;
        }
        m_deviation = std::max(m_deviation, std::fabs(distance - f.radius));
        m_minDistance = std::min(m_minDistance, distance);
        if (p < least) {
            least = p;
            first = q;
        }
        if (p > most) {
            most = p;
            last = q;
        }
        ++held;
        return true;
    });
    m_minAlong = std::numeric_limits<double>::infinity();
    m_maxAlong = -std::numeric_limits<double>::infinity();
    if (held) {
        m_minAlong = Along(first, f) - 1e-12;
        m_maxAlong = Along(last, f) + 1e-12;
    }
}

boost::shared_ptr<Arc2D> ArcFitWindow::Fit(double offset)
{
    std::size_t const count = m_points.size();
    if (count < 3)
        return {};
    boost::shared_ptr<Arc2D> const arc = m_sums.Arc(m_points.front(), m_points[1], m_points.back());
    // The deviation starts at 0 and takes the larger of each distance (one that is no number
    // leaves it as it is).
    if (!arc || !(offset >= 0))
        return {};
    WithinArc const within(*arc, offset);
    Frame const f = FrameOf(*arc);
    if (Certified(f, offset)) {
        if (!std::all_of(m_exact.begin(), m_exact.end(), within))
            return {};
        bool ok = true;
        ForTested(m_covered, count, [&](Point2D const& q) { return ok = within(q); });
        if (!ok)
            return {};
        ForTested(m_covered, count, [&](Point2D const& q) {
            Fold(q, f, offset);
            return true;
        });
        m_covered = count;
        return arc;
    }
    bool ok = true;
    ForTested(0, count, [&](Point2D const& q) { return ok = within(q); });
    if (!ok)
        return {};
    Restart(f, offset);
    m_covered = count;
    return arc;
}

} // namespace Quorvant
