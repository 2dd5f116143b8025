/*
 * Writes the data-center tree to the folder and data tables. Each operation builds its SQL as text
 * and passes the work to Run as a lambda, which executes it with or without a transaction of its
 * own as wrap says. Data rows are addressed in two ways: by their row id when one node of the tree
 * is meant, and by dataID when the object behind it is meant. The items passed in supply the
 * values; only UpdateFolderBasicData changes one, by clearing its modified flag.
 */
#include "basedata/DataCenterItemWriter.h"
#include "basedata/StoreWrite.h"

#include "basedata/DataCenterStore.h"
#include "basedata/DataItem.h"
#include "basedata/DataText.h"
#include "dbwrapper/DBTransaction.h"
#include "dbwrapper/SqlText.h"
#include "utility/DateHelper.h"

#include <exception>
#include <set>

namespace Quorvant {

using namespace DataCenterStore;

namespace {

// Runs the work, in one transaction when wrap is set; false, with everything of the
// transaction undone, when a statement fails.
template <class Work>
bool Run(const DataCenterItemWriter::DBConnectPtr& connection, int wrap, const char* what, Work&& work)
{
    return StoreWrite::Run(connection, wrap, LogTask, "The data center", what, std::forward<Work>(work));
}

// Names no columns, so the values have to stand in the table's own order, the same order that
// DataCenterItemLoader reads by number.
std::string FolderInsert(int64_t id, const std::string& name, const std::string& comment, int64_t createTime,
                         int64_t modifyTime, int64_t parentId)
{
    return std::string("insert into ") + FolderTable + " values (" + SqlText::Id(id) + ", " + SqlText::Text(name) +
           ", " + SqlText::Text(comment) + ", " + SqlText::Id(createTime) + ", " + SqlText::Id(modifyTime) + ", " +
           SqlText::Id(parentId) + ");";
}

// The column name goes into the statement as it is, so pass only fixed names; the callers use id,
// dataID and folderID. Every matching row is deleted.
std::string DeleteDataRowsBy(const char* column, int64_t value)
{
    return std::string("delete from ") + DataTable + " where " + column + " = " + SqlText::Id(value) + ";";
}

// Adds the folder only when no row has the id; an existing one keeps its name, comment and parent.
// The name is stored in the language current at that moment and is not translated again later. A
// commentText of 0 means no comment.
bool CheckFixedFolder(const DataCenterItemWriter::DBConnectPtr& connection, int64_t id, int nameText,
                      int commentText, int64_t parentId)
{
    // wrap is 0 because at most one statement writes, so there is nothing for a transaction to
    // hold together.
    return Run(connection, 0, "fixed folder", [&] {
        if (!Query(*connection, std::string("select * from ") + FolderTable + " where id = " + SqlText::Id(id) + ";")
                 .empty())
            return;
        const std::string comment = commentText ? DataText::TranslateString(commentText) : std::string();
        const int64_t created = DateHelper::GetTickCount();
        const int64_t modified = DateHelper::GetTickCount();
        connection->ExecuteModify(
            FolderInsert(id, DataText::TranslateString(nameText), comment, created, modified, parentId), 1);
    });
}

} // namespace

// The item must already carry its id, times and parent id, since they are stored as they are. The
// parent id lands in parentID for a folder and in folderID for a data item.
bool DataCenterItemWriter::CreateDataCenterItem(const DBConnectPtr& connection, const IDataCenterItemPtr& item, int wrap)
{
    if (!item)
        return false;
    return Run(connection, wrap, "new item", [&] {
        if (item->IsFolder()) {
            connection->ExecuteModify(FolderInsert(item->GetID(), item->GetName(), item->GetComment(),
                                                   item->GetCreateTime(), item->GetModifyTime(), item->GetParentID()),
                                      0);
            // Leaves the lambda only; Run still finishes the operation.
            return;
        }
        auto data = boost::dynamic_pointer_cast<DataItem>(item);
        // Thrown before any statement, so nothing is written for such an item.
        if (!data)
            throw std::invalid_argument("a data-center item that is neither a folder nor a data item");
        // The kind is stored as its number, which the loader casts back to DATANODE_TYPE;
        // renumbering the enum would change the meaning of stored rows.
        connection->ExecuteModify(std::string("insert into ") + DataTable + " values (" + SqlText::Id(data->GetID()) +
                                      ", " + SqlText::Id(data->GetDataID()) + ", " +
                                      std::to_string(static_cast<int>(data->GetDataType())) + ", " +
                                      SqlText::Text(data->GetName()) + ", " + SqlText::Text(data->GetComment()) + ", " +
                                      SqlText::Id(data->GetCreateTime()) + ", " + SqlText::Id(data->GetModifyTime()) +
                                      ", " + SqlText::Id(data->GetParentID()) + ");",
                                  0);
    });
}

// Stores name, comment and modify time only. A changed parent needs ChangeParentNode.
bool DataCenterItemWriter::UpdateFolderBasicData(const DBConnectPtr& connection, const FolderNodePtr& folder)
{
    if (!folder)
        return false;
    const bool ok = Run(connection, 1, "folder", [&] {
        connection->ExecuteModify(std::string("update ") + FolderTable + " set name = " +
                                      SqlText::Text(folder->GetName()) + ", comment = " +
                                      SqlText::Text(folder->GetComment()) + ", modifyDate = " +
                                      SqlText::Id(folder->GetModifyTime()) + " where id = " +
                                      SqlText::Id(folder->GetID()) + ";",
                                  0);
    });
    // Cleared only after success, so that a folder whose save failed still counts as changed.
    if (ok)
        folder->SetModified(0);
    return ok;
}

// Goes by dataID, not by the row id, so every row that refers to the object is updated.
bool DataCenterItemWriter::UpdateBasicData(const DBConnectPtr& connection, int64_t dataId, const std::string& name,
                                           const std::string& comment, int wrap)
{
    return Run(connection, wrap, "data item", [&] {
        connection->ExecuteModify(StoreWrite::NameAndCommentUpdate(DataTable, "dataID", dataId, name, comment), 0);
    });
}

bool DataCenterItemWriter::UpdateModifyDate(const DBConnectPtr& connection, int64_t dataId, int64_t modifyDate, int wrap)
{
    return Run(connection, wrap, "modify date", [&] {
        connection->ExecuteModify(StoreWrite::ModifyDateUpdate(DataTable, "dataID", dataId, modifyDate), 0);
    });
}

// Set the new parent id on the item first; this only stores it. A data item with row id 12 and
// parent id 7 gets folderID = 7 where id = 12.
bool DataCenterItemWriter::ChangeParentNode(const DBConnectPtr& connection, const IDataCenterItemPtr& item, int wrap)
{
    if (!item)
        return false;
    return Run(connection, wrap, "parent", [&] {
        const std::string sql = item->IsFolder()
                                    ? std::string("update ") + FolderTable + " set parentID = "
                                    : std::string("update ") + DataTable + " set folderID = ";
        connection->ExecuteModify(sql + SqlText::Id(item->GetParentID()) + " where id = " + SqlText::Id(item->GetID()) +
                                      ";",
                                  0);
    });
}

// The ids are row ids. For data ids use DeleteDataItemByDataID; mixing them up would delete other
// rows.
bool DataCenterItemWriter::DeleteDataItem(const DBConnectPtr& connection, const IntegerListPtr& ids, int wrap)
{
    if (!ids)
        return false;
    // With wrap set the list is deleted as a whole or not at all. With 0, undoing the earlier
    // deletes after a failure is up to a transaction of the caller.
    return Run(connection, wrap, "delete data items", [&] {
        for (int64_t id : *ids)
            connection->ExecuteModify(DeleteDataRowsBy("id", id), 0);
    });
}

bool DataCenterItemWriter::DeleteDataItemByDataID(const DBConnectPtr& connection, int64_t dataId, int wrap)
{
    return Run(connection, wrap, "delete data items",
               [&] { connection->ExecuteModify(DeleteDataRowsBy("dataID", dataId), 0); });
}

bool DataCenterItemWriter::DeleteDataItemByDataID(const DBConnectPtr& connection, const IntegerListPtr& dataIds,
                                                  int wrap)
{
    if (!dataIds)
        return false;
    return Run(connection, wrap, "delete data items", [&] {
        for (int64_t dataId : *dataIds)
            connection->ExecuteModify(DeleteDataRowsBy("dataID", dataId), 0);
    });
}

// Uses nothing of the folder but its id and reads the sub-tree from the database, so sub-folders
// that were never loaded into the object are deleted too.
bool DataCenterItemWriter::DeleteFolderItemFromDB(const DBConnectPtr& connection, const FolderNode* folder, int wrap)
{
    if (!folder)
        return false;
    return Run(connection, wrap, "delete folder", [&] {
        // The stored sub-tree, folder by folder; a folder met again (a cycle of parents) is
        // deleted once.
        std::set<int64_t> visited{folder->GetID()};
        // Works from the top down: with 6 below 5 and 7 below 6, the rows of 5 go first, then 6,
        // then 7. Without a transaction, a failure in between would leave deeper folders whose
        // parent row is gone.
        std::vector<int64_t> pending{folder->GetID()};
        while (!pending.empty()) {
            const int64_t id = pending.back();
            pending.pop_back();
            for (const auto& row : Query(*connection, std::string("select id from ") + FolderTable +
                                                          " where parentID = " + SqlText::Id(id) + ";")) {
                const int64_t sub = IntAt(*row, 0);
                if (visited.insert(sub).second)
                    pending.push_back(sub);
                else
                    Warn("Folder " + SqlText::Id(sub) + " is its own ancestor in the data center; it is deleted once.");
            }
            // Must run for each folder of the sub-tree, since a data row is tied to its direct
            // folder only.
            connection->ExecuteModify(DeleteDataRowsBy("folderID", id), 0);
            connection->ExecuteModify(std::string("delete from ") + FolderTable + " where id = " + SqlText::Id(id) + ";",
                                      0);
        }
    });
}

// The parent -1 is what LoadProductTree looks for to find the root.
bool DataCenterItemWriter::CheckWorkspaceFolder(const DBConnectPtr& connection)
{
    return CheckFixedFolder(connection, WorkspaceFolderID, DataText::MyWorkspace, 0, -1);
}

// Call CheckWorkspaceFolder first: the row is placed below WorkspaceFolderID without a look at
// whether that folder exists, and the tree walk reaches it only through that parent.
bool DataCenterItemWriter::CheckPartLibraryFolder(const DBConnectPtr& connection)
{
    return CheckFixedFolder(connection, PartLibraryFolderID, DataText::PartsLibrary, DataText::PartsLibraryComment,
                            WorkspaceFolderID);
}

} // namespace Quorvant
