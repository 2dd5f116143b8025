#pragma once
// Creates, saves, deletes, checks and copies sheets, and draws their previews. A sheet is
// known by its id, which is also the name of its own database file; sheets have no item in
// the main database.
//
// Saving is all or nothing: a save that fails rolls back, returns false and leaves the sheet
// modified. No operation here takes sheets from the material stock: the caller that creates a
// sheet takes them, DeleteSheet gives back what its caller names.
#include "basedata/ImgData.h"
#include "part/Part.h"
#include "sheet/Sheet.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace Quorvant {

class SheetManager {
public:
    SheetManager() = delete;

    // The task name of the manager's event-log entries.
    static constexpr const char* LogTaskName = "Sheet manager";

    // A new sheet (new id, modified, no file yet) with the name and ids and its preview.
    static SheetPtr CreateSheet(const std::string& name, int64_t matSizeID, int64_t paramConfigID);
    // Gives count sheets back to the stock of the sheet's material size (when the size still
    // exists; trans as the material library's writers take it) and deletes the sheet's file.
    // 1 when the file was deleted; 0, with no stock moved, when the sheet has no file.
    static int DeleteSheet(int64_t sheetID, int count, int trans);

    // Copies the template to the sheet's file and writes the sheet into it in one
    // transaction. A file of the sheet's id that exists already is never touched: the sheet
    // takes a new id (the caller sees it on the sheet) and the copy is tried again. False when
    // the file cannot be made (an event-log error names it) or the write fails; a file made
    // here is then removed again.
    static bool SaveNewSheet2SheetDbFile(const SheetPtr& sheet);
    // Empties the sheet's file and writes the sheet again, in one transaction: the file holds
    // the old or the new content. False, and nothing created, when the sheet has no file.
    static bool SaveExistSheet2SheetDbFile(const SheetPtr& sheet);
    // Writes the sheet into a new file at copy, beside its own file, for a save that puts the
    // copy in its place later: a copy of the sheet's file (emptied and filled again) or, when
    // the sheet has no file yet, of the template (filled), in one transaction, without SQLite's
    // journal and syncs (DataBaseMgr::ConnectCopy: the save syncs the copy). The sheet's own
    // file is not touched. False, with the copy removed and the sheet left modified, when
    // the copy cannot be made or written.
    static bool WriteSheetCopy(const SheetPtr& sheet, const std::filesystem::path& copy);

    // A deep copy with new ids for the sheet, its placements, instances, sequences and
    // common-cut groups, wired to each other as the source's are; placements share their
    // parts and CAM data sets with the source's. First the sequences that no longer fit the
    // source's layout are removed from the source itself (its sequence list then reports
    // modified). The copy is modified and has no file; empty for a null source.
    static SheetPtr CloneSheet(const Sheet* source);
    // The same onto other parts, looked up by the old part's id (each placement gets a copy of
    // its CAM data set built on the new part; a part missing from the map warns "52434"). The
    // source is not changed.
    static SheetPtr CloneSheet_withNewParts(const Sheet* source, const std::map<int64_t, PartPtr>& partsByID);

    // 1 when the material size and the parameter configuration stored in the sheet's file
    // both still exist in their libraries; 0 otherwise and without a file. Only reads.
    static int VerifySheet(int64_t sheetID);

    // The 180 x 180 BMP preview: the placements' outlines and the material size's border in
    // black, its unusable regions in light red, centred. A sheet with nothing of extent to
    // draw gets a blank picture.
    static ImgDataPtr CalcPreviewData(const Sheet* sheet);
};

} // namespace Quorvant
