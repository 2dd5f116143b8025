#pragma once
// Loads and saves tasks. A task is stored in its own file (a copy of TaskTemplate.db named by
// the task's id) with a data-center item of type 1 in the main database; its sheets are
// stored in their own files.
//
// Saving is all or nothing: the sheets' files, the task's file, the stock of the material
// library and the data-center row are written in transactions that are committed together
// once every write succeeded; on a failure they are rolled back, the files made by the save
// are removed again, the modified flags are left set and false is returned with a text that
// says what failed (also written to the event log).
//
// Stock: a sheet's first save (its file did not exist yet) takes its sheet count from the
// available count of its material size, in the same save, so that
// SheetManager::DeleteSheet(id, sheet count, 1) gives back exactly what was taken. A size
// with less stock than the count refuses the save; a size no longer in the library takes
// nothing (and DeleteSheet gives nothing back for it).
#include "basedata/DataItem.h"
#include "basedata/FolderNode.h"
#include "frame/Task.h"

#include <string>

namespace Quorvant {

class TaskManager {
public:
    static constexpr const char* LogTaskName = "Task manager";

    TaskManager() = delete;

    // The task of the data item: the name and the sheets (wholly loaded) of its file, the
    // id the item's data id; a sheet whose file is gone is left out with an event-log
    // warning. Empty, with the message naming the file in `error`, when the file is missing
    // or is not a task database; nothing is changed then.
    static TaskPtr LoadTask(const DataItem& item, std::string& error);

    // The first save: the task's file and every sheet, then a data item of type 1 in the
    // folder (also appended to the folder's list in memory). The item, or empty.
    static DataItemPtr SaveNewTask(const TaskPtr& task, const FolderNodePtr& folder, std::string& error);
    // Saves a stored task in place: the modified sheets, the new ones, the task's rows and
    // the modify date of its item.
    static bool SaveExistTask(const TaskPtr& task, std::string& error);
    // A copy of the task under the name, with new ids for the task and its sheets (the
    // copies' first save takes their stock), stored as new in the folder. The source is not
    // changed. The copy and its item are set on success.
    static bool SaveTaskAs(const TaskPtr& task, const std::string& name, const FolderNodePtr& folder, TaskPtr& copy,
                           DataItemPtr& item, std::string& error);
};

} // namespace Quorvant
