#include "nesting/NestProblem.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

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
        const double tilt = std::isfinite(settings.tiltAngle) ? std::fabs(settings.tiltAngle) : 0.0;
        if (tilt > 1e-9) {
            // Free turning within the tilt angle, tried at four steps each way.
            for (int k = 1; k <= 4; ++k) {
                angles.push_back(tilt * k / 4.0);
                angles.push_back(360.0 - tilt * k / 4.0);
            }
        }
    }
    return angles;
}

} // namespace Quorvant
