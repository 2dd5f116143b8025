#pragma once
// How a template canvas draws: pens for lines and outlines, brushes for fills, the look of a
// text. Colours are COLORREF (0x00BBGGRR) until they reach the drawing library.
#include "reporttemplate/model/EntityTypes.h"
#include "utility/ColorRef.h"
#include "utility/LogFont.h"

namespace Quorvant {

struct TplPen {
    // No outline at all.
    bool none = false;
    tagLineStyle style = LINE_STYLE_SOLID;
    // Device pixels; 0 or less draws one pixel wide.
    int width = 1;
    COLORREF color = RGB(0, 0, 0);

    static TplPen Null() { return TplPen{true, LINE_STYLE_SOLID, 0, 0}; }
    static TplPen Make(tagLineStyle style, int width, COLORREF color) { return TplPen{false, style, width, color}; }
    // The pen every step finds selected: solid, one pixel, black.
    static TplPen Black() { return TplPen{}; }
    bool operator==(const TplPen&) const = default;
};

struct TplBrush {
    // No fill.
    bool none = true;
    COLORREF color = RGB(255, 255, 255);

    static TplBrush Null() { return TplBrush{}; }
    static TplBrush Solid(COLORREF color) { return TplBrush{false, color}; }
    static TplBrush White() { return Solid(RGB(255, 255, 255)); }
    static TplBrush Black() { return Solid(RGB(0, 0, 0)); }
    bool operator==(const TplBrush&) const = default;
};

// A text drawn top-aligned in a rectangle and cut at its edges, as plain text (no markup).
struct TplTextStyle {
    // The height is the character height in device pixels.
    LogFont font;
    COLORREF color = RGB(0, 0, 0);
    // A tagTextJustType.
    int justification = TEXT_JUST_LEFT;
    // Lines break at word boundaries to fit the width; without, each line is one line.
    bool wordWrap = false;
    bool operator==(const TplTextStyle&) const = default;
};

} // namespace Quorvant
