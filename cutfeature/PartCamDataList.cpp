/*
 * Looks CAM data sets up by id in list order and clones the whole list; a failed lookup warns,
 * then returns an empty pointer or -1.
 */
#include "cutfeature/PartCamDataList.h"

#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

IDataPtr PartCamDataList::Clone() const
{
    auto copy = boost::make_shared<PartCamDataList>();
    CloneItemsInto(*copy);
    return copy;
}

PartCamDataPtr PartCamDataList::GetPartCamDataByID(int64_t id) const
{
    if (PartCamDataPtr found = GetItemByID(id))
        return found;
    DebugWarner::Warn("78478");
    return {};
}

// Compares ids, not addresses, so a copy that kept its identity still finds its entry.
int PartCamDataList::GetPartCamDataIndex(const PartCamData* camData) const
{
    if (camData)
        for (size_t i = 0; i < size(); ++i)
            if ((*this)[i] && (*this)[i]->GetID() == camData->GetID())
                return static_cast<int>(i);
    DebugWarner::Warn("39015");
    return -1;
}

} // namespace Quorvant
