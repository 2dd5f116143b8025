#pragma once
// Reads a part back from its part database (and its data-center row of the main database),
// at one of four depths, or single pieces of it; and summaries of its CAM data sets for
// dialogs. Reads work on any connection given (a sheet database holds CAM data sets too).
// Everything a loader returns has its modified flag cleared.
//
// Part files from outside (LoadPart_onlyFromPartDbFile) are read only: the file must exist,
// is opened keyed and query-only, and must hold every table the loaders read as a table;
// otherwise the result is empty and the reason goes to the event log, naming the file.
#include "basedata/DataProperty.h"
#include "basedata/ExtPropValList.h"
#include "basedata/ImgData.h"
#include "cutfeature/PartCamData.h"
#include "cutfeature/PartCamDataList.h"
#include "dbwrapper/DBConnect.h"
#include "geometryfeature/PartCadData.h"
#include "part/Part.h"
#include "part/PartItem.h"
#include "part/PartLoadType.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant {

class PartLoader {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    PartLoader() = delete;

    // The part at the depth; empty when the main database has no data-center row for the id.
    static PartPtr LoadPart(DBConnectPtr const& conn, int64_t partID, PARTLOAD_TYPE type);
    // Everything of depth 3 from a part file, under the identity the caller gives.
    static PartPtr LoadPart_onlyFromPartDbFile(std::string const& path, int64_t partID, std::string const& name,
                                               std::string const& comment, int64_t createTime, int64_t modifyTime);
    // The part at depth 3 with its set of that id (empty when the part has none); empty when
    // the part has no data-center row.
    static PartItemPtr LoadPartItem(DBConnectPtr const& conn, int64_t partID, int64_t camDataID);

    // Every pattern and, with withLoops, every loop over them.
    static PartCadDataPtr LoadPartCadData(DBConnectPtr const& conn, int withLoops);
    // The set of the id on the geometry's loops (no features with noFeatures); empty when no
    // row has the id.
    static PartCamDataPtr LoadPartCamData(DBConnectPtr const& conn, PartCadDataPtr const& cadData, int64_t camDataID,
                                          int noFeatures);
    static PartCamDataListPtr LoadPartCamDataList(DBConnectPtr const& conn, PartCadDataPtr const& cadData,
                                                  int noFeatures);
    // The last preview row read; empty without the table or a row.
    static ImgDataPtr LoadPreviewData(DBConnectPtr const& conn);
    static ExtPropValListPtr LoadExtPropVals(DBConnectPtr const& conn);

    // Per set whose configuration exists in the expert library, in row order: 0 the set id,
    // 1 the item name, 2 the configuration name, 3 the item id, 4 the configuration id.
    static std::vector<DataProperty> GetPartCamDataProp(DBConnectPtr const& conn);
    // Per set whose configuration is gone: one item, the set id.
    static std::vector<DataProperty> GetInvalidCamData(DBConnectPtr const& conn);
    // Appends, per row of the id: the item name, the configuration name, a marker (empty, or
    // -1 when the configuration is gone) and the configuration id. 1 when a row came.
    static int GetCamDataProp(DBConnectPtr const& conn, int64_t camDataID, DataProperty& out);

private:
    // Fills the part's extended properties, preview, geometry and CAM data by depth.
    static void LoadContent(DBConnectPtr const& conn, Part& part, PARTLOAD_TYPE type);
};

} // namespace Quorvant
