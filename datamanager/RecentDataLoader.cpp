/*
 * Turns the stored rows into a list in memory, checking for the table first so that a database
 * without it gives an empty list, not a failing query.
 */
#include "datamanager/RecentDataLoader.h"

#include "basedata/DataCenterStore.h"
#include "basedata/LogMgr.h"
#include "datamanager/RecentDataTable.h"
#include "dbwrapper/SqlText.h"

#include <algorithm>

namespace Quorvant {

RecentDataListPtr RecentDataLoader::LoadRecentData(const boost::shared_ptr<DBConnect>& connection)
{
    RecentDataListPtr list(new RecentDataList);
    if (!connection)
        return list;
    const auto tables = connection->GetTableNameList();
    if (std::find(tables->begin(), tables->end(), RecentDataTable::Name) == tables->end())
        return list;
    using namespace DataCenterStore;
    // Rows with equal ord fall back to rowid, which keeps the order the same on each load.
    for (const auto& row : Query(*connection, std::string("select id, dataID, dataPath from ") + RecentDataTable::Name +
                                                   " order by ord, rowid;")) {
        const int64_t id = IntAt(*row, 0);
        // Rows with ids 5, 7, 5 load as 5, 7, the later 5 being dropped.
        if (list->GetItemByID(id)) {
            LogMgr::WriteWarning("DataManager", "Recent data " + SqlText::Id(id) + " is stored twice; it is kept once.");
            continue;
        }
        list->push_back(RecentDataPtr(new RecentData(id, IntAt(*row, 1), TextAt(*row, 2))));
    }
    return list;
}

} // namespace Quorvant
