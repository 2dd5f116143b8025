/*
 * Looks up the pierce location for a loop shape and makes deep clones of the pierce rule.
 */
#include "expertlib/PierceConfigItem.h"

#include "expertlib/FreshCopy.h"
#include "machinelib/ClonePart.h"

namespace Quorvant {

PierceLocationInfoPtr PierceConfigItem::GetPierceLocInfo(tagPIERCE_SHAPETYPE shape) const
{
    for (const PierceLocationInfoPtr& location : m_locations)
        if (location && location->GetPierceShape() == shape)
            return location;
    return m_locations.empty() ? PierceLocationInfoPtr() : m_locations.back();
}

IDataPtr PierceConfigItem::Clone() const
{
    boost::shared_ptr<PierceConfigItem> item = FreshCopy(*this);
    // FreshCopy leaves the location pointers shared with this item; without this loop, editing the
    // clone's locations would change the original's.
    for (PierceLocationInfoPtr& location : item->m_locations)
        location = ClonePart(location);
    return item;
}

} // namespace Quorvant
