/*
 * Lets the user choose a folder and a name for a data item about to be saved. Init stores the root
 * and the proposed name, OnInitDialog puts them into the tree and the edit, and OnOK reads the
 * choice back into the members behind the getters. Init has to run before the dialog opens,
 * because the controls are filled from those members in OnInitDialog.
 */
#include "basedata/ui/DataSaveInfoDlg.h"

#include "uilib/ui/DialogLook.h"
#include "basedata/ui/DataCenterFolderTree.h"
#include "uilib/ui/QvEditBox.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/QvTreeCtrl.h"
#include "uilib/ui/SubclassDlgItem.h"

namespace Quorvant {

DataSaveInfoDlg::DataSaveInfoDlg(wxWindow* parent) : QVDialog(TemplateId, parent)
{
    SubclassDlgItems<QvMFCButton>(this, {1, 2});
    SubclassDlgItem<QvEditBox>(this, NameEdit);
    m_tree = DataCenterFolderTree::ReplaceTree(this, TreeId);
    Bind(wxEVT_BUTTON, &DataSaveInfoDlg::OnOK, this, 1);
}

void DataSaveInfoDlg::Init(const std::string& text, const FolderNodePtr& root, const std::string& name)
{
    m_text = text;
    m_root = root;
    m_name = name;
}

bool DataSaveInfoDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    const wxTreeItemId rootItem = DataCenterFolderTree::Fill(*m_tree, m_root);
    if (rootItem.IsOk())
        DataCenterFolderTree::SelectOnly(*m_tree, rootItem);
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(NameEdit)))
        edit->ChangeValue(wxString::FromUTF8(m_name));
    DialogLook::Colour(this);
    return true;
}

void DataSaveInfoDlg::OnOK(wxCommandEvent&)
{
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(NameEdit)))
        m_name = edit->GetValue().utf8_string();
    // Looks the folder up from the same root that filled the tree. Until this line has run,
    // GetSelectFolder returns an empty pointer.
    m_selected = DataCenterFolderTree::FolderOf(*m_tree, m_tree->GetFocusedItem(), m_root);
    EndDialog(1);
}

} // namespace Quorvant
