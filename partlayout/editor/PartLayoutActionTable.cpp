/*
 * Names the action codes that are expected to have a row and reports those for which FindRow finds
 * none.
 */
#include "partlayout/editor/PartLayoutActionTable.h"

#include "partlayout/editor/EditSheetActionType.h"

namespace Quorvant {

std::vector<int> PartLayoutActionTable::AllCodes()
{
    // Kept by hand: a code left out here is not noticed by MissingCodes.
    return {ADD_PARTPMT_FROM_DATACENTER, ADD_PARTPMT_FROM_DXFDWG, SELECT_PARTPMT, SELECT_PARTINST, DELETE_PARTPMT,
            ROTATE_PARTPMT, MOVE_PARTPMT, COPY_PARTPMT, GRID_PARTPMT, EXPLODE_GRID_PARTPMT, SELECT_LOOPINST,
            EDIT_LOOPINST_LEAD, ADJUST_LOOPINST_START_PT, ADJUST_LOOPINST_CUT_SIDE, ADJUST_LOOPINST_CUT_DIR,
            ADD_LOOPINST_MICROJOINT, EDIT_LOOPINST_MICROJOINT, DELETE_LOOPINST_MICROJOINT, ADD_LOOPINST_CORNER,
            EDIT_LOOPINST_CORNER, DELETE_LOOPINST_CORNER, EDIT_LOOPINST_TOOL, MEASURE_DISTANCE};
}

std::vector<int> PartLayoutActionTable::MissingCodes()
{
    std::vector<int> missing;
    // Rows come from namespace-scope objects such as kMeasureDistanceRow, so a call during static
    // initialisation may report codes whose rows are still to be built.
    for (int code : AllCodes())
        if (!FindRow(code))
            missing.push_back(code);
    return missing;
}

} // namespace Quorvant
