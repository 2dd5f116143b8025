#pragma once
// The message boxes of the expert library's pages and dialogs: a translated text through
// QvMessageBox with the translated product title (string 11501) as caption.
#include <string>

class wxWindow;

namespace Quorvant {

class ExpLibMessage {
public:
    // The translated string id; the pressed button's id.
    static int Show(wxWindow* owner, int textId, unsigned int type);
    // A text already translated.
    static int ShowText(wxWindow* owner, const std::string& text, unsigned int type);
};

} // namespace Quorvant
