#pragma once
// What makes a window "a dialog of the system": it was made from a dialog template, and
// recorded test events name it by that template's id. QVDialog (a top-level wxDialog) and
// QVDialogPage (a child page, a wxPanel) implement it; the recording controls take their
// direct parent as one, and the window finder matches it.
#include <wx/string.h>

class wxWindow;

namespace Quorvant {

class IQvDialog {
public:
    virtual ~IQvDialog() = default;

    // The resource id of the template the window was made from.
    virtual int GetTemplateID() const = 0;
    // The window's caption as the user sees it now (translated once the dialog has opened);
    // a page's caption is its label.
    virtual wxString GetDialogCaption() const = 0;

    // The window as a dialog of the system, or null when it is not one.
    static IQvDialog* Of(wxWindow* window) { return dynamic_cast<IQvDialog*>(window); }
    static const IQvDialog* Of(const wxWindow* window) { return dynamic_cast<const IQvDialog*>(window); }
};

} // namespace Quorvant
