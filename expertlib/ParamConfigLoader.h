#pragma once
// Reads parameter configurations from the expert library database: single columns of a
// configuration and what the dialogs show of it. Statements read in stored (rowid) order; a
// single-value lookup keeps the last row. A database that cannot be read gives the empty
// result and an event-log warning.
#include "basedata/DataProperty.h"
#include "dbwrapper/DBConnect.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Quorvant {

class ParamConfigLoader {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    // The configuration's name; empty when there is none.
    static std::string GetConfigName(const DBConnectPtr& conn, int64_t configID);
    // The id of the configuration's item; -1 when there is none.
    static int64_t GetExpLibItemID(const DBConnectPtr& conn, int64_t configID);
    // When the configuration exists (with its item): appends four value items, 0 the
    // configuration id and 1 the item id (VT_I8), 2 the configuration name and 3 the item
    // name (VT_BSTR), and returns 1. Otherwise 0, and the property is left as it was.
    static int GetParamConfigInfo(const DBConnectPtr& conn, int64_t configID, DataProperty& info);
};

} // namespace Quorvant
