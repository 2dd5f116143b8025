#pragma once
// Renaming and moving folders, parts and tasks of the data center, all or nothing: the rows
// change in one transaction of the main database, and the in-memory tree follows only when
// they did. Files are named by the ids of their parts and tasks, so no file is renamed or
// moved.
//
// What may change at all (Refusal) holds for deleting too: never the fixed folders ("My
// Workspace", "Parts Library"), never a part or task that is open in the program, nor a
// folder that holds one (its path would change under the open document).
//
// Names: trimmed of white space at both ends; an empty name is refused, and so is a name that
// another item of the same folder bears (letter case counts, as in the data center's search).
// A part or task is renamed in every folder that holds it (its rows share the name), so the
// name must be free in each of them.
#include "basedata/DataItem.h"
#include "basedata/FolderNode.h"
#include "dbwrapper/DBConnect.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Quorvant {

class DataCenterChange {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;
    // True when the part or task of the data item is open in the program.
    using OpenCheck = std::function<bool(const DataItem&)>;

    enum class Outcome {
        Done,
        Nothing,     // nothing to change: no such item, the same name, already in the folder
        FixedFolder, // a fixed folder was named
        Open,        // a part or task named, or inside a named folder, is open
        EmptyName,
        NameTaken,   // the folder already holds an item of that name
        IntoItself,  // a folder was to go into itself or into a folder below it
        Failed,      // the rows could not be written: nothing changed
    };
    struct Result {
        Outcome outcome = Outcome::Nothing;
        // The item that stopped the change (FixedFolder, Open, NameTaken, IntoItself).
        std::string name;
        // The folder that holds the name already (NameTaken).
        std::string folder;
    };

    DataCenterChange() = delete;

    static bool IsFixedFolder(const FolderNodePtr& root, int64_t id);
    // FixedFolder or Open when one of the named items may not be renamed, moved or deleted;
    // Nothing when all may (names of no item of the tree are skipped).
    static Result Refusal(const FolderNodePtr& root, const std::vector<int64_t>& itemIds, const OpenCheck& isOpen);
    // The named items of the tree, without those inside another named folder, each once.
    static std::vector<IDataCenterItemPtr> Outermost(const FolderNodePtr& root, const std::vector<int64_t>& itemIds);

    // A folder's name (and its modify time: now), or the name of a part or task in all its
    // rows.
    static Result Rename(const DBConnectPtr& main, const FolderNodePtr& root, int64_t itemId, const std::string& name,
                         const OpenCheck& isOpen);
    // The named items (a folder with everything below it) into the folder; those in it
    // already stay.
    static Result Move(const DBConnectPtr& main, const FolderNodePtr& root, const std::vector<int64_t>& itemIds,
                       int64_t folderId, const OpenCheck& isOpen);
};

} // namespace Quorvant
