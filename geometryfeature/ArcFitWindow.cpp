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

bool ArcFitWindow::Certified(Frame const& f, double offset) const
{
    if (!m_hasFrame)
        return false;
    double const shift = Shift(f, m_minDistance);
    if (!(shift >= 0))
        return false;
    double const moved = f.centre.DistanceTo(m_frame.centre);
    double const deviation = m_deviation + moved + std::fabs(f.radius - m_frame.radius);
    double const margin = 1e-7 * offset + 1e-12 * (f.radius + std::fabs(f.centre.X()) + std::fabs(f.centre.Y()));
    return deviation <= offset - margin && m_minAlong - shift >= kAngleMargin &&
           m_maxAlong + shift <= std::fabs(f.sweep) - kAngleMargin && std::fabs(f.sweep) < MathEx::TWO_PI - 1e-6;
}

void ArcFitWindow::Fold(Point2D const& q, Frame const& f, double offset)
{
    // q against frame f: its distance from the circle and its place along the range.
    double const distance = q.DistanceTo(f.centre);
    double const turn = std::atan2(q.Y() - f.centre.Y(), q.X() - f.centre.X()) - f.start;
    double along = std::fmod(f.sweep >= 0 ? turn : -turn, MathEx::TWO_PI);
    if (along < 0)
        along += MathEx::TWO_PI;
    double const shift = Shift(f, distance);
    bool const inside = along >= 2 * kAngleMargin && along <= std::fabs(f.sweep) - 2 * kAngleMargin;
    if (!inside || !(shift >= 0) || !std::isfinite(distance) ||
        !(std::fabs(distance - f.radius) <= kCertifiedShare * offset)) {
        m_exact.push_back(q);
        return;
    }
    // Moved into the certificate's frame.
    double const moved = f.centre.DistanceTo(m_frame.centre);
    m_deviation = std::max(m_deviation, std::fabs(distance - f.radius) + moved + std::fabs(f.radius - m_frame.radius));
    m_minDistance = std::min(m_minDistance, distance - moved);
    m_minAlong = std::min(m_minAlong, along - shift);
    m_maxAlong = std::max(m_maxAlong, along + shift);
}

void ArcFitWindow::Restart(Frame const& f)
{
    m_hasFrame = true;
    m_frame = f;
    m_deviation = 0;
    m_minDistance = std::numeric_limits<double>::infinity();
    m_minAlong = std::numeric_limits<double>::infinity();
    m_maxAlong = -std::numeric_limits<double>::infinity();
    m_exact.clear();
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
    auto within = [&](Point2D const& q) { return !(arc->Distance(q) > offset); };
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
    Restart(f);
    ForTested(0, count, [&](Point2D const& q) {
        Fold(q, f, offset);
        return true;
    });
    m_covered = count;
    return arc;
}

} // namespace Quorvant
