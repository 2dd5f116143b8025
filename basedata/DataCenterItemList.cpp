/*
 * Walks the direct members in order for each lookup and hands out the shared items themselves, not
 * copies. Members may be empty pointers, and they are skipped. Only GetAllDataItem goes deeper, by
 * calling FolderNode::GetAllDataItem with the same output list.
 */
#include "basedata/DataCenterItemList.h"

#include "basedata/DataItem.h"
#include "basedata/FolderNode.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Quorvant {

IDataCenterItemPtr DataCenterItemList::GetItemByID(int64_t id) const
{
    for (const IDataCenterItemPtr& item : *this)
        if (item && item->GetID() == id)
            return item;
    return IDataCenterItemPtr();
}

IDataCenterItemPtr DataCenterItemList::GetItemByDataID(int64_t dataId) const
{
    for (const IDataCenterItemPtr& item : *this) {
        // The cast gives an empty pointer for an empty member as well as for a folder, so one test
        // below drops both.
        auto data = boost::dynamic_pointer_cast<DataItem>(item);
        if (data && data->GetDataID() == dataId)
            return item;
    }
    return IDataCenterItemPtr();
}

DataCenterItemListPtr DataCenterItemList::GetItemByType(DATANODE_TYPE type) const
{
    auto list = boost::make_shared<DataCenterItemList>();
    for (const IDataCenterItemPtr& item : *this) {
        auto data = boost::dynamic_pointer_cast<DataItem>(item);
        if (data && data->GetDataType() == type)
            list->push_back(item);
    }
    return list;
}

DataCenterItemListPtr DataCenterItemList::GetFolderNodeList() const
{
    auto list = boost::make_shared<DataCenterItemList>();
    for (const IDataCenterItemPtr& item : *this)
        if (item && item->IsFolder())
            list->push_back(item);
    return list;
}

void DataCenterItemList::GetAllDataItem(const DataCenterItemListPtr& out) const
{
    if (!out)
        return;
    for (const IDataCenterItemPtr& item : *this) {
        if (!item)
            continue;
        // The folder itself is not appended, only what it holds.
        if (auto folder = boost::dynamic_pointer_cast<FolderNode>(item))
            folder->GetAllDataItem(out);
        else
            out->push_back(item);
    }
}

void DataCenterItemList::RemoveItem(int64_t id)
{
    auto it = std::find_if(begin(), end(), [id](const IDataCenterItemPtr& item) { return item && item->GetID() == id; });
    // Erasing at end() is undefined, so an unknown id has to leave the list as it is.
    if (it != end())
        erase(it);
}

} // namespace Quorvant
