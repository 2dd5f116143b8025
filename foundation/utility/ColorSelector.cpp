/*
 * Maps each ColorType to a fixed COLORREF through a stateless switch; RGB packs red into the low
 * byte, so COLOR_ORANGE, RGB(255, 128, 0), is the value 0x000080FF.
 */
#include "utility/ColorSelector.h"

namespace Quorvant {

COLORREF ColorSelector::GetColor(ColorType type)
{
    switch (type) {
    case COLOR_RED: return RGB(255, 0, 0);
    case COLOR_LIGHT_RED: return RGB(255, 128, 128);
    case COLOR_YELLOW: return RGB(255, 255, 0);
    case COLOR_LIGHT_YELLOW: return RGB(255, 255, 128);
    case COLOR_YELLOW_GREEN: return RGB(128, 255, 0);
    case COLOR_STEEL_BLUE: return RGB(0, 128, 192);
    case COLOR_ORANGE: return RGB(255, 128, 0);
    case COLOR_WHITE: return RGB(255, 255, 255);
    case COLOR_BLACK:
    default: return RGB(0, 0, 0);
    }
}

} // namespace Quorvant
