/*
 * Walks a tree of folders and data items recursively, each folder reaching its children through
 * m_subItems and recognising sub-folders by a dynamic cast. The searches share one template pair:
 * Search tests the starting folder, then SearchChildren descends. Deletion follows the same
 * depth-first order but does not consider the starting folder itself. A missing list counts as an
 * empty folder, and empty child pointers are passed over.
 */
#include "basedata/FolderNode.h"

#include "basedata/DataItem.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

FolderNode::FolderNode(int64_t parentId, const std::string& name, DataCenterItemListPtr subItems,
                       int64_t createTime, int64_t modifyTime)
    : m_subItems(std::move(subItems))
{
    SetParentID(parentId);
    SetName(name);
    SetCreateTime(createTime);
    SetModifyTime(modifyTime);
}

DataCenterItemListPtr FolderNode::GetDataItemList() const
{
    // The list is new, but its items are the tree's own objects.
    auto list = boost::make_shared<DataCenterItemList>();
    if (m_subItems)
        for (const IDataCenterItemPtr& item : *m_subItems)
            if (item && !item->IsFolder())
                list->push_back(item);
    return list;
}

void FolderNode::GetAllDataItem(const DataCenterItemListPtr& out) const
{
    if (!out || !m_subItems)
        return;
    // Two passes put a folder's own data items ahead of those from sub-folders, even where a
    // sub-folder stands earlier in the list.
    for (const IDataCenterItemPtr& item : *m_subItems)
        if (item && !item->IsFolder())
            out->push_back(item);
    for (const IDataCenterItemPtr& item : *m_subItems)
        if (auto folder = boost::dynamic_pointer_cast<FolderNode>(item))
            folder->GetAllDataItem(out);
}

IntegerListPtr FolderNode::GetDataItem(const IntegerListPtr& dataIds) const
{
    auto ids = boost::make_shared<IntegerList>();
    if (!m_subItems || !dataIds)
        return ids;
    for (const IDataCenterItemPtr& item : *m_subItems) {
        if (auto folder = boost::dynamic_pointer_cast<FolderNode>(item)) {
            // With a matching data item 5 followed by a folder holding a matching item 7, the
            // result is 7, 5.
            ids->InsertIntList(folder->GetDataItem(dataIds));
        } else if (auto data = boost::dynamic_pointer_cast<DataItem>(item)) {
            for (int64_t dataId : *dataIds)
                if (data->GetDataID() == dataId)
                    ids->AddInt(data->GetID());
        }
    }
    return ids;
}

template <class Match>
IDataCenterItemPtr FolderNode::Search(const Match& match) const
{
    if (match(*this)) {
        // The pointer that already owns the folder; empty for a folder no pointer holds.
        return boost::const_pointer_cast<FolderNode>(weak_from_this().lock());
    }
    return SearchChildren(match);
}

template <class Match>
IDataCenterItemPtr FolderNode::SearchChildren(const Match& match) const
{
    if (!m_subItems)
        return IDataCenterItemPtr();
    for (const IDataCenterItemPtr& item : *m_subItems) {
        if (!item)
            continue;
        if (match(*item))
            return item;
        // The child itself was tested above, so only its contents are searched; calling Search
        // here would test it twice.
        if (auto folder = boost::dynamic_pointer_cast<FolderNode>(item))
            if (IDataCenterItemPtr found = folder->SearchChildren(match))
                return found;
    }
    return IDataCenterItemPtr();
}

IDataCenterItemPtr FolderNode::SearchDataCenterItem(int64_t id) const
{
    return Search([id](const IDataCenterItem& item) { return item.GetID() == id; });
}

IDataCenterItemPtr FolderNode::SearchDataCenterItemByFullPath(const std::string& fullPath) const
{
    return Search([&fullPath](const IDataCenterItem& item) { return item.GetFullPath() == fullPath; });
}

bool FolderNode::DeleteSubNodeByDataCenterItemID(int64_t id)
{
    if (!m_subItems)
        return false;
    for (auto it = m_subItems->begin(); it != m_subItems->end(); ++it) {
        if (!*it)
            continue;
        if ((*it)->GetID() == id) {
            // The erase invalidates the iterator, so the loop must end here. Only the first match
            // goes, and the item lives on while another pointer holds it.
            m_subItems->erase(it);
            return true;
        }
        if (auto folder = boost::dynamic_pointer_cast<FolderNode>(*it))
            if (folder->DeleteSubNodeByDataCenterItemID(id))
                return true;
    }
    return false;
}

} // namespace Quorvant
