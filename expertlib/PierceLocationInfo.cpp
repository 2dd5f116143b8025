/*
 * Converts between pierce positions and angles in radians, and snaps a free angle to a direction
 * that the shape allows. NormalizeAngle takes the allowed directions from Candidates; all of them
 * are multiples of pi/8, so AngleToPosition finds a position for a snapped angle.
 */
#include "expertlib/PierceLocationInfo.h"

#include "expertlib/FreshCopy.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Quorvant {

namespace {


std::vector<double> Candidates(tagPIERCE_SHAPETYPE shape)
{
    int count = 0;
    switch (shape) {
    case PIERCE_SHAPE_ROUND_HOLE:
    case PIERCE_SHAPE_OBROUND:
    case PIERCE_SHAPE_RADIUS_SLOT: count = 4; break;
    case PIERCE_SHAPE_RECT_HOLE:
    case PIERCE_SHAPE_DOUBLE_D:
    case PIERCE_SHAPE_RAD_RECT: count = 8; break;
    case PIERCE_SHAPE_SINGLE_D:
    // The two diagonals are the lower corners, at the ends of the flat or the base; the upper
    // diagonals meet no corner and are left out.
    case PIERCE_SHAPE_TRIANGLE: return {0.0, std::numbers::pi / 2, std::numbers::pi, 5 * std::numbers::pi / 4, 3 * std::numbers::pi / 2, 7 * std::numbers::pi / 4};
    case PIERCE_SHAPE_INSIDE_CUTOUT:
    case PIERCE_SHAPE_OUTSIDE_PERIMETER: count = 16; break;
    default: return {};
    }
    std::vector<double> angles;
    for (int i = 0; i < count; ++i)
        angles.push_back(2 * std::numbers::pi * i / count);
    return angles;
}

} // namespace

double PierceLocationInfo::PositionToAngle(tagPIERCE_POSITION position)
{
    if (position < PIERCE_POSITION_FIRST || position > PIERCE_POSITION_LAST)
        return -1.0;
    return (position - 1) * std::numbers::pi / 8;
}

tagPIERCE_POSITION PierceLocationInfo::AngleToPosition(double radians)
{
    // The angle in steps of 22.5 degrees: pi/2 gives t = 4, which matches i = 4 and returns
    // position 5.
    const double t = radians * 8 / std::numbers::pi;
    for (int i = 0; i < PIERCE_POSITION_LAST; ++i)
        if (std::fabs(t - i) < 0.0001)
            return static_cast<tagPIERCE_POSITION>(i + 1);
    return PIERCE_POSITION_NONE;
}

double PierceLocationInfo::NormalizeAngle(tagPIERCE_SHAPETYPE shape, double radians)
{
    double best = 360.0;
    double result = radians;
    for (double candidate : Candidates(shape)) {
        const double d = std::fabs(radians - candidate);
        // With <= a tie goes to the later candidate: pi/4 on a round hole is as far from 0 as from
        // pi/2 and becomes pi/2.
        if (d <= best) {
            best = d;
            result = candidate;
        }
    }
    return result;
}

IDataPtr PierceLocationInfo::Clone() const
{
    return FreshCopy(*this);
}

} // namespace Quorvant
