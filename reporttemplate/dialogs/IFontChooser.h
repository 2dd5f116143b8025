#pragma once
// Where a text dialog lets the user pick a font with its effects and colour (the font dialog
// in a program, a fake in tests).
#include "utility/ColorRef.h"
#include "utility/LogFont.h"

namespace Quorvant {

struct FontChoice {
    // Face, weight, italic, underline, strike-out and character set as picked; the height is
    // whatever the chooser keeps there: pointSize is the size that counts.
    LogFont font;
    // The picked size in tenths of a point.
    int pointSize = 0;
    COLORREF color = 0;
};

class IFontChooser {
public:
    virtual ~IFontChooser() = default;
    // Opens with `initial`, whose height is the character height in pixels of the screen, and
    // with `initialColor`; true with the pick in `chosen` when the user confirms, false (and
    // `chosen` untouched) when the user cancels.
    virtual bool ChooseFont(const LogFont& initial, COLORREF initialColor, FontChoice& chosen) = 0;
};

} // namespace Quorvant
