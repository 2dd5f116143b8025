/*
 * Filters and clones a machine's condition types.
 */
#include "machinelib/ConditionTypeList.h"

namespace Quorvant {

boost::shared_ptr<ConditionTypeList> ConditionTypeList::GetCondTypeList(tagCondCategoryType category) const
{
    auto list = boost::shared_ptr<ConditionTypeList>(new ConditionTypeList);
    for (const ConditionTypePtr& type : *this) {
        // Empty entries are skipped. The types are shared, not cloned, so a change made through
        // the result shows in this list too.
        if (type && type->GetCondCategoryType() == category)
            list->push_back(type);
    }
    return list;
}

IDataPtr ConditionTypeList::Clone() const
{
    auto list = boost::shared_ptr<ConditionTypeList>(new ConditionTypeList);
    CloneItemsInto(*list);
    return list;
}

} // namespace Quorvant
