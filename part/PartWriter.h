#pragma once
// Writes a part database (and the CAM data sets of a sheet database): the part's three own
// tables itself, the geometry through the pattern and loop writers and the cutting features
// through the cut-feature writer. Every operation returns false when a statement fails; a
// non-zero trans runs it in one transaction of its own, rolled back on the first failure
// (with 0 the caller holds the transaction and rolls back). Failures are written to the
// event log. What was written has its modified flag cleared.
#include "basedata/ExtPropValList.h"
#include "basedata/ImgData.h"
#include "cutfeature/PartCamData.h"
#include "dbwrapper/DBConnect.h"
#include "geometryfeature/PartCadData.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class PartWriter {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    PartWriter() = delete;

    // The task name of the warnings of the part database's writers and loaders.
    static constexpr char const* LogTaskName = "Part database";

    // The patterns with their relations, then the loops with their nodes.
    static bool SaveCadData(DBConnectPtr const& conn, PartCadDataPtr const& cadData, int trans);
    // Every pattern, relation, loop and loop node row.
    static bool DeleteCadData(DBConnectPtr const& conn, int trans);
    // The set's row (id, configuration id), then its loop features.
    static bool SaveCamData(DBConnectPtr const& conn, PartCamDataPtr const& camData, int trans);
    // The set's row and its loop features.
    static bool DeleteCamData(DBConnectPtr const& conn, int64_t camDataID, int trans);
    // Points the stored set to another parameter configuration.
    static bool UpdateCamDataConfig(DBConnectPtr const& conn, int64_t camDataID, int64_t configID, int trans);
    // One preview row; nothing (true) for an empty pointer.
    static bool SavePreviewData(DBConnectPtr const& conn, ImgDataPtr const& preview, int trans);
    static bool DeletePreviewData(DBConnectPtr const& conn, int trans);
    // One row per value, in list order (id, type name, data type, the value as stored text);
    // nothing is deleted first.
    static bool SaveExtProp(DBConnectPtr const& conn, ExtPropValListPtr const& props, int trans);
    static bool DeleteExtProp(DBConnectPtr const& conn, int trans);
};

} // namespace Quorvant
