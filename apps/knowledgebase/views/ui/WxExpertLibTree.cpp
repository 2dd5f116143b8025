/*
 * Translates between the toolkit's tree items and LibTreeItem handles, where 0 stands for the top
 * level: GetParentItem reports the root as 0, and AppendChild turns a parent of 0 into an invalid
 * wxTreeItemId.
 */
#include "views/ui/WxExpertLibTree.h"

namespace Quorvant {

LibTreeItem WxExpertLibTree::GetParentItem(LibTreeItem item) const
{
    const wxTreeItemId parent = m_tree.GetItemParent(TreeItemOf(item));
    return parent == m_tree.GetRootItem() ? 0 : HandleOf(parent);
}

LibTreeItem WxExpertLibTree::AppendChild(LibTreeItem parent, const std::string& text, int image, int kind,
                                         int64_t dataID)
{
    const ExpertLibNode node(text, static_cast<ExpertLibNodeType>(kind), dataID);
    return HandleOf(m_tree.AppendNode(parent ? TreeItemOf(parent) : wxTreeItemId(), node, image));
}

LibTreeItem WxExpertLibTree::AppendExpLibItemNode(const IExpertLibNodePtr& itemNode, int64_t configID)
{
    return HandleOf(m_tree.AppendExpLibItemNode(itemNode, configID));
}

} // namespace Quorvant
