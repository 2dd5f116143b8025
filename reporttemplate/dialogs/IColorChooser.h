#pragma once
// Where a property dialog lets the user pick a colour (the colour dialog in a program, a fake
// in tests).
#include "utility/ColorRef.h"

namespace Quorvant {

class IColorChooser {
public:
    virtual ~IColorChooser() = default;
    // Opens with `initial`; true with the picked colour in `chosen` when the user confirms,
    // false (and `chosen` untouched) when the user cancels.
    virtual bool ChooseColor(COLORREF initial, COLORREF& chosen) = 0;

    // A colour button of a property dialog: the chooser opens with the colour stored in the
    // entity (not the one the swatch shows), and the pick goes to the swatch only. True when
    // the user confirmed.
    bool ChooseSwatch(COLORREF stored, COLORREF& swatch)
    {
        COLORREF picked = stored;
        if (!ChooseColor(stored, picked))
            return false;
        swatch = picked;
        return true;
    }
};

} // namespace Quorvant
