#pragma once

namespace Quorvant {

// The side of the contour on which the kerf lies, seen in the cutting direction. Any other
// stored value is read as on the contour.
enum tagLoopCutSide : int {
    LOOP_CUT_SIDE_LEFT = 0,
    LOOP_CUT_SIDE_RIGHT = 1,
    LOOP_CUT_SIDE_ON = 2, // no kerf offset; always used for open loops
};

} // namespace Quorvant
