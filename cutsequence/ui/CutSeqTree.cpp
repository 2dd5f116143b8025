/*
 * Adapts a tree control to the view interface through which sequences are filled in and the
 * selection is read back. Nodes cross that interface as opaque handles converted from
 * wxTreeItemId, and a null handle stands for the level above the root. Inserting a node copies the
 * caller's record into its item data, and reading it returns another copy. Create has to succeed
 * before nodes are inserted, because it makes both the control and the image list.
 */
#include "cutsequence/ui/CutSeqTree.h"

#include "utility/ui/ResourceUi.h"

#include <wx/imaglist.h>

namespace Quorvant {

namespace {

class SeqUnitTreeItem : public wxTreeItemData {
public:
    explicit SeqUnitTreeItem(const SeqUnitItemData& record) : record(record) {}
    SeqUnitItemData record;
};

wxTreeItemId ItemOf(ICutSeqTreeView::Node node)
{
    return wxTreeItemId(reinterpret_cast<void*>(node));
}

ICutSeqTreeView::Node NodeOf(const wxTreeItemId& item)
{
    return reinterpret_cast<ICutSeqTreeView::Node>(item.GetID());
}

} // namespace

CutSeqTree::CutSeqTree() : QvTreeCtrl(CopyCursorId, MoveCursorId, NoDropCursorId) {}

CutSeqTree::~CutSeqTree()
{
    // The records go with their nodes, before the image list that the nodes show.
    if (GetHandle())
        DeleteAllItems();
}

bool CutSeqTree::Create(wxWindow* parent, wxWindowID id)
{
    if (!QvTreeCtrl::Create(parent, id, wxDefaultPosition, wxDefaultSize,
                            wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_MULTIPLE | wxBORDER_SUNKEN))
        return false;
    SetMultiSelect(true);
    EnableDragDrop(false);
    m_images = std::make_unique<wxImageList>(16, 16, true, 10);
    // If the bitmap does not load, the list stays empty and InsertNode then gives its nodes no
    // image.
    const wxBitmap strip = ResourceUi::LoadBitmap(ImagesBitmapId);
    if (strip.IsOk())
        m_images->Add(strip, wxColour(192, 192, 192));
    // SetImageList leaves ownership with m_images; AssignImageList would make the control delete
    // the list a second time.
    SetImageList(m_images.get());
    return true;
}

void CutSeqTree::DeleteAllNodes()
{
    DeleteAllItems();
}

ICutSeqTreeView::Node CutSeqTree::InsertNode(Node parent, const std::string& text, int image,
                                             const SeqUnitItemData& record)
{
    const wxString label = wxString::FromUTF8(text);
    auto* const data = new SeqUnitTreeItem(record);
    // With eight images, index 7 is kept and 8 becomes -1, which wx takes as no image.
    const int shown = m_images && image < m_images->GetImageCount() ? image : -1;
    // The top level holds the one root node.
    if (!parent)
        return NodeOf(AddRoot(label, shown, shown, data));
    return NodeOf(AppendItem(ItemOf(parent), label, shown, shown, data));
}

void CutSeqTree::ExpandNode(Node node)
{
    Expand(ItemOf(node));
}

std::vector<ICutSeqTreeView::Node> CutSeqTree::GetSelectedNodes() const
{
    std::vector<Node> nodes;
    for (const wxTreeItemId& item : GetSelectedTreeItems())
        nodes.push_back(NodeOf(item));
    return nodes;
}

SeqUnitItemData CutSeqTree::GetNodeRecord(Node node) const
{
    const auto* const data = dynamic_cast<const SeqUnitTreeItem*>(GetItemData(ItemOf(node)));
    // A node without a SeqUnitTreeItem yields a default record.
    return data ? data->record : SeqUnitItemData{};
}

std::vector<ICutSeqTreeView::Node> CutSeqTree::GetChildNodes(Node node) const
{
    std::vector<Node> children;
    // Null asks for the top level: one handle, or none while the tree is empty.
    if (!node) {
        if (GetRootItem().IsOk())
            children.push_back(NodeOf(GetRootItem()));
        return children;
    }
    const wxTreeItemId parent = ItemOf(node);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie))
        children.push_back(NodeOf(child));
    return children;
}

} // namespace Quorvant
