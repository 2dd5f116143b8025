/*
 * Shows the bridge width in one number box when the dialog opens and on OK passes it through an
 * Applier, which compares it with the stored width.
 */
#include "expertlib/ui/BdgeCutParamDlg.h"

#include "expertlib/ui/CutParamDlgControls.h"

namespace Quorvant {

using namespace CutParamDlgControls;

BdgeCutParamDlg::BdgeCutParamDlg(BdgeCutParamPtr param, wxWindow* parent)
    : QVDialog(TemplateID, parent), m_param(std::move(param))
{
    Bind(wxEVT_BUTTON, &BdgeCutParamDlg::OnBnClickedOk, this, 1);
}

bool BdgeCutParamDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    // Without a record the box shows 0, and OK closes without storing.
    m_width = Number(this, 1320, m_param ? m_param->GetBdgeWidth() : 0.0, true);
    return true;
}

void BdgeCutParamDlg::OnBnClickedOk(wxCommandEvent&)
{
    if (m_param) {
        Applier apply;
        apply.Number(m_width, m_param->GetBdgeWidth(), [&](double v) { m_param->SetBdgeWidth(v); });
        if (apply.Changed())
            m_param->SetModified(1);
    }
    EndModal(1);
}

} // namespace Quorvant
