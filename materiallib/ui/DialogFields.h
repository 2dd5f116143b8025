#pragma once
// The fields of the material library's pages and dialogs: a QvNumberEditBox in the place of a
// template's edit, showing a value with a number of decimals and refusing a minus sign; the
// number a box shows read back (an empty box counts as 0); the texts of edits.
#include <string>

class wxWindow;

namespace Quorvant {

class QvNumberEditBox;

class DialogFields {
public:
    // Null when the window has no such edit.
    static QvNumberEditBox* Replace(wxWindow* window, int id, double value, int digits);
    // What the box shows now, typed text included. The box's own value would take a typed
    // 999999 for its "no value" mark; the text does not.
    static double ValueOf(QvNumberEditBox* box);
    // The text of the edit (UTF-8); empty when the window has no such edit.
    static std::string GetText(const wxWindow* window, int id);
    static void SetText(wxWindow* window, int id, const std::string& text);
};

} // namespace Quorvant
