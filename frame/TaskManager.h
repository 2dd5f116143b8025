#pragma once
// Loads and saves tasks. A task is stored in its own file (a copy of TaskTemplate.db named by
// the task's id) with a data-center item of type 1 in the main database; its sheets are
// stored in their own files.
//
// Saving is all or nothing, after a kill at any instant too: the sheets' and the task's files
// are written as copies beside their files, a save journal lists them (SaveJournal), and one
// transaction of the main database with the material library attached writes the stock and
// the data-center row; its commit is the save's. Then the copies take the files' places and
// the files of sheets taken out of the task are deleted. A failure before the commit removes
// the copies, leaves the modified flags set and returns false with a text that says what
// failed (also written to the event log); a save broken off by a kill is finished or undone
// at the next start (DataBaseMgr::InitDB) or before a task is loaded.
//
// Stock: a sheet's first save (its file did not exist yet) takes its sheet count from the
// available count of its material size, in the same save; a sheet taken out of the task
// (Task::RemoveSheet) gives it back in the next save, which deletes its file. A size with less
// stock than the count refuses the save; a size no longer in the library takes nothing and
// gets nothing back.
//
// A sheet whose file cannot be read stays in the task as a damaged sheet (Task::DamagedSheet):
// saves keep its id in its place and never touch its file.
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
    // warning, one whose file cannot be read is kept as damaged (no box: the caller tells).
    // Empty, with the message naming the file in `error`, when the file is missing or is not
    // a task database; nothing is changed then. A broken-off save is recovered first.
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
