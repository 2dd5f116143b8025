#pragma once
// Conversions between a logical font and a wxFont.
#include "utility/LogFont.h"

#include <wx/font.h>

namespace Quorvant {

// Face name, size, weight (0 is normal), italic, underline and strike-out. A negative height
// is the character height in pixels of the screen (|height| × 72 / dpi points); a positive
// height is the height of the character cell (wx's pixel size); 0 keeps the default size.
// The charset has no wx counterpart and is ignored.
wxFont ToWxFont(const LogFont& font);
// The reverse; the height comes back negative (the character height in pixels).
LogFont FromWxFont(const wxFont& font);

} // namespace Quorvant
