#pragma once
// The colours of a library page's form: the background RGB(239,247,253) on the form and on its
// static texts, group boxes and buttons; edits, combo boxes, list boxes and trees keep theirs.
class wxWindow;

namespace Quorvant {

class LibViewColours {
public:
    // The window class that a control stands for ("EDIT", "COMBOBOX", "LISTBOX",
    // "SysTreeView32", "STATIC", "BUTTON"); empty for a window of another kind.
    static const char* WindowClassOf(const wxWindow* control);
    // Colours the form and its direct children.
    static void Apply(wxWindow* form);
};

} // namespace Quorvant
