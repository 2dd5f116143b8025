#pragma once
// The kinds of cut node (one step of a sheet's machine path) and the kerf sides of the cutting
// moves.
//
// Contract with the script interface of the NC post-processor: the values of CUTNODE_TYPE,
// tagLineSide and tagArcSide are read there as plain ints; a change here is a change there.
#include <cstdint>

// Kerf side of a cutting move along a line: 0 left of the direction of travel, 1 on the
// line (no compensation), 2 right. Plain 32-bit, outside the namespace.
enum tagLineSide : int32_t { LINE_SIDE_LEFT = 0, LINE_SIDE_ON = 1, LINE_SIDE_RIGHT = 2 };
// Kerf side of a cutting move along an arc: 0 outside (away from the centre), 1 on the arc,
// 2 inside.
enum tagArcSide : int32_t { ARC_SIDE_OUTSIDE = 0, ARC_SIDE_ON = 1, ARC_SIDE_INSIDE = 2 };

namespace Quorvant {

// What GetCutNodeType answers; 5 is not used.
enum CUTNODE_TYPE : int32_t {
    CUTNODE_DO_PIERCE = 0,         // DoPierceNode: beam on at a point
    CUTNODE_UN_PIERCE = 1,         // UnPierceNode: beam off at a point
    CUTNODE_TRACE_LINE = 2,        // TraceLineNode: rapid move, beam off
    CUTNODE_CUT_LINE = 3,          // CutLineNode: move along a line
    CUTNODE_CUT_ARC = 4,           // CutArcNode: move along an arc
    CUTNODE_SELECT_TOOL = 6,       // SelectToolNode: tool and machine conditions
    CUTNODE_LOOP_INFO = 7,         // LoopInfo_of_seq: the loop or loops cut next
    CUTNODE_RESET_INSTRUCTION = 8  // ResetInstructionNode: reset between its neighbours
};

} // namespace Quorvant
