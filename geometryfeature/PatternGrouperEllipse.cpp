// Ellipse recognition of PatternGrouper: a closed chain of many short segments whose ends lie
// on one ellipse and whose chords stay close to it.
#include "geometryfeature/PatternGrouper.h"

#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Quorvant {

namespace {

int SegCountFor(size_t n)
{
    if (n <= 21)
        return 18;
    if (n <= 26)
        return 24;
    if (n <= 32)
        return 30;
    if (n <= 47)
        return 36;
    if (n <= 66)
        return 60;
    if (n <= 80)
        return 72;
    if (n <= 104)
        return 90;
    return 120;
}

} // namespace

EllipsePatternPtr PatternGrouper::GroupEllipse(boost::shared_ptr<Line2DList> const& chords)
{
    if (!chords || chords->empty())
        return {};
    size_t const n = chords->size();
    std::vector<Point2D> pts;
    pts.reserve(2 * n);
    for (boost::shared_ptr<Line2D> const& chord : *chords) {
        pts.push_back(chord->GetStartPoint());
        pts.push_back(chord->GetEndPoint());
    }

    double xMin = pts[0].X(), xMax = xMin, yMin = pts[0].Y(), yMax = yMin;
    for (Point2D const& p : pts) {
        xMin = std::min(xMin, p.X());
        xMax = std::max(xMax, p.X());
        yMin = std::min(yMin, p.Y());
        yMax = std::max(yMax, p.Y());
    }
    Point2D const c((xMin + xMax) / 2, (yMin + yMax) / 2);
    double const extent = std::max(xMax - xMin, yMax - yMin);

    double a = -1.0, b = std::numeric_limits<double>::max();
    Point2D m;
    for (Point2D const& p : pts) {
        double const d = c.DistanceTo(p);
        if (d > a) {
            a = d;
            m = p;
        }
        b = std::min(b, d);
    }
    // All ends on one point: nothing to fit.
    if (!(a > 0.0) || !std::isfinite(a))
        return {};
    double const dx = m.X() - c.X();
    // A vertex exactly above or below c: the axis is exactly upright. Any coarser quarter
    // turn would move the foci enough to fail the vertex test of every upright ellipse.
    double const theta = dx == 0.0 ? MathEx::PI / 2 : std::atan((m.Y() - c.Y()) / dx);
    double const f = std::sqrt(std::max(0.0, a * a - b * b));
    Vector2D const toFocus(f * std::cos(theta), f * std::sin(theta));
    Point2D const f1 = c + toFocus, f2 = c + (-toFocus);
    auto focalSum = [&](Point2D const& p) { return p.DistanceTo(f1) + p.DistanceTo(f2); };

    double const vertexTol = extent * 1e-9;
    for (Point2D const& p : pts)
        if (std::fabs(focalSum(p) - 2 * a) > vertexTol)
            return {};
    double const chordTol = 5 * a / (static_cast<double>(n) * static_cast<double>(n)) + vertexTol;
    for (boost::shared_ptr<Line2D> const& chord : *chords) {
        Point2D const& s = chord->GetStartPoint();
        Point2D const& e = chord->GetEndPoint();
        if (std::fabs(focalSum(Point2D((s.X() + e.X()) / 2, (s.Y() + e.Y()) / 2)) - 2 * a) > chordTol)
            return {};
    }

    EllipsePatternPtr ellipse = boost::make_shared<EllipsePattern>();
    ellipse->SetBasePoint(c);
    ellipse->SetLength(2 * a);
    ellipse->SetOrthoRadio(b / a);
    ellipse->SetAngle(theta);
    ellipse->SetSegCount(SegCountFor(n));
    return ellipse;
}

} // namespace Quorvant
