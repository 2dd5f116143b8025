#include "sheet/ui/WxNcFileChooser.h"

#include <wx/filedlg.h>

namespace Quorvant {

std::optional<std::string> WxNcFileChooser::Choose()
{
    wxFileDialog dialog(m_parent, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString, wxString::FromUTF8(Filter),
        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return std::string(dialog.GetPath().utf8_str());
}

} // namespace Quorvant
