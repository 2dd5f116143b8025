/*
 * Fills a tree control with materials, thicknesses and sizes. Init, AppendMatNode and
 * AppendChildNode all go through AppendNode, which adds a node with its descendants and uses the
 * depth below the hidden root as the image index. Each item gets its own copy of the node's data,
 * which GetNode hands back.
 */
#include "materiallib/ui/MatLibTree.h"

#include "materiallib/MaterialLibNodeList.h"
#include "uilib/ui/QvTreeItemData.h"
#include "utility/ui/ResourceUi.h"

#include <wx/imaglist.h>

namespace Quorvant {

namespace {

constexpr int ImageSize = 16;
constexpr int ImageCount = 4;
constexpr int ImageGrowth = 10;
constexpr int LevelCount = 3;

// The tree's own record of a library node. Only name, kind and data id are copied, so an item does
// not keep the node's children alive.
class NodeData : public QvTreeItemData {
public:
    explicit NodeData(const IMaterialLibNode& node)
        : m_node(node.GetNodeName(), node.GetMatLibNodeType(), node.GetDataID())
    {
    }
    const MaterialLibNode& Node() const { return m_node; }
    QvTreeItemData* Clone() const override { return new NodeData(m_node); }

private:
    MaterialLibNode m_node;
};

} // namespace

MatLibTree::MatLibTree(wxWindow* parent, wxWindowID id) : QvTreeCtrl(CopyCursorId, MoveCursorId, NoDropCursorId)
{
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT);
    EnableDragDrop(false);
    auto* images = new wxImageList(ImageSize, ImageSize, true, ImageGrowth);
    const wxBitmap strip = ResourceUi::LoadBitmap(ImageBitmap);
    // Stops at the first cell that does not fit, so a narrow strip gives fewer images: 40 pixels
    // hold two cells, since 40 is less than 48.
    for (int i = 0; i < ImageCount && strip.IsOk() && strip.GetWidth() >= (i + 1) * ImageSize; ++i)
        images->Add(strip.GetSubBitmap(wxRect(i * ImageSize, 0, ImageSize, std::min(ImageSize, strip.GetHeight()))),
                    wxColour(192, 192, 192));
    // AssignImageList passes ownership to the tree, which deletes the list; SetImageList would
    // not.
    AssignImageList(images);
}

MatLibTree::~MatLibTree() = default;

void MatLibTree::Init(const IMaterialLibNodePtr& root)
{
    DeleteAllItems();
    AddRoot(wxString(), -1, -1, root ? new NodeData(*root) : nullptr);
    if (!root || !root->GetSubNodeList())
        return;
    for (const IMaterialLibNodePtr& material : *root->GetSubNodeList()) {
        const wxTreeItemId item = AppendNode(GetRootItem(), material, 0);
        if (item.IsOk())
            SetItemHasChildren(item, true);
    }
}

wxTreeItemId MatLibTree::AppendMatNode(const IMaterialLibNodePtr& material)
{
    if (!GetRootItem().IsOk())
        AddRoot(wxString());
    return AppendNode(GetRootItem(), material, 0);
}

wxTreeItemId MatLibTree::AppendNode(const wxTreeItemId& parent, const IMaterialLibNodePtr& node, int level)
{
    // Levels run from 0 for materials to 2 for sizes. Anything deeper is refused with an invalid
    // item, which also ends the recursion.
    if (!node || level >= LevelCount)
        return wxTreeItemId();
    const wxTreeItemId item =
        AppendItem(parent, wxString::FromUTF8(node->GetNodeName()), level, level, new NodeData(*node));
    if (MaterialLibNodeListPtr children = node->GetSubNodeList()) {
        for (const IMaterialLibNodePtr& child : *children)
            AppendNode(item, child, level + 1);
    }
    return item;
}

wxTreeItemId MatLibTree::AppendChildNode(const wxTreeItemId& parent, const IMaterialLibNodePtr& node, bool marked)
{
    if (!GetRootItem().IsOk())
        AddRoot(wxString());
    const wxTreeItemId under = parent.IsOk() ? parent : GetRootItem();
    // The level is the number of steps up to the root: 0 directly under it, 1 under a material, 2
    // under a thickness. Under a size it would be 3, which AppendNode refuses.
    int level = 0;
    for (wxTreeItemId up = under; up.IsOk() && up != GetRootItem(); up = GetItemParent(up))
        ++level;
    const wxTreeItemId item = AppendNode(under, node, level);
    if (item.IsOk() && marked)
        SetItemHasChildren(item, true);
    return item;
}

const MaterialLibNode* MatLibTree::GetNode(const wxTreeItemId& item) const
{
    // The root may have been added without data, and then the cast gives null. The pointer
    // returned points into the item's data and is valid only as long as the item exists.
    auto* data = item.IsOk() ? dynamic_cast<NodeData*>(GetItemData(item)) : nullptr;
    return data ? &data->Node() : nullptr;
}

} // namespace Quorvant
