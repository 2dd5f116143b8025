#include "frame/ui/ProgramPrintSetup.h"

#include "uilib/ui/FileDialogSeam.h"

#include <wx/printdlg.h>

namespace Quorvant {

wxPrintData& ProgramPrintSetup::GetData()
{
    static wxPrintData data;
    return data;
}

bool ProgramPrintSetup::RunDialog(wxWindow* parent, wxPrintData& data)
{
    // wxWidgets 3.2 has no setup mode of its own: the toolkit's print dialog chooses the printer
    // and its settings, which are kept without printing.
    wxPrintDialogData dialogData(data);
    wxPrintDialog dialog(parent, &dialogData);
    // (its chooser of the file to print into, within the screen)
    const ScopedToolkitChooserBound bound(FileDialogSeam::WorkAreaOf(parent));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    data = dialog.GetPrintDialogData().GetPrintData();
    return true;
}

} // namespace Quorvant
