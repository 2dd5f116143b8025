#pragma once
// Reads the rule items of a parameter configuration from the expert library database
// (DataBaseMgr::GetExpLibDBConnect). Every loader returns a new rule, never an empty pointer:
// the values of the configuration's rows where they exist, the rule's defaults where they do
// not, the configuration id as parent id and every modified flag cleared. Statements read
// "select *" in stored (rowid) order by column number; where one object is built from several
// rows the last row stored wins. A stored value that is not one of its enumeration's (a start
// corner 9) gives the field's default. A database that cannot be read gives the defaults and an
// event-log warning. A configuration without rows of a rule gets the rule of RuleDefaults.
//
// The loaders hold no state; a connection and its queries belong to one thread at a time.
#include "dbwrapper/DBConnect.h"
#include "expertlib/CornerAssignmentRule.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/MicroJointAssignmentRule.h"
#include "expertlib/NcGenerationRule.h"
#include "expertlib/NestingRule.h"
#include "expertlib/PierceConfigItem.h"
#include "expertlib/ToolAssignmentRule.h"
#include "machinelib/ConditionTypeList.h"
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

    // The tool rule of the row of expLib_toolAssignInfo stored last: its tools in stored order
    // with their condition values (a value whose type the machine's list lacks is dropped),
    // both default tools, the inner and the outer size rules and the layer and colour entries,
    // all linked to tools of the list by tool id (an id that names no tool links none). The
    // tools and their values come with one query. Without a row: the default rule, modified.
    static ToolAssignmentRulePtr LoadToolAssignConfigItem(const DBConnectPtr& conn, int64_t configID,
                                                          const ConditionTypeListPtr& condTypes);
    // The four leads by their two stored flags, whatever the row order, and the corner values
    // (the last row of each wins). The rule and its leads keep their new ids.
    static LeadAssignmentRulePtr LoadLeadAssignmentRule(const DBConnectPtr& conn, int64_t configID);
    // One location per row in stored order; the item takes the id of the last row and its
    // directions and flag.
    static PierceConfigItemPtr LoadPierceSetting(const DBConnectPtr& conn, int64_t configID);
    // The values of the rule row stored last and three ranges numbered 1 to 3 (their index),
    // filled from its range rows by number and hole flag (the quantity through SetQuantity,
    // then the stored position type over it); a row of another number is dropped.
    static MicroJointAssignmentRulePtr LoadBMJSetting(const DBConnectPtr& conn, int64_t configID);
    // The values of the rule row stored last and exactly six range settings, range type k at
    // position k: the setting stored last of each type, a missing one of type none and value
    // 0. Stored settings that do not give that (fewer, more, or out of place) are put right
    // with an event-log warning, and the rule is left modified so that the next save stores
    // the six.
    static CornerAssignmentRulePtr LoadCornerConfigItem(const DBConnectPtr& conn, int64_t configID);
};

} // namespace Quorvant
