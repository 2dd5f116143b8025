#pragma once
// Where the machine library's pages hand over to the user outside their own window: choosing
// a command from a context menu is a replaceable function, so that window tests can answer
// without a modal loop of GTK's own. (The driver package's file dialog goes through
// uilib/ui/FileDialogSeam.h.)
#include <functional>

class wxMenu;
class wxWindow;

namespace Quorvant {

class MacLibUiHooks {
public:
    // The chosen command id, or wxID_NONE when the menu was dismissed.
    using PopupChooser = std::function<int(wxWindow* owner, wxMenu& menu)>;

    // An empty function restores the real menu (wxWindow::GetPopupMenuSelectionFromUser at
    // the pointer).
    static void SetPopupChooser(PopupChooser chooser);
    static int ChoosePopup(wxWindow* owner, wxMenu& menu);
};

} // namespace Quorvant
