#include "geometryfeature/ui/GeometryOptimizationParamDlg.h"

#include "uilib/ui/QvNumberEditBox.h"
#include "uilib/ui/SubclassDlgItem.h"

#include <wx/utils.h>

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(GeometryOptimizationParamDlg, wxDialog);

GeometryOptimizationParamDlg::GeometryOptimizationParamDlg(wxWindow* parent) : QVDialog(IDD, parent)
{
    m_box = SubclassDlgItem<QvNumberEditBox>(this, IdAllowOffset);
    if (m_box)
        m_box->Bind(wxEVT_KILL_FOCUS, &GeometryOptimizationParamDlg::OnKillAllowOffset, this);
    Bind(wxEVT_BUTTON, &GeometryOptimizationParamDlg::OnBnClickedOk, this, 1);
}

GeometryOptimizationParamDlg::~GeometryOptimizationParamDlg() = default;

bool GeometryOptimizationParamDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    if (m_box)
        m_box->Init(m_allowOffset, 4, false);
    SetBackgroundColour(wxColour(239, 247, 253));
    Refresh();
    return true;
}

void GeometryOptimizationParamDlg::OnKillAllowOffset(wxFocusEvent& event)
{
    // The box's own handler may run after this one: read its text here.
    m_box->UpdateNumEdit_fromUI();
    m_allowOffset = m_box->Get_Number();
    event.Skip();
}

void GeometryOptimizationParamDlg::OnBnClickedOk(wxCommandEvent&)
{
    if (m_box) {
        // Enter in the box reaches OK without a focus change: take the typed value now.
        m_box->UpdateNumEdit_fromUI();
        m_allowOffset = m_box->Get_Number();
        if (m_allowOffset == QvNumberEditBox::NoValue || !(m_allowOffset > 0)) {
            wxBell();
            m_box->SetFocus();
            m_box->SelectAll();
            return;
        }
    }
    EndModal(1);
}

} // namespace Quorvant
