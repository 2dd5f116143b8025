/*
 * Lets the user pick one folder of the data center and add new folders on the way. The constructor
 * loads the folders into memory under m_root, and OnInitDialog shows them as tree items, which
 * FolderOf later turns back into folders of m_root. OnCreateFolder changes memory, then the
 * database, then the tree control, so a failed write is undone before anything is shown. OnOK
 * resolves the selected item into m_selected and ends the dialog.
 */
#include "basedata/ui/SelectDataCenterFolderDlg.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/DataText.h"
#include "basedata/LogMgr.h"
#include "uilib/ui/DialogLook.h"
#include "basedata/ui/DataCenterFolderTree.h"
#include "basedata/ui/FolderInfoDlg.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/QvTreeCtrl.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "utility/DateHelper.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// The item path of a folder's children, as the loader writes it: the root stands as "My
// Workspace" in the current language.
std::string ChildPathOf(const FolderNode& parent)
{
    // A parent ID of -1 marks the root folder.
    if (parent.GetParentID() == -1)
        return DataText::TranslateString(DataText::MyWorkspace);
    return parent.GetFullPath();
}

} // namespace

SelectDataCenterFolderDlg::SelectDataCenterFolderDlg(wxWindow* parent)
    : QVDialog(TemplateId, parent)
    , m_root(DataCenterItemLoader::LoadProductTree(DataBaseMgr::GetInstance()->GetMainDBConnect()))
{
    SubclassDlgItems<QvMFCButton>(this, {1, 2, NewFolderButton});
    m_tree = DataCenterFolderTree::ReplaceTree(this, TreeId);
    Bind(wxEVT_BUTTON, &SelectDataCenterFolderDlg::OnOK, this, 1);
    Bind(wxEVT_BUTTON, &SelectDataCenterFolderDlg::OnCreateFolder, this, NewFolderButton);
}

bool SelectDataCenterFolderDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    const wxTreeItemId rootItem = DataCenterFolderTree::Fill(*m_tree, m_root);
    if (rootItem.IsOk()) {
        // The initial folder is applied here and not again, so SetInitialFolderNode has to come
        // before the dialog opens. An ID that no folder has leaves the tree without a selection.
        if (m_initialFolder == -1)
            DataCenterFolderTree::SelectOnly(*m_tree, rootItem);
        else
            DataCenterFolderTree::LocateFolderNode(*m_tree, rootItem, m_initialFolder);
    }
    DialogLook::Colour(this);
    return true;
}

void SelectDataCenterFolderDlg::OnCreateFolder(wxCommandEvent&)
{
    const wxTreeItemId focused = m_tree->GetFocusedItem();
    // The parent is the focused item, which need not be the only selected one. Without a folder
    // behind it the button does nothing.
    const FolderNodePtr parent = DataCenterFolderTree::FolderOf(*m_tree, focused, m_root);
    if (!parent)
        return;
    FolderInfoDlg info(this);
    if (info.ShowModal() != wxID_OK)
        return;
    std::string name;
    std::string comment;
    info.GetMatNameInfo(name, comment);

    // One clock reading serves both times, so a new folder's create and modify times are equal.
    const int64_t now = DateHelper::GetTickCount();
    auto folder = boost::make_shared<FolderNode>(parent->GetID(), name, boost::make_shared<DataCenterItemList>(), now, now);
    folder->SetComment(comment);
    folder->SetItemPath(ChildPathOf(*parent));
    // A folder can come without a sub-item list, and the new folder needs one to be added to.
    if (!parent->GetSubItemList())
        parent->SetSubItemList(boost::make_shared<DataCenterItemList>());
    parent->GetSubItemList()->push_back(folder);
    if (!DataCenterItemWriter::CreateDataCenterItem(DataBaseMgr::GetInstance()->GetMainDBConnect(), folder, 1)) {
        // Nothing was stored: the folder goes from memory too.
        parent->GetSubItemList()->RemoveItem(folder->GetID());
        LogMgr::WriteWarning("DataCenter", "the new folder \"" + name + "\" could not be stored");
        return;
    }
    // The item goes under the same focused item the parent was taken from, and carries the new
    // folder's ID so that OnOK can find the folder again.
    const wxTreeItemId item = m_tree->AppendItem(focused, wxString::FromUTF8(name), DataCenterFolderTree::RootImage,
        DataCenterFolderTree::RootImage, new DataCenterFolderTree::ItemData(folder->GetID()));
    m_tree->Expand(focused);
    DataCenterFolderTree::SelectOnly(*m_tree, item);
}

void SelectDataCenterFolderDlg::OnOK(wxCommandEvent&)
{
    if (m_tree->GetSelectedCount() != 1) {
        DebugWarner::Warn(NotOneSelectedCode, this);
        return;
    }
    m_selected = DataCenterFolderTree::FolderOf(*m_tree, m_tree->GetFirstSelectedItem(), m_root);
    EndDialog(1);
}

} // namespace Quorvant
