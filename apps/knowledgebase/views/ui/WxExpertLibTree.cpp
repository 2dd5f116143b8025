#include "views/ui/WxExpertLibTree.h"

#include "expertlib/ui/ExpertLibTree.h"

namespace Quorvant {

LibTreeItem WxExpertLibTree::GetSelectedItem() const { return Handle(m_tree.GetFirstSelectedItem()); }

void WxExpertLibTree::SelectItem(LibTreeItem item)
{
    if (item)
        m_tree.SelectItem(Item(item));
}

int WxExpertLibTree::GetItemKind(LibTreeItem item) const
{
    const ExpertLibNode* node = m_tree.GetNode(Item(item));
    return node ? node->GetNodeType() : 0;
}

int64_t WxExpertLibTree::GetItemDataID(LibTreeItem item) const
{
    const ExpertLibNode* node = m_tree.GetNode(Item(item));
    return node ? node->GetDataID() : -1;
}

std::string WxExpertLibTree::GetItemText(LibTreeItem item) const { return m_tree.GetItemText(Item(item)).utf8_string(); }

void WxExpertLibTree::SetItemText(LibTreeItem item, const std::string& text)
{
    m_tree.SetItemText(Item(item), wxString::FromUTF8(text));
}

LibTreeItem WxExpertLibTree::GetParentItem(LibTreeItem item) const
{
    const wxTreeItemId parent = m_tree.GetItemParent(Item(item));
    return parent == m_tree.GetRootItem() ? 0 : Handle(parent);
}

LibTreeItem WxExpertLibTree::AppendChild(LibTreeItem parent, const std::string& text, int image, int kind,
                                         int64_t dataID)
{
    const ExpertLibNode node(text, static_cast<ExpertLibNodeType>(kind), dataID);
    return Handle(m_tree.AppendNode(parent ? Item(parent) : wxTreeItemId(), node, image));
}

void WxExpertLibTree::DeleteItem(LibTreeItem item) { m_tree.Delete(Item(item)); }

void WxExpertLibTree::SetFocus() { m_tree.SetFocus(); }

LibTreeItem WxExpertLibTree::AppendExpLibItemNode(const IExpertLibNodePtr& itemNode, int64_t configID)
{
    return Handle(m_tree.AppendExpLibItemNode(itemNode, configID));
}

} // namespace Quorvant
