#pragma once
// A message box of the sheet actions: the translated text under the product title (11501).
#include "utility/MessageSink.h"

#include <string>

namespace Quorvant {

struct SheetMessageBox {
    static constexpr int ProductTitle = 11501;
    // Shows the translation of textId with the icon; the box's answer.
    static int Show(int textId, MessageIcon icon);
    // Shows a text made already (e.g. a translation with its placeholder filled in).
    static int ShowText(const std::string& text, MessageIcon icon);
};

} // namespace Quorvant
