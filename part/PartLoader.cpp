/*
 * Rebuilds parts and their pieces from database tables. LoadPart takes a part's name, comment and
 * times from the main database and its content from the connection given;
 * LoadPart_onlyFromPartDbFile takes the identity from its caller and opens the file itself. Both
 * fill the part through LoadContent, where the geometry has to come before the CAM data sets. The
 * summaries for dialogs combine the set rows with what the expert library knows of their
 * configurations. Rows are read by column position, so the column order of the tables matters.
 */
#include "part/PartLoader.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterStore.h"
#include "basedata/LogMgr.h"
#include "cutfeature/PatternLoopCutFeatureLoader.h"
#include "expertlib/ParamConfigLoader.h"
#include "geometryfeature/PatternLoader.h"
#include "geometryfeature/PatternLoopLoader.h"
#include "part/PartWriter.h"

#include <boost/make_shared.hpp>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>

namespace Quorvant {

namespace {

using DataCenterStore::IntAt;
using DataCenterStore::Query;
using DataCenterStore::TextAt;

// Every table the loaders read from a part database.
constexpr char const* kPartTables[] = {
    "qvPart_partCamData",          "qvPart_previewData",         "qvPart_extProp",
    "geometry_patternData",        "geometry_patrelation",       "geometry_loopData",
    "geometry_loopnodeData",       "cutfeature_loopFeatureData", "cutfeature_loopToolData",
    "cutfeature_loopConditionInfo", "cutfeature_loopSECutData",  "cutfeature_leadInOutData",
    "cutfeature_loopBMJData",      "cutfeature_bmjData",         "cutfeature_loopCornerData",
    "cutfeature_cornerData",
};

// The format must hold exactly one 64-bit integer placeholder. Longer text would be cut without
// notice, but the formats used here stay under 80 characters even with a 20-character id.
std::string CamDataQuery(char const* format, int64_t id)
{
    char sql[128];
    std::snprintf(sql, sizeof sql, format, id);
    return sql;
}

// Column 0 is the set's id and column 1 its configuration's id. The caller adds the features and
// clears the flags.
PartCamDataPtr CamDataOfRow(DBFieldList const& row)
{
    auto camData = boost::make_shared<PartCamData>();
    camData->SetID(IntAt(row, 0));
    camData->SetParamConfigID(IntAt(row, 1));
    return camData;
}

void LoadFeatures(PartLoader::DBConnectPtr const& conn, PartCadDataPtr const& cadData, PartCamData& camData)
{
    // Missing geometry is replaced by an empty loop list, so the feature loader is not handed an
    // empty pointer for it.
    PatternLoopListPtr const loops = cadData ? cadData->GetPatternLoopList() : boost::make_shared<PatternLoopList>();
    camData.SetLoopFeatureList(PatternLoopCutFeatureLoader::LoadLoopFeatures(conn, camData.GetID(), loops));
}

void LoaderWarn(std::string const& text)
{
    LogMgr::WriteWarning(PartWriter::LogTaskName, text);
}

boost::shared_ptr<DBConnect> LoaderExpertLibrary()
{
    return DataBaseMgr::GetInstance()->GetExpLibDBConnect();
}

} // namespace

PartPtr PartLoader::LoadPart(DBConnectPtr const& conn, int64_t partID, PARTLOAD_TYPE type)
{
    boost::shared_ptr<DBConnect> const main = DataBaseMgr::GetInstance()->GetMainDBConnect();
    DataProperty row;
    // A row with fewer than four values counts as missing, because items 0 to 3 are read below
    // without a further test.
    if (!main || !DataCenterItemLoader::GetDataProp(main, partID, row) || row.Count() < 4)
        return PartPtr();
    auto part = boost::make_shared<Part>();
    part->SetID(partID);
    part->SetName(row.GetItem(0).GetValue().ToText());
    part->SetComment(row.GetItem(1).GetValue().ToText());
    part->SetCreateTime(row.GetItem(2).GetValue().ToInt64());
    part->SetModifyTime(row.GetItem(3).GetValue().ToInt64());
    LoadContent(conn, *part, type);
    // Cleared last, so that nothing set while loading can leave the fresh part marked as modified.
    part->SetModified(0);
    return part;
}

// Expects a part that already has its identity, and a connection that is not empty. With
// PARTLOAD_PREVIEW, for example, it reads the extended properties and the preview and leaves
// geometry and sets as they were.
void PartLoader::LoadContent(DBConnectPtr const& conn, Part& part, PARTLOAD_TYPE type)
{
    part.SetExtPropValList(LoadExtPropVals(conn));
    if (type != PARTLOAD_BASIC)
        part.SetPreviewData(LoadPreviewData(conn));
    if (type == PARTLOAD_CADDATA || type == PARTLOAD_ALL)
        part.SetCadData(LoadPartCadData(conn, 1));
    // Takes the geometry stored in the part by the step above, since the features are loaded on
    // its loops; this step cannot move before that one.
    if (type == PARTLOAD_ALL)
        part.SetCamDataList(LoadPartCamDataList(conn, part.GetCadData(), 0));
}

PartPtr PartLoader::LoadPart_onlyFromPartDbFile(std::string const& path, int64_t partID, std::string const& name,
                                                std::string const& comment, int64_t createTime, int64_t modifyTime)
{
    // With an error_code the file test does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        LoaderWarn("The part file \"" + path + "\" does not exist.");
        return PartPtr();
    }
    boost::shared_ptr<DBConnect> conn;
    try {
        // ConnectDB keys the file and proves the key by a read of the schema.
        conn = DataBaseMgr::ConnectDB(path);
        // From here on SQLite refuses writes through this connection, so it stands before the
        // checks and loads below.
        conn->ExecuteModify("PRAGMA query_only = 1;", 0);
        // The kind is kept with the name because sqlite_master also lists views, indexes and
        // triggers: a view bearing an expected name is found but still fails the test below. Names
        // must match in upper and lower case too.
        std::map<std::string, std::string> kinds;
        for (auto const& row : Query(*conn, "select name, type from sqlite_master;"))
            kinds[TextAt(*row, 0)] = TextAt(*row, 1);
        for (char const* table : kPartTables) {
            auto const it = kinds.find(table);
            if (it == kinds.end() || it->second != "table") {
                LoaderWarn("The part file \"" + path + "\" is no part database: " + table + " is not a table.");
                conn->CloseConnection();
                return PartPtr();
            }
        }
        // Geometry and sets start empty here and are filled by LoadContent.
        auto part = boost::make_shared<Part>(partID, name, comment, PartCadDataPtr(), PartCamDataListPtr());
        part->SetCreateTime(createTime);
        part->SetModifyTime(modifyTime);
        LoadContent(conn, *part, PARTLOAD_ALL);
        part->SetModified(0);
        conn->CloseConnection();
        return part;
    } catch (std::exception const& e) {
        LoaderWarn("The part file \"" + path + "\" cannot be read: " + e.what());
        // The connection is still empty when ConnectDB itself threw.
        if (conn)
            conn->CloseConnection();
        return PartPtr();
    }
}

PartItemPtr PartLoader::LoadPartItem(DBConnectPtr const& conn, int64_t partID, int64_t camDataID)
{
    PartPtr const part = LoadPart(conn, partID, PARTLOAD_ALL);
    if (!part)
        return PartItemPtr();
    auto item = boost::make_shared<PartItem>();
    item->SetPart(part);
    // Depth PARTLOAD_ALL has given the part a set list, if only one without entries, so the list
    // is used without a test.
    item->SetCamData(part->GetCamDataList()->GetPartCamDataByID(camDataID));
    item->SetModified(0);
    return item;
}

PartCadDataPtr PartLoader::LoadPartCadData(DBConnectPtr const& conn, int withLoops)
{
    auto cadData = boost::make_shared<PartCadData>();
    PatternListPtr const patterns = cadData->GetPatternList();
    // The patterns come first because the loops are loaded over them.
    PatternLoader::LoadPatternList(conn, patterns);
    cadData->SetPatternList(patterns);
    if (withLoops) {
        PatternLoopListPtr const loops = cadData->GetPatternLoopList();
        PatternLoopLoader::LoadPatLoops(conn, patterns, loops);
        cadData->SetPatLoopList(loops);
    }
    // The loop list carries a modified flag of its own, so it is cleared as well as that of the
    // geometry.
    cadData->GetPatternLoopList()->SetModified(0);
    cadData->SetModified(0);
    return cadData;
}

PartCamDataPtr PartLoader::LoadPartCamData(DBConnectPtr const& conn, PartCadDataPtr const& cadData,
                                           int64_t camDataID, int noFeatures)
{
    DataCenterStore::Rows const rows =
        Query(*conn, CamDataQuery("SELECT * FROM qvPart_partCamData where id = %" PRId64 ";", camDataID));
    if (rows.empty())
        return PartCamDataPtr();
    auto camData = boost::make_shared<PartCamData>();
    camData->SetID(camDataID);
    // Should several rows share the id, the configuration of the last one stays.
    for (auto const& row : rows)
        camData->SetParamConfigID(IntAt(*row, 1));
    if (!noFeatures)
        LoadFeatures(conn, cadData, *camData);
    // Runs with noFeatures too, so it relies on a new PartCamData already holding a feature list.
    camData->GetLoopFeatureList()->SetModified(0);
    camData->SetModified(0);
    return camData;
}

PartCamDataListPtr PartLoader::LoadPartCamDataList(DBConnectPtr const& conn, PartCadDataPtr const& cadData,
                                                   int noFeatures)
{
    auto list = boost::make_shared<PartCamDataList>();
    // One set per row, in the order the database returns them; a table without rows gives a list
    // without entries, not an empty pointer.
    for (auto const& row : Query(*conn, "SELECT * FROM qvPart_partCamData;")) {
        PartCamDataPtr const camData = CamDataOfRow(*row);
        if (!noFeatures)
            LoadFeatures(conn, cadData, *camData);
        camData->GetLoopFeatureList()->SetModified(0);
        camData->SetModified(0);
        list->push_back(camData);
    }
    list->SetModified(0);
    return list;
}

ImgDataPtr PartLoader::LoadPreviewData(DBConnectPtr const& conn)
{
    // The table is looked up first, so that the select below runs only where it exists.
    if (Query(*conn, "select * from sqlite_master where type = 'table' and name = 'qvPart_previewData'").empty())
        return ImgDataPtr();
    ImgDataPtr preview;
    for (auto const& row : Query(*conn, "select * from qvPart_previewData;")) {
        auto image = boost::make_shared<ImgData>();
        if (!row->empty()) {
            ByteArray const& bytes = row->at(0)->AsBytes();
            image->SetBytes(bytes.data(), bytes.size());
        }
        image->SetExt(TextAt(*row, 1));
        preview = image; // the last row wins
    }
    return preview;
}

ExtPropValListPtr PartLoader::LoadExtPropVals(DBConnectPtr const& conn)
{
    auto list = boost::make_shared<ExtPropValList>();
    for (auto const& row : Query(*conn, "select * from qvPart_extProp;")) {
        // Column 0 is the id, 1 the name of the type, 2 its data type as a number and 3 the value
        // as text.
        auto value = boost::make_shared<ExtPropVal>();
        value->SetID(IntAt(*row, 0));
        value->SetExtPropType(
            boost::make_shared<ExtPropType>(TextAt(*row, 1), static_cast<tagBasicDataType>(IntAt(*row, 2))));
        value->SetVal(TextAt(*row, 3), 0);
        value->SetModified(0);
        list->push_back(value);
    }
    list->SetModified(0);
    return list;
}

std::vector<DataProperty> PartLoader::GetPartCamDataProp(DBConnectPtr const& conn)
{
    std::vector<DataProperty> summaries;
    boost::shared_ptr<DBConnect> const expLib = LoaderExpertLibrary();
    // Without the expert library no configuration can be looked up, so there is nothing to
    // summarise.
    if (!expLib)
        return summaries;
    for (auto const& row : Query(*conn, "SELECT t1.id, t1.paramConfigID FROM qvPart_partCamData as t1;")) {
        int64_t const configID = IntAt(*row, 1);
        DataProperty info;
        if (!ParamConfigLoader::GetParamConfigInfo(expLib, configID, info) || info.Count() < 4)
            continue;
        DataProperty summary;
        // The library's info has the item id at 1, the configuration name at 2 and the item name
        // at 3, so the order changes here. PartManager::HasCamDatasetA reads positions 0, 3 and 4
        // of the result; keep them in step.
        summary.AddProperty(DataPropItem(Variant(IntAt(*row, 0))));
        summary.AddProperty(DataPropItem(info.GetItem(3).GetValue()));
        summary.AddProperty(DataPropItem(info.GetItem(2).GetValue()));
        summary.AddProperty(DataPropItem(Variant(info.GetItem(1).GetValue().ToInt64())));
        summary.AddProperty(DataPropItem(Variant(configID)));
        summaries.push_back(summary);
    }
    return summaries;
}

std::vector<DataProperty> PartLoader::GetInvalidCamData(DBConnectPtr const& conn)
{
    std::vector<DataProperty> invalid;
    boost::shared_ptr<DBConnect> const expLib = LoaderExpertLibrary();
    for (auto const& row : Query(*conn, "SELECT * FROM qvPart_partCamData;")) {
        // An empty name means that the configuration is gone. Without an expert library no set can
        // pass this test, so all of them are listed.
        if (expLib && !ParamConfigLoader::GetConfigName(expLib, IntAt(*row, 1)).empty())
            continue;
        DataProperty item;
        item.AddProperty(DataPropItem(Variant(IntAt(*row, 0))));
        invalid.push_back(item);
    }
    return invalid;
}

// The values are added to what out already holds, so positions count from its previous end.
int PartLoader::GetCamDataProp(DBConnectPtr const& conn, int64_t camDataID, DataProperty& out)
{
    boost::shared_ptr<DBConnect> const expLib = LoaderExpertLibrary();
    DataCenterStore::Rows const rows =
        Query(*conn, CamDataQuery("SELECT * FROM qvPart_partCamData as t1 where (t1.id = %" PRId64 ");", camDataID));
    for (auto const& row : rows) {
        int64_t const configID = IntAt(*row, 1);
        DataProperty info;
        // Both branches append three values and the configuration id follows, so each row takes
        // four places: for a single row and an out without values, the marker is at 2 and the id
        // at 3.
        if (expLib && ParamConfigLoader::GetParamConfigInfo(expLib, configID, info) && info.Count() >= 4) {
            out.AddProperty(DataPropItem(info.GetItem(3).GetValue()));
            out.AddProperty(DataPropItem(info.GetItem(2).GetValue()));
            out.AddProperty(DataPropItem(Variant()));
        } else {
            out.AddProperty(DataPropItem(Variant()));
            out.AddProperty(DataPropItem(Variant()));
            out.AddProperty(DataPropItem(Variant(int64_t{-1})));
        }
        out.AddProperty(DataPropItem(Variant(configID)));
    }
    // A row whose configuration is gone still counts as found.
    return rows.empty() ? 0 : 1;
}

} // namespace Quorvant
