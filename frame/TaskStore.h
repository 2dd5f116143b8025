#pragma once
// Reads and writes a task's own rows in its database file: the name (task_taskData, one row)
// and the ids of its sheets with their order (task_sheetList). Tables are read with
// "select *" by column number.
#include "dbwrapper/DBConnect.h"
#include "frame/Task.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant {

class TaskStore {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;
    static constexpr const char* LogTaskName = "Task";

    struct Rows {
        std::string name;
        // In the stored order.
        std::vector<int64_t> sheetIDs;
    };

    TaskStore() = delete;

    // Replaces the rows by the task's name and the ids of its sheets in the stored order (the
    // loaded ones in list order, each damaged one at its place: Task::StoredSheetIDs); trans as
    // the writers take it (non-zero: a transaction of its own). False, with an event-log
    // warning, at the first failing statement (its own transaction rolled back).
    static bool WriteTask(const DBConnectPtr& conn, const Task& task, int trans);
    // The stored rows; the last name row counts. Throws the database's error when the file
    // cannot be read.
    static Rows ReadTask(const DBConnectPtr& conn);
};

} // namespace Quorvant
