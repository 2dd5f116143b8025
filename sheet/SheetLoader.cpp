/*
 * Reads a sheet, or single values of its row, from the sheet's SQLite file. The loaders that
 * return a sheet differ in how they find the file and what they report; they go through LoadFrom,
 * which opens the connection, calls ReadSheet, closes the connection and turns an exception into
 * an empty pointer. ReadSheet takes the preview and the row first and, for a full load, the
 * placements, instances, sequences and cache that build on them.
 */
#include "sheet/SheetLoader.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/ObjectFileCheck.h"
#include "basedata/QvFileHelper.h"
#include "cutsequence/SequenceDataLoader.h"
#include "dbwrapper/DBRows.h"
#include "partlayout/model/PartInstLoader.h"
#include "partlayout/model/PartPmtLoader.h"
#include "sheet/SheetProcessor.h"
#include "sheet/SheetStore.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <exception>
#include <system_error>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

// The values of the sheet's row; found is false when the table has none.
struct SheetRow {
    bool found = false;
    // An id of -1 stands for a table without a row. A row that lacks the column gives 0 instead.
    int64_t matSizeID = -1;
    int64_t paramConfigID = -1;
    int32_t sheetCount = 0;
    std::string name;
};

const DBField* FieldAt(const DBFieldList& row, size_t column)
{
    return column < row.size() ? row[column].get() : nullptr;
}

SheetRow ReadSheetRow(const SheetLoader::DBConnectPtr& conn)
{
    SheetRow values;
    // The columns are read by position: size id, configuration id, count, name. Another column
    // order in the table would mix them up. With several rows the last one counts.
    ForEachRow(conn, "select * from qvSheet_sheetData;", [&](const DBFieldList& row, int) {
        values.found = true;
        const DBField* f = nullptr;
        values.matSizeID = (f = FieldAt(row, 0)) ? f->AsInt64() : 0;
        values.paramConfigID = (f = FieldAt(row, 1)) ? f->AsInt64() : 0;
        values.sheetCount = (f = FieldAt(row, 2)) ? f->AsInt32() : 0;
        values.name = (f = FieldAt(row, 3)) ? f->AsText() : std::string();
    });
    return values;
}

// Reads the sheet from the open file: the preview and the row, then with full the lists (the
// parts from the given list, or from their own files when it is null) and the cache. The
// lists are loaded once, after the rows are read.
SheetPtr ReadSheet(const SheetLoader::DBConnectPtr& conn, int64_t sheetID, bool full, const PartList* parts)
{
    auto sheet = boost::make_shared<Sheet>();
    sheet->SetID(sheetID);
    sheet->SetPreviewData(SheetLoader::LoadPreviewData(conn));

    const SheetRow row = ReadSheetRow(conn);
    // Without a row the sheet keeps its own defaults instead of taking those of SheetRow.
    if (row.found) {
        sheet->SetMatSizeID(row.matSizeID);
        sheet->SetParamConfigID(row.paramConfigID);
        sheet->SetSheetCount(static_cast<unsigned int>(row.sheetCount));
        sheet->SetName(row.name);
    }
    if (full && row.found) {
        // Declared outside the inner block because parts points to this list until the placements
        // are loaded.
        PartListPtr loadedParts;
        if (!parts) {
            loadedParts = PartPmtLoader::LoadAllParts_onSheet(conn);
            parts = loadedParts.get();
        }
        // The order is fixed: the instances are loaded against the placements, and the sequences
        // against both.
        PartPmtLoader::LoadPartPmts(conn, parts, sheet->GetPartPmts());
        PartInstLoader::LoadPartInstList(conn, sheet->GetPartPmts(), sheet->GetPartInsts());
        sheet->SetCutSeqs(SequenceDataLoader::LoadSeqData(conn, sheet->GetPartPmts(), sheet->GetPartInsts()));
    } else {
        sheet->GetPartPmts()->SetModified(0);
        sheet->GetPartInsts()->SetModified(0);
        sheet->GetCutSeqs()->SetModified(0);
    }
    if (full)
        SheetProcessor::UpdateSheetCache(sheet);
    // Done last, so that a freshly read sheet counts as unmodified whatever the steps before did
    // to the flag.
    sheet->SetModified(0);
    return sheet;
}

// The error box for a sheet file that cannot be read; the detail goes to the event log.
void ReportUnreadable(const fs::path& file, const std::exception& e)
{
    ObjectFileCheck::ReportUnreadable(file, e.what(), SheetStore::LogTask);
}

// Opens the file with connect and reads it; any failure of the file is reported, or given in
// unreadable when that is set.
template <class Connect>
SheetPtr LoadFrom(const fs::path& file, Connect&& connect, int64_t sheetID, bool full, const PartList* parts,
                  bool warnMissing, std::string* unreadable = nullptr)
{
    SheetLoader::DBConnectPtr conn;
    try {
        conn = connect();
        if (!conn) {
            // An empty connection is a missing file, not a failed read: unreadable is not written,
            // and the box appears only for callers that ask for it.
            if (warnMissing)
                DebugWarner::Warn("73246");
            return SheetPtr();
        }
        SheetPtr sheet = ReadSheet(conn, sheetID, full, parts);
        conn->CloseConnection();
        return sheet;
    } catch (const std::exception& e) {
        if (conn)
            conn->CloseConnection();
        if (unreadable)
            *unreadable = e.what();
        else
            ReportUnreadable(file, e);
        return SheetPtr();
    }
}

} // namespace

int64_t SheetLoader::GetMatSizeID(const DBConnectPtr& conn)
{
    return ReadSheetRow(conn).matSizeID;
}

int64_t SheetLoader::GetParamConfigID(const DBConnectPtr& conn)
{
    return ReadSheetRow(conn).paramConfigID;
}

unsigned int SheetLoader::LoadSheetCountFromDb(const DBConnectPtr& conn)
{
    const SheetRow row = ReadSheetRow(conn);
    // A missing row and a stored count of 0 are treated alike.
    if (!row.found || row.sheetCount == 0) {
        DebugWarner::Warn("64125");
        return 0;
    }
    return static_cast<unsigned int>(row.sheetCount);
}

SheetPtr SheetLoader::LoadSheetFromDb(int64_t sheetID, SHEETLOAD_TYPE type)
{
    return LoadFrom(
        QvFileHelper::GetShtDBPath(sheetID), [&] { return DataBaseMgr::ConnectSheetDB(sheetID); }, sheetID,
        type == SHEETLOAD_ALL, nullptr, true);
}

SheetPtr SheetLoader::TryLoadSheetFromDb(int64_t sheetID, SHEETLOAD_TYPE type, std::string& unreadable)
{
    // Cleared first so the caller can tell the cases apart: an empty pointer with no text means a
    // missing file, one with a text a file that could not be read. LoadFrom shows no box for
    // either here.
    unreadable.clear();
    return LoadFrom(
        QvFileHelper::GetShtDBPath(sheetID), [&] { return DataBaseMgr::ConnectSheetDB(sheetID); }, sheetID,
        type == SHEETLOAD_ALL, nullptr, false, &unreadable);
}

bool SheetLoader::ReadStoredRow(const fs::path& file, StoredRow& row)
{
    std::error_code ec;
    // Checked before connecting, so that asking about a missing file does not create it.
    if (!fs::is_regular_file(file, ec))
        return false;
    DBConnectPtr conn;
    try {
        conn = DataBaseMgr::ConnectDB(file);
        const SheetRow values = ReadSheetRow(conn);
        conn->CloseConnection();
        if (!values.found)
            return false;
        // Assigned only once the read has succeeded, so the caller's row is untouched when the
        // result is false.
        row = StoredRow{values.name, values.matSizeID, values.sheetCount};
        return true;
    } catch (const std::exception&) {
        if (conn)
            conn->CloseConnection();
        return false;
    }
}

SheetPtr SheetLoader::LoadSheet_onlyFromSheetDbFile(const fs::path& path, int64_t sheetID, const PartList* parts)
{
    const auto connect = [&] {
        // Connecting would create a missing file.
        std::error_code ec;
        return fs::is_regular_file(path, ec) ? DataBaseMgr::ConnectDB(path) : DBConnectPtr();
    };
    // A null list would make ReadSheet load the parts from their own files, so an empty list is
    // passed in its place. The cache refresh of the full load still reads the libraries.
    static const PartList noParts;
    return LoadFrom(path, connect, sheetID, true, parts ? parts : &noParts, false);
}

SheetPtr SheetLoader::LoadSheetFromFile(const fs::path& path, int64_t sheetID)
{
    const auto connect = [&] {
        std::error_code ec;
        return fs::is_regular_file(path, ec) ? DataBaseMgr::ConnectDB(path) : DBConnectPtr();
    };
    // Here the null list is passed on, so the parts are loaded from their own files as well.
    return LoadFrom(path, connect, sheetID, true, nullptr, false);
}

ImgDataPtr SheetLoader::LoadPreviewData(const DBConnectPtr& conn)
{
    bool hasTable = false;
    // SQLite fails a select from a table that does not exist, and that would lose the whole sheet.
    // Asking sqlite_master first turns a missing preview table into an empty preview.
    ForEachRow(conn, "select * from sqlite_master where type = 'table' and name = 'qvSheet_previewData'",
               [&](const DBFieldList&, int) { hasTable = true; });
    if (!hasTable)
        return ImgDataPtr();
    ImgDataPtr preview;
    ForEachRow(conn, "select * from qvSheet_previewData;", [&](const DBFieldList& row, int) {
        auto image = boost::make_shared<ImgData>();
        if (const DBField* f = FieldAt(row, 0))
            image->SetBytes(f->AsBytes().data(), f->AsBytes().size());
        if (const DBField* f = FieldAt(row, 1))
            image->SetExt(f->AsText());
        preview = image; // the last row counts
    });
    return preview;
}

} // namespace Quorvant
