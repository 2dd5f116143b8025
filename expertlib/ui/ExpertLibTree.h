#pragma once
// The expert library tree of the library page and of the configuration chooser: one top-level
// item per expert library item (image 0) with its configurations below it (image 1); the root
// node itself is not shown. Every item carries a copy of the node it shows (name, kind and data
// id, no sub-nodes), owned by the tree. The images are the 16-pixel cells of bitmap 436, with
// RGB(192, 192, 192) transparent.
//
// It is the system's tree (QvTreeCtrl, drag cursors 498, 499 and 497), one item selected at a
// time; a click records the item's path while a UI test case is being recorded. Drag and drop
// is off: the library is not rearranged in the tree.
#include "expertlib/ExpertLibNode.h"
#include "uilib/ui/QvTreeCtrl.h"

#include <cstdint>

namespace Quorvant {

class ExpertLibTree : public QvTreeCtrl {
public:
    // Not created: call Create (the chooser puts the tree in the place of its template's).
    ExpertLibTree();
    ExpertLibTree(wxWindow* parent, wxWindowID id);
    ~ExpertLibTree() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTR_DEFAULT_STYLE);

    using wxTreeCtrl::IsExpanded;

    // Shows the items of the root node, each with its configurations; the configuration
    // whose data id is configID is selected, every item expanded. Earlier items go.
    void Init(const IExpertLibNodePtr& root, int64_t configID);
    // Appends an item node at the end of the top level with its configuration nodes (the one
    // of configID selected) and expands it; the new item.
    wxTreeItemId AppendExpLibItemNode(const IExpertLibNodePtr& itemNode, int64_t configID);
    // Appends a node (a copy of it, without its sub-nodes) as the last child of the parent (an
    // invalid parent: the top level) with the image for both states; the new item.
    wxTreeItemId AppendNode(const wxTreeItemId& parent, const IExpertLibNode& node, int image);
    // The node copy an item carries; null for none.
    const ExpertLibNode* GetNode(const wxTreeItemId& item) const;
    // The node of the selected item; null when none is selected.
    const ExpertLibNode* GetSelectedNode() const;
};

} // namespace Quorvant
