/*
 * Copies the edit's text into the name when OK (id 1) is pressed, then skips the event so the
 * dialog's own handling still runs.
 */
#include "machinelib/ui/TypeNameDlg.h"

#include <wx/textctrl.h>

namespace Quorvant {

TypeNameDlg::TypeNameDlg(int templateId, int editId, wxWindow* parent)
    : QVDialog(templateId, parent), m_editId(editId)
{
    Bind(wxEVT_BUTTON, &TypeNameDlg::OnOK, this, 1);
}

void TypeNameDlg::OnOK(wxCommandEvent& event)
{
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(m_editId)))
        m_name = edit->GetValue().utf8_string();
    event.Skip();
}

} // namespace Quorvant
