#pragma once
// Writes the data-center tree to the main database. Every operation returns false when a
// statement fails, and its statements then leave nothing behind: they run in one transaction
// that is rolled back on the first failure. The trailing wrap argument asks for that
// transaction; with 0 the caller runs its own. Texts are quoted by the database layer
// (SqlText). The in-memory tree is not changed, except where said.
#include "basedata/FolderNode.h"
#include "dbwrapper/DBConnect.h"
#include "utility/IntegerList.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

class DataCenterItemWriter {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    static constexpr int64_t WorkspaceFolderID = 123;
    static constexpr int64_t PartLibraryFolderID = 234;

    // Inserts the item's row: a folder's into productStruct_folder, a data item's into
    // productStruct_data (its parent id is the folderID, which must name a stored folder).
    static bool CreateDataCenterItem(const DBConnectPtr& connection, const IDataCenterItemPtr& item, int wrap);
    // Writes the folder's name, comment and modify time, always in a transaction of its own,
    // and clears the folder's modified flag once committed.
    static bool UpdateFolderBasicData(const DBConnectPtr& connection, const FolderNodePtr& folder);
    // Sets name and comment of every data row with the data id.
    static bool UpdateBasicData(const DBConnectPtr& connection, int64_t dataId, const std::string& name,
                                const std::string& comment, int wrap);
    // Sets the modify time of every data row with the data id.
    static bool UpdateModifyDate(const DBConnectPtr& connection, int64_t dataId, int64_t modifyDate, int wrap);
    // Writes the item's current parent id (the caller sets it first).
    static bool ChangeParentNode(const DBConnectPtr& connection, const IDataCenterItemPtr& item, int wrap);
    // Deletes the data rows with these item ids, in list order.
    static bool DeleteDataItem(const DBConnectPtr& connection, const IntegerListPtr& ids, int wrap);
    // Deletes every data row with the data id (or with any of the data ids).
    static bool DeleteDataItemByDataID(const DBConnectPtr& connection, int64_t dataId, int wrap);
    static bool DeleteDataItemByDataID(const DBConnectPtr& connection, const IntegerListPtr& dataIds, int wrap);
    // Deletes the folder's row and the stored sub-tree below it (found by parentID, not by the
    // in-memory items): every sub-folder's row and every data row; in one transaction of its
    // own unless wrap is 0 (the caller's). The database files of parts and tasks are left alone.
    static bool DeleteFolderItemFromDB(const DBConnectPtr& connection, const FolderNode* folder, int wrap = 1);
    // Create the two fixed folders when their rows are missing: 123 (string 11715 "My
    // Workspace", parent -1) and 234 (string 11716 "Parts Library", comment string 11721,
    // parent 123), named in the current language. True when the row is there afterwards.
    static bool CheckWorkspaceFolder(const DBConnectPtr& connection);
    static bool CheckPartLibraryFolder(const DBConnectPtr& connection);
};

} // namespace Quorvant
