#pragma once
// Writes parameter configurations to the expert library database: a configuration with its
// eight rule items, the configurations of an item, renames, deletes and the library's default
// configuration. A transaction that is not 0 runs a writer's statements in one transaction of
// their own, rolled back whole when one fails; with 0 they run in the caller's transaction,
// which the caller rolls back on a false result. Every writer returns false after a failure
// (with an event-log warning) and true otherwise; a save then clears the modified flags.
#include "dbwrapper/DBConnect.h"
#include "expertlib/DefaultParamConfig.h"
#include "expertlib/ParamConfig.h"
#include "expertlib/ParamConfigList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Quorvant {

class ParamConfigWriter {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    // The configuration's row and its rule items in the order tool, micro-joint, corner, lead,
    // pierce, cut sequence, NC generation, nesting. A stored row is updated where it is, so an
    // item's configurations keep their order. A kind the configuration lacks is skipped: its
    // stored rows stay. Refused when the configuration has no item (parent id -1).
    static bool SaveParamConfig(const DBConnectPtr& conn, const ParamConfigPtr& config, int transaction);
    // Every configuration of the list in order; with a transaction all or nothing.
    static bool SaveParamConfigList(const DBConnectPtr& conn, const ParamConfigListPtr& list, int transaction);
    static bool UpdateConfigName(const DBConnectPtr& conn, int64_t configID, const std::string& name, int transaction);
    // The configuration's rule rows (with the rows that hang on them), its row, and the
    // default row when it names the configuration.
    static bool DeleteConfig(const DBConnectPtr& conn, int64_t configID, int transaction);
    // The one row of the default configuration (item id, configuration id), always in a
    // transaction of its own.
    static bool SaveDflParamConfig(const DBConnectPtr& conn, const DefaultParamConfigPtr& dfl);

private:
    friend class ExpLibItemWriter;
    // The statements of DeleteConfig, in the caller's transaction; they throw on failure.
    static void DeleteConfigRows(DBConnect& conn, int64_t configID);
};

} // namespace Quorvant
