/*
 * Shows the stored product tree beside a list of the data items in the chosen folder, and lets the
 * user open, delete, rename or move them. m_root is the loaded tree, m_shown the folder in the
 * list, and row n of the list is item n of m_shown's data items. A stored change ends in Reload,
 * which loads m_root again and refills both controls, and in AfterChange, which brings the recent
 * data up to date. Handlers of label edits and drops put their work off with CallAfter and carry
 * ids, because Reload deletes the tree items whose event is still running. Opening and cancelling
 * both leave through Finish.
 */
#include "datamanager/ui/DataCenterDlg.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/ui/DataCenterTree.h"
#include "basedata/ui/SelectDataCenterFolderDlg.h"
#include "datamanager/DataItemTracker.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/QvMessageEvent.h"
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
// The tree and the list open with room for a dozen rows and the list's two columns whole.
constexpr int TreeWidth = 260;
constexpr int ListWidth = 400;
constexpr int ListHeight = 340;
// Two columns of 180 take 360 of the list's 400, so both fit without scrolling sideways.
constexpr int ColumnWidth = 180;

// The translated texts are UTF-8; FromUTF8 reads them as such whatever the current locale is.
wxString Text(int id)
{
    return wxString::FromUTF8(MultiLanguageMgr::GetInstance()->TranslateString(id));
}

// The result is passed to wxString::Format as an argument and not as the format, so a percent sign
// in a name stays as typed.
wxString Quoted(const std::string& name)
{
    return wxString::FromUTF8("\"" + name + "\"");
}

} // namespace

// The connection may be null; OnInitDialog then turns to the main database. The handlers bound
// here can run before a tree is loaded, which is why they and the methods they call check m_root.
DataCenterDlg::DataCenterDlg(wxWindow* parent, boost::shared_ptr<DBConnect> connection)
    : QVDialog(TemplateId, parent), m_connection(std::move(connection))
{
    SubclassDlgItems<QvMFCButton>(this, {SaveButton, CancelButton, OpenButton});
    m_tree = new DataCenterTree;
    m_tree->Create(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(TreeWidth, ListHeight)),
                   wxTR_DEFAULT_STYLE | wxBORDER_SUNKEN);
    // Without a placeholder in the template to take the place of, the tree gets the placeholder's
    // id itself, so a lookup by id finds it either way. The list below does the same.
    if (!DialogBuilder::ReplaceControl(this, TreeId, m_tree))
        m_tree->SetId(TreeId);
    m_tree->Init();
    m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(ListWidth, ListHeight)),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    if (!DialogBuilder::ReplaceControl(this, ListId, m_list))
        m_list->SetId(ListId);
    DialogBuilder::SetLeastSize(m_tree, FromDIP(wxSize(TreeWidth, ListHeight)));
    DialogBuilder::SetLeastSize(m_list, FromDIP(wxSize(ListWidth, ListHeight)));
    if (wxWindow* save = GetDlgItem(SaveButton))
        save->Hide();
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &DataCenterDlg::OnTreeSelection, this);
    // A click on the item the tree has chosen already changes no selection, yet chooses it
    // over a row clicked since: the list follows once the click has been handled.
    m_tree->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        event.Skip();
        int where = 0;
        // ONITEM covers the icon and the label. A click on the expand button or on empty space
        // leaves the selected row alone.
        if (m_tree->HitTest(event.GetPosition(), where).IsOk() && (where & wxTREE_HITTEST_ONITEM))
            CallAfter([this] { ChooseRowOf(FocusedItem()); });
    });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &DataCenterDlg::OnListActivated, this);
    // A part or task activated in the tree (a double click, Enter) is opened as from the list;
    // a folder opens or closes.
    m_tree->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& event) {
        const DataCenterNode* node = m_tree->GetNode(event.GetItem());
        const IDataCenterItemPtr item =
            node && m_root ? m_root->SearchDataCenterItem(node->GetDataCenterItemID()) : IDataCenterItemPtr();
        if (!item || item->IsFolder()) {
            event.Skip();
            return;
        }
        // OnOpen does not read its event. It takes the selected row first, which the tree's
        // selection and click handlers keep in step with the tree.
        wxCommandEvent open;
        OnOpen(open);
    });
    // The flag tells which control's selection is meant: false for the tree, true for the list.
    // The two can differ, as the tree can have several items selected.
    m_tree->Bind(wxEVT_TREE_KEY_DOWN, [this](wxTreeEvent& event) {
        if (event.GetKeyCode() == WXK_DELETE)
            DeleteSelected(false);
        else if (event.GetKeyCode() == WXK_F2)
            RenameSelected(false);
        else
            event.Skip();
    });
    m_list->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& event) {
        if (event.GetKeyCode() == WXK_DELETE)
            DeleteSelected(true);
        else if (event.GetKeyCode() == WXK_F2)
            RenameSelected(true);
        else
            event.Skip();
    });
    // An edited name is given once the editor has gone; the tree then shows what is stored.
    m_tree->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [this](wxTreeEvent& event) {
        // Outcome::Nothing means there is no reason to refuse. RenameSelected has shown its
        // message before it starts an edit, so an edit the tree starts by itself is just vetoed
        // here, without one.
        const DataCenterNode* node = m_tree->GetNode(event.GetItem());
        if (!node || (m_root && DataCenterChange::Refusal(m_root, {node->GetDataCenterItemID()}, m_isOpen).outcome !=
                                    DataCenterChange::Outcome::Nothing))
            event.Veto();
    });
    m_tree->Bind(wxEVT_TREE_END_LABEL_EDIT, [this](wxTreeEvent& event) {
        const DataCenterNode* node = m_tree->GetNode(event.GetItem());
        if (event.IsEditCancelled() || !node)
            return;
        // The id and the name are copied out now: Rename reloads the tree, and the node is gone by
        // then.
        const int64_t id = node->GetDataCenterItemID();
        const std::string name = event.GetLabel().utf8_string();
        CallAfter([this, id, name] { Rename(id, name); });
    });
    m_list->Bind(wxEVT_LIST_END_LABEL_EDIT, [this](wxListEvent& event) {
        const DataCenterItemListPtr items = m_shown ? m_shown->GetDataItemList() : DataCenterItemListPtr();
        // The index is checked against the items, as it is used to look up the item that belongs
        // to the edited row.
        if (event.IsEditCancelled() || !items || event.GetIndex() < 0 ||
            event.GetIndex() >= static_cast<long>(items->size()))
            return;
        const int64_t id = (*items)[event.GetIndex()]->GetID();
        const std::string name = event.GetLabel().utf8_string();
        CallAfter([this, id, name] { Rename(id, name); });
    });
    // A drop on a folder: the tree has moved its items by then; the move is stored, or
    // refused, once the drop is over, and the tree shows what is stored.
    Bind(wxEVT_QV_MESSAGE, [this](QvMessageEvent&) {
        // The dragged items and the target are turned into ids at once, since MoveTo empties the
        // tree before it stores the move. A drop without a target folder node or without items is
        // ignored.
        std::vector<int64_t> ids;
        for (const wxTreeItemId& item : m_tree->GetDragItems())
            if (const DataCenterNode* node = m_tree->GetNode(item))
                ids.push_back(node->GetDataCenterItemID());
        const DataCenterNode* target = m_tree->GetNode(m_tree->GetDropTargetItem());
        if (ids.empty() || !target)
            return;
        const int64_t folder = target->GetDataCenterItemID();
        CallAfter([this, ids, folder] { MoveTo(ids, folder); });
    }, TreeMessage::MoveDrop);
    Bind(wxEVT_QV_MESSAGE, [](QvMessageEvent& event) {
        // The answer is written into the sender's own request, so it has to be complete when this
        // handler returns; the pointer is not kept. Copying is turned down, with NoCopyText as the
        // reason.
        if (auto* request = reinterpret_cast<TreeCopyRequest*>(event.GetWParam())) {
            request->allowed = false;
            request->text = Text(NoCopyText);
        }
    }, TreeMessage::CopyRequest);
    // A right click on an item that is not selected makes it the selection first.
    m_tree->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, [this](wxTreeEvent& event) {
        // An item that is already selected leaves the selection as it is, so the menu then acts on
        // the whole of a multiple selection.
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
    // Esc and the close box arrive as wxID_CANCEL, so they too pass through Finish and the shown
    // folder is remembered.
    Bind(wxEVT_BUTTON, &DataCenterDlg::OnCancel, this, wxID_CANCEL);
}

bool DataCenterDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    MultiLanguageMgr* texts = MultiLanguageMgr::GetInstance();
    // ClearAll removes the columns as well as the rows, so a second initialization does not add
    // them twice.
    m_list->ClearAll();
    m_list->AppendColumn(wxString::FromUTF8(texts->TranslateString(NameText)), wxLIST_FORMAT_LEFT, FromDIP(ColumnWidth));
    m_list->AppendColumn(wxString::FromUTF8(texts->TranslateString(CommentText)), wxLIST_FORMAT_LEFT, FromDIP(ColumnWidth));
    // A connection given to the constructor takes precedence. With neither that nor a main
    // database, m_root stays null and the dialog opens empty.
    if (!m_connection && DataBaseMgr::pDataBaseMgr)
        m_connection = DataBaseMgr::pDataBaseMgr->GetMainDBConnect();
    m_root = m_connection ? DataCenterItemLoader::LoadProductTree(m_connection) : FolderNodePtr();
    if (m_root) {
        m_tree->InitTree(m_root);
        // 0 stands for no remembered folder. A remembered one that is no longer in the tree makes
        // SelectInTree fail, and the root is chosen instead.
        if (m_iTrackedFolderID == 0 || !SelectInTree(m_iTrackedFolderID))
            SelectInTree(m_root->GetID());
    }
    // The template is far larger than the tree and the list need: the dialog opens at their
    // size, over the middle of its parent.
    DialogBuilder::FitToContent(this);
    return true;
}

// Returns true only if the tree has really come to stand on the item; Reload and OnInitDialog rely
// on false to fall back to the root.
bool DataCenterDlg::SelectInTree(int64_t id)
{
    if (!m_root || !m_root->SearchDataCenterItem(id))
        return false;
    // NavigateToNode is given -1 for the root and the item's own id for the others.
    m_tree->NavigateToNode(id == m_root->GetID() ? -1 : id);
    const IDataCenterItemPtr item = FocusedItem();
    if (!item || item->GetID() != id)
        return false;
    // The list is filled here and not left to OnTreeSelection, since an item that is selected
    // already raises no change event.
    ShowFolder(FolderOf(item));
    ChooseRowOf(item);
    return true;
}

// Clears the selected row first, then selects the item's row if it is a data item of the shown
// folder. For a folder or null no row stays selected, so ChosenItem falls back to the tree.
void DataCenterDlg::ChooseRowOf(const IDataCenterItemPtr& item)
{
    for (long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        m_list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    if (item && !item->IsFolder() && m_shown)
        if (const DataCenterItemListPtr items = m_shown->GetDataItemList())
            for (size_t row = 0; row < items->size(); ++row)
                if ((*items)[row]->GetID() == item->GetID())
                    SelectProduct(static_cast<long>(row));
}

void DataCenterDlg::SelectProduct(long row)
{
    if (row >= 0 && row < m_list->GetItemCount())
        m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

// Goes by id from the tree's node to the item in m_root, so the result belongs to the tree loaded
// last. It is empty when nothing has the focus or no tree is loaded.
IDataCenterItemPtr DataCenterDlg::FocusedItem() const
{
    const DataCenterNode* node = m_tree->GetNode(m_tree->GetFocusedItem());
    if (!node || !m_root)
        return {};
    return m_root->SearchDataCenterItem(node->GetDataCenterItemID());
}

// A folder stands for itself, a data item for its parent, so choosing either in the tree shows a
// list with that item's surroundings.
FolderNodePtr DataCenterDlg::FolderOf(const IDataCenterItemPtr& item) const
{
    if (!item || !m_root)
        return {};
    if (item->IsFolder())
        return boost::dynamic_pointer_cast<FolderNode>(item);
    return boost::dynamic_pointer_cast<FolderNode>(m_root->SearchDataCenterItem(item->GetParentID()));
}

// Rows are added in the order of GetDataItemList, and ChosenItem, ChooseRowOf, SelectedIds and the
// label edit use the row number as an index into it. Sorting or filtering the rows alone would
// make them act on the wrong item.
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

// A selected row comes before the tree's focused item, and a focused folder counts as nothing
// chosen. The result is a copy, so what the caller gets is not an object of the loaded tree.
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

// Gives ids and not items, so that a selection outlasts the Reload that a rename, a move or a
// deletion brings. The tree's selection may include folders.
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
    const size_t selected = SelectedIds(fromList).size();
    if (selected == 0)
        return;
    wxMenu menu;
    // F2 is named beside "Rename": a key name that reads the same in every language (the
    // toolkit would name the Delete key in its own).
    menu.Append(DeleteMenuId, Text(DeleteText));
    menu.Append(RenameMenuId, Text(RenameText) + "\tF2");
    menu.Append(MoveMenuId, Text(MoveText));
    // The editor takes one name, so with two or more items selected "Rename" is greyed while
    // deleting and moving stay available.
    menu.Enable(RenameMenuId, selected == 1);
    menu.Bind(wxEVT_MENU, [this, fromList](wxCommandEvent&) { DeleteSelected(fromList); }, DeleteMenuId);
    menu.Bind(wxEVT_MENU, [this, fromList](wxCommandEvent&) { RenameSelected(fromList); }, RenameMenuId);
    menu.Bind(wxEVT_MENU, [this, fromList](wxCommandEvent&) { MoveSelected(fromList); }, MoveMenuId);
    // PopupMenu returns once the menu has closed, which lets the menu live on the stack.
    PopupMenu(&menu);
}

// Asked before a question, an editor or a folder choice appears, so the user is not led through
// steps that would be refused. Callers check m_root first; a refusal is shown by Changed.
bool DataCenterDlg::Refused(const std::vector<int64_t>& ids, Change change)
{
    const DataCenterChange::Result refused = DataCenterChange::Refusal(m_root, ids, m_isOpen);
    if (refused.outcome == DataCenterChange::Outcome::Nothing)
        return false;
    Changed(refused, change);
    return true;
}

bool DataCenterDlg::DeleteSelected(bool fromList)
{
    const std::vector<int64_t> ids = SelectedIds(fromList);
    if (ids.empty() || !m_root || Refused(ids, Deleting))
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
    // Taken before the deletion, as Reload clears m_shown. If the shown folder is among the
    // deleted, Reload finds no such id and goes to the root.
    const int64_t shown = m_shown ? m_shown->GetID() : m_root->GetID();
    const DataCenterDeletion::Result result = DataCenterDeletion::Delete(m_connection, m_root, ids, m_isOpen);
    switch (result.outcome) {
    case DataCenterDeletion::Outcome::Deleted:
        Reload(shown);
        AfterChange();
        return true;
    // The deletion makes its own check too. Its refusal is carried over into a
    // DataCenterChange::Result so that Changed shows the same messages as for a refusal found
    // beforehand.
    case DataCenterDeletion::Outcome::Open:
    case DataCenterDeletion::Outcome::FixedFolder: {
        DataCenterChange::Result refused;
        refused.outcome = result.outcome == DataCenterDeletion::Outcome::Open ? DataCenterChange::Outcome::Open
                                                                              : DataCenterChange::Outcome::FixedFolder;
        refused.name = result.name;
        Changed(refused, Deleting);
        break;
    }
    case DataCenterDeletion::Outcome::Failed:
        QvMessageBox(this, wxString::Format(Text(NotDeletedText), wxString::FromUTF8(result.name)), Text(ProductTitle),
                     MB_OK | MB_ICONSTOP);
        break;
    case DataCenterDeletion::Outcome::Nothing:
        break;
    }
    return false;
}

// True means that the editor has opened, not that a name is stored; that happens in Rename, after
// the edit has ended.
bool DataCenterDlg::RenameSelected(bool fromList)
{
    const std::vector<int64_t> ids = SelectedIds(fromList);
    if (ids.size() != 1 || !m_root || Refused(ids, Renaming))
        return false;
    if (fromList) {
        const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        return row >= 0 && m_list->EditLabel(row) != nullptr;
    }
    // SelectedIds gives only the id, while EditLabel needs the tree's own item, so the selection
    // is searched again for it.
    for (wxTreeItemId item : m_tree->GetSelectedTreeItems())
        if (const DataCenterNode* node = m_tree->GetNode(item); node && node->GetDataCenterItemID() == ids.front())
            return m_tree->EditLabel(item) != nullptr;
    return false;
}

// Turns an outcome into a message and returns true for Done alone. Nothing is passed over in
// silence. Refusals show a warning icon, a failed change the stop icon.
bool DataCenterDlg::Changed(const DataCenterChange::Result& result, Change change)
{
    using Outcome = DataCenterChange::Outcome;
    wxString text;
    long style = MB_OK | MB_ICONWARNING;
    switch (result.outcome) {
    case Outcome::Done:
        return true;
    case Outcome::Nothing:
        return false;
    case Outcome::FixedFolder:
        // The change is the index into FixedFolderText and OpenItemText, so the values of Change
        // and the order of both arrays must agree.
        text = wxString::Format(Text(FixedFolderText[change]), Quoted(result.name));
        break;
    case Outcome::Open:
        text = wxString::Format(Text(OpenItemText[change]), Quoted(result.name));
        break;
    case Outcome::EmptyName:
        text = wxString::Format(Text(EmptyNameText), Quoted(result.name));
        break;
    case Outcome::NameTaken:
        text = wxString::Format(Text(NameTakenText), Quoted(result.folder), Quoted(result.name));
        break;
    case Outcome::IntoItself:
        text = wxString::Format(Text(IntoItselfText), Quoted(result.name));
        break;
    case Outcome::Failed:
        text = wxString::Format(Text(NotChangedText), Quoted(result.name));
        style = MB_OK | MB_ICONSTOP;
        break;
    }
    QvMessageBox(this, text, Text(ProductTitle), style);
    return false;
}

// Reloads after a refusal as well, because the control may already display the typed text; the
// stored name then takes its place. AfterChange follows only a name that was stored.
bool DataCenterDlg::Rename(int64_t id, const std::string& name)
{
    if (!m_root)
        return false;
    const int64_t shown = m_shown ? m_shown->GetID() : m_root->GetID();
    const bool changed = Changed(DataCenterChange::Rename(m_connection, m_root, id, name, m_isOpen), Renaming);
    // The tree and the list show the stored names again, the renamed item selected.
    Reload(shown);
    SelectInTree(id);
    if (changed)
        AfterChange();
    return changed;
}

bool DataCenterDlg::MoveSelected(bool fromList)
{
    const std::vector<int64_t> ids = SelectedIds(fromList);
    if (ids.empty() || !m_root || Refused(ids, Moving))
        return false;
    // The folder choice opens at the parent of the first selected item, even when the others lie
    // elsewhere.
    const IDataCenterItemPtr first = m_root->SearchDataCenterItem(ids.front());
    SelectDataCenterFolderDlg choose(this);
    if (first)
        choose.SetInitialFolderNode(first->GetParentID());
    if (choose.ShowModal() != wxID_OK || !choose.GetSelectFolder()) {
        // A folder made there is stored, and shown, even so.
        Reload(m_shown ? m_shown->GetID() : m_root->GetID());
        return false;
    }
    return MoveTo(ids, choose.GetSelectFolder()->GetID());
}

// Shared by the menu's move and by a drop. It works on ids, which stay valid across the first
// Reload; that one also puts dropped items back where they are stored, so a refused move needs no
// second one.
bool DataCenterDlg::MoveTo(const std::vector<int64_t>& ids, int64_t folderId)
{
    if (!m_root)
        return false;
    const int64_t shown = m_shown ? m_shown->GetID() : m_root->GetID();
    // The tree is loaded again first: "Select Folder" may have stored a folder, and a drop has
    // moved the tree's items already.
    Reload(shown);
    if (!Changed(DataCenterChange::Move(m_connection, m_root, ids, folderId, m_isOpen), Moving))
        return false;
    Reload(shown);
    AfterChange();
    return true;
}

// Recent entries hold paths, which a change can make stale: once P2 has moved from "My Workspace"
// into A\B, its entry "My Workspace\P2" becomes "My Workspace\A\B\P2".
void DataCenterDlg::AfterChange()
{
    DataItemTracker::GetInstance()->FollowDataCenter(m_connection);
}

void DataCenterDlg::Reload(int64_t folderId)
{
    m_tree->DeleteAllItems();
    m_list->DeleteAllItems();
    // The folder belongs to the tree about to be replaced, so it is dropped before the new one is
    // loaded. Callers therefore read its id before they call Reload.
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
    const IDataCenterItemPtr item = FocusedItem();
    const FolderNodePtr folder = FolderOf(item);
    // The list is refilled only when the folder changes; going from one item to another in the
    // same folder just moves the selected row.
    if (folder != m_shown)
        ShowFolder(folder);
    ChooseRowOf(item);
}

void DataCenterDlg::OnListActivated(wxListEvent&)
{
    wxCommandEvent open;
    OnOpen(open);
}

// With nothing chosen, or only a folder, the dialog stays open. Otherwise m_openingItem is set
// before Finish ends the dialog, so it is ready when the caller sees OpenButton as the result.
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

// Remembers the shown folder, on cancelling too, for OnInitDialog to return to. EndModal may be
// called only while the dialog runs modally; otherwise just the return code is set.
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
