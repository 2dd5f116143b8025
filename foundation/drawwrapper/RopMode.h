#pragma once

namespace Quorvant {

// The raster operation of drawing on a viewport.
enum tagRopMode : int {
    ROP_NORMAL = 0, // plain drawing, logic operation off
    ROP_XOR = 1,    // exclusive-or with the frame: drawn twice, a figure erases itself
    ROP_COPY = 2,   // logic operation on with the copy operation
};

} // namespace Quorvant
