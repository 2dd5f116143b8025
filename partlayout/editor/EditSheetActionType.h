#pragma once
// The actions of the sheet layout editor: each action's GetActionType gives its value, and
// PartLayoutEditor::SetEditAction takes one. There is no 221 or 230; 119 is never the type of
// an action (it picks 118 or 110 by the select bar).
namespace Quorvant {

enum EDIT_SHEET_ACTION_TYPE {
    ADD_PARTPMT_FROM_DATACENTER = 100, // started by AddPartPmt with a part id
    ADD_PARTPMT_FROM_DXFDWG = 101,     // started by AddPartPmt with part items
    SELECT_PARTPMT = 110,
    SELECT_PARTINST = 111,
    DELETE_PARTPMT = 112,
    ROTATE_PARTPMT = 113,
    MOVE_PARTPMT = 114,
    COPY_PARTPMT = 115,
    GRID_PARTPMT = 116,
    EXPLODE_GRID_PARTPMT = 117,
    SELECT_LOOPINST = 118,
    SELECT_PARTPMT_OR_LOOPINST = 119,
    EDIT_LOOPINST_LEAD = 219,
    ADJUST_LOOPINST_START_PT = 220,
    ADJUST_LOOPINST_CUT_SIDE = 222,
    ADJUST_LOOPINST_CUT_DIR = 223,
    ADD_LOOPINST_MICROJOINT = 224,
    EDIT_LOOPINST_MICROJOINT = 225,
    DELETE_LOOPINST_MICROJOINT = 226,
    ADD_LOOPINST_CORNER = 227,
    EDIT_LOOPINST_CORNER = 228,
    DELETE_LOOPINST_CORNER = 229,
    EDIT_LOOPINST_TOOL = 231,
    MEASURE_DISTANCE = 340,
};

} // namespace Quorvant
