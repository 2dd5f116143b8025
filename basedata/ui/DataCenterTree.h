#pragma once
// The tree control of the data center: a whole data-center tree with folders, parts and
// tasks, multiple selection, drag and drop onto folders (QvTreeCtrl) and finding an item
// again by id. Every item carries a DataCenterNode, owned by the control (a copy drag clones
// it, a move hands it over); the control never changes the data-center items themselves.
//
// Images, from the 16-pixel strip of bitmap 5239: 0 the root, 1 the parts library (folder
// 234), 2 parts, 3 other folders, 4 tasks; an item shows the same image when selected.
// The root folder is the first item of the root level (under the control's hidden root).
#include "basedata/FolderNode.h"
#include "basedata/ui/DataCenterNode.h"
#include "uilib/ui/QvTreeCtrl.h"

#include <vector>

namespace Quorvant {

class DataCenterTree : public QvTreeCtrl {
public:
    static constexpr int ImageStripId = 5239;
    static constexpr int RootImage = 0;
    static constexpr int PartsLibraryImage = 1;
    static constexpr int PartImage = 2;
    static constexpr int FolderImage = 3;
    static constexpr int TaskImage = 4;

    // Not created: call Create (with the cursors 498, 499 and 497 and no root).
    DataCenterTree();
    ~DataCenterTree() override;

    // Creates the window (the hidden root style is added).
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = wxTR_DEFAULT_STYLE);

    // Multiple selection and the image list (owned by the control); called once after the
    // window exists.
    void Init();
    // Keeps the root and adds it with everything below it; the root item is expanded. Items
    // already in the control stay.
    void InitTree(const FolderNodePtr& root);
    // Adds the items of the list under `parent`, recursively, in list order, and appends the
    // handle of every item added to `added`.
    void AppendSubNode(const DataCenterItemListPtr& items, const wxTreeItemId& parent, std::vector<wxTreeItemId>& added);
    // Deletes the item and everything below it (their nodes with them); false when the item
    // is not ok.
    bool DeleteItem(const wxTreeItemId& item);
    // -1: selects and focuses the root item only; another id: the item of that id, found from
    // the root expanding the folders on the way (those searched in vain collapse again; an id
    // that no item has leaves the selection as it was).
    void NavigateToNode(int64_t id);
    // The nodes of the selected items, as values, in GetSelectedList order, without the items
    // whose ancestor is selected too.
    std::vector<DataCenterNode> GetSelectedTreeNodes() const;
    // True only for folders.
    bool CanBeFolderNode(const wxTreeItemId& item) const override;

    FolderNodePtr GetRootFolder() const { return m_root; }
    // The node of an item, or null.
    const DataCenterNode* GetNode(const wxTreeItemId& item) const;
    // The root folder's item, or not ok.
    wxTreeItemId GetRootFolderItem() const { return GetFirstRootItem(); }

private:
    wxTreeItemId AddItem(const wxTreeItemId& parent, const wxString& text, int image, DataCenterNode* node);
    bool LocateNode(const wxTreeItemId& item, int64_t id);
    void SelectOnly(const wxTreeItemId& item);

    FolderNodePtr m_root;
};

} // namespace Quorvant
