#pragma once
// Writes the rule items of a parameter configuration to the expert library database. Each
// writer stores the rule of the configuration named by the rule's parent id in place of every
// earlier row of that configuration; a rule whose parent id is -1 is refused. A transaction
// that is not 0 runs the statements in one transaction of their own, rolled back whole when
// one fails; with 0 they run in the caller's transaction, which the caller rolls back on a
// false result. Every writer returns false after a failure (with an event-log warning) and
// true otherwise, and then clears the rule's modified flags.
#include "dbwrapper/DBConnect.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/NcGenerationRule.h"
#include "expertlib/NestingRule.h"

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
};

} // namespace Quorvant
