#pragma once
// Writes expert library items to the expert library database. This part holds the stamp of an
// item's modify time; transaction and results as ConfigItemWriter's.
#include "dbwrapper/DBConnect.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class ExpLibItemWriter {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    // Sets modifyDate (seconds since 1970) of the item's row.
    static bool UpdateModifyDate(const DBConnectPtr& conn, int64_t itemID, int64_t modifyTime, int transaction);
};

} // namespace Quorvant
