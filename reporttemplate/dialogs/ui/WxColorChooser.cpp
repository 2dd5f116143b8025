/*
 * Shows the toolkit's colour dialog preset to the initial colour, turning COLORREF into wxColour
 * and back channel by channel; a cancelled dialog leaves chosen untouched.
 */
#include "reporttemplate/dialogs/ui/WxColorChooser.h"

#include <wx/colordlg.h>

namespace Quorvant {

bool WxColorChooser::ChooseColor(COLORREF initial, COLORREF& chosen)
{
    wxColourData data;
    data.SetColour(wxColour(GetRValue(initial), GetGValue(initial), GetBValue(initial)));
    wxColourDialog dialog(m_owner, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxColour picked = dialog.GetColourData().GetColour();
    chosen = RGB(picked.Red(), picked.Green(), picked.Blue());
    return true;
}

} // namespace Quorvant
