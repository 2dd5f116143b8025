#pragma once
// Writes machines to the machine-library database. Saving an object deletes its rows and
// inserts them again; an isNew that is not 0 leaves out the deletion. A transaction that is
// not 0 runs all of a writer's statements in one transaction of its own, rolled back whole
// when one fails; with 0 the statements run in the caller's transaction, which the caller
// rolls back on a false result. Every writer returns false after a failed statement (with an
// event-log warning) and true otherwise, and clears the modified flags of what it wrote.
#include "dbwrapper/DBConnect.h"
#include "machinelib/ConditionTypeList.h"
#include "machinelib/DriverData.h"
#include "machinelib/MachineItem.h"
#include "machinelib/MachineParam.h"
#include "machinelib/NCConfigTypeList.h"
#include "utility/IntegerList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class MacItemWriter {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    // Name and comment of the machine's row.
    static bool UpdateBasicData(const DBConnectPtr& conn, const MachineItemPtr& item, int transaction);
    // The modify time of the machine's row; no flag changes.
    static bool UpdateModifyDate(const DBConnectPtr& conn, int64_t machineID, int64_t modifyTime, int transaction);
    // The machine's row, then its parameters with the package, its condition types and its NC
    // configuration types.
    static bool SaveMacItem(const DBConnectPtr& conn, const MachineItemPtr& item, int isNew, int transaction);
    // The parameter row of the machine (replacing the machine's row, whatever its id), then
    // the package.
    static bool SaveMacParam(const DBConnectPtr& conn, int64_t machineID, const MachineParamPtr& param, int isNew,
                             int transaction);
    static bool SaveDriverData(const DBConnectPtr& conn, int64_t machineID, const DriverDataPtr& driver, int isNew,
                               int transaction);
    static bool SaveMacConds(const DBConnectPtr& conn, int64_t machineID, const ConditionTypeListPtr& list, int isNew,
                             int transaction);
    static bool SaveNCConfigTypes(const DBConnectPtr& conn, int64_t machineID, const NCConfigTypeListPtr& list,
                                  int isNew, int transaction);
    // Deletes the machine with its parameter, package and type rows. The reserved machine is
    // refused: false, nothing deleted.
    static bool DeleteMacItem(const DBConnectPtr& conn, int64_t machineID, int transaction);
    // In one transaction: every machine invisible, then the listed ones visible.
    static bool SetVisibleMac(const DBConnectPtr& conn, const IntegerListPtr& ids);
};

} // namespace Quorvant
