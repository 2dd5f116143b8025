#pragma once
// Reads the recent-data list from the main database, in its stored order. A database
// without the table has an empty list; an entry id met twice is kept once (the first) with
// an event-log warning.
#include "datamanager/RecentDataList.h"
#include "dbwrapper/DBConnect.h"

namespace Quorvant {

class RecentDataLoader {
public:
    // The stored list; empty without a connection or a table. A failing query is raised as
    // the database layer's DBException.
    static RecentDataListPtr LoadRecentData(const boost::shared_ptr<DBConnect>& connection);
};

} // namespace Quorvant
