#include "nesting/NestProblem.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

constexpr int kTiltTurns = 8;

} // namespace

std::vector<double> NestRotations(const NestSettings& settings)
{
    std::vector<double> angles;
    if (settings.rotationStep > 1e-9 && std::isfinite(settings.rotationStep)) {
        const int count = std::max(1, static_cast<int>(std::floor(360.0 / settings.rotationStep + 1e-9)));
        for (int k = 0; k < count && k < 360; ++k) {
            const double a = k * settings.rotationStep;
            if (a < 360.0 - 1e-9)
                angles.push_back(a);
        }
    } else {
        angles.push_back(0.0);
        const double tilt = std::isfinite(settings.tiltAngle) ? std::min(180.0, std::fabs(settings.tiltAngle)) : 0.0;
        if (tilt > 1e-9) {
            // Free turning within the tilt angle: every degree each way, at most
            // kTiltTurns turns each way for a wide angle, the tilt angle itself included.
            const int n = std::clamp(static_cast<int>(std::ceil(tilt - 1e-9)), 1, kTiltTurns);
            for (int k = 1; k <= n; ++k) {
                const double a = tilt * k / n;
                angles.push_back(a);
                if (a < 180.0 - 1e-9)
                    angles.push_back(360.0 - a);
            }
            std::sort(angles.begin(), angles.end());
        }
    }
    return angles;
}

} // namespace Quorvant
