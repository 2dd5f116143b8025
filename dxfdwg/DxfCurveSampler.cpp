/*
 * Turns curves into chains of points whose chords stay close to them. Chords cuts the range into
 * equal starting pieces and Split halves each until three sampled points lie near its chord;
 * BSpline checks its numbers, then runs Chords over each knot span that has a length. Splits are
 * paid from a point budget kept per thread, which PointBudget sets and puts back. Once it is spent
 * the result is coarse or cut short, so whoever sets a budget must ask Exhausted() before using
 * the points.
 */
#include "dxfdwg/DxfCurveSampler.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

// Splitting stops at this depth: 2^16 chords per starting interval at most.
constexpr int kMaxDepth = 16;

// The points left to this thread's budget, while one is in force.
struct Budget {
    std::size_t left = 0;
    bool active = false;
    bool exhausted = false;
};
thread_local Budget t_budget;

// Takes one point from the budget; false once it is spent.
bool Spend()
{
    if (!t_budget.active)
        return true;
    // Only a request beyond the budget marks it exhausted: with 2 points, two splits pass and the
    // third sets the flag.
    if (t_budget.left == 0) {
        t_budget.exhausted = true;
        return false;
    }
    --t_budget.left;
    return true;
}

double DistanceToChord(Point2D const& p, Point2D const& a, Point2D const& b)
{
    double const dx = b.X() - a.X(), dy = b.Y() - a.Y();
    double const len2 = dx * dx + dy * dy;
    if (len2 <= 0)
        return p.DistanceTo(a);
    double t = ((p.X() - a.X()) * dx + (p.Y() - a.Y()) * dy) / len2;
    t = std::clamp(t, 0.0, 1.0);
    return p.DistanceTo(Point2D(a.X() + t * dx, a.Y() + t * dy));
}

void Split(std::function<Point2D(double)> const& f, double t0, Point2D const& a, double t1, Point2D const& b,
           double tol, int depth, std::vector<Point2D>& out)
{
    double const tm = (t0 + t1) / 2;
    Point2D const m = f(tm);
    // A quarter point too, so that an S-shaped stretch whose midpoint happens to lie on the
    // chord is still split.
    Point2D const q = f((t0 + tm) / 2);
    Point2D const r = f((tm + t1) / 2);
    bool const fine = DistanceToChord(m, a, b) <= tol && DistanceToChord(q, a, b) <= tol &&
                      DistanceToChord(r, a, b) <= tol;
    // Spend comes last, so that only a real split costs a point. Where splitting stops, b is still
    // added and the chain stays joined; a is left out because the caller already has it.
    if (fine || depth >= kMaxDepth || !Spend()) {
        out.push_back(b);
        return;
    }
    Split(f, t0, a, tm, m, tol, depth + 1, out);
    Split(f, tm, m, t1, b, tol, depth + 1, out);
}

} // namespace

DxfCurveSampler::PointBudget::PointBudget(std::size_t points)
    : m_savedLeft(t_budget.left), m_savedActive(t_budget.active), m_savedExhausted(t_budget.exhausted)
{
    t_budget = Budget{points, true, false};
}

DxfCurveSampler::PointBudget::~PointBudget()
{
    // Puts back what was in force before, so budgets nest; they must end in reverse order, on the
    // thread that made them. An inner budget's exhaustion is not passed on to the outer one.
    t_budget = Budget{m_savedLeft, m_savedActive, m_savedExhausted};
}

bool DxfCurveSampler::PointBudget::Exhausted() const
{
    return t_budget.exhausted;
}

std::vector<Point2D> DxfCurveSampler::Chords(std::function<Point2D(double)> const& f, double t0, double t1,
                                             int pieces, double tol)
{
    std::vector<Point2D> out;
    pieces = std::max(1, pieces);
    Point2D prev = f(t0);
    out.push_back(prev);
    for (int k = 1; k <= pieces; ++k) {
        double const a = t0 + (t1 - t0) * (k - 1) / pieces;
        // The last end is t1 itself, since rounding could carry the sum past the range of f.
        double const b = k == pieces ? t1 : t0 + (t1 - t0) * k / pieces;
        Point2D const next = f(b);
        Split(f, a, prev, b, next, tol, 0, out);
        prev = next;
    }
    return out;
}

std::vector<Point2D> DxfCurveSampler::BSpline(int degree, std::vector<double> const& knots,
                                              std::vector<Point2D> const& controls, std::vector<double> const& weights,
                                              double tol)
{
    size_t const n = controls.size();
    if (degree < 1 || n < static_cast<size_t>(degree) + 1 || knots.size() != n + static_cast<size_t>(degree) + 1 ||
        weights.size() != n)
        return {};
    for (size_t i = 1; i < knots.size(); ++i) {
        if (knots[i] < knots[i - 1])
            return {};
    }
    for (double w : weights) {
        if (!(w > 0))
            return {};
    }
    size_t const p = static_cast<size_t>(degree);
    // With degree 3 and 4 controls there are 8 knots, and the valid range runs from knots[3] to
    // knots[4].
    double const lo = knots[p], hi = knots[n];
    if (!(hi > lo))
        return {};

    // De Boor's algorithm in homogeneous coordinates.
    auto at = [&](double t) {
        // The last span in [p, n) whose first knot is at or below t.
        size_t const span =
            static_cast<size_t>(std::upper_bound(knots.begin() + static_cast<std::ptrdiff_t>(p) + 1,
                                                 knots.begin() + static_cast<std::ptrdiff_t>(n), t) -
                                knots.begin()) -
            1;
        // At t equal to the last valid knot the search ends at n, which makes the span n - 1 and
        // keeps i below within the controls.
        std::vector<double> x(p + 1), y(p + 1), w(p + 1);
        for (size_t j = 0; j <= p; ++j) {
            size_t const i = span - p + j;
            w[j] = weights[i];
            x[j] = controls[i].X() * w[j];
            y[j] = controls[i].Y() * w[j];
        }
        for (size_t r = 1; r <= p; ++r) {
            // Downwards, because x[j] needs x[j - 1] as the round before left it.
            for (size_t j = p; j >= r; --j) {
                size_t const i = span - p + j;
                double const denom = knots[i + p - r + 1] - knots[i];
                double const a = denom > 0 ? (t - knots[i]) / denom : 0.0;
                x[j] = (1 - a) * x[j - 1] + a * x[j];
                y[j] = (1 - a) * y[j - 1] + a * y[j];
                w[j] = (1 - a) * w[j - 1] + a * w[j];
            }
        }
        return Point2D(x[p] / w[p], y[p] / w[p]);
    };

    std::vector<Point2D> out;
    for (size_t k = p; k < n; ++k) {
        double const a = knots[k], b = knots[k + 1];
        if (!(b > a))
            continue;
        if (t_budget.active && t_budget.exhausted)
            break;
        std::vector<Point2D> piece = Chords(at, a, b, static_cast<int>(p) + 1, tol);
        // A later span begins at the knot where the one before ended, so its first point is
        // dropped as a repeat.
        out.insert(out.end(), out.empty() ? piece.begin() : piece.begin() + 1, piece.end());
    }
    return out;
}

} // namespace Quorvant
