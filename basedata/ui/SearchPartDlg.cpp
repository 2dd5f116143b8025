/*
 * Collects the conditions of a part search and runs it when the user confirms. Init supplies the
 * folder and OnInitDialog shows the stored state; each check box then enables or disables its
 * control. The folder button replaces m_folder at once through m_picker, while the checks and the
 * name reach their members only in OnOK, which searches before ending the dialog so that GetResult
 * is ready for the caller.
 */
#include "basedata/ui/SearchPartDlg.h"

#include "basedata/DataCenterManager.h"
#include "uilib/ui/DialogLook.h"
#include "basedata/ui/SelectDataCenterFolderDlg.h"
#include "uilib/ui/QvCheckBox.h"
#include "uilib/ui/QvEditBox.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/SubclassDlgItem.h"

#include <wx/checkbox.h>

namespace Quorvant {

namespace {

FolderNodePtr PickWithDialog(wxWindow* parent, const FolderNodePtr& current)
{
    SelectDataCenterFolderDlg dialog(parent);
    if (current)
        dialog.SetInitialFolderNode(current->GetID());
    if (dialog.ShowModal() != wxID_OK)
        return FolderNodePtr();
    return dialog.GetSelectFolder();
}

std::string Trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    // Text made only of blanks has to leave here, because substr throws when its start is npos.
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(blanks);
    // Both ends are inclusive, hence the + 1: for " ab " first is 1 and last is 2, giving a length
    // of 2.
    return text.substr(first, last - first + 1);
}

} // namespace

SearchPartDlg::SearchPartDlg(wxWindow* parent) : QVDialog(TemplateId, parent), m_picker(PickWithDialog)
{
    SubclassDlgItems<QvMFCButton>(this, {1, 2, FolderButton});
    SubclassDlgItems<QvCheckBox>(this, {FolderCheck, NameCheck});
    SubclassDlgItem<QvEditBox>(this, NameEdit);
    Bind(wxEVT_CHECKBOX, &SearchPartDlg::OnCheckFolderFilter, this, FolderCheck);
    Bind(wxEVT_CHECKBOX, &SearchPartDlg::OnCheckNameFilter, this, NameCheck);
    Bind(wxEVT_BUTTON, &SearchPartDlg::OnSelectFilterFolder, this, FolderButton);
    Bind(wxEVT_BUTTON, &SearchPartDlg::OnOK, this, 1);
}

bool SearchPartDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    if (wxWindow* button = GetDlgItem(FolderButton))
        button->SetLabel(m_folder ? wxString::FromUTF8(m_folder->GetFullPath()) : wxString());
    if (auto* check = dynamic_cast<wxCheckBox*>(GetDlgItem(FolderCheck)))
        check->SetValue(m_checkFolder != 0);
    if (auto* check = dynamic_cast<wxCheckBox*>(GetDlgItem(NameCheck)))
        check->SetValue(m_checkName != 0);
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(NameEdit)))
        edit->ChangeValue(wxString::FromUTF8(m_name));
    Enable(FolderButton, m_checkFolder != 0);
    Enable(NameEdit, m_checkName != 0);
    DialogLook::Colour(this);
    return true;
}

// This overload hides wxWindow::Enable(bool) within the class; the call below goes through a
// wxWindow pointer and so reaches the base version. An id without a control is ignored.
void SearchPartDlg::Enable(int id, bool enable)
{
    if (wxWindow* control = GetDlgItem(id))
        control->Enable(enable);
}

bool SearchPartDlg::IsChecked(int id) const
{
    const auto* check = dynamic_cast<const wxCheckBox*>(GetDlgItem(id));
    // A missing or differently typed control counts as unchecked.
    return check && check->GetValue();
}

void SearchPartDlg::OnCheckFolderFilter(wxCommandEvent&)
{
    Enable(FolderButton, IsChecked(FolderCheck));
}

void SearchPartDlg::OnCheckNameFilter(wxCommandEvent&)
{
    Enable(NameEdit, IsChecked(NameCheck));
}

void SearchPartDlg::OnSelectFilterFolder(wxCommandEvent&)
{
    if (!m_picker)
        return;
    const FolderNodePtr picked = m_picker(this, m_folder);
    // An empty result means the user cancelled, so the previous folder and button label stay.
    if (!picked)
        return;
    m_folder = picked;
    if (wxWindow* button = GetDlgItem(FolderButton))
        button->SetLabel(wxString::FromUTF8(picked->GetItemPath() + "\\" + picked->GetName()));
}

void SearchPartDlg::OnOK(wxCommandEvent&)
{
    m_checkFolder = IsChecked(FolderCheck) ? 1 : 0;
    m_checkName = IsChecked(NameCheck) ? 1 : 0;
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(NameEdit)))
        m_name = Trimmed(edit->GetValue().utf8_string());
    // This test relies on the trimming above: a name of three spaces becomes empty, and the search
    // then runs with m_checkName 0.
    if (m_checkName && m_name.empty())
        m_checkName = 0;
    m_result = DataCenterManager::SearchDataItem(m_folder, 1, DATANODE_PART, m_checkName, m_name);
    EndDialog(1);
}

} // namespace Quorvant
