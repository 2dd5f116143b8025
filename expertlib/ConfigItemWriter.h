#pragma once
// Writes the rule items of a parameter configuration to the expert library database. Each
// writer stores the rule of the configuration named by the rule's parent id in place of every
// earlier row of that configuration; a rule whose parent id is -1 is refused. A transaction
// that is not 0 runs the statements in one transaction of their own, rolled back whole when
// one fails; with 0 they run in the caller's transaction, which the caller rolls back on a
// false result. Every writer returns false after a failure (with an event-log warning) and
// true otherwise, and then clears the rule's modified flags.
#include "dbwrapper/DBConnect.h"
#include "expertlib/CornerAssignmentRule.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/MicroJointAssignmentRule.h"
#include "expertlib/NcGenerationRule.h"
#include "expertlib/NestingRule.h"
#include "expertlib/PierceConfigItem.h"
#include "expertlib/ToolAssignmentRule.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class ConfigItemWriter {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    // The row of expLib_sequenceInfo, then the six records in the order common cut,
    // collision avoidance, bridge, grid, fly cut, chain cut (the rows of the configuration's
    // earlier rule go with its row: the record tables cascade from it).
    static bool SaveSeqConfigItem(const DBConnectPtr& conn, const CutSequenceGenerationRulePtr& rule, int transaction);
    // One row per value, in list order, holding GetStrValue(0) and the type's data id.
    static bool SaveNCConfigItem(const DBConnectPtr& conn, const NcGenerationRulePtr& rule, int transaction);
    static bool SaveNestConfigItem(const DBConnectPtr& conn, const NestingRulePtr& rule, int transaction);

    // The rule row, the inner size rules (forInnerLoop 1) then the outer ones (0), the layer
    // then the colour entries, and each tool row followed by its value rows (GetStrValue(0)).
    // The rows of the earlier rule go with its row (they cascade from it). Refused (false,
    // nothing written) when a default tool or the tool of a size rule or map entry is missing.
    static bool SaveToolAssignConfigItem(const DBConnectPtr& conn, const ToolAssignmentRulePtr& rule, int transaction);
    // For every configuration without a tool rule row, in one transaction: a rule row naming
    // a new "Default Tool" (kind 0, colour 65280, width 0.1, automatic cut offset, no values)
    // as the default of both loop kinds, drawing map kind 0. False when it fails.
    static bool CheckData_of_toolAssignInfo(const DBConnectPtr& conn);
    // Four lead rows in the order inner lead-in, inner lead-out, outer lead-in, outer lead-out,
    // and the corner row. Refused when a lead is missing.
    static bool SaveLeadSetting(const DBConnectPtr& conn, const LeadAssignmentRulePtr& rule, int transaction);
    // One row per location in list order, each with the item's directions and flag.
    static bool SavePierceConfigItem(const DBConnectPtr& conn, const PierceConfigItemPtr& item, int transaction);
    // The rule row and two range rows per range, numbered by list position from 1: the hole
    // setting (hole flag 1) first, then the perimeter setting (0).
    static bool SaveMicroJointConfigItem(const DBConnectPtr& conn, const MicroJointAssignmentRulePtr& rule,
                                         int transaction);
    // The rule row and one row per range setting in list order.
    static bool SaveCornerConfigItem(const DBConnectPtr& conn, const CornerAssignmentRulePtr& rule, int transaction);
};

} // namespace Quorvant
