#pragma once
// Stores the recent-data list in the main database in place of the stored one, keeping its
// order, all or nothing.
#include "datamanager/RecentDataList.h"
#include "dbwrapper/DBConnect.h"

namespace Quorvant {

class RecentDataWriter {
public:
    // False (with an event-log warning, the stored list unchanged) when the connection is
    // missing or a statement fails. A null list stores an empty one.
    static bool SaveRecentData(const boost::shared_ptr<DBConnect>& connection, const RecentDataListPtr& list);
};

} // namespace Quorvant
