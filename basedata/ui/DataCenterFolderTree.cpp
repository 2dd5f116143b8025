/*
 * Builds and searches a tree that shows just the folders of a data-center tree. ReplaceTree puts
 * the control into a dialog, and Fill adds the root and lets AppendSubNode recurse through the
 * rest, giving each item an ItemData with its folder's id. That id is the link in both directions:
 * LocateFolderNode goes from an id to an item, and FolderOf from an item back to the folder. The
 * methods are static and keep their state in the tree passed in.
 */
#include "basedata/ui/DataCenterFolderTree.h"

#include "basedata/DataText.h"
#include "uilib/ui/DialogBuilder.h"
#include "utility/ui/ResourceUi.h"

#include <boost/pointer_cast.hpp>

namespace Quorvant {

std::unique_ptr<wxImageList> DataCenterFolderTree::MakeImageList()
{
    auto images = std::make_unique<wxImageList>(16, 16, true, 0);
    const wxBitmap strip = ResourceUi::LoadBitmap(5239);
    // A strip that does not load leaves the list empty but still valid for the tree to own.
    if (strip.IsOk())
        images->Add(strip, wxColour(192, 192, 192));
    return images;
}

QvTreeCtrl* DataCenterFolderTree::ReplaceTree(wxWindow* dialog, int id)
{
    auto* tree = new QvTreeCtrl(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize,
        wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT | wxBORDER_SUNKEN);
    if (!DialogBuilder::ReplaceControl(dialog, id, tree))
        tree->SetId(id);
    // AssignImageList takes ownership, hence the release; SetImageList would leave the list to the
    // caller.
    tree->AssignImageList(MakeImageList().release());
    return tree;
}

bool DataCenterFolderTree::HasFolder(const FolderNode& folder)
{
    const DataCenterItemListPtr items = folder.GetSubItemList();
    if (!items)
        return false;
    for (const auto& item : *items)
        if (item && item->IsFolder())
            return true;
    return false;
}

wxTreeItemId DataCenterFolderTree::Fill(QvTreeCtrl& tree, const FolderNodePtr& root)
{
    if (!root)
        return wxTreeItemId();
    // An existing hidden root is reused, so a second Fill adds another top item beside the first
    // instead of replacing it.
    wxTreeItemId hidden = tree.GetRootItem();
    if (!hidden.IsOk())
        hidden = tree.AddRoot(wxString());
    const wxString name = wxString::FromUTF8(DataText::FolderName(root->GetID(), root->GetName()));
    const wxTreeItemId rootItem = tree.AppendItem(hidden, name, RootImage, RootImage, new ItemData(root->GetID()));
    AppendSubNode(tree, *root, rootItem);
    tree.Expand(rootItem);
    return rootItem;
}

void DataCenterFolderTree::AppendSubNode(QvTreeCtrl& tree, const FolderNode& folder, const wxTreeItemId& item)
{
    const DataCenterItemListPtr items = folder.GetSubItemList();
    if (!items)
        return;
    for (const auto& entry : *items) {
        // The cast drops empty entries and data items in one step.
        auto sub = boost::dynamic_pointer_cast<FolderNode>(entry);
        if (!sub)
            continue;
        const wxString name = wxString::FromUTF8(DataText::FolderName(sub->GetID(), sub->GetName()));
        const wxTreeItemId child = tree.AppendItem(item, name, FolderImage, FolderImage, new ItemData(sub->GetID()));
        // The mark depends on sub-folders alone, so a folder that holds only data items shows no
        // expander.
        tree.SetItemHasChildren(child, HasFolder(*sub));
        AppendSubNode(tree, *sub, child);
    }
}

void DataCenterFolderTree::SelectOnly(QvTreeCtrl& tree, const wxTreeItemId& item)
{
    // Clearing comes first because in a tree with multiple selection the other items would stay
    // selected.
    tree.SelectAll(false);
    tree.SetItemState(item, QvTreeCtrl::TVIS_SELECTED | QvTreeCtrl::TVIS_FOCUSED,
        QvTreeCtrl::TVIS_SELECTED | QvTreeCtrl::TVIS_FOCUSED);
    tree.EnsureVisible(item);
}

bool DataCenterFolderTree::LocateFolderNode(QvTreeCtrl& tree, const wxTreeItemId& item, int64_t id)
{
    if (!item.IsOk())
        return false;
    if (FolderIdOf(tree, item) == id) {
        SelectOnly(tree, item);
        return true;
    }
    if (!tree.ItemHasChildren(item))
        return false;
    // The state is noted before expanding, so that a branch the user had open stays open after a
    // vain search.
    const bool wasExpanded = tree.wxTreeCtrl::IsExpanded(item);
    tree.Expand(item);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk(); child = tree.GetNextChild(item, cookie))
        if (LocateFolderNode(tree, child, id))
            return true;
    // Take folder 1 holding folder 2, which holds folder 3, and then folder 7, all closed. A
    // search for 7 opens 1 and 2, fails at 3, closes 2 again and selects 7, leaving 1 open.
    if (!wasExpanded)
        tree.Collapse(item);
    return false;
}

int64_t DataCenterFolderTree::FolderIdOf(const QvTreeCtrl& tree, const wxTreeItemId& item)
{
    if (!item.IsOk())
        return -1;
    const auto* data = dynamic_cast<const ItemData*>(tree.GetItemData(item));
    return data ? data->GetID() : -1;
}

FolderNodePtr DataCenterFolderTree::FolderOf(const QvTreeCtrl& tree, const wxTreeItemId& item, const FolderNodePtr& root)
{
    const int64_t id = FolderIdOf(tree, item);
    // An item without ItemData, such as the hidden root, yields -1 and is not looked up. The cast
    // below gives an empty pointer if the id belongs to something other than a folder.
    if (id == -1 || !root)
        return FolderNodePtr();
    return boost::dynamic_pointer_cast<FolderNode>(root->SearchDataCenterItem(id));
}

} // namespace Quorvant
