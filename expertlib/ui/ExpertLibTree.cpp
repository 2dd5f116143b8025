/*
 * Fills a tree control with library items and their configurations and maps a tree item back to
 * the node it shows. Init rebuilds the whole tree from a root node, while the Append methods add
 * to what is there and create the hidden root if needed. The node copies travel as item data, so
 * the tree does not depend on the source nodes after filling.
 */
#include "expertlib/ui/ExpertLibTree.h"

#include "expertlib/ExpertLibNodeList.h"
#include "uilib/ui/QvTreeItemData.h"
#include "utility/ui/ResourceUi.h"

#include <wx/imaglist.h>

#include <algorithm>

namespace Quorvant {

namespace {

constexpr int ImageBitmap = 436;
constexpr int ImageSize = 16;
constexpr int ImageGrowth = 10;
constexpr int ItemImage = 0;
constexpr int ConfigImage = 1;

// Only name, type and data id are copied, so a change to the source node does not reach the tree.
class NodeData : public QvTreeItemData {
public:
    explicit NodeData(const IExpertLibNode& node) : m_node(node.GetNodeName(), node.GetNodeType(), node.GetDataID()) {}
    const ExpertLibNode& Node() const { return m_node; }
    QvTreeItemData* Clone() const override { return new NodeData(m_node); }

private:
    ExpertLibNode m_node;
};

} // namespace

ExpertLibTree::ExpertLibTree() : QvTreeCtrl(CopyCursorId, MoveCursorId, NoDropCursorId) {}

ExpertLibTree::ExpertLibTree(wxWindow* parent, wxWindowID id) : ExpertLibTree()
{
    Create(parent, id);
}

ExpertLibTree::~ExpertLibTree() = default;

bool ExpertLibTree::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!QvTreeCtrl::Create(parent, id, pos, size, style | wxTR_HIDE_ROOT))
        return false;
    EnableDragDrop(false);
    return true;
}

void ExpertLibTree::Init(const IExpertLibNodePtr& root, int64_t configID)
{
    auto* images = new wxImageList(ImageSize, ImageSize, true, ImageGrowth);
    const wxBitmap strip = ResourceUi::LoadBitmap(ImageBitmap);
    // Cuts the strip into whole cells: a width of 40 gives cells at 0 and 16, and the last 8
    // pixels are dropped. If the bitmap did not load, the list stays empty.
    for (int x = 0; strip.IsOk() && x + ImageSize <= strip.GetWidth(); x += ImageSize)
        images->Add(strip.GetSubBitmap(wxRect(x, 0, ImageSize, std::min(ImageSize, strip.GetHeight()))),
                    wxColour(192, 192, 192));
    // The tree takes ownership of the list, so it is not deleted here.
    AssignImageList(images);

    DeleteAllItems();
    AddRoot(wxString(), -1, -1, root ? new NodeData(*root) : nullptr);
    if (!root || !root->GetSubNodeList())
        return;
    for (const IExpertLibNodePtr& item : *root->GetSubNodeList())
        AppendExpLibItemNode(item, configID);
}

wxTreeItemId ExpertLibTree::AppendExpLibItemNode(const IExpertLibNodePtr& itemNode, int64_t configID)
{
    if (!itemNode)
        return wxTreeItemId();
    if (!GetRootItem().IsOk())
        AddRoot(wxString());
    const wxTreeItemId item = AppendItem(GetRootItem(), wxString::FromUTF8(itemNode->GetNodeName()), ItemImage, ItemImage,
                                         new NodeData(*itemNode));
    if (ExpertLibNodeListPtr configs = itemNode->GetSubNodeList()) {
        for (const IExpertLibNodePtr& config : *configs) {
            if (!config)
                continue;
            const wxTreeItemId child = AppendItem(item, wxString::FromUTF8(config->GetNodeName()), ConfigImage,
                                                  ConfigImage, new NodeData(*config));
            // An id that matches no configuration leaves the selection alone.
            if (config->GetDataID() == configID)
                SelectItem(child);
        }
    }
    // Expanding comes after the children are added, since an item without children has nothing to
    // expand.
    Expand(item);
    return item;
}

wxTreeItemId ExpertLibTree::AppendNode(const wxTreeItemId& parent, const IExpertLibNode& node, int image)
{
    if (!GetRootItem().IsOk())
        AddRoot(wxString());
    return AppendItem(parent.IsOk() ? parent : GetRootItem(), wxString::FromUTF8(node.GetNodeName()), image, image,
                      new NodeData(node));
}

// The pointer refers to data owned by the tree item, so it must not be used after the item is
// deleted.
const ExpertLibNode* ExpertLibTree::GetNode(const wxTreeItemId& item) const
{
    // The cast also gives null for an item without data, such as a root added by one of the Append
    // methods.
    auto* data = item.IsOk() ? dynamic_cast<NodeData*>(GetItemData(item)) : nullptr;
    return data ? &data->Node() : nullptr;
}

const ExpertLibNode* ExpertLibTree::GetSelectedNode() const
{
    return GetNode(GetFirstSelectedItem());
}

} // namespace Quorvant
