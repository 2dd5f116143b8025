/*
 * Finds a rule item by a linear search that skips empty entries and stops at the first match.
 */
#include "expertlib/ParamConfigItemList.h"

namespace Quorvant {

ParamConfigItemPtr ParamConfigItemList::GetItemByType(ParamConfigItemType type) const
{
    for (const ParamConfigItemPtr& item : *this)
        if (item && item->GetParamConfigItemType() == type)
            return item;
    return ParamConfigItemPtr();
}

} // namespace Quorvant
