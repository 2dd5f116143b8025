#pragma once
#include "utility/ColorRef.h"

namespace Quorvant {

// The fixed colours of highlighted, selected and special geometry.
enum ColorType {
    COLOR_RED = 0,          // RGB(255, 0, 0)
    COLOR_LIGHT_RED = 1,    // RGB(255, 128, 128)
    COLOR_YELLOW = 2,       // RGB(255, 255, 0)
    COLOR_LIGHT_YELLOW = 3, // RGB(255, 255, 128)
    COLOR_YELLOW_GREEN = 4, // RGB(128, 255, 0)
    COLOR_STEEL_BLUE = 5,   // RGB(0, 128, 192)
    COLOR_ORANGE = 6,       // RGB(255, 128, 0)
    COLOR_BLACK = 7,        // RGB(0, 0, 0)
    COLOR_WHITE = 8,        // RGB(255, 255, 255)
};

class ColorSelector {
public:
    // The colour of a type; a value outside 0 to 8 gives black.
    static COLORREF GetColor(ColorType type);
};

} // namespace Quorvant
