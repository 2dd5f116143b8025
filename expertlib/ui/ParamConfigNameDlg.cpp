/*
 * Asks for a configuration name and holds it as UTF-8 between InitName and GetConfigName.
 * OnInitDialog puts the name into the edit, each text change runs UpdateOk, and OnOK copies the
 * edit back only when it isn't blank.
 */
#include "expertlib/ui/ParamConfigNameDlg.h"

#include "expertlib/ExpLibText.h"
#include "expertlib/ui/RulePageSupport.h"
#include "uilib/ui/QvEditBox.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "uilib/ui/DialogLook.h"

namespace Quorvant {

namespace {

wxString Trimmed(wxString text)
{
    return text.Trim(true).Trim(false);
}

} // namespace

ParamConfigNameDlg::ParamConfigNameDlg(wxWindow* parent)
    : QVDialog(TemplateID, parent), m_name(ExpLibText::TranslateString(ExpLibText::NewConfiguration))
{
    SubclassDlgItems<QvMFCButton>(this, {1, 2});
    SubclassDlgItem<QvEditBox>(this, NameEditID);
    Bind(wxEVT_BUTTON, &ParamConfigNameDlg::OnOK, this, 1);
    Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        event.Skip();
        UpdateOk();
    }, NameEditID);
}

bool ParamConfigNameDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    // ChangeValue sends no text event, so UpdateOk is called by hand below.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(NameEditID)))
        edit->ChangeValue(wxString::FromUTF8(m_name));
    UpdateOk();
    DialogLook::Colour(this);
    return true;
}

void ParamConfigNameDlg::UpdateOk()
{
    auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(NameEditID));
    if (wxWindow* ok = GetDlgItem(1))
        ok->Enable(edit && !Trimmed(edit->GetValue()).empty());
}

void ParamConfigNameDlg::OnOK(wxCommandEvent&)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(NameEditID));
    if (!edit || Trimmed(edit->GetValue()).empty())
        return;
    // Trimming serves only the blank test: " A " is accepted and kept with its spaces.
    m_name = edit->GetValue().utf8_string();
    EndModal(1);
}

} // namespace Quorvant
