#pragma once
// The data items a bound entity can show: the keys of the report builders' value queries,
// stored in the entities, so fixed numbers. -1 binds none.

namespace Quorvant {

enum tagBindItemType : int {
    BIND_ITEM_NONE = -1,
    BIND_PART_LIST = 0,
    BIND_PART_NAME = 10,
    BIND_PART_SIZE = 13,
    BIND_PART_AREA = 14,
    BIND_PART_WEIGHT = 15,
    BIND_SHEET_LIST = 100,
    BIND_SHEET_NAME = 110,
    BIND_SHEET_SIZE = 111,
    BIND_SHEET_UTILIZATION = 112,
    BIND_SHEET_COUNT = 113,
    BIND_CUT_PATH_LENGTH = 120,
    BIND_ALL_CONTOUR_LENGTH = 121,
    BIND_RAPID_MOVE_LENGTH = 122,
    BIND_PIERCE_COUNT = 123,
    BIND_TOTAL_PATH_LENGTH = 124,
    BIND_CUT_TIME = 125,
    BIND_RAPID_MOVE_TIME = 126,
    BIND_PIERCE_TIME = 127,
    BIND_CUT_COST = 128,
    BIND_PIERCE_COST = 129,
    BIND_RAPID_MOVE_COST = 130,
    BIND_TOTAL_COST = 131,
    BIND_TOTAL_TIME = 132,
    BIND_SHEET_PREVIEW = 140,
    BIND_PART_COUNT = 141,
    BIND_MATERIAL_TYPE = 210,
    BIND_MATERIAL_THICKNESS = 211,
    BIND_TASK_NAME = 310,
    BIND_NEST_UTILIZATION = 313,
    BIND_TOTAL_SHEET_COUNT = 315,
    BIND_PART_PLAN_COUNT = 316,
    BIND_NESTED_PART_COUNT = 317,
    BIND_ROW_NUM = 350,
    BIND_PRINT_DATE = 351,
};

} // namespace Quorvant
