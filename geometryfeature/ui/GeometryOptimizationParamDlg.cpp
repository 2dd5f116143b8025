#include "geometryfeature/ui/GeometryOptimizationParamDlg.h"

#include "uilib/ui/QvNumberEditBox.h"
#include "uilib/ui/SubclassDlgItem.h"

#include <wx/utils.h>

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(GeometryOptimizationParamDlg, wxDialog);

GeometryOptimizationParamDlg::GeometryOptimizationParamDlg(wxWindow* parent) : QVDialog(IDD, parent)
{
    m_box = SubclassDlgItem<QvNumberEditBox>(this, IdAllowOffset);
    if (m_box) {
        m_box->Bind(wxEVT_KILL_FOCUS, &GeometryOptimizationParamDlg::OnKillAllowOffset, this);
        m_box->Bind(wxEVT_CHAR, &GeometryOptimizationParamDlg::OnBoxChar, this);
    }
    Bind(wxEVT_BUTTON, &GeometryOptimizationParamDlg::OnBnClickedOk, this, 1);
}

GeometryOptimizationParamDlg::~GeometryOptimizationParamDlg()
{
    // The box loses the focus while the window goes: nothing of this class may run then.
    if (m_box) {
        m_box->Unbind(wxEVT_KILL_FOCUS, &GeometryOptimizationParamDlg::OnKillAllowOffset, this);
        m_box->Unbind(wxEVT_CHAR, &GeometryOptimizationParamDlg::OnBoxChar, this);
    }
}

void GeometryOptimizationParamDlg::EndModal(int retCode)
{
    // Cancel (2), Escape and the close box keep the value the caller preset, whatever the
    // box held when it last lost the focus.
    if (ModalResultOf(retCode) != wxID_OK) {
        m_ended = true;
        m_allowOffset = m_preset;
    }
    QVDialog::EndModal(retCode);
}

bool GeometryOptimizationParamDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    m_preset = m_allowOffset;
    m_ended = false;
    if (m_box)
        m_box->Init(m_allowOffset, 4, false);
    SetBackgroundColour(wxColour(239, 247, 253));
    Refresh();
    return true;
}

void GeometryOptimizationParamDlg::OnKillAllowOffset(wxFocusEvent& event)
{
    // The box's own handler may run after this one: read its text here.
    if (!m_ended) {
        m_box->UpdateNumEdit_fromUI();
        m_allowOffset = m_box->Get_Number();
    }
    event.Skip();
}

void GeometryOptimizationParamDlg::OnBoxChar(wxKeyEvent& event)
{
    // Enter in the box presses OK, as in every dialog of the system.
    if (event.GetKeyCode() != WXK_RETURN && event.GetKeyCode() != WXK_NUMPAD_ENTER) {
        event.Skip();
        return;
    }
    wxCommandEvent click(wxEVT_BUTTON, 1);
    click.SetEventObject(GetDlgItem(1));
    ProcessWindowEvent(click);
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
