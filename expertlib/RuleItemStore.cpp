/*
 * Runs a rule's writer and the update of its item's modify time inside one store call, and turns a
 * false result of either into an exception, so that the call ends as failed.
 */
#include "expertlib/RuleItemStore.h"

#include "expertlib/ExpLibItemWriter.h"
#include "expertlib/ExpLibStore.h"
#include "expertlib/ParamConfigLoader.h"
#include "utility/DateHelper.h"

#include <stdexcept>

namespace Quorvant {

bool RuleItemStore::Save(const DBConnectPtr& conn, IData& rule, const Writer& write)
{
    const int64_t configID = rule.GetParentID();
    const bool saved = ExpLibStore::Run(conn, 1, "configuration rule", [&] {
        if (!write(conn))
            throw std::runtime_error("the rule was not written");
        const int64_t itemID = ParamConfigLoader::GetExpLibItemID(conn, configID);
        if (!ExpLibItemWriter::UpdateModifyDate(conn, itemID, DateHelper::GetTickCount(), 0))
            throw std::runtime_error("the item's modify date was not written");
    });
    // The writer may already have cleared the flag before the later step failed.
    if (!saved)
        rule.SetModified(1);
    return saved;
}

} // namespace Quorvant
