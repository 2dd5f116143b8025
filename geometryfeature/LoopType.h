#pragma once
// The kinds of pattern loop.

namespace Quorvant {

enum tagLoopType {
    LOOP_POLYGON = 0, // end-to-end connected lines, arcs and polylines
    LOOP_STD = 1,     // one standard shape
    LOOP_ARRAY = 2    // one array pattern
};

} // namespace Quorvant
