/*
 * Keeps one set of print data for the whole program and lets the user edit print data in a setup
 * dialog.
 */
#include "frame/ui/PrintSetup.h"

#include <wx/printdlg.h>

namespace Quorvant {

wxPrintData& PrintSetup::GetData()
{
    static wxPrintData data;
    return data;
}

bool PrintSetup::RunDialog(wxWindow* parent, wxPrintData& data)
{
    wxPrintDialogData dialogData(data);
    dialogData.SetSetupDialog(true);
    wxPrintDialog dialog(parent, &dialogData);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Copied back only after OK, so cancelling leaves the caller's data unchanged.
    data = dialog.GetPrintDialogData().GetPrintData();
    return true;
}

} // namespace Quorvant
