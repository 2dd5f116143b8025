#pragma once
// Stores one rule item of a configuration the way the configuration pages and dialogs do: in
// one transaction of the expert library database, the rule's rows (its writer, in the
// caller's transaction) and the modify time of the configuration's item, now. Both or
// neither: a failure rolls back, is written to the event log as a warning, and leaves the
// rule marked modified, so that its edits are not lost.
#include "basedata/IData.h"
#include "dbwrapper/DBConnect.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>

namespace Quorvant {

class RuleItemStore {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;
    // Writes the rule with transaction 0; false when it failed.
    using Writer = std::function<bool(const DBConnectPtr& conn)>;

    // The configuration is the rule's parent id. True when both were stored.
    static bool Save(const DBConnectPtr& conn, IData& rule, const Writer& write);
};

} // namespace Quorvant
