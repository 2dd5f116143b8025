/*
 * Runs EntityFontDlg with the given font and colour and copies its choice out on OK; otherwise
 * chosen keeps its value.
 */
#include "reporttemplate/dialogs/ui/WxFontChooser.h"

#include "reporttemplate/dialogs/ui/EntityFontDlg.h"

namespace Quorvant {

bool WxFontChooser::ChooseFont(const LogFont& initial, COLORREF initialColor, FontChoice& chosen)
{
    EntityFontDlg dialog(m_owner, initial, initialColor);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    chosen = dialog.GetChoice();
    return true;
}

} // namespace Quorvant
