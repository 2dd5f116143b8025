/*
 * Finds the micro-joint setting for a hole or a perimeter, either by position in the range list or
 * by size, and clones the rule with its ranges.
 */
#include "expertlib/MicroJointAssignmentRule.h"

#include "expertlib/FreshCopy.h"
#include "machinelib/ClonePart.h"

#include <stdexcept>

namespace Quorvant {

namespace {

MicroJointRangeInfoPtr SettingOf(const MicroJointRangePtr& range, int isHole)
{
    if (!range)
        return MicroJointRangeInfoPtr();
    return isHole ? range->GetHoleRange() : range->GetPerimeterRange();
}

} // namespace

MicroJointRangeInfoPtr MicroJointAssignmentRule::GetRangeInfo(int index, int isHole) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_ranges.size())
        throw std::out_of_range("micro-joint range " + std::to_string(index) + " of " +
                                std::to_string(m_ranges.size()));
    return SettingOf(m_ranges[static_cast<size_t>(index)], isHole);
}

MicroJointRangeInfoPtr MicroJointAssignmentRule::GetRangeInfo(double x, double y, int isHole) const
{
    for (const MicroJointRangePtr& range : m_ranges) {
        const MicroJointRangeInfoPtr info = SettingOf(range, isHole);
        // Stored order decides, so smaller ranges belong first. With limits 10, 50 and 100, a 30 x
        // 30 size gets the second range and one of exactly 50 x 50 the third; a quantity of 0
        // passes the size on to the next range.
        if (info && x < info->GetRangeX() && y < info->GetRangeY() && info->GetQuantity() > 0)
            return info;
    }
    return MicroJointRangeInfoPtr();
}

IDataPtr MicroJointAssignmentRule::Clone() const
{
    boost::shared_ptr<MicroJointAssignmentRule> rule = FreshCopy(*this);
    // Taken by reference, so that each clone replaces the pointer still shared with the original.
    for (MicroJointRangePtr& range : rule->m_ranges)
        range = ClonePart(range);
    return rule;
}

} // namespace Quorvant
