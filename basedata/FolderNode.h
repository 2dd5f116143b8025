#pragma once
// A data-center folder: sub-folders and data items in the order in which they were added (the
// loader puts the parts library first among its siblings, then the other folders, then the
// data items). A folder is always held by a shared pointer, so that a search can return the
// folder itself.
#include "basedata/DataCenterItemBase.h"
#include "basedata/DataCenterItemList.h"
#include "utility/IntegerList.h"

#include <boost/enable_shared_from_this.hpp>

namespace Quorvant {

class FolderNode;
using FolderNodePtr = boost::shared_ptr<FolderNode>;

class FolderNode : public DataCenterItemBase, public boost::enable_shared_from_this<FolderNode> {
public:
    // Empty texts, times 0 and no sub-item list; a new identity.
    FolderNode() = default;
    FolderNode(int64_t parentId, const std::string& name, DataCenterItemListPtr subItems, int64_t createTime,
               int64_t modifyTime);
    // A copy keeps the identity and shares the sub-item list.
    FolderNode(const FolderNode& other) = default;
    FolderNode& operator=(const FolderNode& other) = default;
    ~FolderNode() override = default;

    int IsFolder() const override { return 1; }
    // Empty until set.
    DataCenterItemListPtr GetSubItemList() const { return m_subItems; }
    void SetSubItemList(DataCenterItemListPtr subItems) { m_subItems = std::move(subItems); }

    // A new list of the direct children that are data items, in order.
    DataCenterItemListPtr GetDataItemList() const;
    // Appends to out the folder's own data items in order, then, for each sub-folder in
    // order, what this gives for it.
    void GetAllDataItem(const DataCenterItemListPtr& out) const;
    // The ids of the items of the sub-tree that name one of the data ids: for each direct child
    // in order, a sub-folder's result goes before everything gathered so far, and a data item
    // adds its own id once for each given data id equal to its data id.
    IntegerListPtr GetDataItem(const IntegerListPtr& dataIds) const;
    // The item of the sub-tree, the folder itself included, with the id or the full path
    // (letter case counts): depth first, children before later siblings. Empty when none.
    IDataCenterItemPtr SearchDataCenterItem(int64_t id) const;
    IDataCenterItemPtr SearchDataCenterItemByFullPath(const std::string& fullPath) const;
    // Removes the item with the id from whichever folder of the sub-tree holds it. False when
    // no folder of the sub-tree holds it.
    bool DeleteSubNodeByDataCenterItemID(int64_t id);

private:
    template <class Match>
    IDataCenterItemPtr Search(const Match& match) const;
    template <class Match>
    IDataCenterItemPtr SearchChildren(const Match& match) const;

    DataCenterItemListPtr m_subItems;
};

} // namespace Quorvant
