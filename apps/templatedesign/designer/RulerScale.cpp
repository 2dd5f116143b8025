/*
 * Turns a display unit into a pixel spacing, and a spacing into a list of ticks. Both functions
 * are stateless; the major and divisions that ScaleOf sets are what Ticks expects.
 */
#include "templatedesign/designer/RulerScale.h"

namespace Quorvant {

bool RulerScale::ScaleOf(int unit, double scale, int ppi, int& major, int& divisions)
{
    switch (unit) {
    case 0:
        major = static_cast<int>(scale * 100);
        divisions = 10;
        break;
    case 1:
        major = static_cast<int>(scale * ppi);
        divisions = 8;
        break;
    case 2:
        major = static_cast<int>(scale * ppi / 2.54);
        divisions = 2;
        break;
    default: return false;
    }
    // A unit shorter than a pixel would never advance along the ruler.
    return major >= 1;
}

std::vector<RulerTick> RulerScale::Ticks(int offset, int length, int major, int divisions)
{
    std::vector<RulerTick> ticks;
    if (major < 1 || divisions < 1)
        return ticks;
    // Kept as a double so that the remainder survives: 37 / 2 is 18.5, which puts ticks at 18 and
    // 55.
    const double minor = static_cast<double>(major) / divisions;
    int k = 0;
    for (int g = -offset; g < length; g += major, ++k) {
        for (int i = 0; i < divisions; ++i)
            ticks.push_back({static_cast<int>(g + i * minor), false, 0});
        // k also counts the units before the edge: offset 150 with major 100 gives g = -150, -50,
        // 50, so the first major tick is labelled 2.
        if (g >= 0)
            ticks.push_back({g, true, k});
    }
    return ticks;
}

} // namespace Quorvant
