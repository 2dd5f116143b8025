#pragma once
// The seeded draws of the tests that run arcs through random runs of their mutators: the
// figures' ranges, sweeps at and next to whole turns, the plane's motions, and the sweep that
// an arc's vectors give the way every read worked it out before the arcs kept their angles.
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Vector2D.h"
#include "utility/MathEx.h"

#include <cmath>
#include <numbers>
#include <random>

namespace Quorvant::Testing {

struct SeededArcSteps {
    static constexpr double pi = std::numbers::pi;

    explicit SeededArcSteps(std::uint64_t seed) : rng(seed) {}

    // 0: a turn about a random point and a shift; 1: a mirror in a vertical line, moved;
    // 2: a stretch along x.
    Matrix2D Motion(int kind)
    {
        if (kind == 1)
            return Matrix2D(-1, 0, 0, 0, 1, 0, place(rng), place(rng), 1);
        if (kind == 2)
            return Matrix2D(1 + unit(rng), 0, 0, 0, 1, 0, 0, 0, 1);
        Matrix2D m;
        m.SetRotateBy(Point2D(place(rng), place(rng)), angle(rng));
        m.Transfer(Vector2D(place(rng), place(rng)));
        return m;
    }

    // Twice the signed angle from the start vector (of angle start) to the mid vector.
    static double SweepOfVectors(double start, Vector2D const& mid)
    {
        return 2 * MathEx::GetSignedAng(MathEx::GetSignedAng(std::atan2(mid.Y(), mid.X()) - start, 1e-9), 1e-9);
    }

    std::mt19937_64 rng;
    std::uniform_real_distribution<double> angle{-4 * pi, 4 * pi}, sweep{-2 * pi, 2 * pi}, place{-1e3, 1e3},
        radius{1e-2, 1e2}, unit{0, 1}, nudge{-1e-2, 1e-2};
    static constexpr double specialSweeps[8] = {2 * pi, -2 * pi, 2 * pi - 5e-10, 3 * pi, 4 * pi, pi, -pi, 1e-12};
};

} // namespace Quorvant::Testing
