#pragma once
// Searches over a loaded data-center tree.
#include "basedata/DataNodeType.h"
#include "basedata/FolderNode.h"

#include <cstdint>
#include <string>

namespace Quorvant {

class DataCenterManager {
public:
    // The data items below the folder, in FolderNode::GetAllDataItem order, that pass every
    // condition switched on: the kind (checkType), the name holding the text anywhere, letter
    // case counting and an empty text matching every name (checkName), and in the longer form
    // the create and modify times falling on the same local day (year, month and day of
    // localtime_r; a time it cannot convert counts as 0/0/0) as createDay and modifyDay.
    // Always a list, never an empty pointer; it holds the tree's own items.
    static DataCenterItemListPtr SearchDataItem(const FolderNodePtr& folder, int checkType, DATANODE_TYPE type,
                                                int checkName, const std::string& name);
    static DataCenterItemListPtr SearchDataItem(const FolderNodePtr& folder, int checkType, DATANODE_TYPE type,
                                                int checkName, const std::string& name, int checkCreate,
                                                int64_t createDay, int checkModify, int64_t modifyDay);

    // Whether the two second stamps fall on the same local day.
    static bool IsSameLocalDay(int64_t t1, int64_t t2);
};

} // namespace Quorvant
