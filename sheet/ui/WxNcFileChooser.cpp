/*
 * Asks for an existing NC file: the translated filter gets its extension, becomes a wx wildcard
 * and goes to a dialog run through FileDialogSeam.
 */
#include "sheet/ui/WxNcFileChooser.h"

#include "sheet/SheetTaskText.h"
#include "uilib/ui/FileDialogSeam.h"
#include "uilib/ui/FileDialogWildcard.h"

#include <wx/filedlg.h>

namespace Quorvant {

std::string WxNcFileChooser::Filter()
{
    std::string filter = SheetTaskText::TranslateString(FilterText);
    if (filter.find("WILLBEREPLACED1") == std::string::npos)
        filter = "NC File (*.WILLBEREPLACED1)|*.WILLBEREPLACED1||";
    // 15 is the placeholder's length; each pass replaces one occurrence, and "nc" cannot form a
    // new one, so the loop ends.
    for (size_t at; (at = filter.find("WILLBEREPLACED1")) != std::string::npos;)
        filter.replace(at, 15, "nc");
    return filter;
}

std::optional<std::string> WxNcFileChooser::Choose()
{
    wxFileDialog dialog(m_parent, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString,
        FileDialogWildcard::From(Filter()), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return FileDialogSeam::Choose(dialog);
}

} // namespace Quorvant
