#pragma once
// The menu button of the library pages: a push button of the system that drops its menu below
// itself when clicked; the click then goes on to its parent with the chosen entry's command in
// the event's int (0 when nothing was chosen).
#include "views/LibViewController.h"

#include "uilib/ui/QvMFCButton.h"

#include <wx/menu.h>

#include <functional>
#include <memory>
#include <vector>

namespace Quorvant {

class LibMenuButton : public QvMFCButton {
public:
    // How the dropped menu is answered: the chosen command, or wxID_NONE. Tests replace it.
    using Chooser = std::function<int(wxWindow* button, wxMenu& menu, const wxPoint& at)>;

    LibMenuButton(wxWindow* parent, wxWindowID id, const wxString& label);

    // The menu (owned by the button); the button is sized to its content.
    void SetMenu(std::unique_ptr<wxMenu> menu);
    wxMenu* GetMenu() const { return m_menu.get(); }
    // The command chosen with the last click; 0 when none.
    int GetMenuResult() const { return m_result; }

    static void SetChooser(Chooser chooser);
    // A menu button in the place of the form's control of the id, with its label and the
    // entries' translated texts and commands.
    static LibMenuButton* Replace(wxWindow* form, int id, const std::vector<LibMenuEntry>& entries);

private:
    void OnClick(wxCommandEvent& event);

    std::unique_ptr<wxMenu> m_menu;
    int m_result = 0;
};

} // namespace Quorvant
