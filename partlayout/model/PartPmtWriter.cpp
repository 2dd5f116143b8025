/*
 * Writes a placement's row, its CAM data set and its start cuts to the sheet database, each method
 * running its statements inside LayoutStore::Write. SavePartPmt keeps one set per id: the map,
 * handed from call to call during a save, tells a set shared by several placements, which is
 * written once, from a different set under the same id, which is replaced by a clone.
 * UpdateCamData only points an existing row at the placement's current set and does not write the
 * set itself.
 */
#include "partlayout/model/PartPmtWriter.h"

#include "cutfeature/PatternLoopCutFeatureWriter.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "dbwrapper/DBRows.h"
#include "dbwrapper/SqlText.h"
#include "part/PartWriter.h"
#include "partlayout/model/LayoutStore.h"
#include "utility/RandomGen.h"

#include <string>

namespace Quorvant {

namespace {

// The runs of five tabs and a blank between the parts of the placement insert.
constexpr const char* kGap = "\t\t\t\t\t ";

// The insert names no columns, so the order of the values must match the table: id, part id, nine
// matrix values, grid flag, rows, columns, two spacings, CAM data id. These are the 17 positions
// PartPmtLoader reads. A placement without a part gets part id 0.
std::string PlacementInsert(const PartPlacement& placement, int64_t camDataID)
{
    const Matrix2D& m = placement.GetMatrix();
    std::string sql = "insert into partLayout_partPmtData values (" + SqlText::Id(placement.GetID()) + ", " +
                      SqlText::Id(placement.GetPart() ? placement.GetPart()->GetID() : 0) + ", " + kGap;
    for (short i = 0; i < 9; ++i)
        sql += SqlText::Real(m.GetSingleValue(i / 3, i % 3)) + ", ";
    sql += kGap;
    sql += std::to_string(placement.IsGrid()) + ", " + std::to_string(placement.GetRowCount()) + ", " +
           std::to_string(placement.GetColCount()) + ", " + SqlText::Real(placement.GetSpacingX()) + ", " +
           SqlText::Real(placement.GetSpacingY()) + ", " + SqlText::Id(camDataID) + ");";
    return sql;
}

bool CamDataRowExists(const PartPmtWriter::DBConnectPtr& conn, int64_t id)
{
    bool found = false;
    ForEachRow(conn, "select id from qvPart_partCamData where id = " + SqlText::Id(id) + ";",
               [&](const DBFieldList&, int) { found = true; });
    return found;
}

// Whether the set's id is taken in this save by another object (or, without a record of the
// save, by a row of the file).
bool IdTaken(const PartPmtWriter::DBConnectPtr& conn, const PartCamDataPtr& camData, const WrittenCamDataMap* written)
{
    // The map alone decides when there is one; the file is not asked. Objects are compared by
    // pointer, so two sets with equal contents still clash if they share an id.
    if (written) {
        const auto it = written->find(camData->GetID());
        return it != written->end() && it->second != camData;
    }
    return CamDataRowExists(conn, camData->GetID());
}

} // namespace

int PartPmtWriter::SavePartPmt(const DBConnectPtr& conn, const PartPlacementPtr& placement, WrittenCamDataMap* written)
{
    if (!placement || !placement->GetCamData())
        return 0;
    // A local pointer, because the block below may swap in a clone; the insert, the saving and the
    // map must then all use the clone's id.
    PartCamDataPtr camData = placement->GetCamData();
    const bool done = LayoutStore::Write(conn, 0, "a placement", [&] {
        // True when this very object was saved earlier in the same save. If placements A and B
        // share set 5, A writes and records it and B adds only its own row. If C holds another
        // object with id 5, C gets a clone.
        bool alreadyWritten = false;
        if (written) {
            const auto it = written->find(camData->GetID());
            alreadyWritten = it != written->end() && it->second == camData;
        }
        if (!alreadyWritten && IdTaken(conn, camData, written)) {
            // Another set under this id: its features carry the ids of the other's as well,
            // so the placement takes a clone (fresh ids throughout, equal contents).
            camData = boost::dynamic_pointer_cast<PartCamData>(camData->Clone());
            PatternLoopStartCutDataProcessor::UpdateCache(camData->GetLoopStartCutDataList());
            // The clone's own id is tested first, and a new one is drawn only while it is taken.
            // The 63-bit value fits int64_t without turning negative.
            while (IdTaken(conn, camData, written))
                camData->SetID(static_cast<int64_t>(RandomGen::genrand64_int63()));
            // Keeps the placement in memory on the set its row will name; UpdateCamData later
            // reads the id from there.
            placement->SetCamData(camData);
        }
        conn->ExecuteModify(PlacementInsert(*placement, camData->GetID()), 0);
        if (!alreadyWritten) {
            LayoutStore::Require(PartWriter::SaveCamData(conn, camData, 0), "the placement's CAM data");
            if (written)
                (*written)[camData->GetID()] = camData;
        }
    });
    if (!done)
        return 0;
    // Reached only after a successful write, so a failed save leaves the placement's modified flag
    // alone.
    placement->SetModified(0);
    return 1;
}

bool PartPmtWriter::UpdateCamData(const DBConnectPtr& conn, const PartPlacementPtr& placement, int trans)
{
    if (!placement || !placement->GetCamData())
        return false;
    return LayoutStore::Write(conn, trans, "the CAM data of a placement", [&] {
        conn->ExecuteModify("update partLayout_partPmtData set partCamDataID = " +
                                SqlText::Id(placement->GetCamData()->GetID()) +
                                " where id = " + SqlText::Id(placement->GetID()) + ";",
                            0);
    });
}

bool PartPmtWriter::SaveLoopStaEndCutList(const DBConnectPtr& conn, int64_t placementID,
                                          const PatternLoopStartCutListPtr& startCuts, int trans)
{
    if (!startCuts)
        return false;
    const bool done = LayoutStore::Write(conn, trans, "the start cuts of a placement", [&] {
        // With trans set, the old rows go in the same write that adds the new ones, so an empty
        // list clears the placement's rows. With trans 0 nothing is deleted and the inserts add to
        // the rows already there.
        if (trans)
            conn->ExecuteModify("delete from partLayout_partPmtPierceData where partPmtId = " +
                                    SqlText::Id(placementID) + ";",
                                0);
        for (const PatternLoopStartCutPtr& startCut : *startCuts) {
            if (!startCut)
                continue;
            const IPatternLoopPtr loop = startCut->GetPatternLoop();
            // The row only ties three ids together: start cut, loop (0 when there is none) and
            // placement. The start cut's own data is written by UpdateLoopStaEndCut.
            conn->ExecuteModify("insert into partLayout_partPmtPierceData values (" + SqlText::Id(startCut->GetID()) +
                                    ", " + SqlText::Id(loop ? loop->GetID() : 0) + ", " + SqlText::Id(placementID) +
                                    ");",
                                0);
            LayoutStore::Require(PatternLoopCutFeatureWriter::UpdateLoopStaEndCut(conn, startCut), "a start cut");
            startCut->SetModified(0);
        }
    });
    if (done)
        startCuts->SetModified(0);
    return done;
}

} // namespace Quorvant
