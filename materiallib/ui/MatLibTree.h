#pragma once
// The material library tree: one top item per material (image 0), its thicknesses under it
// (image 1) and their sheet sizes under those (image 2); each item's selected image is its
// image. Every item carries a copy of its library node (name, kind and data id, no sub-nodes),
// owned by the tree, so that the host reads the kind and id of the selected item. The images
// are the four 16-pixel cells of bitmap 607 with RGB(192, 192, 192) transparent.
//
// It is the system's tree (QvTreeCtrl, drag cursors 498, 499 and 497) with drag and drop off;
// the library root itself is not shown.
#include "materiallib/MaterialLibNode.h"
#include "uilib/ui/QvTreeCtrl.h"

namespace Quorvant {

class MatLibTree : public QvTreeCtrl {
public:
    static constexpr int ImageBitmap = 607;

    MatLibTree(wxWindow* parent, wxWindowID id);
    ~MatLibTree() override;

    // Shows the materials of the root node (the loader's LoadMatLibTree); every material item
    // is marked as having children, so that it shows an expander.
    void Init(const IMaterialLibNodePtr& root);
    // Appends a material node (the loader's LoadMatTreeNode) with its thicknesses and sizes as
    // the last top item, not marked; the new item.
    wxTreeItemId AppendMatNode(const IMaterialLibNodePtr& material);
    // Appends a node (a thickness or size the host created) as the last child of the parent
    // with the image of its level there; with marked set it shows an expander. The new item.
    wxTreeItemId AppendChildNode(const wxTreeItemId& parent, const IMaterialLibNodePtr& node, bool marked);
    // The node copy an item carries; null for none.
    const MaterialLibNode* GetNode(const wxTreeItemId& item) const;

private:
    wxTreeItemId AppendNode(const wxTreeItemId& parent, const IMaterialLibNodePtr& node, int level);
};

} // namespace Quorvant
