#pragma once

#include <cmath>

namespace Quorvant {

// An ordering key of a direction (dx, dy) that stands in for its angle: Ratio runs
// monotonically in [-1, 1] over each half plane, Upper tells the half plane.
struct DirectionKey {
    double Ratio = 0.0;
    bool Upper = false;

    DirectionKey() = default;
    DirectionKey(double dx, double dy) : Ratio(dx / (std::fabs(dx) + std::fabs(dy))), Upper(dy > 1e-9) {}
};

} // namespace Quorvant
