#pragma once
// Test-only comparison of recognised shapes with their sources: the outline vertices as sets.
#include "RecognitionFixtures.h"
#include "ShapeChecks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quorvant::Testing {

// Every vertex of one outline lies within tol of a vertex of the other, both ways.
inline void ExpectSameOutline(IPatternPtr const& got, IPatternPtr const& source, double tol = 1e-9)
{
    std::vector<Point2D> const a = OutlineVertices(got), b = OutlineVertices(source);
    EXPECT_EQ(a.size(), b.size());
    auto covered = [tol](std::vector<Point2D> const& from, std::vector<Point2D> const& in) {
        for (Point2D const& p : from) {
            bool near = false;
            for (Point2D const& q : in)
                near = near || (std::fabs(p.X() - q.X()) <= tol && std::fabs(p.Y() - q.Y()) <= tol);
            if (!near)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(covered(a, b) && covered(b, a)) << "outlines differ";
}

} // namespace Quorvant::Testing
