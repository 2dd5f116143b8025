#pragma once
// Reads a sheet from its own database file. The sheet's row (qvSheet_sheetData) is read by
// column position: material size id, parameter configuration id, sheet count, name; with
// several rows the last one counts.
//
// A file that cannot be read (not a database, keyed otherwise, damaged, a table missing)
// gives an error box naming the file and an empty pointer.
#include "basedata/ImgData.h"
#include "dbwrapper/DBConnect.h"
#include "part/PartList.h"
#include "sheet/Sheet.h"
#include "sheet/SheetLoadType.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace Quorvant {

class SheetLoader {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    SheetLoader() = delete;

    // The stored material size id and parameter configuration id; -1 without a row.
    static int64_t GetMatSizeID(const DBConnectPtr& conn);
    static int64_t GetParamConfigID(const DBConnectPtr& conn);
    // The stored sheet count; 0 or no row gives the internal-error box "64125" and 0.
    static unsigned int LoadSheetCountFromDb(const DBConnectPtr& conn);

    // The sheet of the file of that id in the installation's sheet folder, not modified.
    // SHEETLOAD_ALL loads the parts from their own files, the placements, instances and
    // sequences, and refreshes the cache; any other type only the row and the preview, the
    // three lists left empty. A missing file gives the internal-error box "73246" and an
    // empty pointer.
    static SheetPtr LoadSheetFromDb(int64_t sheetID, SHEETLOAD_TYPE type);
    // The same without the error box for a file that cannot be read (or a part file of it):
    // empty, with the reason (the damaged-file text naming the file) in unreadable. A missing
    // file gives an empty pointer and an empty reason, without the internal-error box.
    static SheetPtr TryLoadSheetFromDb(int64_t sheetID, SHEETLOAD_TYPE type, std::string& unreadable);
    // What the sheet's own row of the file still tells, read without the damaged-file check
    // (for a file that failed it): true, with the values, when the row can be read.
    struct StoredRow {
        std::string name;
        int64_t matSizeID = -1;
        int sheetCount = 0;
    };
    static bool ReadStoredRow(const std::filesystem::path& file, StoredRow& row);
    // The whole sheet of the file at the path, under the given id, its placements taking
    // their parts from the given list; empty (and no box) when there is no file.
    static SheetPtr LoadSheet_onlyFromSheetDbFile(const std::filesystem::path& path, int64_t sheetID,
                                                  const PartList* parts);
    // The whole sheet of the file at the path, under the given id, its placements taking their
    // parts from the data center as a stored sheet's do; empty (and no box) when there is no
    // file or it cannot be read (the reason in the event log).
    static SheetPtr LoadSheetFromFile(const std::filesystem::path& path, int64_t sheetID);
    // The stored preview (the last row); empty without the table or a row.
    static ImgDataPtr LoadPreviewData(const DBConnectPtr& conn);
};

} // namespace Quorvant
