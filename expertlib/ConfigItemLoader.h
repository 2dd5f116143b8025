#pragma once
// Reads the rule items of a parameter configuration from the expert library database
// (DataBaseMgr::GetExpLibDBConnect). Every loader returns a new rule, never an empty pointer:
// the values of the configuration's rows where they exist, the rule's defaults where they do
// not, the configuration id as parent id and every modified flag cleared. Statements read
// "select *" in stored (rowid) order by column number; where one object is built from several
// rows the last row stored wins. A stored value that is not one of its enumeration's (a start
// corner 9) gives the field's default. A database that cannot be read gives the defaults and an
// event-log warning.
//
// The loaders hold no state; a connection and its queries belong to one thread at a time.
#include "dbwrapper/DBConnect.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/NcGenerationRule.h"
#include "expertlib/NestingRule.h"
#include "machinelib/NCConfigTypeList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class ConfigItemLoader {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    // The rule of expLib_sequenceInfo with its six records (by seqSettingID, the rule id).
    // A stored flag reads true when it is not 0, except the four booleans of the chain-cut
    // record, which read true only for 1.
    static CutSequenceGenerationRulePtr LoadCutSequenceGenerationRule(const DBConnectPtr& conn, int64_t configID);
    // One value per type of the list, in list order: the value stored for the type's data id
    // (read with SetNCConfigVal(text, 0)), or the type's empty value.
    static NcGenerationRulePtr LoadNcGenerationRule(const DBConnectPtr& conn, int64_t configID,
                                                    const NCConfigTypeListPtr& types);
    static NestingRulePtr LoadNestingRule(const DBConnectPtr& conn, int64_t configID);
};

} // namespace Quorvant
