#pragma once
// The two places where the machine library's pages hand over to the user outside their own
// window: choosing a command from a context menu and choosing a driver package file. Each is
// a replaceable function, so that window tests can answer without a modal loop of GTK's own.
#include <wx/string.h>

#include <functional>
#include <string>

class wxMenu;
class wxWindow;

namespace Quorvant {

class MacLibUiHooks {
public:
    // The chosen command id, or wxID_NONE when the menu was dismissed.
    using PopupChooser = std::function<int(wxWindow* owner, wxMenu& menu)>;
    // The chosen file, or an empty text when the dialog was cancelled.
    using FileChooser = std::function<wxString(wxWindow* parent, const wxString& wildcard)>;

    // An empty function restores the real menu (wxWindow::GetPopupMenuSelectionFromUser at
    // the pointer) and the real file dialog (wxFileDialog, open, existing files only).
    static void SetPopupChooser(PopupChooser chooser);
    static void SetFileChooser(FileChooser chooser);
    static int ChoosePopup(wxWindow* owner, wxMenu& menu);
    static wxString ChooseFile(wxWindow* parent, const wxString& wildcard);

    // A file filter of the string table as a wildcard of the file dialog
    // (uilib/ui/FileDialogWildcard.h).
    static wxString WildcardOf(const std::string& filter);
};

} // namespace Quorvant
