#pragma once
// Reads parameter configurations from the expert library database: whole configurations with
// their eight rule items, the configurations of an item, the lookups between configurations
// and items, and the library's default configuration. Statements read in stored (rowid)
// order; a single-value lookup keeps the last row, and a miss gives -1 or an empty text. A
// database that cannot be read gives the empty result and an event-log warning. Every object
// handed out has its modified flag cleared.
#include "basedata/DataProperty.h"
#include "dbwrapper/DBConnect.h"
#include "expertlib/DefaultParamConfig.h"
#include "expertlib/ParamConfig.h"
#include "expertlib/ParamConfigList.h"
#include "machinelib/ConditionTypeList.h"
#include "machinelib/NCConfigTypeList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant {

class ParamConfigLoader {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    // When the configuration exists (with its item): appends four value items, 0 the
    // configuration id and 1 the item id (VT_I8), 2 the configuration name and 3 the item
    // name (VT_BSTR), and returns 1. Otherwise 0, and the property is left as it was.
    static int GetParamConfigInfo(const DBConnectPtr& conn, int64_t configID, DataProperty& info);
    // One row per configuration of the item, in stored order: id and item id (VT_I8), name.
    static std::vector<DataProperty> GetParamConfigList(const DBConnectPtr& conn, int64_t expLibItemID);
    // The item's configurations in stored order, each with its eight rule items read with the
    // given types of the item's machine; an empty list (never an empty pointer) without any.
    static ParamConfigListPtr LoadParamConfigList(const DBConnectPtr& conn, int64_t expLibItemID,
                                                  const ConditionTypeListPtr& condTypes,
                                                  const NCConfigTypeListPtr& ncTypes);
    // The configuration with its eight rule items in the order tool, lead, pierce,
    // micro-joint, corner, cut sequence, NC generation, nesting, read with the types of its
    // item's machine (from the database manager's machine library). Empty when there is no
    // such configuration or its item is gone.
    static ParamConfigPtr LoadParamConfig(const DBConnectPtr& conn, int64_t configID);

    // The configuration's name; empty when there is none.
    static std::string GetConfigName(const DBConnectPtr& conn, int64_t configID);
    // The id of the item's configuration of exactly that name (letter case counts); -1.
    static int64_t GetConfigIDByName(const DBConnectPtr& conn, int64_t expLibItemID, const std::string& name);
    // The id of the configuration's item; -1 when there is none.
    static int64_t GetExpLibItemID(const DBConnectPtr& conn, int64_t configID);
    // The name of the configuration's item; empty when there is none.
    static std::string GetExpLibItemName(const DBConnectPtr& conn, int64_t configID);
    // The library's default configuration, from the row stored last; ids -1 without a row.
    static DefaultParamConfigPtr LoadDflParamConfig(const DBConnectPtr& conn);

private:
    static void LoadParamConfigItemList(const DBConnectPtr& conn, const ParamConfigPtr& config,
                                        const ConditionTypeListPtr& condTypes, const NCConfigTypeListPtr& ncTypes);
};

} // namespace Quorvant
