/*
 * Shows the toolkit's open-file dialog with the filter that matches the default extension
 * preselected; path is written only when a file was chosen.
 */
#include "reporttemplate/dialogs/ui/WxFileChooser.h"

#include "uilib/ui/FileDialogSeam.h"
#include "uilib/ui/FileDialogWildcard.h"

#include <wx/filedlg.h>
#include <wx/tokenzr.h>

namespace Quorvant {

bool WxFileChooser::ChooseOpenFile(const std::string& defaultExt, const std::string& filter, std::string& path)
{
    const wxString wildcard = FileDialogWildcard::From(filter);
    wxFileDialog dialog(m_owner, wxString(), wxString(), wxString(), wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    const wxArrayString parts = wxStringTokenize(wildcard, "|", wxTOKEN_RET_EMPTY_ALL);
    const wxString ext = wxString::FromUTF8(defaultExt).Lower();
    // Descriptions and patterns alternate, so patterns sit at odd positions: a match at 3 gives
    // filter 3 / 2 = 1, the second. Without a match, or with an empty extension, no index is set.
    for (size_t i = 1; i < parts.size() && !ext.empty(); i += 2) {
        if (parts[i].Lower().Contains("*" + ext)) {
            dialog.SetFilterIndex(static_cast<int>(i / 2));
            break;
        }
    }
    const std::optional<std::string> chosen = FileDialogSeam::Choose(dialog);
    if (!chosen)
        return false;
    path = *chosen;
    return true;
}

} // namespace Quorvant
