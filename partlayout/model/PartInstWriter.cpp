/*
 * Inserts one row per part instance and clears the modified flags once all inserts have succeeded.
 * Rows are only added, so older rows of the same instances must be gone beforehand.
 */
#include "partlayout/model/PartInstWriter.h"

#include "dbwrapper/SqlText.h"
#include "partlayout/model/LayoutStore.h"

#include <string>

namespace Quorvant {

bool PartInstWriter::SavePartInstList(const DBConnectPtr& conn, int64_t, const PartInstanceListPtr& instances)
{
    if (!instances)
        return false;
    const bool done = LayoutStore::Write(conn, 0, "the part instances", [&] {
        for (const PartInstancePtr& instance : *instances) {
            const PartPlacementPtr placement = instance ? instance->GetPartPlacement() : PartPlacementPtr();
            // Throwing leaves the insert loop at once, before any flag is cleared.
            if (!placement)
                throw std::runtime_error("a part instance without placement");
            // Values go in by position: id, placement id, row, column, the order in which
            // PartInstLoader reads them.
            conn->ExecuteModify("insert into partLayout_partInstData values (" + SqlText::Id(instance->GetID()) + ", " +
                                    SqlText::Id(placement->GetID()) + ", " + std::to_string(instance->GetRow()) +
                                    ", " + std::to_string(instance->GetColumn()) + ");",
                                0);
        }
    });
    if (!done)
        return false;
    // Entries need no null check here, since an empty one has already thrown above.
    for (const PartInstancePtr& instance : *instances)
        instance->SetModified(0);
    instances->SetModified(0);
    return true;
}

} // namespace Quorvant
