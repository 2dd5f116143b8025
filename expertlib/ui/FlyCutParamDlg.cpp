/*
 * Edits a fly cutting record through one check box and one number box. OnInitDialog fills them
 * from the record, and OK writes back only what differs.
 */
#include "expertlib/ui/FlyCutParamDlg.h"

#include "expertlib/ui/CutParamDlgControls.h"

namespace Quorvant {

using namespace CutParamDlgControls;

FlyCutParamDlg::FlyCutParamDlg(wxWindow* parent) : FlyCutParamDlg(FlyCutParamPtr(), parent) {}

FlyCutParamDlg::FlyCutParamDlg(FlyCutParamPtr param, wxWindow* parent)
    : QVDialog(TemplateID, parent), m_param(std::move(param))
{
    Bind(wxEVT_BUTTON, &FlyCutParamDlg::OnBnClickedOk, this, 1);
}

bool FlyCutParamDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    // Without a record the dialog shows the values of a default-constructed one, and OK then
    // stores nothing.
    const FlyCutParam shown = m_param ? *m_param : FlyCutParam();
    m_vertical = Check(this, 1377);
    m_radius = Number(this, 1378, shown.GetMax_turing_radius(), false);
    if (m_vertical)
        m_vertical->SetValue(shown.IsVerticalCut());
    return true;
}

void FlyCutParamDlg::OnBnClickedOk(wxCommandEvent&)
{
    if (m_param) {
        FlyCutParam& p = *m_param;
        // The default tolerance of 0 makes any difference in the radius count as a change.
        Applier apply;
        apply.Flag(m_vertical, p.IsVerticalCut(), [&](bool v) { p.IsVerticalCut(v); });
        apply.Number(m_radius, p.GetMax_turing_radius(), [&](double v) { p.SetMax_turing_radius(v); });
        if (apply.Changed())
            p.SetModified(1);
    }
    EndModal(1);
}

} // namespace Quorvant
