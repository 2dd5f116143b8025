#pragma once
// Data-center items in the order in which they were added: a folder's children. Copies share
// the items. The lookups look at the direct members only, except GetAllDataItem.
#include "basedata/DataNodeType.h"
#include "basedata/IDataCenterItem.h"

#include <vector>

namespace Quorvant {

class DataCenterItemList;
using DataCenterItemListPtr = boost::shared_ptr<DataCenterItemList>;

class DataCenterItemList : public std::vector<IDataCenterItemPtr> {
public:
    using std::vector<IDataCenterItemPtr>::vector;

    // The first member with the id, folder or data item; empty when none.
    IDataCenterItemPtr GetItemByID(int64_t id) const;
    // The first data item (folders are skipped) with the data id; empty when none.
    IDataCenterItemPtr GetItemByDataID(int64_t dataId) const;
    // New lists of the data items of the kind, and of the folders, in order.
    DataCenterItemListPtr GetItemByType(DATANODE_TYPE type) const;
    DataCenterItemListPtr GetFolderNodeList() const;
    // Appends every data item below the members to out: a data item member itself, a folder
    // member what FolderNode::GetAllDataItem gives for it, at its place.
    void GetAllDataItem(const DataCenterItemListPtr& out) const;
    // Removes the first member with the id; the others keep their order.
    void RemoveItem(int64_t id);
};

} // namespace Quorvant
