/*
 * Turns rows of the part-instance table into PartInstance objects tied to placements that are
 * already loaded. Placements must therefore be read first. The queries select every column and the
 * code picks them by position, so the Column values must follow the column order of the table.
 */
#include "partlayout/model/PartInstLoader.h"

#include "dbwrapper/DBRows.h"
#include "dbwrapper/SqlText.h"
#include "partlayout/model/LayoutStore.h"

#include <boost/make_shared.hpp>

#include <string>

namespace Quorvant {

namespace {

using LayoutStore::IdAt;
using LayoutStore::IntAt;

// Columns of partLayout_partInstData.
enum Column : size_t { kId = 0, kPartPmtId = 1, kRow = 2, kCol = 3 };

PartInstancePtr InstanceOf(const PartPlacementPtr& placement, int64_t id, const DBFieldList& row)
{
    // The instance holds the very placement passed in, so instances of one placement share it.
    auto instance = boost::make_shared<PartInstance>(placement);
    instance->SetModified(0);
    instance->SetID(id);
    instance->SetRow(IntAt(row, kRow));
    instance->SetColumn(IntAt(row, kCol));
    return instance;
}

// The placement the row names; empty, with a warning, when it is not in the list.
PartPlacementPtr PlacementOf(const DBFieldList& row, const PartPlacementListPtr& placements)
{
    // Without a placement list no row can be resolved, so each row is warned about and skipped.
    const PartPlacementPtr placement =
        placements ? placements->GetPartPlacementByID(IdAt(row, kPartPmtId)) : PartPlacementPtr();
    if (!placement)
        LayoutStore::Warn("partLayout_partInstData row " + std::to_string(IdAt(row, kId)) + ": placement " +
                          std::to_string(IdAt(row, kPartPmtId)) + " is not on the sheet; the row is skipped");
    return placement;
}

} // namespace

void PartInstLoader::LoadPartInstList(const DBConnectPtr& conn, const PartPlacementListPtr& placements,
                                      const PartInstanceListPtr& instances)
{
    // A missing connection or list returns before the flag is touched.
    if (!conn || !instances)
        return;
    ForEachRow(conn, "select * from partLayout_partInstData;", [&](const DBFieldList& row, int) {
        // Rows are added behind what the list already holds; loading twice into one list doubles
        // its entries.
        if (const PartPlacementPtr placement = PlacementOf(row, placements))
            instances->push_back(InstanceOf(placement, IdAt(row, kId), row));
    });
    // Cleared after the appends, so that a freshly loaded list does not count as edited.
    instances->SetModified(0);
}

PartInstancePtr PartInstLoader::LoadPartInst(const DBConnectPtr& conn, int64_t id, const PartPlacementListPtr& placements)
{
    PartInstancePtr found;
    if (!conn)
        return found;
    ForEachRow(conn, "select * from partLayout_partInstData where id = " + SqlText::Id(id) + ";",
               [&](const DBFieldList& row, int) {
                   // A later matching row replaces an earlier one, but a row whose placement is
                   // not found leaves the earlier result in place.
                   if (const PartPlacementPtr placement = PlacementOf(row, placements))
                       found = InstanceOf(placement, id, row);
               });
    return found;
}

PartInstanceListPtr PartInstLoader::LoadPartInst(const DBConnectPtr& conn, const PartPlacementPtr& placement)
{
    // The list exists before the checks, so callers get an empty list rather than an empty
    // pointer.
    auto instances = boost::make_shared<PartInstanceList>();
    instances->SetModified(0);
    if (!conn || !placement)
        return instances;
    // The query already filters by this placement, so no lookup is made and no row is skipped.
    ForEachRow(conn, "select * from partLayout_partInstData where partPmtId = " + SqlText::Id(placement->GetID()) + ";",
               [&](const DBFieldList& row, int) { instances->push_back(InstanceOf(placement, IdAt(row, kId), row)); });
    return instances;
}

} // namespace Quorvant
