#pragma once
// Reads the placements of a sheet from its database (table partLayout_partPmtData) and the
// parts they name from their own part databases. Every placement gets a CAM data set object
// of its own, loaded from the sheet database, even when two rows name one set.
//
// Rows that cannot stand are skipped or reduced with an event-log warning naming the table and
// the row id: a row whose part is not in the given list is skipped, and a grid row whose row
// or column count is below 1 or whose copies exceed kMaxGridCopies loads as a single
// placement (and counts as one copy). A row whose CAM data set is not in the file is skipped.
#include "dbwrapper/DBConnect.h"
#include "part/PartList.h"
#include "partlayout/model/PartPlacementList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class PartPmtLoader {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    PartPmtLoader() = delete;

    // Appends one placement per row, in the order the database gives them; then clears the
    // list's modified flag.
    static void LoadPartPmts(const DBConnectPtr& conn, const PartList* parts, const PartPlacementListPtr& placements);
    // Each part the rows name, once, loaded whole from its part database; a part whose file
    // does not open is left out with a warning naming the file.
    static PartListPtr LoadAllParts_onSheet(const DBConnectPtr& conn);
    // The copies of the part on the sheet: rows x columns for a grid row, else 1.
    static int GetPartInstCount(const DBConnectPtr& conn, int64_t partID);
};

} // namespace Quorvant
