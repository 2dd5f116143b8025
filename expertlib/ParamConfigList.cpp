/*
 * Hands one parent id to the configurations of a list and clones the list; setting the id skips
 * empty entries.
 */
#include "expertlib/ParamConfigList.h"

#include "machinelib/ClonePart.h"

namespace Quorvant {

void ParamConfigList::SetExpLibItemID(int64_t itemID)
{
    for (const ParamConfigPtr& config : *this) {
        if (config)
            config->SetParentID(itemID);
    }
}

IDataPtr ParamConfigList::Clone() const
{
    boost::shared_ptr<ParamConfigList> list(new ParamConfigList);
    for (const ParamConfigPtr& config : *this)
        list->push_back(ClonePart(config));
    return list;
}

} // namespace Quorvant
