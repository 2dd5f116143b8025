#pragma once
// Writes the placements of a sheet into its database (table partLayout_partPmtData, the CAM
// data sets into qvPart_partCamData) and records the start cuts of a placement's loops
// (partLayout_partPmtPierceData). Every operation stops at the first failing statement, writes
// an event-log warning and returns false (0), leaving the modified flags set; with its own
// transaction (a non-zero trans) it rolls it back, otherwise the caller does.
#include "cutfeature/PatternLoopStartCutList.h"
#include "dbwrapper/DBConnect.h"
#include "partlayout/model/PartPlacement.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>

namespace Quorvant {

// The CAM data sets written in one save of a sheet, by the id they were written under.
using WrittenCamDataMap = std::map<int64_t, PartCamDataPtr>;

class PartPmtWriter {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    PartPmtWriter() = delete;

    // Inserts the placement's row (counts and spacings whatever the grid flag) and saves its
    // CAM data set, then clears the placement's modified flag; 1 when done, 0 on failure. Runs
    // in the caller's transaction.
    // A set is written once per save: with written, a set already written as that object is
    // only named by the row. A different set under an id already written (or, without
    // written, already in the file) is replaced in the placement by its clone, which has fresh
    // ids for the set and every feature, and the row names the clone.
    static int SavePartPmt(const DBConnectPtr& conn, const PartPlacementPtr& placement,
                           WrittenCamDataMap* written = nullptr);
    // Points the placement's row to the id of its current CAM data set (which is not saved).
    static bool UpdateCamData(const DBConnectPtr& conn, const PartPlacementPtr& placement, int trans);
    // With trans: the placement's earlier rows are deleted first, all in one transaction.
    // Then per start cut in order its row and the start cut itself; flags cleared.
    static bool SaveLoopStaEndCutList(const DBConnectPtr& conn, int64_t placementID,
                                      const PatternLoopStartCutListPtr& startCuts, int trans);
};

} // namespace Quorvant
