#pragma once
// The kinds of cut node (one step of a sheet's machine path) and the kerf sides of the cutting
// moves. The sides are plain 32-bit enumerations outside the namespace.
//
// This is the least of the cut-node model that the chain upkeep reads (cut lines and arcs with
// their parent ids); the full model with every kind, its fields and the list's operations
// takes the place of these files.
#include <cstdint>

enum tagLineSide : int32_t { LINE_SIDE_LEFT = 0, LINE_SIDE_ON = 1, LINE_SIDE_RIGHT = 2 };
enum tagArcSide : int32_t { ARC_SIDE_OUTSIDE = 0, ARC_SIDE_ON = 1, ARC_SIDE_INSIDE = 2 };

namespace Quorvant {

enum CUTNODE_TYPE : int32_t {
    CUTNODE_DO_PIERCE = 0,
    CUTNODE_UN_PIERCE = 1,
    CUTNODE_TRACE_LINE = 2,
    CUTNODE_CUT_LINE = 3,
    CUTNODE_CUT_ARC = 4,
    CUTNODE_SELECT_TOOL = 6,
    CUTNODE_LOOP_INFO = 7,
    CUTNODE_RESET_INSTRUCTION = 8
};

} // namespace Quorvant
