#pragma once
// Deleting folders, parts and tasks from the data center, all or nothing. The rows go in one
// transaction of the main database. The files go with them where nothing else needs them:
// a part's file when no other data row names the part and no stored task places it on a
// sheet (that task would lose its placements), a task's file and its sheets' files when no
// other data row names the task. A file to be deleted is first renamed aside; when the rows
// cannot be deleted every file is put back, so a failure leaves the data center and the files
// as they were. The fixed folders ("My Workspace", "Parts Library") and anything open in the
// program are never deleted.
#include "basedata/DataItem.h"
#include "basedata/FolderNode.h"
#include "dbwrapper/DBConnect.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Quorvant {

class DataCenterDeletion {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;
    // True when the part or task of the data item is open in the program.
    using OpenCheck = std::function<bool(const DataItem&)>;

    enum class Outcome {
        Deleted,
        Nothing,     // no item of the tree was named
        FixedFolder, // a fixed folder was named: nothing deleted
        Open,        // a part or task named, or inside a named folder, is open: nothing deleted
        Failed,      // a file could not be moved or the rows could not be deleted: nothing deleted
    };
    struct Result {
        Outcome outcome = Outcome::Nothing;
        // The item that stopped the deletion (FixedFolder, Open), or the file (Failed).
        std::string name;
    };

    DataCenterDeletion() = delete;

    // The named items of the tree (folders with everything below them, parts, tasks), each
    // once; an item inside a named folder goes with the folder.
    static Result Delete(const DBConnectPtr& main, const FolderNodePtr& root, const std::vector<int64_t>& itemIds,
                         const OpenCheck& isOpen);

    // The data items of the named items, each once, in the order named (a folder's in the
    // order of FolderNode::GetAllDataItem).
    static std::vector<DataItemPtr> DataItemsOf(const FolderNodePtr& root, const std::vector<int64_t>& itemIds);
};

} // namespace Quorvant
