#include "sheet/ui/WxNcFileChooser.h"

#include "uilib/ui/FileDialogSeam.h"

#include <wx/filedlg.h>

namespace Quorvant {

std::optional<std::string> WxNcFileChooser::Choose()
{
    wxFileDialog dialog(m_parent, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString, wxString::FromUTF8(Filter),
        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return FileDialogSeam::Choose(dialog);
}

} // namespace Quorvant
