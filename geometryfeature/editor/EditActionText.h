#pragma once
// String-table ids of the prompts, refusals and command name of the copy, delete, move,
// rotate, explode and loop offset actions.
namespace Quorvant::EditActionText {

constexpr int CopyBasePoint = 12490;      // "Select base point to begin copying."
constexpr int CopyNewLocation = 12491;    // "Select a new location for patterns."
constexpr int ExplodeSelect = 12500;      // "Please select a standard/array pattern to explode."
constexpr int ExplodeConfirm = 12501;     // "Please right click button to explode the pattern."
constexpr int MoveBasePoint = 12510;      // "Select base point to begin moving."
constexpr int MoveNewLocation = 12511;    // "Select a new location for patterns."
constexpr int RotateBasePoint = 12520;    // "Select base point to begin rotating."
constexpr int RotateAngle = 12521;        // "Select a rotate angle."
constexpr int OffsetSelectLoop = 12525;   // "Please select a loop to offset it."
constexpr int OffsetOpenLoop = 12526;     // "Cannot offset the open loop."
constexpr int OffsetFailed = 12527;       // "Fail to offset the loop, please input the proper value."
constexpr int OffsetLoopName = 12222;     // "Offset Loop"

} // namespace Quorvant::EditActionText
