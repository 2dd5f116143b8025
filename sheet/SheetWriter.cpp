/*
 * Stores a sheet in its database file and clears that file for a rewrite, which runs
 * DeleteAllDataInSheetDbFile first and FillSheetDbFile after it. Each operation hands its
 * statements as one block to Write, together with the caller's transaction flag. Statements and
 * writers inside the block that take such a flag get 0, so they join the transaction already open.
 * Writers that report failure by returning false are passed through RequireWritten, which turns
 * that into an exception and so abandons the rest of the block.
 */
#include "sheet/SheetWriter.h"

#include "cutsequence/SequenceDataWriter.h"
#include "dbwrapper/DBFieldList.h"
#include "dbwrapper/DBRows.h"
#include "dbwrapper/SqlText.h"
#include "part/PartWriter.h"
#include "partlayout/model/PartInstWriter.h"
#include "partlayout/model/PartPmtWriter.h"
#include "sheet/SheetStore.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quorvant {

namespace {

using SheetStore::Write;

// The sequence tables that SequenceDataWriter::DeleteSheetSeq leaves: rows that depend on
// the frame or on a common-cut group.
constexpr const char* kSequenceChildTables[] = {
    "cutSeq_loopSeqData",   "cutSeq_loopGridSeqData", "cutSeq_comcutSeqData",    "cutSeq_comcutPartInst",
    "cutSeq_bdgeSeqData",   "cutSeq_bdgeSubNode",     "cutSeq_chainSeqData",     "cutSeq_chainNode",
    "cutSeq_chainPtNode",   "cutSeq_chainLoopNode",   "cutSeq_chainArcNode",     "cutSeq_chain_resetInstruction",
    "cutSeq_gridSeqData",   "cutSeq_gridSeqNode",     "cutSeq_flyCutSeqData",    "cutSeq_flyCutSeqNode",
    "cutSeq_traceData",     "cutSeq_remnantLine",
};

// The blocks given to Write return nothing, so a false result would go unnoticed unless it is
// thrown. The name becomes part of the message, as in "a placement could not be written".
void RequireWritten(bool done, const char* what)
{
    if (!done)
        throw std::runtime_error(std::string(what) + " could not be written");
}

} // namespace

// Expects an emptied file, because it only inserts. A null sheet is refused before any statement
// runs.
bool SheetWriter::FillSheetDbFile(const DBConnectPtr& conn, const SheetPtr& sheet, int trans)
{
    if (!sheet)
        return false;
    const bool done = Write(conn, trans, "the whole sheet", [&] {
        // The insert names no columns, so the four values must match the table's columns in number
        // and order: material size, parameter configuration, sheet count, name.
        conn->ExecuteModify("insert into qvSheet_sheetData values (" + SqlText::Id(sheet->GetMatSizeID()) + ", " +
                                SqlText::Id(sheet->GetParamConfigID()) + ", " + std::to_string(sheet->GetSheetCount()) +
                                ", " + SqlText::Text(sheet->GetName()) + ");",
                            0);
        if (const PartPlacementListPtr& placements = sheet->GetPartPmts()) {
            // One map serves the whole loop, so what is recorded while saving one placement is
            // there for the next. Declared inside the loop, it would forget the CAM data sets
            // already written.
            WrittenCamDataMap written;
            for (const PartPlacementPtr& placement : *placements)
                RequireWritten(PartPmtWriter::SavePartPmt(conn, placement, &written), "a placement");
            // Reached only after every placement was written, since a failure throws out of the
            // loop.
            placements->SetModified(0);
        }
        if (const PartInstanceListPtr& instances = sheet->GetPartInsts())
            RequireWritten(PartInstWriter::SavePartInstList(conn, sheet->GetID(), instances), "the part instances");
        RequireWritten(SequenceDataWriter::SaveSeqData(conn, sheet->GetID(), sheet->GetCutSeqs()), "the cut sequences");
        // A sheet without a preview passes this step, because SavePreviewData returns true for an
        // empty pointer.
        RequireWritten(SavePreviewData(conn, sheet->GetPreviewData(), 0), "the preview");
    });
    // A sheet whose write failed is still unsaved, whatever flags the writers cleared.
    sheet->SetModified(done ? 0 : 1);
    return done;
}

// Any failing step abandons the ones after it, so with trans 0 the caller may be left with a
// half-emptied file until it rolls back.
bool SheetWriter::DeleteAllDataInSheetDbFile(const DBConnectPtr& conn, int trans)
{
    return Write(conn, trans, "emptying the file", [&] {
        conn->ExecuteModify("delete from qvSheet_sheetData;", 0);
        conn->ExecuteModify("delete from partLayout_partPmtData;", 0);
        RequireWritten(SequenceDataWriter::DeleteSheetSeq(conn, 0), "the cut sequences");
        conn->ExecuteModify("delete from qvSheet_previewData;", 0);

        // What the rewrite inserts again: the instances, every sequence row, every CAM data
        // set with its cutting features. Where the schema cascades these find nothing.
        conn->ExecuteModify("delete from partLayout_partInstData;", 0);
        // The names are compared exactly, including case, with those in kSequenceChildTables.
        const boost::shared_ptr<std::vector<std::string>> tables = conn->GetTableNameList();
        for (const char* table : kSequenceChildTables)
            // Only the tables the file holds: files of an older template lack some.
            if (std::find(tables->begin(), tables->end(), table) != tables->end())
                conn->ExecuteModify(std::string("delete from ") + table + ";", 0);
        // The ids are collected first and the data sets deleted afterwards, so no set is removed
        // while the select over them is still being read.
        std::vector<int64_t> camDataIDs;
        ForEachRow(conn, "select id from qvPart_partCamData;",
                   [&](const DBFieldList& row, int) { camDataIDs.push_back(row.empty() ? 0 : row[0]->AsInt64()); });
        for (const int64_t id : camDataIDs)
            RequireWritten(PartWriter::DeleteCamData(conn, id, 0), "a CAM data set");
    });
}

bool SheetWriter::UpdateMatSize(const DBConnectPtr& conn, const SheetPtr& sheet, int trans)
{
    if (!sheet)
        return false;
    // The update has no where clause and changes every row of the table; this relies on the file
    // holding the single sheet row that FillSheetDbFile inserts.
    return Write(conn, trans, "the material size", [&] {
        conn->ExecuteModify("update qvSheet_sheetData set matID = " + SqlText::Id(sheet->GetMatSizeID()) + ";", 0);
    });
}

bool SheetWriter::UpdateParamConfig(const DBConnectPtr& conn, const SheetPtr& sheet, int trans)
{
    if (!sheet)
        return false;
    // As in UpdateMatSize, the statement relies on the file holding one sheet row.
    return Write(conn, trans, "the parameter configuration", [&] {
        conn->ExecuteModify(
            "update qvSheet_sheetData set paramConfigID = " + SqlText::Id(sheet->GetParamConfigID()) + ";", 0);
    });
}

bool SheetWriter::SavePreviewData(const DBConnectPtr& conn, const ImgDataPtr& preview, int trans)
{
    // Having no preview is not a failure: returning false here would make FillSheetDbFile give up
    // the whole write.
    if (!preview)
        return true;
    return Write(conn, trans, "the preview", [&] {
        auto fields = boost::make_shared<DBFieldList>();
        fields->push_back(boost::make_shared<DBField>("imgData", Variant(preview->GetBytes())));
        fields->push_back(boost::make_shared<DBField>("imgExt", Variant(preview->GetExt())));
        conn->InsertRecord(SheetStore::PreviewTable, fields, 0);
    });
}

} // namespace Quorvant
