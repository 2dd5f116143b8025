/*
 * Stores, renames, stamps and deletes library items, each as a piece of work handed to Run
 * together with the caller's transaction choice. Where an item's configurations are involved, the
 * configuration writer does that part inside the same work, so item and configurations succeed or
 * fail together.
 */
#include "expertlib/ExpLibItemWriter.h"

#include "dbwrapper/SqlText.h"
#include "expertlib/ExpLibStore.h"
#include "expertlib/ParamConfigWriter.h"

#include <stdexcept>
#include <vector>

namespace Quorvant {

using namespace ExpLibStore;

bool ExpLibItemWriter::SaveExpLibItem(const DBConnectPtr& conn, const ExpertLibItemPtr& item, int transaction)
{
    // Tested before any work starts, because the insert reads the machine's id through this
    // pointer.
    if (!item || !item->GetMacItem()) {
        Warn("The expert library refused an item without a machine.");
        return false;
    }
    const bool done = Run(conn, transaction, "item", [&] {
        InsertRow(*conn, ItemTable,
                  {Variant(item->GetID()), Variant(item->GetMacItem()->GetID()), Variant(item->GetName()),
                   Variant(item->GetComment()), Variant(item->GetCreateTime()), Variant(item->GetModifyTime())});
        // The 0 keeps the configurations in this call's work. Their false result becomes an
        // exception, so that Run does not report an item stored without them.
        if (const ParamConfigListPtr configs = item->GetParamConfigList())
            if (!ParamConfigWriter::SaveParamConfigList(conn, configs, 0))
                throw std::runtime_error("its configurations could not be written");
    });
    // After a failed save the modified flag stays as it was.
    if (done)
        item->SetModified(0);
    return done;
}

bool ExpLibItemWriter::UpdateBasicData(const DBConnectPtr& conn, const ExpertLibItemPtr& item, int transaction)
{
    return StoreWrite::UpdateNameAndComment(conn, ItemTable, item.get(),
                                            [&](auto&& work) { return Run(conn, transaction, "item name", work); });
}

bool ExpLibItemWriter::UpdateModifyDate(const DBConnectPtr& conn, int64_t itemID, int64_t modifyTime, int transaction)
{
    return Run(conn, transaction, "modify date",
               [&] { conn->ExecuteModify(StoreWrite::ModifyDateUpdate(ItemTable, "id", itemID, modifyTime), 0); });
}

bool ExpLibItemWriter::DeleteExpLibItem(const DBConnectPtr& conn, int64_t itemID, int transaction)
{
    return Run(conn, transaction, "item delete", [&] {
        // The ids are collected before the first delete, so the configuration table is not changed
        // while it is being read.
        std::vector<int64_t> configs;
        for (const Row& row : MacLibStore::Query(*conn, SelectBy(ConfigTable, "expLibItemID", itemID)))
            configs.push_back(IntAt(*row, 0));
        for (int64_t configID : configs)
            ParamConfigWriter::DeleteConfigRows(*conn, configID);
        conn->ExecuteModify(DeleteBy(ItemTable, "id", itemID), 0);
        // Matches on the item id, so a default naming another item stays.
        conn->ExecuteModify(DeleteBy(DflConfigTable, "expLibItemID", itemID), 0);
    });
}

} // namespace Quorvant
