/*
 * Builds the tree window from a loaded hierarchy of MachineLibNode objects. Init clears the tree
 * and adds the root, then hands each machine to AppendExpLibItemNode, which can also be called
 * alone to add one machine later. Each item gets its own NodeData copy, so the tree does not
 * depend on the loaded nodes afterwards, and GetNode reads that copy back.
 */
#include "machinelib/ui/MacLibTree.h"

#include "machinelib/MacLibText.h"
#include "uilib/ui/QvTreeItemData.h"
#include "utility/ui/ResourceUi.h"

#include <wx/imaglist.h>

namespace Quorvant {

namespace {

constexpr int ImageSize = 16;
constexpr int ImageCount = 5;

class NodeData : public QvTreeItemData {
public:
    explicit NodeData(const MachineLibNode& node) : m_node(node.GetNodeName(), node.GetMacLibNodeType(), node.GetDataID()) {}
    const MachineLibNode& Node() const { return m_node; }
    // The clone holds a node copy of its own, so the two can be deleted independently.
    QvTreeItemData* Clone() const override { return new NodeData(m_node); }

private:
    MachineLibNode m_node;
};

int ImageOf(tagMacLibNodeType kind)
{
    switch (kind) {
    case MACLIB_NODE_ROOT: return 0;
    case MACLIB_NODE_MACHINE: return 1;
    case MACLIB_NODE_MAC_PARAM: return 2;
    case MACLIB_NODE_MAC_COND: return 3;
    case MACLIB_NODE_NC_CONFIG: return 4;
    // In a tree control -1 stands for no image.
    default: return -1;
    }
}

} // namespace

MacLibTree::MacLibTree(wxWindow* parent, wxWindowID id) : QvTreeCtrl(CopyCursorId, MoveCursorId, NoDropCursorId)
{
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxTR_DEFAULT_STYLE);
    EnableDragDrop(false);
    auto* images = new wxImageList(ImageSize, ImageSize, true, ImageCount);
    const wxBitmap strip = ResourceUi::LoadBitmap(511);
    // Cell i is cut only if the strip reaches its right edge. A strip 40 pixels wide gives two
    // images (32 fits, 48 does not), and a bitmap that failed to load gives none.
    for (int i = 0; i < ImageCount && strip.IsOk() && strip.GetWidth() >= (i + 1) * ImageSize; ++i)
        images->Add(strip.GetSubBitmap(wxRect(i * ImageSize, 0, ImageSize, ImageSize)), wxColour(192, 192, 192));
    // AssignImageList, unlike SetImageList, makes the tree the owner that deletes the list.
    AssignImageList(images);
}

MacLibTree::~MacLibTree() = default;

void MacLibTree::Init(const MachineLibNodePtr& root)
{
    // The items' node copies are deleted with them, so pointers obtained from GetNode must not be
    // kept across this call.
    DeleteAllItems();
    if (!root)
        return;
    const wxTreeItemId rootItem = AddRoot(wxString::FromUTF8(MacLibText::TranslateString(MacLibText::MachineList)), 0, 0,
                                          new NodeData(*root));
    if (MachineLibNodeListPtr machines = root->GetSubNodeList()) {
        for (const MachineLibNodePtr& machine : *machines)
            AppendExpLibItemNode(rootItem, machine);
    }
    Expand(rootItem);
}

// Goes one level below the machine; sub-nodes of the children are not added. A null node or an
// invalid parent gives an invalid item, and null children are passed over.
wxTreeItemId MacLibTree::AppendExpLibItemNode(const wxTreeItemId& parent, const MachineLibNodePtr& node)
{
    if (!node || !parent.IsOk())
        return wxTreeItemId();
    const wxTreeItemId item = AppendItem(parent, wxString::FromUTF8(node->GetNodeName()), 1, 1, new NodeData(*node));
    if (MachineLibNodeListPtr children = node->GetSubNodeList()) {
        for (const MachineLibNodePtr& child : *children) {
            if (!child)
                continue;
            const int image = ImageOf(child->GetMacLibNodeType());
            AppendItem(item, wxString::FromUTF8(child->GetNodeName()), image, image, new NodeData(*child));
        }
    }
    return item;
}

// The pointer leads into the item's own data and is good only as long as that item exists.
const MachineLibNode* MacLibTree::GetNode(const wxTreeItemId& item) const
{
    auto* data = item.IsOk() ? dynamic_cast<NodeData*>(GetItemData(item)) : nullptr;
    return data ? &data->Node() : nullptr;
}

} // namespace Quorvant
