#pragma once
// Writes the part instances of a sheet (table partLayout_partInstData), in the caller's
// transaction: false at the first failing statement (logged), with the flags left set.
#include "dbwrapper/DBConnect.h"
#include "partlayout/model/PartInstanceList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class PartInstWriter {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    PartInstWriter() = delete;

    // One row per instance in list order; the instances' and the list's flags cleared. The
    // sheet id is not used.
    static bool SavePartInstList(const DBConnectPtr& conn, int64_t sheetID, const PartInstanceListPtr& instances);
};

} // namespace Quorvant
