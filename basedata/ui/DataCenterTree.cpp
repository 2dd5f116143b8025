/*
 * Shows folders, parts and tasks in one tree and turns selected items back into kinds and ids.
 * Create has to come first, then Init, then InitTree, which hangs the root folder under an
 * invisible root and fills in the rest through AppendSubNode. The DataCenterNode on each item
 * drives the search by id, the list of selected nodes and the folder test.
 */
#include "basedata/ui/DataCenterTree.h"

#include "basedata/DataCenterItemWriter.h"
#include "basedata/DataItem.h"
#include "basedata/DataText.h"
#include "basedata/ui/DataCenterFolderTree.h"

#include <boost/pointer_cast.hpp>

#include <algorithm>

namespace Quorvant {

DataCenterTree::DataCenterTree() : QvTreeCtrl(CopyCursorId, MoveCursorId, NoDropCursorId) {}

DataCenterTree::~DataCenterTree() = default;

bool DataCenterTree::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The style is added whatever the caller passes, because InitTree relies on an empty root item
    // that must not be seen.
    return QvTreeCtrl::Create(parent, id, pos, size, style | wxTR_HIDE_ROOT);
}

void DataCenterTree::Init()
{
    SetMultiSelect(true);
    AssignImageList(DataCenterFolderTree::MakeImageList().release());
}

wxTreeItemId DataCenterTree::AddItem(const wxTreeItemId& parent, const wxString& text, int image, DataCenterNode* node)
{
    return AppendItem(parent, text, image, image, node);
}

void DataCenterTree::InitTree(const FolderNodePtr& root)
{
    // The root is stored even when it is null; GetRootFolder is then empty while items already
    // shown stay.
    m_root = root;
    if (!root)
        return;
    wxTreeItemId hidden = GetRootItem();
    if (!hidden.IsOk())
        hidden = AddRoot(wxString());
    const wxTreeItemId rootItem = AddItem(hidden, wxString::FromUTF8(DataText::FolderName(root->GetID(), root->GetName())), RootImage,
        new DataCenterNode(DATACENTER_NODE_FOLDER, root->GetID()));
    // AppendSubNode reports the items it adds, which is of no use here, so the list is dropped.
    std::vector<wxTreeItemId> added;
    AppendSubNode(root->GetSubItemList(), rootItem, added);
    Expand(rootItem);
}

void DataCenterTree::AppendSubNode(const DataCenterItemListPtr& items, const wxTreeItemId& parent,
    std::vector<wxTreeItemId>& added)
{
    if (!items || !parent.IsOk())
        return;
    for (const IDataCenterItemPtr& entry : *items) {
        if (!entry)
            continue;
        const wxString name = wxString::FromUTF8(
            entry->IsFolder() ? DataText::FolderName(entry->GetID(), entry->GetName()) : entry->GetName());
        if (entry->IsFolder()) {
            // The parts library is recognised by its id and differs only in its image; its node is
            // an ordinary folder node.
            const int image = entry->GetID() == DataCenterItemWriter::PartLibraryFolderID ? PartsLibraryImage : FolderImage;
            const wxTreeItemId item = AddItem(parent, name, image, new DataCenterNode(DATACENTER_NODE_FOLDER, entry->GetID()));
            added.push_back(item);
            // An entry that calls itself a folder but is not a FolderNode is shown without
            // children.
            if (auto folder = boost::dynamic_pointer_cast<FolderNode>(entry))
                AppendSubNode(folder->GetSubItemList(), item, added);
            continue;
        }
        auto data = boost::dynamic_pointer_cast<DataItem>(entry);
        // Whatever is not a task counts as a part, including an entry that is not a DataItem at
        // all.
        const bool task = data && data->GetDataType() == DATANODE_TASK;
        const wxTreeItemId item = AddItem(parent, name, task ? TaskImage : PartImage,
            new DataCenterNode(task ? DATACENTER_NODE_TASK : DATACENTER_NODE_PART, entry->GetID()));
        // A folder's handle goes into the list before those of its contents. Folder A holding part
        // P, followed by part Q, gives A, P, Q.
        added.push_back(item);
    }
}

bool DataCenterTree::DeleteItem(const wxTreeItemId& item)
{
    if (!item.IsOk())
        return false;
    // The control deletes the node of every item it deletes.
    Delete(item);
    return true;
}

const DataCenterNode* DataCenterTree::GetNode(const wxTreeItemId& item) const
{
    // The hidden root is added without a node, so it gives null here, as does an item that is not
    // ok.
    return item.IsOk() ? dynamic_cast<const DataCenterNode*>(GetItemData(item)) : nullptr;
}

void DataCenterTree::SelectOnly(const wxTreeItemId& item)
{
    DataCenterFolderTree::SelectOnly(*this, item);
    SetFocus();
}

void DataCenterTree::NavigateToNode(int64_t id)
{
    const wxTreeItemId rootItem = GetFirstRootItem();
    if (!rootItem.IsOk())
        return;
    // This is handled before the search because -1 is also the id of a node that shows no item.
    if (id == -1) {
        SelectOnly(rootItem);
        return;
    }
    LocateNode(rootItem, id);
}

// Searches depth first and stops at the first match, leaving the folders on the way to it open. An
// item without a node ends the search of its branch.
bool DataCenterTree::LocateNode(const wxTreeItemId& item, int64_t id)
{
    const DataCenterNode* node = GetNode(item);
    if (!node)
        return false;
    if (node->GetDataCenterItemID() == id) {
        SelectOnly(item);
        return true;
    }
    // Parts and tasks have nothing below them to search.
    if (node->GetNodeType() != DATACENTER_NODE_FOLDER)
        return false;
    const bool wasExpanded = wxTreeCtrl::IsExpanded(item);
    if (ItemHasChildren(item))
        Expand(item);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie))
        if (LocateNode(child, id))
            return true;
    // Only folders that this search opened are closed again; those the user had open are left
    // alone.
    if (!wasExpanded && ItemHasChildren(item))
        Collapse(item);
    return false;
}

std::vector<DataCenterNode> DataCenterTree::GetSelectedTreeNodes() const
{
    const std::vector<wxTreeItemId> selected = GetSelectedList();
    std::vector<DataCenterNode> nodes;
    for (const wxTreeItemId& item : selected) {
        bool ancestorSelected = false;
        // The walk goes through all ancestors, not just the parent. With folder F, a part P
        // somewhere below it and a part Q elsewhere selected, P is left out and F and Q are
        // returned, so an action on the result does not handle P twice.
        for (wxTreeItemId up = GetItemParent(item); up.IsOk() && !ancestorSelected; up = GetItemParent(up))
            ancestorSelected = IncludeItem(selected, up);
        if (ancestorSelected)
            continue;
        // The node is copied, so the result stays usable after the tree's items are deleted.
        if (const DataCenterNode* node = GetNode(item))
            nodes.push_back(*node);
    }
    return nodes;
}

bool DataCenterTree::CanBeFolderNode(const wxTreeItemId& item) const
{
    const DataCenterNode* node = GetNode(item);
    // An item without a node is not a folder, which also rules out the hidden root.
    return node && node->GetNodeType() == DATACENTER_NODE_FOLDER;
}

} // namespace Quorvant
