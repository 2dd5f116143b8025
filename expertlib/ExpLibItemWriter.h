#pragma once
// Writes expert library items to the expert library database: a new item with its
// configurations, its name and comment, the stamp of its modify time, and its delete with
// everything that belongs to it. Transaction and results as ParamConfigWriter's.
#include "dbwrapper/DBConnect.h"
#include "expertlib/ExpertLibItem.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class ExpLibItemWriter {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    // Inserts the row of an item not yet stored (id, machine id, name, comment, create and
    // modify time) and saves its configurations (each must carry the item's id). Refused
    // without a machine.
    static bool SaveExpLibItem(const DBConnectPtr& conn, const ExpertLibItemPtr& item, int transaction);
    // Sets name and comment of the item's row.
    static bool UpdateBasicData(const DBConnectPtr& conn, const ExpertLibItemPtr& item, int transaction);
    // Sets modifyDate (seconds since 1970) of the item's row.
    static bool UpdateModifyDate(const DBConnectPtr& conn, int64_t itemID, int64_t modifyTime, int transaction);
    // Deletes every configuration of the item as ParamConfigWriter::DeleteConfig does, then
    // the item's row and the default row when it names the item.
    static bool DeleteExpLibItem(const DBConnectPtr& conn, int64_t itemID, int transaction);
};

} // namespace Quorvant
