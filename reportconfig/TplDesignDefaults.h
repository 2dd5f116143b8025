#pragma once
// The defaults of the report design configuration, chosen once here: a missing options file,
// group or value and a value that cannot be read all fall back to these. Lengths are pixels
// at the report resolution (96 per inch).
#include "utility/ColorRef.h"

namespace Quorvant::TplDesignDefaults {

// A4 portrait, 210 x 297 mm.
constexpr int kPaperWidth = 793;
constexpr int kPaperHeight = 1122;
// 1 cm on every side.
constexpr int kMargin = 38;
// Left aligned.
constexpr int kJustification = 0;

constexpr int kShowGrid = 1;
constexpr int kShowMargin = 1;
constexpr COLORREF kGridColor = RGB(192, 192, 192);
constexpr COLORREF kMarginColor = RGB(0, 0, 255);
// 0 pixels, 1 inches, 2 centimetres.
constexpr int kDisplayUnit = 0;

constexpr int kSnapToGrid = 0;
constexpr int kGridSpacing = 10;

} // namespace Quorvant::TplDesignDefaults
