#include "datamanager/ui/DataCenterDlg.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/ui/DataCenterTree.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "utility/MultiLanguageMgr.h"

#include <boost/make_shared.hpp>
#include <wx/listctrl.h>

namespace Quorvant {

namespace {

// The product list's columns: "Name" and "Comment".
constexpr int NameText = 10531;
constexpr int CommentText = 10532;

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
