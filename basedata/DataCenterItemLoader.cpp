/*
 * Turns rows of the folder and data tables into FolderNode and DataItem objects or into property
 * lists. LoadProductTree and LoadSubNode share one walk, LoadLevels, which queries level by level
 * and fills each folder's list; they differ in the starting folder, the starting path and the
 * result. The private helpers let exceptions through, and each public method catches them, logs a
 * warning and returns its empty result.
 */
#include "basedata/DataCenterItemLoader.h"

#include "basedata/DataCenterStore.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/DataText.h"
#include "dbwrapper/SqlText.h"

#include <boost/make_shared.hpp>

#include <exception>
#include <set>
#include <utility>

namespace Quorvant {

using namespace DataCenterStore;

namespace {

// Serves both the root lookup, with -1, and the sub-folders of a level. There is no "order by", so
// row order is whatever the database returns.
std::string FolderRowsOf(int64_t parentId)
{
    return std::string("select * from ") + FolderTable + " where parentID = " + SqlText::Id(parentId) + ";";
}

// A folder row: id, name, comment, createDate, modifyDate, parentID.
void FillFolder(FolderNode& folder, const DBFieldList& row, int64_t parentId, const std::string& path)
{
    // The numbers are positions in the table, so a column added or moved before the last one read
    // here would shift every value after it.
    folder.SetID(IntAt(row, 0));
    folder.SetParentID(parentId);
    folder.SetName(TextAt(row, 1));
    folder.SetComment(TextAt(row, 2));
    folder.SetCreateTime(IntAt(row, 3));
    folder.SetModifyTime(IntAt(row, 4));
    folder.SetItemPath(path);
    // Comes after the other setters, so that the folder ends with a cleared flag whatever they do
    // to it.
    folder.SetModified(0);
}

// A data row: id, dataID, dataType, name, comment, createDate, modifyDate, folderID.
DataItemPtr MakeDataItem(const DBFieldList& row, int64_t parentId, const std::string& path)
{
    auto item = boost::make_shared<DataItem>();
    item->SetID(IntAt(row, 0));
    item->SetParentID(parentId);
    item->SetDataID(IntAt(row, 1));
    item->SetDataType(static_cast<DATANODE_TYPE>(IntAt(row, 2)));
    item->SetName(TextAt(row, 3));
    item->SetComment(TextAt(row, 4));
    item->SetCreateTime(IntAt(row, 5));
    item->SetModifyTime(IntAt(row, 6));
    item->SetItemPath(path);
    item->SetModified(0);
    return item;
}

// Only logs; the calling method chooses its own empty result.
void WarnRead(const char* what, const std::exception& e)
{
    Warn(std::string("The data center could not be read (") + what + "): " + e.what());
}

// Loads the levels below the folder one folder at a time, in the order a depth-first walk
// would (the result does not depend on it); visited holds the folders met so far, so that a
// folder that is its own ancestor is met once only. Returns whether the first folder had rows.
int LoadLevels(DBConnect& connection, const FolderNodePtr& top, const std::string& topPath, std::set<int64_t>& visited)
{
    // -1 means that no folder has been read yet. The first pass always takes top, so its answer is
    // fixed there and later folders cannot change it.
    int topHasRows = -1;
    std::vector<std::pair<FolderNodePtr, std::string>> pending{{top, topPath}};
    while (!pending.empty()) {
        // Moved into local variables before the pop, because the emplace_back at the end of the
        // pass may reallocate pending while folder and path are still in use.
        auto [folder, path] = std::move(pending.back());
        pending.pop_back();
        auto items = boost::make_shared<DataCenterItemList>();
        // The list is filled only after this call, so the walk relies on the folder keeping this
        // very list and not a copy of it.
        folder->SetSubItemList(items);

        const Rows folderRows = Query(connection, FolderRowsOf(folder->GetID()));
        for (const auto& row : folderRows) {
            const int64_t id = IntAt(*row, 0);
            // The id is entered before the sub-folder is queued, so no folder is queued twice and
            // the walk ends even when the stored parents form a ring.
            if (!visited.insert(id).second) {
                Warn("Folder " + SqlText::Id(id) + " is its own ancestor in the data center; it is left out below folder " +
                     SqlText::Id(folder->GetID()) + ".");
                continue;
            }
            auto sub = boost::make_shared<FolderNode>();
            FillFolder(*sub, *row, folder->GetID(), path);
            // Rows 10, 234, 11 give the list 234, 10, 11; the data items follow after them.
            if (id == DataCenterItemWriter::PartLibraryFolderID)
                items->insert(items->begin(), sub);
            else
                items->push_back(sub);
        }
        const Rows dataRows = Query(connection, std::string("select * from ") + DataTable + " where folderID = " +
                                                    SqlText::Id(folder->GetID()) + ";");
        for (const auto& row : dataRows)
            items->push_back(MakeDataItem(*row, folder->GetID(), path));
        // Counts the rows read, not the items kept: a folder whose only row is itself gets an
        // empty list but still counts as having rows.
        if (topHasRows < 0)
            topHasRows = folderRows.empty() && dataRows.empty() ? 0 : 1;

        // Reversed, so that the sub-folders are taken in list order.
        for (auto it = items->rbegin(); it != items->rend(); ++it)
            if (auto sub = boost::dynamic_pointer_cast<FolderNode>(*it))
                pending.emplace_back(sub, path + "\\" + sub->GetName());
    }
    return topHasRows > 0 ? 1 : 0;
}

} // namespace

// A failure at any level discards the whole tree, including the levels already read, so a caller
// never gets a partial one.
FolderNodePtr DataCenterItemLoader::LoadProductTree(const DBConnectPtr& connection)
{
    if (!connection)
        return FolderNodePtr();
    auto root = boost::make_shared<FolderNode>();
    try {
        const Rows rows = Query(*connection, FolderRowsOf(-1));
        if (rows.size() > 1)
            Warn(std::to_string(rows.size()) + " folders of the data center have no parent; the last one is the root.");
        // Each row overwrites the same folder object, which is how the last one wins: with rows 5
        // and 9 the root ends as 9. Its own item path stays empty.
        for (const auto& row : rows)
            FillFolder(*root, *row, -1, std::string());
        // Has to follow the loop above, because FillFolder changes the root's id and the walk
        // starts from that id.
        std::set<int64_t> visited{root->GetID()};
        LoadLevels(*connection, root, DataText::TranslateString(DataText::MyWorkspace), visited);
    } catch (const std::exception& e) {
        WarnRead("tree", e);
        return FolderNodePtr();
    }
    return root;
}

// 0 stands for an empty folder and for a failed read alike. After a failure the folder's former
// list is already replaced, and the new one holds what was read until then.
int DataCenterItemLoader::LoadSubNode(const DBConnectPtr& connection, const FolderNodePtr& folder,
                                      const std::string& path)
{
    if (!connection || !folder)
        return 0;
    try {
        std::set<int64_t> visited{folder->GetID()};
        return LoadLevels(*connection, folder, path, visited);
    } catch (const std::exception& e) {
        WarnRead("folder", e);
        return 0;
    }
}

DataItemPtr DataCenterItemLoader::LoadDataItem(const DBConnectPtr& connection, int64_t dataId, const std::string& path)
{
    if (!connection)
        return DataItemPtr();
    DataItemPtr item;
    try {
        const Rows rows = Query(*connection, std::string("select * from ") + DataTable + " where dataID = " +
                                                 SqlText::Id(dataId) + ";");
        // Column 7 is folderID. Each row makes a new item in place of the one before.
        for (const auto& row : rows)
            item = MakeDataItem(*row, IntAt(*row, 7), path);
    } catch (const std::exception& e) {
        WarnRead("data item", e);
        return DataItemPtr();
    }
    return item;
}

// Values are found by position only: for a property that was empty and one row, the name is at 0
// and the row id at 4. Existing entries are kept, so a reused property grows. The query finishes
// before the first append, so a failed one leaves the property untouched.
int DataCenterItemLoader::GetDataProp(const DBConnectPtr& connection, int64_t dataId, DataProperty& property)
{
    if (!connection)
        return 0;
    Rows rows;
    try {
        rows = Query(*connection, std::string("select * from ") + DataTable + " as t1 where t1.dataID = " +
                                      SqlText::Id(dataId) + ";");
    } catch (const std::exception& e) {
        WarnRead("data properties", e);
        return 0;
    }
    for (const auto& row : rows) {
        property.AddProperty(DataPropItem(Variant(TextAt(*row, 3))));
        property.AddProperty(DataPropItem(Variant(TextAt(*row, 4))));
        property.AddProperty(DataPropItem(Variant(IntAt(*row, 5))));
        property.AddProperty(DataPropItem(Variant(IntAt(*row, 6))));
        property.AddProperty(DataPropItem(Variant(IntAt(*row, 0))));
    }
    return rows.empty() ? 0 : 1;
}

// The layout differs from GetDataProp: the data id comes first, which moves the name to 1 and the
// modify time to 4, and the row id is not included. Code that reads one layout cannot read the
// other.
int DataCenterItemLoader::GetDataPropList(const DBConnectPtr& connection, std::vector<DataProperty>& props,
                                          DATANODE_TYPE type)
{
    if (!connection)
        return 0;
    Rows rows;
    try {
        rows = Query(*connection, std::string("select * from ") + DataTable + " as t1 where t1.dataType = " +
                                      std::to_string(static_cast<int>(type)) + ";");
    } catch (const std::exception& e) {
        WarnRead("data properties", e);
        return 0;
    }
    for (const auto& row : rows) {
        DataProperty property;
        property.AddProperty(DataPropItem(Variant(IntAt(*row, 1))));
        property.AddProperty(DataPropItem(Variant(TextAt(*row, 3))));
        property.AddProperty(DataPropItem(Variant(TextAt(*row, 4))));
        property.AddProperty(DataPropItem(Variant(IntAt(*row, 5))));
        property.AddProperty(DataPropItem(Variant(IntAt(*row, 6))));
        props.push_back(property);
    }
    return rows.empty() ? 0 : 1;
}

} // namespace Quorvant
