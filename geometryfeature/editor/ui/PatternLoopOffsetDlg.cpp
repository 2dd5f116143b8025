#include "geometryfeature/editor/ui/PatternLoopOffsetDlg.h"

#include "uilib/ui/QvNumberEditBox.h"
#include "uilib/ui/QvRadioButton.h"
#include "uilib/ui/SubclassDlgItem.h"

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(PatternLoopOffsetDlg, wxDialog);

PatternLoopOffsetDlg::PatternLoopOffsetDlg(wxWindow* parent) : QVDialog(IDD, parent)
{
    m_radios = SubclassDlgItems<QvRadioButton>(this, {IdInside, IdOutside});
    for (QvRadioButton* radio : m_radios) {
        if (radio)
            radio->Bind(wxEVT_RADIOBUTTON, &PatternLoopOffsetDlg::OnRadio, this);
    }
    m_box = SubclassDlgItem<QvNumberEditBox>(this, IdDistance);
    if (m_box)
        m_box->Bind(wxEVT_KILL_FOCUS, &PatternLoopOffsetDlg::OnKillDistance, this);
    Bind(wxEVT_BUTTON, &PatternLoopOffsetDlg::OnOk, this, IdOk);
}

PatternLoopOffsetDlg::~PatternLoopOffsetDlg()
{
    // The box loses the focus while the window goes: nothing of this class may run then.
    if (m_box)
        m_box->Unbind(wxEVT_KILL_FOCUS, &PatternLoopOffsetDlg::OnKillDistance, this);
}

bool PatternLoopOffsetDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    if (m_box)
        m_box->Init(m_distance, 4, false);
    SetBackgroundColour(wxColour(239, 247, 253));
    Refresh();
    ExchangeDirection(true);
    return true;
}

void PatternLoopOffsetDlg::ExchangeDirection(bool toWindow)
{
    for (size_t i = 0; i < m_radios.size(); ++i) {
        if (!m_radios[i])
            continue;
        if (toWindow)
            m_radios[i]->SetValue(static_cast<int>(i) == m_direction);
        else if (m_radios[i]->GetValue())
            m_direction = static_cast<int>(i);
    }
}

void PatternLoopOffsetDlg::TakeDistance()
{
    if (!m_box)
        return;
    m_box->UpdateNumEdit_fromUI();
    m_distance = m_box->Get_Number();
}

void PatternLoopOffsetDlg::OnRadio(wxCommandEvent& event)
{
    ExchangeDirection(false);
    event.Skip();
}

void PatternLoopOffsetDlg::OnKillDistance(wxFocusEvent& event)
{
    // The box's own handler may run after this one: read its text here.
    TakeDistance();
    event.Skip();
}

void PatternLoopOffsetDlg::OnOk(wxCommandEvent&)
{
    // The box may lose the focus only after the click is handled (or not at all when Enter
    // pressed OK): the typed value counts all the same.
    ExchangeDirection(false);
    TakeDistance();
    EndModal(IdOk);
}

} // namespace Quorvant
