/*
 * Turns the presenter's node tree into wx tree items and reads selections back as ids. Fill
 * rebuilds all items through the recursive Append, which attaches a NodeRecord to each one. KindOf
 * and IdOf read that record, and SelectedIds combines them with CollectBelow to translate a
 * selection into ids of one kind.
 */
#include "partlayout/ui/panes/SheetTreeCtrl.h"

#include "uilib/ui/QvTreeItemData.h"
#include "utility/ui/ResourceUi.h"

#include <wx/imaglist.h>

namespace Quorvant {

namespace {

class NodeRecord : public QvTreeItemData {
public:
    NodeRecord(int kind, int64_t id) : kind(kind), id(id) {}
    QvTreeItemData* Clone() const override { return new NodeRecord(kind, id); }
    int kind;
    int64_t id;
};

} // namespace

SheetTreeCtrl::SheetTreeCtrl(wxWindow* parent, wxWindowID id, bool hideRoot)
    : QvTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_MULTIPLE | wxBORDER_SUNKEN |
                     (hideRoot ? wxTR_HIDE_ROOT : 0))
{
    SetMultiSelect(true);
    InitCursor(CopyCursorId, MoveCursorId, NoDropCursorId);
    auto* images = new wxImageList(16, 16, true, 3);
    const wxBitmap strip = ResourceUi::LoadBitmap(BitmapId);
    if (strip.IsOk())
        images->Add(strip, wxColour(192, 192, 192));
    // The control owns the list from here on and deletes it.
    AssignImageList(images);
}

void SheetTreeCtrl::Fill(const SheetTreeNode& root)
{
    DeleteAllItems();
    Append(wxTreeItemId(), root);
    // wx does not allow a hidden root to be expanded, and its children show at the top level
    // anyway.
    if (GetRootItem().IsOk() && !HasFlag(wxTR_HIDE_ROOT))
        Expand(GetRootItem());
}

void SheetTreeCtrl::Append(const wxTreeItemId& parent, const SheetTreeNode& node)
{
    const wxString text = wxString::FromUTF8(node.text);
    // The kind doubles as the index into the image strip, so new kinds must follow the order of
    // its pictures.
    const int image = node.kind;
    const wxTreeItemId item = parent.IsOk() ? AppendItem(parent, text, image, image, new NodeRecord(node.kind, node.id))
                                            : AddRoot(text, image, image, new NodeRecord(node.kind, node.id));
    for (const SheetTreeNode& child : node.children)
        Append(item, child);
}

int SheetTreeCtrl::KindOf(const wxTreeItemId& item) const
{
    auto* record = item.IsOk() ? dynamic_cast<NodeRecord*>(GetItemData(item)) : nullptr;
    // Kind 0 is a real kind, hence -1 for an invalid item or one without a record.
    return record ? record->kind : -1;
}

int64_t SheetTreeCtrl::IdOf(const wxTreeItemId& item) const
{
    auto* record = item.IsOk() ? dynamic_cast<NodeRecord*>(GetItemData(item)) : nullptr;
    return record ? record->id : -1;
}

void SheetTreeCtrl::CollectBelow(const wxTreeItemId& item, int kind, std::vector<int64_t>& ids) const
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie)) {
        if (KindOf(child) == kind)
            ids.push_back(IdOf(child));
        // Descends into matching nodes too, so a parent's id comes before those of its
        // descendants.
        CollectBelow(child, kind, ids);
    }
}

std::vector<int64_t> SheetTreeCtrl::SelectedIds(int kind) const
{
    std::vector<int64_t> ids;
    // Ids are not made unique: if the list holds a part with placements 7 and 8 and also placement
    // 7 itself, asking for placements yields 7 twice.
    for (const wxTreeItemId& item : GetSelectedList()) {
        if (KindOf(item) == kind)
            ids.push_back(IdOf(item));
        else
            CollectBelow(item, kind, ids);
    }
    return ids;
}

void SheetTreeCtrl::DeleteSelItems()
{
    for (const wxTreeItemId& item : GetSelectedTreeItems())
        Delete(item);
}

} // namespace Quorvant
