#pragma once
// Reads the data-center tree from the main database (tables productStruct_folder and
// productStruct_data, read with "select *" by column number). Loaded items have their
// modified flag cleared and their item path set: the names of the folders from the root down
// to the holding folder joined with "\", the root written as string 11715 ("My Workspace") in
// the current language, not as its stored name.
//
// A folder that the walk meets a second time (a folder that is its own parent, or a cycle of
// parents) is skipped with an event-log warning. A database that cannot be read gives the
// empty result of each operation and an event-log warning.
#include "basedata/DataItem.h"
#include "basedata/DataProperty.h"
#include "basedata/FolderNode.h"
#include "dbwrapper/DBConnect.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Quorvant {

class DataCenterItemLoader {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    // The whole tree, rooted at the folder whose parentID is -1 (with several such rows the
    // last one, and a warning). Without a root row: a new folder with nothing below it.
    // Empty when the database cannot be read.
    static FolderNodePtr LoadProductTree(const DBConnectPtr& connection);
    // Replaces the folder's sub-item list by its stored sub-folders (the parts library, id
    // 234, first, the others in row order), then its data items in row order, each level
    // below loaded the same way; path is the item path of the folder's children. 1 when the
    // folder has at least one stored sub-folder or data item, else 0.
    static int LoadSubNode(const DBConnectPtr& connection, const FolderNodePtr& folder, const std::string& path);
    // The data item of the last row with the data id, its parent id the row's folderID and its
    // item path the given path; empty when no row has the data id.
    static DataItemPtr LoadDataItem(const DBConnectPtr& connection, int64_t dataId, const std::string& path);
    // Appends five value-only items per row with the data id: name, comment, create time,
    // modify time (VT_I8) and the row's id (VT_I8). 1 when a row was found, else 0.
    static int GetDataProp(const DBConnectPtr& connection, int64_t dataId, DataProperty& property);
    // Appends one property per data row of the kind, in row order: data id, name, comment,
    // create time, modify time. 1 when a row was found, else 0 (and props unchanged).
    static int GetDataPropList(const DBConnectPtr& connection, std::vector<DataProperty>& props, DATANODE_TYPE type);
};

} // namespace Quorvant
