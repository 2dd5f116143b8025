#pragma once
// The tree of the sheet's tree panes: multi-selection, the drag cursors 498, 499 and 497, the
// images of bitmap 490 (16 pixels wide, mask RGB(192,192,192): 0 root, 1 part, 2 placement),
// filled from the presenter's nodes. Each node carries its record (kind and id), which the
// tree frees with the node.
#include "partlayout/panes/SheetTreeNode.h"
#include "uilib/ui/QvTreeCtrl.h"

#include <vector>

namespace Quorvant {

class SheetTreeCtrl : public QvTreeCtrl {
public:
    static constexpr int BitmapId = 490;

    // Lines, buttons and lines at the root, a sunken border; the selection always shows.
    // With hideRoot the children of the presenter's root are the top level.
    SheetTreeCtrl(wxWindow* parent, wxWindowID id, bool hideRoot);

    // Replaces every node (the root expanded); nodes take the image of their kind.
    void Fill(const SheetTreeNode& root);

    // The node's record: kind (-1 without one) and id.
    int KindOf(const wxTreeItemId& item) const;
    int64_t IdOf(const wxTreeItemId& item) const;
    // For each selected node in order: a node of the kind its own id, any other node the
    // ids of the nodes of that kind below it in tree order.
    std::vector<int64_t> SelectedIds(int kind) const;
    // Removes the selected nodes with their subtrees (a node under another selected one
    // goes with it).
    void DeleteSelItems();

private:
    void Append(const wxTreeItemId& parent, const SheetTreeNode& node);
    void CollectBelow(const wxTreeItemId& item, int kind, std::vector<int64_t>& ids) const;
};

} // namespace Quorvant
