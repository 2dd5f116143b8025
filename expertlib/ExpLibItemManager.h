#pragma once
// The two ways the knowledge-base program adds to the library, both from the template item
// (the item of the machine library's reserved machine, read from the database manager's
// machine library): a new configuration of an item is a clone of the template's first
// configuration, and a new item is a clone of the whole template bound to another machine.
// Either way the tools take the condition types of the machine they now belong to (see
// ConditionValueInfoList::RetypeFor).
// Each writes in one transaction and leaves nothing behind when it fails.
#include "dbwrapper/DBConnect.h"
#include "expertlib/ExpertLibItem.h"
#include "expertlib/ParamConfig.h"
#include "machinelib/MachineItem.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Quorvant {

class ExpLibItemManager {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    enum Result {
        RESULT_DONE = 0,
        RESULT_EXISTS,       // the item has a configuration of that name (the caller shows 15240)
        RESULT_NO_TEMPLATE,  // no template item, or one without configurations
        RESULT_NO_MACHINE,   // no machine was given
        RESULT_NOT_WRITTEN,  // the database refused the write (see the event log)
    };

    // The template item with its configurations; empty when there is none.
    static ExpertLibItemPtr LoadTemplateItem(const DBConnectPtr& conn);
    // A configuration of the item with that name and the rules of the template's first
    // configuration; made holds it (stored, flags clear) when the result is RESULT_DONE.
    static Result NewParamConfig(const DBConnectPtr& conn, int64_t expLibItemID, const std::string& name,
                                 ParamConfigPtr& made);
    // An item of the machine, named after it, with create and modify time now and clones of
    // the template's configurations; made holds it (stored) when the result is RESULT_DONE.
    static Result NewExpLibItem(const DBConnectPtr& conn, const MachineItemPtr& machine, ExpertLibItemPtr& made);
};

} // namespace Quorvant
