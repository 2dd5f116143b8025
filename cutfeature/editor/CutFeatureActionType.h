#pragma once
// The actions of the cut-feature editor; each action's GetActionType gives its value. There
// is no 105.
namespace Quorvant {

enum CUTFEATURE_ACTION_TYPE {
    EDIT_LOOP_TOOL = 97,      // the tool and conditions of a loop
    EDIT_LOOP_LEAD = 98,      // the leads and end cut of start cuts
    CHANGE_LOOP_START_PT = 99,
    CHANGE_LOOP_CUT_SIDE = 100,
    CHANGE_LOOP_CUT_DIR = 101,
    ADD_MICROJOINT = 102,
    EDIT_MICROJOINT = 103,
    DELETE_MICROJOINT = 104,
    ADD_CORNER = 106,
    EDIT_CORNER = 107,
    DELETE_CORNER = 108,
};

} // namespace Quorvant
