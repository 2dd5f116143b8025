// The in-memory data-center tree: folders, data items and their lists.
#include "DataCenterIds.h"
#include "basedata/DataCenterItemList.h"
#include "basedata/DataItem.h"
#include "basedata/FolderNode.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

using namespace Quorvant;
using Quorvant::Testing::Ids;

namespace {

// Builds small trees of folders and data items in memory and checks copying, flattening, lookup,
// search and removal on them. Data and Folder make nodes with ids chosen by the test, and a tree
// grows by passing one Folder's result in the item list of another. Results are mostly compared as
// id sequences, so order counts as much as content.
DataItemPtr Data(int64_t id, int64_t dataId, DATANODE_TYPE type = DATANODE_PART, const std::string& name = "d")
{
    auto item = boost::make_shared<DataItem>(dataId, -1, type, name, 0, 0);
    item->SetID(id);
    return item;
}

// The parent id is -1 even for a folder that ends up inside another, so the nesting rests on the
// sub-item lists alone. Item paths are not filled in either; a test that needs them sets them by
// hand.
FolderNodePtr Folder(int64_t id, std::initializer_list<IDataCenterItemPtr> items, const std::string& name = "f")
{
    auto folder = boost::make_shared<FolderNode>(-1, name, boost::make_shared<DataCenterItemList>(items), 0, 0);
    folder->SetID(id);
    return folder;
}

std::vector<int64_t> ValuesOf(const IntegerListPtr& list)
{
    return std::vector<int64_t>(list->begin(), list->end());
}

IntegerListPtr List(std::initializer_list<int64_t> values)
{
    auto list = boost::make_shared<IntegerList>();
    for (int64_t v : values)
        list->AddInt(v);
    return list;
}

TEST(DataCenterItems, FieldsAndCopies)
{
    DataItem item(500, 9, DATANODE_TASK, "Bracket", 100, 200);
    EXPECT_EQ(item.GetDataID(), 500);
    EXPECT_EQ(item.GetParentID(), 9);
    EXPECT_EQ(item.GetDataType(), DATANODE_TASK);
    EXPECT_EQ(item.GetCreateTime(), 100);
    EXPECT_EQ(item.GetModifyTime(), 200);
    EXPECT_EQ(item.IsFolder(), 0);
    EXPECT_EQ(item.GetFullPath(), "\\Bracket") << "no item path set";
    item.SetItemPath("My Workspace\\A");
    EXPECT_EQ(item.GetFullPath(), "My Workspace\\A\\Bracket");
    DataItem copy(item);
    EXPECT_EQ(copy.GetID(), item.GetID());
    EXPECT_EQ(copy.GetFullPath(), item.GetFullPath());
    // Neither item was given an id through SetID, yet two separately made items must differ; a
    // copy, by contrast, keeps the id of its source.
    EXPECT_NE(DataItem().GetID(), item.GetID());

    auto sub = boost::make_shared<DataCenterItemList>();
    FolderNode folder(3, "A", sub, 1, 2);
    EXPECT_EQ(folder.IsFolder(), 1);
    EXPECT_EQ(folder.GetParentID(), 3);
    FolderNode folderCopy(folder);
    EXPECT_EQ(folderCopy.GetSubItemList(), sub) << "a copied folder shares its sub-items";
    EXPECT_EQ(folderCopy.GetID(), folder.GetID());
    // A default folder has a null list, not an empty one, so code that walks sub-items has to
    // allow for both.
    EXPECT_FALSE(FolderNode().GetSubItemList());
}

TEST(DataCenterItems, AllDataItemsComeFolderFirst)
{
    auto inner = Folder(10, {Data(3, 30)});
    // The folder sits between the two items, so plain member order would give 4, 3, 5. The
    // expected 4, 5, 3 shows that a folder's own items go ahead of those below it.
    auto top = Folder(1, {Data(4, 40), inner, Data(5, 50)});
    auto all = boost::make_shared<DataCenterItemList>();
    top->GetAllDataItem(all);
    EXPECT_EQ(Ids(all), (std::vector<int64_t>{4, 5, 3})) << "own items first, then each sub-folder";

    DataCenterItemList list{Folder(11, {Data(3, 30)}), Data(1, 10)};
    auto fromList = boost::make_shared<DataCenterItemList>();
    list.GetAllDataItem(fromList);
    EXPECT_EQ(Ids(fromList), (std::vector<int64_t>{3, 1})) << "a folder member contributes at its place";

    EXPECT_EQ(Ids(top->GetDataItemList()), (std::vector<int64_t>{4, 5}));
    auto empty = boost::make_shared<DataCenterItemList>();
    FolderNode().GetAllDataItem(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(DataCenterItems, ItemIdsOfDataIds)
{
    auto f1 = Folder(10, {Data(11, 100), Data(12, 200)});
    auto f2 = Folder(20, {Data(21, 100)});
    // Sub-folders are visited from last to first, and own items come after them: data id 100 gives
    // 21 from f2, then 11 from f1, then 2. Within a folder the order of the children decides, not
    // that of the data ids asked for, so 200, 100 still yields 11 before 12.
    auto top = Folder(1, {f1, Data(2, 100), f2});
    const struct {
        const char* name;
        IntegerListPtr dataIds;
        std::vector<int64_t> ids;
    } cases[] = {
        {"F2's ids, then F1's, then D's", List({100}), {21, 11, 2}},
        {"several data ids, in child order", List({200, 100}), {21, 11, 12, 2}},
        {"a data id given twice counts twice", List({100, 100}), {21, 21, 11, 11, 2, 2}},
        {"no data ids", List({}), {}},
        {"no match", List({999}), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValuesOf(top->GetDataItem(c.dataIds)), c.ids) << c.name;
}

TEST(DataCenterItems, SearchesTheSubTreeAndTheFolderItself)
{
    auto deep = Data(31, 300, DATANODE_PART, "P");
    auto inner = Folder(30, {deep}, "B");
    // The full path is the item path plus the name, so these settings must agree with the nesting:
    // W and A give W\A for top, W\A and B give W\A\B for inner, and deep ends as W\A\B\P.
    inner->SetItemPath("W\\A");
    deep->SetItemPath("W\\A\\B");
    auto top = Folder(1, {Folder(20, {}), inner}, "A");
    top->SetItemPath("W");

    EXPECT_EQ(top->SearchDataCenterItem(1), top) << "the folder itself, through the pointer that owns it";
    EXPECT_EQ(top->SearchDataCenterItem(31), deep);
    EXPECT_EQ(top->SearchDataCenterItem(30), inner);
    EXPECT_FALSE(top->SearchDataCenterItem(99));
    EXPECT_EQ(top->SearchDataCenterItemByFullPath("W\\A\\B\\P"), deep);
    EXPECT_EQ(top->SearchDataCenterItemByFullPath("W\\A"), top);
    EXPECT_FALSE(top->SearchDataCenterItemByFullPath("w\\a"));

    // A folder that no pointer holds has no pointer to give for itself.
    FolderNode loose;
    EXPECT_FALSE(loose.SearchDataCenterItem(loose.GetID()));

    EXPECT_FALSE(top->DeleteSubNodeByDataCenterItemID(99));
    EXPECT_EQ(top->GetSubItemList()->size(), 2u);
    // Item 31 lies two levels down, so it goes from inner's list while top keeps both of its
    // members.
    EXPECT_TRUE(top->DeleteSubNodeByDataCenterItemID(31));
    EXPECT_TRUE(inner->GetSubItemList()->empty());
    EXPECT_TRUE(top->DeleteSubNodeByDataCenterItemID(20));
    EXPECT_EQ(Ids(top->GetSubItemList()), (std::vector<int64_t>{30}));
}

TEST(DataCenterItems, ListLookupsSeeDirectMembersOnly)
{
    auto inner = Folder(10, {Data(11, 100)});
    // Data id 100 occurs three times: on item 11 inside the folder and on items 2 and 4. A lookup
    // that went down would meet 11 first, since the folder is the first member.
    DataCenterItemList list{inner, Data(2, 100, DATANODE_TASK), Data(3, 300), Data(4, 100)};
    EXPECT_EQ(list.GetItemByID(10), inner);
    EXPECT_EQ(list.GetItemByID(3)->GetID(), 3);
    EXPECT_FALSE(list.GetItemByID(11));
    EXPECT_EQ(list.GetItemByDataID(100)->GetID(), 2) << "the first data item, below none";
    inner->SetID(77);
    EXPECT_FALSE(list.GetItemByDataID(77)) << "folders are skipped";
    EXPECT_EQ(Ids(list.GetItemByType(DATANODE_PART)), (std::vector<int64_t>{3, 4}));
    EXPECT_EQ(Ids(list.GetItemByType(DATANODE_TASK)), (std::vector<int64_t>{2}));
    EXPECT_EQ(Ids(list.GetFolderNodeList()), (std::vector<int64_t>{77}));

    list.RemoveItem(11);
    EXPECT_EQ(inner->GetSubItemList()->size(), 1u) << "nothing below the members is removed";
    EXPECT_EQ(list.size(), 4u);
    list.RemoveItem(3);
    EXPECT_EQ(Ids(boost::make_shared<DataCenterItemList>(list)), (std::vector<int64_t>{77, 2, 4}));
}

} // namespace
