/*
 * Builds placements, parts and copy counts from the rows of one table, which all three methods
 * read with the same query. LoadPartPmts looks its parts up in a list the caller supplies;
 * LoadAllParts_onSheet can build such a list and then has to run first. Rows are handled in
 * callbacks, where a return ends only the current row. GetPartInstCount works on the rows alone
 * but applies the same grid test as the loading, so a rejected grid is one copy in both.
 */
#include "partlayout/model/PartPmtLoader.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFileHelper.h"
#include "dbwrapper/DBRows.h"
#include "part/PartLoader.h"
#include "partlayout/model/LayoutLimits.h"
#include "partlayout/model/LayoutStore.h"

#include <boost/make_shared.hpp>

#include <exception>
#include <set>

namespace Quorvant {

namespace {

using LayoutStore::IdAt;
using LayoutStore::IntAt;
using LayoutStore::RealAt;

// The star makes the table's own column order count: the values of PmtColumn are positions in it
// and must follow it.
constexpr const char* kSelectPlacements = "select * from partLayout_partPmtData;";

// Columns of partLayout_partPmtData.
enum PmtColumn : size_t {
    kPmtRowId = 0,
    kPartId = 1,
    // First of nine matrix values, which fill columns 2 to 10.
    kMatrix = 2,
    kIsGrid = 11,
    kRowCount = 12,
    kColCount = 13,
    kSpacingX = 14,
    kSpacingY = 15,
    kCamDataId = 16,
};

// Whether a row whose grid flag is set holds a grid that can stand; warns when not.
bool GridRowHolds(const DBFieldList& row)
{
    // Held in 64 bits so that the product below cannot wrap: 100000 x 100000 is already beyond 32
    // bits.
    const int64_t rows = IntAt(row, kRowCount);
    const int64_t columns = IntAt(row, kColCount);
    if (rows >= 1 && columns >= 1 && rows * columns <= kMaxGridCopies)
        return true;
    LayoutStore::Warn("partLayout_partPmtData row " + std::to_string(IdAt(row, kPmtRowId)) + ": a grid of " +
                      std::to_string(rows) + " x " + std::to_string(columns) +
                      " copies cannot stand; loaded as a single placement");
    return false;
}

} // namespace

void PartPmtLoader::LoadPartPmts(const DBConnectPtr& conn, const PartList* parts, const PartPlacementListPtr& placements)
{
    if (!conn || !placements)
        return;
    ForEachRow(conn, kSelectPlacements, [&](const DBFieldList& row, int) {
        const int64_t id = IdAt(row, kPmtRowId);
        // Without a part list no part is found, so each row is skipped with a warning.
        const PartPtr part = parts ? parts->GetPartByID(IdAt(row, kPartId)) : PartPtr();
        if (!part) {
            LayoutStore::Warn("partLayout_partPmtData row " + std::to_string(id) + ": part " +
                              std::to_string(IdAt(row, kPartId)) + " is not on the sheet; the row is skipped");
            return;
        }
        const PartCamDataPtr camData = PartLoader::LoadPartCamData(conn, part->GetCadData(), IdAt(row, kCamDataId), 0);
        if (!camData) {
            LayoutStore::Warn("partLayout_partPmtData row " + std::to_string(id) + ": CAM data set " +
                              std::to_string(IdAt(row, kCamDataId)) + " is not in the file; the row is skipped");
            return;
        }
        Matrix2D matrix;
        // The nine values are stored row by row: i = 5 reads column 7 of the table into row 1,
        // column 2 of the matrix.
        for (short i = 0; i < 9; ++i)
            matrix.SetSingleValue(i / 3, i % 3, RealAt(row, kMatrix + i));
        auto placement = boost::make_shared<PartPlacement>(id, part, camData, matrix);
        placement->SetModified(0);
        // A grid that fails the test keeps what the constructor set; its counts and spacings are
        // not taken over.
        if (IntAt(row, kIsGrid) != 0 && GridRowHolds(row)) {
            placement->IsGrid(IntAt(row, kIsGrid));
            placement->SetRowCount(IntAt(row, kRowCount));
            placement->SetColCount(IntAt(row, kColCount));
            placement->SetSpacingX(RealAt(row, kSpacingX));
            placement->SetSpacingY(RealAt(row, kSpacingY));
        }
        placements->push_back(placement);
    });
    placements->SetModified(0);
}

PartListPtr PartPmtLoader::LoadAllParts_onSheet(const DBConnectPtr& conn)
{
    auto parts = boost::make_shared<PartList>();
    if (!conn)
        return parts;
    std::set<int64_t> seen;
    ForEachRow(conn, kSelectPlacements, [&](const DBFieldList& row, int) {
        const int64_t partID = IdAt(row, kPartId);
        // The id is noted before the part is opened, so a part that fails is also tried and
        // reported only once. Rows naming parts 7, 7 and 9 lead to two connections.
        if (!seen.insert(partID).second)
            return;
        PartPtr part;
        std::string why;
        // Caught per part, so that one unreadable file does not stop the remaining parts from
        // loading.
        try {
            if (const auto partConn = DataBaseMgr::ConnectPartDB(partID)) {
                part = PartLoader::LoadPart(partConn, partID, PARTLOAD_ALL);
                partConn->CloseConnection();
            }
        } catch (const std::exception& e) {
            why = std::string(": ") + e.what();
        }
        if (part)
            parts->push_back(part);
        else
            LayoutStore::Warn("the part file " + QvFileHelper::GetPartDBPath(partID).string() +
                              " of a placement does not open" + why);
    });
    return parts;
}

int PartPmtLoader::GetPartInstCount(const DBConnectPtr& conn, int64_t partID)
{
    if (!conn)
        return 0;
    int64_t count = 0;
    ForEachRow(conn, kSelectPlacements, [&](const DBFieldList& row, int) {
        if (IdAt(row, kPartId) != partID)
            return;
        // A 3 x 4 grid row and a single row of the same part give 12 + 1 = 13; a 0 x 5 grid adds
        // 1.
        if (IntAt(row, kIsGrid) != 0 && GridRowHolds(row))
            count += static_cast<int64_t>(IntAt(row, kRowCount)) * IntAt(row, kColCount);
        else
            count += 1;
    });
    // The sum is kept in 64 bits and capped here, so a huge total comes back as INT32_MAX and not
    // as a negative number.
    return count > INT32_MAX ? INT32_MAX : static_cast<int>(count);
}

} // namespace Quorvant
