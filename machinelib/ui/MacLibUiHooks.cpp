#include "machinelib/ui/MacLibUiHooks.h"

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/tokenzr.h>
#include <wx/window.h>

#include <vector>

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
    wxString text = wxString::FromUTF8(filter);
    while (text.EndsWith("|"))
        text.RemoveLast();
    wxArrayString parts = wxStringTokenize(text, "|", wxTOKEN_RET_EMPTY_ALL);
    wxString result;
    for (size_t i = 0; i < parts.size(); ++i) {
        wxString part = parts[i];
        if (i % 2 == 1) {
            std::vector<wxString> patterns;
            for (const wxString& p : wxStringTokenize(part, ";")) {
                for (const wxString& form : {p, p.Lower(), p.Upper()}) {
                    if (std::find(patterns.begin(), patterns.end(), form) == patterns.end())
                        patterns.push_back(form);
                }
            }
            part.clear();
            for (const wxString& p : patterns)
                part += (part.empty() ? "" : ";") + p;
        }
        result += (i ? "|" : "") + part;
    }
    return result;
}

} // namespace Quorvant
