#pragma once
// Points along the curves that become chains of chords: elliptical arcs, splines, and arcs
// under a block scaling that is not uniform. The chords keep within the tolerance of the
// curve (0.0052, the tolerance of polygons made from arcs elsewhere).
#include "geometrybase/Point2D.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace Quorvant {

class DxfCurveSampler {
public:
    DxfCurveSampler() = delete;

    static constexpr double kChordTol = 0.0052;

    // A bound on the points that Chords and BSpline make on this thread while it lives (one
    // drawing's read): past it they stop splitting, give coarse chords and Exhausted() turns
    // true, so that a curve scaled up a billion times cannot take all memory. Without a
    // budget the points are not bounded.
    class PointBudget {
    public:
        explicit PointBudget(std::size_t points);
        ~PointBudget();
        PointBudget(PointBudget const&) = delete;
        PointBudget& operator=(PointBudget const&) = delete;
        bool Exhausted() const;

    private:
        std::size_t m_savedLeft;
        bool m_savedActive;
        bool m_savedExhausted;
    };

    // Points of f over [t0, t1] (first and last included): every interval is split until the
    // curve's midpoint lies within tol of its chord, starting from `pieces` equal intervals.
    static std::vector<Point2D> Chords(std::function<Point2D(double)> const& f, double t0, double t1, int pieces,
                                       double tol = kChordTol);
    // A non-rational or rational B-spline of the degree over the knots and the control points
    // (x, y, weight): its points over the knots' valid range. Empty when the numbers do not
    // make a spline (knot count, degree, order of the knots, weights).
    static std::vector<Point2D> BSpline(int degree, std::vector<double> const& knots,
                                        std::vector<Point2D> const& controls, std::vector<double> const& weights,
                                        double tol = kChordTol);
};

} // namespace Quorvant
