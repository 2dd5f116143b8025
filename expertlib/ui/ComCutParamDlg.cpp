/*
 * Edits a common-line cutting record whose over-cut depends on the C-style check box. OnInitDialog
 * shows a copy of the record, OnCheckCStyle keeps the over-cut box in step while the user clicks,
 * and OnBnClickedOk writes the differences to the shared record.
 */
#include "expertlib/ui/ComCutParamDlg.h"

#include "expertlib/ExpLibText.h"
#include "expertlib/ui/CutParamDlgControls.h"

namespace Quorvant {

using namespace CutParamDlgControls;

ComCutParamDlg::ComCutParamDlg(ComCutParamPtr param, wxWindow* parent)
    : QVDialog(TemplateID, parent), m_param(std::move(param))
{
    Bind(wxEVT_BUTTON, &ComCutParamDlg::OnBnClickedOk, this, 1);
    Bind(wxEVT_CHECKBOX, &ComCutParamDlg::OnCheckCStyle, this, 1125);
}

bool ComCutParamDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    const ComCutParam shown = m_param ? *m_param : ComCutParam();
    m_direction = Choice(this, 1130, {ExpLibText::CW, ExpLibText::CCW});
    m_overCut = Number(this, 1128, shown.GetOverCut(), false);
    m_cStyle = Check(this, 1125);
    // Any direction other than DIRECTION_CW shows as row 1, CCW.
    if (m_direction)
        m_direction->SetSelection(shown.GetCutDir() == DIRECTION_CW ? 0 : 1);
    if (m_cStyle)
        m_cStyle->SetValue(shown.GetIsEnableCStyleCut());
    // Opening disables the box but does not zero it: a stored over-cut of 2.5 stays visible until
    // the check box is used.
    if (m_overCut && shown.GetIsEnableCStyleCut())
        m_overCut->Disable();
    return true;
}

void ComCutParamDlg::OnCheckCStyle(wxCommandEvent& event)
{
    event.Skip();
    if (!m_overCut || !m_cStyle)
        return;
    // The zero overwrites what was typed. Clearing the check later enables the box with 0 in it,
    // as the former number is kept nowhere.
    if (m_cStyle->GetValue())
        m_overCut->Set_Number(0.0);
    m_overCut->Enable(!m_cStyle->GetValue());
}

void ComCutParamDlg::OnBnClickedOk(wxCommandEvent&)
{
    if (m_param) {
        ComCutParam& p = *m_param;
        Applier apply;
        apply.Index(m_direction, p.GetCutDir(), 2, [&](int v) { p.SetCutDir(static_cast<tagDirection>(v)); });
        apply.Number(m_overCut, p.GetOverCut(), [&](double v) { p.SetOverCut(v); });
        apply.Flag(m_cStyle, p.GetIsEnableCStyleCut(), [&](bool v) { p.SetIsEnableCStyleCut(v); });
        if (apply.Changed())
            p.SetModified(1);
    }
    EndModal(1);
}

} // namespace Quorvant
