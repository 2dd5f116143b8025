/*
 * Replaces the whole stored list inside one transaction: the table is made if needed, emptied and
 * filled again from memory. A DBException on the way ends in a warning and false, and the old rows
 * stay because Commit was not reached.
 */
#include "datamanager/RecentDataWriter.h"

#include "basedata/LogMgr.h"
#include "datamanager/RecentDataTable.h"
#include "dbwrapper/DBException.h"
#include "dbwrapper/DBTransaction.h"
#include "dbwrapper/SqlText.h"

#include <set>

namespace Quorvant {

bool RecentDataWriter::SaveRecentData(const boost::shared_ptr<DBConnect>& connection, const RecentDataListPtr& list)
{
    if (!connection)
        return false;
    try {
        DBTransaction transaction(*connection);
        // Must come before the delete, which would fail on a database without the table.
        connection->ExecuteModify(RecentDataTable::Create, 0);
        connection->ExecuteModify(std::string("delete from ") + RecentDataTable::Name + ";", 0);
        if (list) {
            std::set<int64_t> written;
            int64_t order = 0;
            for (const RecentDataPtr& item : *list) {
                // The id column is UNIQUE, so a repeated id would fail its insert and with it the
                // whole save.
                if (!item || !written.insert(item->GetID()).second)
                    continue;
                // The order number advances only for written entries: ids 5, 5, 7 store 5 at 0 and
                // 7 at 1.
                connection->ExecuteModify(std::string("insert into ") + RecentDataTable::Name + " values (" +
                                              SqlText::Id(item->GetID()) + ", " + SqlText::Id(item->GetDataID()) +
                                              ", " + SqlText::Text(item->GetDataPath()) + ", " +
                                              SqlText::Id(order++) + ");",
                                          0);
            }
        }
        transaction.Commit();
        return true;
    } catch (const DBException& e) {
        LogMgr::WriteWarning("DataManager", std::string("The recent data cannot be saved: ") + e.what());
        return false;
    }
}

} // namespace Quorvant
