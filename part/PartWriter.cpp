/*
 * Stores and deletes the contents of a part database, each operation handing its statements as a
 * lambda to one common runner that deals with the transaction and the result. Calls made inside a
 * lambda pass 0 for their own transaction, because the outer operation or its caller already holds
 * it.
 */
#include "part/PartWriter.h"

#include "basedata/StoreWrite.h"
#include "cutfeature/PatternLoopCutFeatureWriter.h"
#include "dbwrapper/DBFieldList.h"
#include "geometryfeature/PatternLoopWriter.h"
#include "geometryfeature/PatternWriter.h"

#include <boost/make_shared.hpp>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace Quorvant {

namespace {

constexpr char const* kSubject = "The part database";

template <class Work>
bool Write(PartWriter::DBConnectPtr const& conn, int trans, char const* what, Work&& work)
{
    return StoreWrite::Run(conn, trans, PartWriter::LogTaskName, kSubject, what, std::forward<Work>(work));
}

// The statement of a format that takes two ids.
std::string WithIds(char const* format, int64_t first, int64_t second)
{
    // The longest format used, the update, has 59 characters besides its ids, and an int64_t takes
    // up to 20, so at most 99 characters and the terminator go into the 160. A longer format would
    // be cut off silently by snprintf.
    char sql[160];
    std::snprintf(sql, sizeof sql, format, first, second);
    return sql;
}

// Turns the false of a nested writer into an exception, which leaves the lambda at once so that no
// later statement of the same operation runs.
void RequireWritten(bool done, char const* what)
{
    if (!done)
        throw std::runtime_error(std::string(what) + " could not be written");
}

} // namespace

bool PartWriter::SaveCadData(DBConnectPtr const& conn, PartCadDataPtr const& cadData, int trans)
{
    if (!cadData)
        return false;
    bool const done = Write(conn, trans, "geometry", [&] {
        cadData->GetPatternList()->Accept(boost::make_shared<PatternWriter>(conn));
        cadData->GetPatternList()->SetModified(0);
        PatternLoopWriter::SavePatLoop(conn, cadData->GetPatternLoopList(), 0);
    });
    // The flag of the part's data is cleared only after the whole operation has succeeded, so a
    // failed save leaves it as it was.
    if (done)
        cadData->SetModified(0);
    return done;
}

bool PartWriter::DeleteCadData(DBConnectPtr const& conn, int trans)
{
    // No statement has a where clause: the tables are emptied whole, so this must not run on a
    // database that holds geometry to be kept.
    return Write(conn, trans, "geometry", [&] {
        conn->ExecuteModify("delete from geometry_patternData;", 0);
        conn->ExecuteModify("delete from geometry_patrelation;", 0);
        conn->ExecuteModify("delete from geometry_loopData;", 0);
        // The node rows go with their loops by cascade; named as well, so that no node row
        // outlives a schema without it.
        conn->ExecuteModify("delete from geometry_loopnodeData;", 0);
    });
}

bool PartWriter::SaveCamData(DBConnectPtr const& conn, PartCamDataPtr const& camData, int trans)
{
    if (!camData)
        return false;
    bool const done = Write(conn, trans, "CAM data", [&] {
        // The insert names no columns, so the values must follow the table's column order: first
        // the set's id, then its configuration's id.
        conn->ExecuteModify(WithIds("insert into qvPart_partCamData values (%" PRId64 ", %" PRId64 ");",
                                    camData->GetID(), camData->GetParamConfigID()),
                            0);
        // The features are stored under the set's id, the same key DeleteCamData uses to remove
        // them.
        RequireWritten(PatternLoopCutFeatureWriter::SaveLoopFeature(conn, camData->GetID(), camData->GetLoopFeatureList()),
                "the cutting features");
    });
    if (done)
        camData->SetModified(0);
    return done;
}

bool PartWriter::DeleteCamData(DBConnectPtr const& conn, int64_t camDataID, int trans)
{
    return Write(conn, trans, "CAM data", [&] {
        char sql[96];
        std::snprintf(sql, sizeof sql, "delete from qvPart_partCamData where id = %" PRId64 ";", camDataID);
        conn->ExecuteModify(sql, 0);
        RequireWritten(PatternLoopCutFeatureWriter::DeleteLoopFeature(conn, camDataID), "the cutting features");
    });
}

bool PartWriter::UpdateCamDataConfig(DBConnectPtr const& conn, int64_t camDataID, int64_t configID, int trans)
{
    return Write(conn, trans, "CAM data", [&] {
        // The ids are passed in the order of the placeholders, configuration first: set 5 with
        // configuration 9 gives "set paramConfigID = 9 where id = 5".
        conn->ExecuteModify(WithIds("update qvPart_partCamData set paramConfigID = %" PRId64 " where id = %" PRId64 ";",
                                    configID, camDataID),
                            0);
    });
}

bool PartWriter::SavePreviewData(DBConnectPtr const& conn, ImgDataPtr const& preview, int trans)
{
    // A preview is optional, so a null pointer counts as success here, whereas missing geometry or
    // CAM data makes its save return false.
    if (!preview)
        return true;
    return Write(conn, trans, "preview", [&] {
        auto fields = boost::make_shared<DBFieldList>();
        fields->push_back(boost::make_shared<DBField>("imgData", Variant(preview->GetBytes())));
        fields->push_back(boost::make_shared<DBField>("imgExt", Variant(preview->GetExt())));
        // No earlier row is removed here, so replacing a preview takes a call of DeletePreviewData
        // first.
        conn->InsertRecord("qvPart_previewData", fields, 0);
    });
}

bool PartWriter::DeletePreviewData(DBConnectPtr const& conn, int trans)
{
    return Write(conn, trans, "preview", [&] { conn->ExecuteModify("delete from qvPart_previewData;", 0); });
}

bool PartWriter::SaveExtProp(DBConnectPtr const& conn, ExtPropValListPtr const& props, int trans)
{
    if (!props)
        return true;
    return Write(conn, trans, "extended properties", [&] {
        for (ExtPropValPtr const& value : *props) {
            ExtPropTypePtr const type = value->GetExtPropType();
            auto fields = boost::make_shared<DBFieldList>();
            fields->push_back(boost::make_shared<DBField>("id", Variant(value->GetID())));
            // A value without a type is still stored, with an empty name and the string data type.
            fields->push_back(boost::make_shared<DBField>("name", Variant(type ? type->GetName() : std::string())));
            fields->push_back(boost::make_shared<DBField>(
                "type", Variant(static_cast<int32_t>(type ? type->GetDataType() : BDT_STRING))));
            fields->push_back(boost::make_shared<DBField>("value", Variant(value->GetStrValue(0))));
            conn->InsertRecord("qvPart_extProp", fields, 0);
        }
    });
}

bool PartWriter::DeleteExtProp(DBConnectPtr const& conn, int trans)
{
    return Write(conn, trans, "extended properties", [&] { conn->ExecuteModify("delete from qvPart_extProp;", 0); });
}

} // namespace Quorvant
