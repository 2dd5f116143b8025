/*
 * Shows a modal warning and remembers in a static flag, shared by all instances, that the user
 * wants no more of them.
 */
#include "partlayout/ui/panes/IntersectingPartsWarningDlg.h"

#include "uilib/ui/DialogLook.h"

namespace Quorvant {

bool IntersectingPartsWarningDlg::s_suppressed = false;

IntersectingPartsWarningDlg::IntersectingPartsWarningDlg(wxWindow* parent) : QVDialog(TemplateID, parent)
{
    Bind(wxEVT_BUTTON, &IntersectingPartsWarningDlg::OnDoNotShowAgain, this, DoNotShowAgainID);
}

bool IntersectingPartsWarningDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    DialogLook::Colour(this);
    return true;
}

void IntersectingPartsWarningDlg::OnDoNotShowAgain(wxCommandEvent&)
{
    // The dialog does not test this flag itself; callers ask IsSuppressed before showing it.
    s_suppressed = true;
    EndModal(1);
}

} // namespace Quorvant
