#pragma once
// The folder tree of the folder-picking dialogs, on a QvTreeCtrl of theirs: the root (image
// 0) as the first item of the root level and every folder below it (image 1) with its id as
// item data; data items are not shown. A folder that holds folders carries the has-children
// mark. The control owns the item data.
#include "basedata/FolderNode.h"
#include "uilib/ui/QvTreeCtrl.h"

#include <wx/imaglist.h>

#include <cstdint>
#include <memory>

namespace Quorvant {

class DataCenterFolderTree {
public:
    // The id of the folder an item shows.
    class ItemData : public wxTreeItemData {
    public:
        explicit ItemData(int64_t id) : m_id(id) {}
        int64_t GetID() const { return m_id; }

    private:
        int64_t m_id;
    };

    static constexpr int RootImage = 0;
    static constexpr int FolderImage = 1;

    // The 16-pixel images of bitmap 5239, masked with RGB(192, 192, 192).
    static std::unique_ptr<wxImageList> MakeImageList();
    // Puts a QvTreeCtrl with a hidden root and the images in the place of the dialog's tree
    // control `id`; the new tree owns its images.
    static QvTreeCtrl* ReplaceTree(wxWindow* dialog, int id);
    // Fills the tree (which the caller created with wxTR_HIDE_ROOT) and expands the root
    // item; returns the root item (not ok without a root).
    static wxTreeItemId Fill(QvTreeCtrl& tree, const FolderNodePtr& root);
    // Adds the sub-folders of the folder under the item, recursively.
    static void AppendSubNode(QvTreeCtrl& tree, const FolderNode& folder, const wxTreeItemId& item);
    // Whether any direct sub-item of the folder is a folder.
    static bool HasFolder(const FolderNode& folder);
    // Selects the item of the folder: an item with the id is selected (true); an item without
    // children gives up; otherwise it is expanded and its children are tried in order, and it
    // collapses again when none holds the folder.
    static bool LocateFolderNode(QvTreeCtrl& tree, const wxTreeItemId& item, int64_t id);
    // Makes the item the only selected one and the focus item.
    static void SelectOnly(QvTreeCtrl& tree, const wxTreeItemId& item);
    // The folder id of an item; -1 for none.
    static int64_t FolderIdOf(const QvTreeCtrl& tree, const wxTreeItemId& item);
    // The folder of an item in the loaded tree; empty when none.
    static FolderNodePtr FolderOf(const QvTreeCtrl& tree, const wxTreeItemId& item, const FolderNodePtr& root);
};

} // namespace Quorvant
