/*
 * Ties a joint count to a default arrangement and gives an arrangement's joint angles in radians.
 */
#include "expertlib/MicroJointRangeInfo.h"

#include "expertlib/FreshCopy.h"

#include <numbers>

namespace Quorvant {

void MicroJointRangeInfo::SetQuantity(int quantity)
{
    m_quantity = quantity;
    // Each listed count resets the position to an arrangement with that many joints, 3 to position
    // 7 for example, so a position chosen earlier is lost; any other count, such as 5, leaves the
    // position alone.
    switch (quantity) {
    case 0: m_position = MicroJointPositionType(0); break;
    case 1: m_position = MicroJointPositionType(1); break;
    case 2: m_position = MicroJointPositionType(5); break;
    case 3: m_position = MicroJointPositionType(7); break;
    case 4: m_position = MicroJointPositionType(11); break;
    case 6: m_position = MicroJointPositionType(12); break;
    default: break;
    }
}

std::vector<double> MicroJointRangeInfo::GetAngles() const
{
    // One row per position, in degrees: position 7 holds 90, 240 and 300, which are returned as
    // pi/2, 4 pi/3 and 5 pi/3.
    static const std::vector<std::vector<double>> kDegrees = {
        {},
        {270},
        {270},
        {90},
        {0},
        {90, 270},
        {0, 180},
        {90, 240, 300},
        {30, 180, 330},
        {60, 120, 270},
        {0, 150, 210},
        {0, 90, 180, 270},
        {90, 180, 225, 270, 0, 45},
        {90, 135, 180, 270, 315, 0},
    };
    std::vector<double> angles;
    // A position outside the table yields no angles.
    if (m_position < 0 || static_cast<size_t>(m_position) >= kDegrees.size())
        return angles;
    for (double degrees : kDegrees[static_cast<size_t>(m_position)])
        angles.push_back(degrees * std::numbers::pi / 180.0);
    return angles;
}

IDataPtr MicroJointRangeInfo::Clone() const
{
    return FreshCopy(*this);
}

} // namespace Quorvant
