#include "datamanager/ui/DataCenterDlg.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/ui/DataCenterTree.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "utility/MultiLanguageMgr.h"

#include <boost/make_shared.hpp>
#include <wx/listctrl.h>
#include <wx/menu.h>

namespace Quorvant {

namespace {

// The product list's columns: "Name" and "Comment".
constexpr int NameText = 10531;
constexpr int CommentText = 10532;
constexpr int ProductTitle = 11501;

wxString Text(int id)
{
    return wxString::FromUTF8(MultiLanguageMgr::GetInstance()->TranslateString(id));
}

wxString Quoted(const std::string& name)
{
    return wxString::FromUTF8("\"" + name + "\"");
}

} // namespace

DataCenterDlg::DataCenterDlg(wxWindow* parent, boost::shared_ptr<DBConnect> connection)
    : QVDialog(TemplateId, parent), m_connection(std::move(connection))
{
    SubclassDlgItems<QvMFCButton>(this, {SaveButton, CancelButton, OpenButton});
    m_tree = new DataCenterTree;
    m_tree->Create(this, wxID_ANY, wxDefaultPosition, wxSize(220, 300), wxTR_DEFAULT_STYLE | wxBORDER_SUNKEN);
    if (!DialogBuilder::ReplaceControl(this, TreeId, m_tree))
        m_tree->SetId(TreeId);
    m_tree->Init();
    m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(380, 300),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    if (!DialogBuilder::ReplaceControl(this, ListId, m_list))
        m_list->SetId(ListId);
    if (wxWindow* save = GetDlgItem(SaveButton))
        save->Hide();
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &DataCenterDlg::OnTreeSelection, this);
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &DataCenterDlg::OnListActivated, this);
    m_tree->Bind(wxEVT_TREE_KEY_DOWN, [this](wxTreeEvent& event) {
        if (event.GetKeyCode() == WXK_DELETE)
            DeleteSelected(false);
        else
            event.Skip();
    });
    m_list->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& event) {
        if (event.GetKeyCode() == WXK_DELETE)
            DeleteSelected(true);
        else
            event.Skip();
    });
    // A right click on an item that is not selected makes it the selection first.
    m_tree->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, [this](wxTreeEvent& event) {
        if (event.GetItem().IsOk() && !m_tree->IsSelected(event.GetItem()))
            if (const DataCenterNode* node = m_tree->GetNode(event.GetItem()))
                SelectInTree(node->GetDataCenterItemID());
        ShowMenu(false);
    });
    m_list->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent& event) {
        if (event.GetIndex() >= 0 && !m_list->GetItemState(event.GetIndex(), wxLIST_STATE_SELECTED))
            SelectProduct(event.GetIndex());
        ShowMenu(true);
    });
    Bind(wxEVT_BUTTON, &DataCenterDlg::OnOpen, this, OpenButton);
    Bind(wxEVT_BUTTON, &DataCenterDlg::OnCancel, this, CancelButton);
    Bind(wxEVT_BUTTON, &DataCenterDlg::OnCancel, this, wxID_CANCEL);
}

bool DataCenterDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    MultiLanguageMgr* texts = MultiLanguageMgr::GetInstance();
    m_list->ClearAll();
    m_list->AppendColumn(wxString::FromUTF8(texts->TranslateString(NameText)), wxLIST_FORMAT_LEFT, 180);
    m_list->AppendColumn(wxString::FromUTF8(texts->TranslateString(CommentText)), wxLIST_FORMAT_LEFT, 180);
    if (!m_connection && DataBaseMgr::pDataBaseMgr)
        m_connection = DataBaseMgr::pDataBaseMgr->GetMainDBConnect();
    m_root = m_connection ? DataCenterItemLoader::LoadProductTree(m_connection) : FolderNodePtr();
    if (m_root) {
        m_tree->InitTree(m_root);
        if (m_iTrackedFolderID == 0 || !SelectInTree(m_iTrackedFolderID))
            SelectInTree(m_root->GetID());
    }
    return true;
}

bool DataCenterDlg::SelectInTree(int64_t id)
{
    if (!m_root || !m_root->SearchDataCenterItem(id))
        return false;
    m_tree->NavigateToNode(id == m_root->GetID() ? -1 : id);
    const IDataCenterItemPtr item = FocusedItem();
    if (!item || item->GetID() != id)
        return false;
    ShowFolder(FolderOf(item));
    if (!item->IsFolder() && m_shown)
        if (const DataCenterItemListPtr items = m_shown->GetDataItemList())
            for (size_t row = 0; row < items->size(); ++row)
                if ((*items)[row]->GetID() == id)
                    SelectProduct(static_cast<long>(row));
    return true;
}

void DataCenterDlg::SelectProduct(long row)
{
    if (row >= 0 && row < m_list->GetItemCount())
        m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

IDataCenterItemPtr DataCenterDlg::FocusedItem() const
{
    const DataCenterNode* node = m_tree->GetNode(m_tree->GetFocusedItem());
    if (!node || !m_root)
        return {};
    return m_root->SearchDataCenterItem(node->GetDataCenterItemID());
}

FolderNodePtr DataCenterDlg::FolderOf(const IDataCenterItemPtr& item) const
{
    if (!item || !m_root)
        return {};
    if (item->IsFolder())
        return boost::dynamic_pointer_cast<FolderNode>(item);
    return boost::dynamic_pointer_cast<FolderNode>(m_root->SearchDataCenterItem(item->GetParentID()));
}

void DataCenterDlg::ShowFolder(const FolderNodePtr& folder)
{
    m_list->DeleteAllItems();
    m_shown = folder;
    if (!folder)
        return;
    const DataCenterItemListPtr items = folder->GetDataItemList();
    if (!items)
        return;
    for (const IDataCenterItemPtr& item : *items) {
        const long row = m_list->InsertItem(m_list->GetItemCount(), wxString::FromUTF8(item->GetName()));
        m_list->SetItem(row, 1, wxString::FromUTF8(item->GetComment()));
    }
}

DataItemPtr DataCenterDlg::ChosenItem() const
{
    IDataCenterItemPtr chosen;
    const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row >= 0 && m_shown)
        if (const DataCenterItemListPtr items = m_shown->GetDataItemList(); items && row < static_cast<long>(items->size()))
            chosen = (*items)[row];
    if (!chosen) {
        chosen = FocusedItem();
        if (chosen && chosen->IsFolder())
            chosen.reset();
    }
    const auto item = boost::dynamic_pointer_cast<DataItem>(chosen);
    return item ? boost::make_shared<DataItem>(*item) : DataItemPtr();
}

std::vector<int64_t> DataCenterDlg::SelectedIds(bool fromList) const
{
    std::vector<int64_t> ids;
    if (fromList) {
        const DataCenterItemListPtr items = m_shown ? m_shown->GetDataItemList() : DataCenterItemListPtr();
        for (long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0 && items;
             row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            if (row < static_cast<long>(items->size()))
                ids.push_back((*items)[row]->GetID());
        return ids;
    }
    for (const DataCenterNode& node : m_tree->GetSelectedTreeNodes())
        ids.push_back(node.GetDataCenterItemID());
    return ids;
}

void DataCenterDlg::ShowMenu(bool fromList)
{
    if (SelectedIds(fromList).empty())
        return;
    wxMenu menu;
    menu.Append(DeleteMenuId, Text(DeleteText));
    menu.Bind(wxEVT_MENU, [this, fromList](wxCommandEvent&) { DeleteSelected(fromList); }, DeleteMenuId);
    PopupMenu(&menu);
}

bool DataCenterDlg::DeleteSelected(bool fromList)
{
    const std::vector<int64_t> ids = SelectedIds(fromList);
    if (ids.empty() || !m_root)
        return false;
    wxString question;
    if (ids.size() == 1) {
        const IDataCenterItemPtr item = m_root->SearchDataCenterItem(ids.front());
        question = wxString::Format(Text(ConfirmOneText), Quoted(item ? item->GetName() : std::string()));
    } else {
        question = wxString::Format(Text(ConfirmManyText), wxString() << ids.size());
    }
    if (QvMessageBox(this, question, Text(ProductTitle), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    const int64_t shown = m_shown ? m_shown->GetID() : m_root->GetID();
    const DataCenterDeletion::Result result = DataCenterDeletion::Delete(m_connection, m_root, ids, m_isOpen);
    switch (result.outcome) {
    case DataCenterDeletion::Outcome::Deleted:
        Reload(shown);
        return true;
    case DataCenterDeletion::Outcome::Open:
        QvMessageBox(this, wxString::Format(Text(OpenItemText), Quoted(result.name)), Text(ProductTitle),
                     MB_OK | MB_ICONWARNING);
        break;
    case DataCenterDeletion::Outcome::FixedFolder:
        QvMessageBox(this, wxString::Format(Text(FixedFolderText), Quoted(result.name)), Text(ProductTitle),
                     MB_OK | MB_ICONWARNING);
        break;
    case DataCenterDeletion::Outcome::Failed:
        QvMessageBox(this, wxString::Format(Text(NotDeletedText), wxString::FromUTF8(result.name)), Text(ProductTitle),
                     MB_OK | MB_ICONSTOP);
        break;
    case DataCenterDeletion::Outcome::Nothing:
        break;
    }
    return false;
}

void DataCenterDlg::Reload(int64_t folderId)
{
    m_tree->DeleteAllItems();
    m_list->DeleteAllItems();
    m_shown.reset();
    m_root = DataCenterItemLoader::LoadProductTree(m_connection);
    if (!m_root)
        return;
    m_tree->InitTree(m_root);
    // The folder shown before, or the root when it went too.
    if (!SelectInTree(folderId))
        SelectInTree(m_root->GetID());
}

void DataCenterDlg::OnTreeSelection(wxTreeEvent& event)
{
    event.Skip();
    const FolderNodePtr folder = FolderOf(FocusedItem());
    if (folder != m_shown)
        ShowFolder(folder);
}

void DataCenterDlg::OnListActivated(wxListEvent&)
{
    wxCommandEvent open;
    OnOpen(open);
}

void DataCenterDlg::OnOpen(wxCommandEvent&)
{
    DataItemPtr item = ChosenItem();
    if (!item)
        return;
    m_openingItem = std::move(item);
    Finish(OpenButton);
}

void DataCenterDlg::OnCancel(wxCommandEvent&)
{
    Finish(wxID_CANCEL);
}

void DataCenterDlg::Finish(int result)
{
    if (m_shown)
        m_iTrackedFolderID = m_shown->GetID();
    if (IsModal())
        EndModal(result);
    else
        SetReturnCode(result);
}

} // namespace Quorvant
