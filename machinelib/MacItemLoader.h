#pragma once
// Reads machines from the machine-library database (DataBaseMgr::GetMacLibDBConnect). Every
// statement reads "select *" in stored (rowid) order and takes fields by column number; where
// one object is built from several rows, the last row stored wins. Everything returned has its
// modified flag cleared.
//
// The loaders hold no state: any thread may call them, each with a connection of its own (a
// connection and its queries belong to one thread at a time; a worker opens its own with
// DataBaseMgr::ConnectDB). A database that cannot be read gives the empty result of each
// operation and an event-log warning.
#include "basedata/DataProperty.h"
#include "dbwrapper/DBConnect.h"
#include "machinelib/ConditionTypeList.h"
#include "machinelib/DriverData.h"
#include "machinelib/MachineItem.h"
#include "machinelib/MachineLibNode.h"
#include "machinelib/MachineParam.h"
#include "machinelib/NCConfigTypeList.h"
#include "utility/IntegerList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant {

class MacItemLoader {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    // The machine with its parameters and type lists; empty when it has no row.
    static MachineItemPtr LoadMacItem(const DBConnectPtr& conn, int64_t machineID);
    // The id of the reserved machine; -1 when none.
    static int64_t GetReserverdMacItem(const DBConnectPtr& conn);
    // The ids of the visible machines (possibly none).
    static IntegerListPtr GetVisibleMacList(const DBConnectPtr& conn);
    // Appends five value-only items: id (VT_I8), name, comment (VT_BSTR), create and modify
    // time (VT_I8). 1 when the machine exists, else 0. The property is not emptied.
    static int GetMacItemProp(const DBConnectPtr& conn, int64_t machineID, DataProperty& prop);
    // Appends one property per machine of the filter: the five items above and the visible
    // flag (VT_I8). 1 when at least one machine was found, else 0. The rows are not emptied.
    static int GetMacItemPropList(const DBConnectPtr& conn, std::vector<DataProperty>& rows, int excludeReserved,
                                  int visibleOnly);
    // The root "Machine List" (kind 10) with one node per machine of the filter (kind 11),
    // each with "Machine Parameter" (21), "Machine Conditions" (22) and "NC Params" (23).
    static MachineLibNodePtr LoadMacLibTree(const DBConnectPtr& conn, int excludeReserved, int visibleOnly);
    // The parameters with their table, over-travel, clamp and package; empty without a row.
    static MachineParamPtr LoadMacParam(const DBConnectPtr& conn, int64_t machineID);
    // The package; never empty (no name and no bytes without a row).
    static DriverDataPtr LoadDriverData(const DBConnectPtr& conn, int64_t machineID);
    // The first line of the package's version file; empty when any step fails (see
    // DriverPackage::GetVersion).
    static std::string GetDriverVersion(const DriverDataPtr& driver);
    // One condition type by its id; empty without a row.
    static ConditionTypePtr LoadMacCond(const DBConnectPtr& conn, int64_t condTypeID);
    // The machine's condition types and NC configuration types; never empty.
    static ConditionTypeListPtr LoadMacConds(const DBConnectPtr& conn, int64_t machineID);
    static NCConfigTypeListPtr LoadMacNCConfigType(const DBConnectPtr& conn, int64_t machineID);
    // One NC configuration type by its id; never empty (a type of default values without a row).
    static NCConfigTypePtr LoadNCConfigTypeByID(const DBConnectPtr& conn, int64_t ncConfigTypeID);
};

} // namespace Quorvant
