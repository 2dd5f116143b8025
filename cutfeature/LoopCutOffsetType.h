#pragma once

namespace Quorvant {

// Where the kerf lies relative to the loop itself, whatever the cutting direction.
enum LOOP_CUT_OFFSET_TYPE : int {
    LOOP_CUT_OFFSET_INSIDE = 0,
    LOOP_CUT_OFFSET_OUTSIDE = 1,
    LOOP_CUT_OFFSET_NONE = 2, // cut on the contour
};

} // namespace Quorvant
