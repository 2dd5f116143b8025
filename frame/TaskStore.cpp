/*
 * Stores a task's name and sheet ids as rows and reads them back. A sheet's position travels in
 * the ord column: the write numbers the ids and the read sorts by that number, so both functions
 * must agree on the columns and their order.
 */
#include "frame/TaskStore.h"

#include "basedata/StoreWrite.h"
#include "dbwrapper/DBFieldList.h"
#include "dbwrapper/DBRows.h"
#include "dbwrapper/SqlText.h"

#include <algorithm>
#include <utility>

namespace Quorvant {

bool TaskStore::WriteTask(const DBConnectPtr& conn, const Task& task, int trans)
{
    return StoreWrite::Run(conn, trans, LogTaskName, "The task file", "the task rows", [&] {
        conn->ExecuteModify("delete from task_sheetList;", 0);
        conn->ExecuteModify("delete from task_taskData;", 0);
        conn->ExecuteModify("insert into task_taskData (name) values (" + SqlText::Text(task.GetName()) + ");", 0);
        int order = 0;
        // Positions count from 0 in the order of the list: ids 70 and 50 become the rows (70, 0)
        // and (50, 1).
        for (const int64_t sheetID : task.StoredSheetIDs())
            conn->ExecuteModify("insert into task_sheetList (sheetID, ord) values (" + SqlText::Id(sheetID) + ", " +
                                    std::to_string(order++) + ");",
                                0);
    });
}

TaskStore::Rows TaskStore::ReadTask(const DBConnectPtr& conn)
{
    Rows rows;
    ForEachRow(conn, "select * from task_taskData;", [&](const DBFieldList& row, int) {
        if (!row.empty() && row[0])
            rows.name = row[0]->AsText();
    });
    std::vector<std::pair<int64_t, int64_t>> ordered;
    ForEachRow(conn, "select * from task_sheetList;", [&](const DBFieldList& row, int) {
        if (row.size() >= 2 && row[0] && row[1])
            ordered.emplace_back(row[1]->AsInt64(), row[0]->AsInt64());
    });
    // The select asks for no order, so the rows are sorted here by ord; equal values keep the
    // order they were read in.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : ordered)
        rows.sheetIDs.push_back(entry.second);
    return rows;
}

} // namespace Quorvant
