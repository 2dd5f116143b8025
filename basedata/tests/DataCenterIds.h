#pragma once
// The ids of a data-center item list, in order, for the item and search tests.
#include "basedata/DataCenterItemList.h"

#include <cstdint>
#include <vector>

namespace Quorvant::Testing {

inline std::vector<int64_t> Ids(const DataCenterItemListPtr& list)
{
    std::vector<int64_t> ids;
    for (const auto& item : *list)
        ids.push_back(item->GetID());
    return ids;
}

} // namespace Quorvant::Testing
