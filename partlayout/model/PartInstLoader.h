#pragma once
// Reads the part instances of a sheet (table partLayout_partInstData). A row whose placement
// is not in the given list is skipped with an event-log warning naming the table and row id.
#include "dbwrapper/DBConnect.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class PartInstLoader {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    PartInstLoader() = delete;

    // Appends one instance per row; then clears the list's modified flag.
    static void LoadPartInstList(const DBConnectPtr& conn, const PartPlacementListPtr& placements,
                                 const PartInstanceListPtr& instances);
    // The instance of the id (the last matching row), empty when there is none.
    static PartInstancePtr LoadPartInst(const DBConnectPtr& conn, int64_t id, const PartPlacementListPtr& placements);
    // A new list of the instances stored for the placement.
    static PartInstanceListPtr LoadPartInst(const DBConnectPtr& conn, const PartPlacementPtr& placement);
};

} // namespace Quorvant
