#pragma once
// The machine library tree: the root "Machine List" (image 0, expanded), one item per machine
// (image 1) with its "Machine Parameter", "Machine Conditions" and "NC Params" children
// (images 2, 3 and 4). Every item carries a copy of its node (name, kind and data id, no
// sub-nodes), owned by the tree. The images are the five 16-pixel cells of bitmap 511, with
// RGB(192, 192, 192) transparent.
//
// It is the system's tree (QvTreeCtrl, drag cursors 498, 499 and 497), one item selected at a
// time; a click records the item's path while a UI test case is being recorded. The library's
// items are not rearranged by dragging: drag and drop is off.
#include "machinelib/MachineLibNode.h"
#include "uilib/ui/QvTreeCtrl.h"

namespace Quorvant {

class MacLibTree : public QvTreeCtrl {
public:
    MacLibTree(wxWindow* parent, wxWindowID id);
    ~MacLibTree() override;

    using wxTreeCtrl::IsExpanded;

    // Shows the tree of the root node (the loader's LoadMacLibTree).
    void Init(const MachineLibNodePtr& root);
    // Appends a machine's node with its children as the last child of the parent item; the
    // new item.
    wxTreeItemId AppendExpLibItemNode(const wxTreeItemId& parent, const MachineLibNodePtr& node);
    // The node copy an item carries; null for none.
    const MachineLibNode* GetNode(const wxTreeItemId& item) const;
};

} // namespace Quorvant
