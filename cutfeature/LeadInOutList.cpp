/*
 * Searches and checks a plain vector of shared leads front to back.
 */
#include "cutfeature/LeadInOutList.h"

namespace Quorvant {

ILeadInOutPtr LeadInOutList::GetItemByID(int64_t id) const
{
    for (const ILeadInOutPtr& lead : *this) {
        // Empty entries are skipped here.
        if (lead && lead->GetID() == id)
            return lead;
    }
    return ILeadInOutPtr();
}

int LeadInOutList::CheckLeadType(tagLeadInOutType kind) const
{
    for (const ILeadInOutPtr& lead : *this) {
        // An empty entry counts as a mismatch here.
        if (!lead || lead->GetLeadInOutType() != kind)
            return 0;
    }
    return 1;
}

} // namespace Quorvant
