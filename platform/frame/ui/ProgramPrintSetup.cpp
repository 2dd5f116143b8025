/*
 * Keeps its own program-wide print data, apart from that of PrintSetup, and runs the setup dialog
 * on the data it is given.
 */
#include "frame/ui/ProgramPrintSetup.h"

#include <wx/printdlg.h>

namespace Quorvant {

wxPrintData& ProgramPrintSetup::GetData()
{
    static wxPrintData data;
    return data;
}

bool ProgramPrintSetup::RunDialog(wxWindow* parent, wxPrintData& data)
{
    wxPrintDialogData dialogData(data);
    dialogData.SetSetupDialog(true);
    wxPrintDialog dialog(parent, &dialogData);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Reached only after OK; a cancelled dialog changes nothing.
    data = dialog.GetPrintDialogData().GetPrintData();
    return true;
}

} // namespace Quorvant
