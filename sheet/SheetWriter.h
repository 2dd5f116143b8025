#pragma once
// Writes a sheet into its own database file. Every operation takes a transaction flag: a
// non-zero flag runs all its statements in one transaction of its own (the writers it calls
// then run inside it); 0 runs them in the caller's. Each returns false at the first failing
// statement, with an event-log warning; its own transaction is rolled back, and a caller's
// must be rolled back by the caller.
#include "basedata/ImgData.h"
#include "dbwrapper/DBConnect.h"
#include "sheet/Sheet.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class SheetWriter {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    SheetWriter() = delete;

    // Writes the whole sheet into an emptied file: its row, every placement with its CAM data
    // set, the instances, the sequences and the preview; the flags of the lists and of the
    // sheet are cleared. A failed write leaves the sheet modified.
    static bool FillSheetDbFile(const DBConnectPtr& conn, const SheetPtr& sheet, int trans);
    // Empties the file for a rewrite: every row that FillSheetDbFile writes goes, CAM data
    // sets and their cutting features included. The start cuts recorded for the placements
    // (partLayout_partPmtPierceData) are the layout editor's and stay.
    static bool DeleteAllDataInSheetDbFile(const DBConnectPtr& conn, int trans);
    // Store the sheet's material size id, or its parameter configuration id, in its row. The
    // sheet's flag is not touched.
    static bool UpdateMatSize(const DBConnectPtr& conn, const SheetPtr& sheet, int trans);
    static bool UpdateParamConfig(const DBConnectPtr& conn, const SheetPtr& sheet, int trans);

private:
    // The preview row; nothing for an empty pointer.
    static bool SavePreviewData(const DBConnectPtr& conn, const ImgDataPtr& preview, int trans);
};

} // namespace Quorvant
