/*
 * Looks up the corner setting for an angle, where list order decides between overlapping ranges,
 * and clones the rule with its settings.
 */
#include "expertlib/CornerAssignmentRule.h"

#include "expertlib/FreshCopy.h"
#include "machinelib/ClonePart.h"

namespace Quorvant {

RangeCornerInfoPtr CornerAssignmentRule::GetRangeCornerByAngle(double radians) const
{
    for (const RangeCornerInfoPtr& setting : m_settings)
        if (setting && setting->AngleInRange(radians))
            return setting;
    return RangeCornerInfoPtr();
}

IDataPtr CornerAssignmentRule::Clone() const
{
    boost::shared_ptr<CornerAssignmentRule> rule = FreshCopy(*this);
    // Replaces the shared pointers; otherwise editing the clone would change this rule's settings.
    for (RangeCornerInfoPtr& setting : rule->m_settings)
        setting = ClonePart(setting);
    return rule;
}

} // namespace Quorvant
