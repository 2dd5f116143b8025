/*
 * Asks for the name and comment of a folder. The texts live in two members that OnInitDialog
 * copies into the edits and OnOK copies back, so the caller reads them through GetMatNameInfo once
 * the dialog has ended.
 */
#include "basedata/ui/FolderInfoDlg.h"

#include "basedata/DataText.h"
#include "uilib/ui/DialogLook.h"
#include "uilib/ui/QvEditBox.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/SubclassDlgItem.h"

namespace Quorvant {

// The default name is set here, not in OnInitDialog, so GetMatNameInfo returns it even when the
// dialog was not confirmed; the comment is then empty.
FolderInfoDlg::FolderInfoDlg(wxWindow* parent)
    : QVDialog(TemplateId, parent), m_name(DataText::TranslateString(DataText::NewFolder))
{
    SubclassDlgItems<QvMFCButton>(this, {1, 2});
    SubclassDlgItems<QvEditBox>(this, {NameEdit, CommentEdit});
    Bind(wxEVT_BUTTON, &FolderInfoDlg::OnOK, this, 1);
}

bool FolderInfoDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(NameEdit)))
        edit->ChangeValue(wxString::FromUTF8(m_name));
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(CommentEdit)))
        edit->ChangeValue(wxString::FromUTF8(m_comment));
    DialogLook::Colour(this);
    return true;
}

void FolderInfoDlg::OnOK(wxCommandEvent&)
{
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(NameEdit)))
        m_name = edit->GetValue().utf8_string();
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(CommentEdit)))
        m_comment = edit->GetValue().utf8_string();
    EndDialog(1);
}

void FolderInfoDlg::GetMatNameInfo(std::string& name, std::string& comment) const
{
    name = m_name;
    comment = m_comment;
}

} // namespace Quorvant
