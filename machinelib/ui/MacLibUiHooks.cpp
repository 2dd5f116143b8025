#include "machinelib/ui/MacLibUiHooks.h"

#include "uilib/ui/FileDialogWildcard.h"

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/window.h>

namespace Quorvant {

namespace {
MacLibUiHooks::PopupChooser& Popup()
{
    static MacLibUiHooks::PopupChooser chooser;
    return chooser;
}
MacLibUiHooks::FileChooser& File()
{
    static MacLibUiHooks::FileChooser chooser;
    return chooser;
}
} // namespace

void MacLibUiHooks::SetPopupChooser(PopupChooser chooser)
{
    Popup() = std::move(chooser);
}

void MacLibUiHooks::SetFileChooser(FileChooser chooser)
{
    File() = std::move(chooser);
}

int MacLibUiHooks::ChoosePopup(wxWindow* owner, wxMenu& menu)
{
    if (Popup())
        return Popup()(owner, menu);
    return owner->GetPopupMenuSelectionFromUser(menu);
}

wxString MacLibUiHooks::ChooseFile(wxWindow* parent, const wxString& wildcard)
{
    if (File())
        return File()(parent, wildcard);
    wxFileDialog dialog(parent, wxString(), wxString(), wxString(), wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

wxString MacLibUiHooks::WildcardOf(const std::string& filter)
{
    return FileDialogWildcard::From(filter);
}

} // namespace Quorvant
