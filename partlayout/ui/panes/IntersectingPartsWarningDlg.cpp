#include "partlayout/ui/panes/IntersectingPartsWarningDlg.h"

#include "basedata/ui/ControlBackground.h"

namespace Quorvant {

bool IntersectingPartsWarningDlg::s_suppressed = false;

IntersectingPartsWarningDlg::IntersectingPartsWarningDlg(wxWindow* parent) : QVDialog(TemplateID, parent)
{
    Bind(wxEVT_BUTTON, &IntersectingPartsWarningDlg::OnDoNotShowAgain, this, DoNotShowAgainID);
}

bool IntersectingPartsWarningDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    ControlBackground::Apply(this);
    return true;
}

void IntersectingPartsWarningDlg::OnDoNotShowAgain(wxCommandEvent&)
{
    s_suppressed = true;
    EndModal(1);
}

} // namespace Quorvant
