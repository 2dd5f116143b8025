/*
 * Adapts the material tree to handles, with 0 meaning no parent in both directions: GetParentItem
 * returns it for a top-level item and AppendChild accepts it.
 */
#include "views/ui/WxMatLibTree.h"

#include "materiallib/MatLibNodeType.h"

namespace Quorvant {

LibTreeItem WxMatLibTree::GetParentItem(LibTreeItem item) const
{
    const wxTreeItemId parent = m_tree.GetItemParent(TreeItemOf(item));
    return parent == m_tree.GetRootItem() ? 0 : HandleOf(parent);
}

LibTreeItem WxMatLibTree::AppendChild(LibTreeItem parent, const std::string& text, int, int kind, int64_t dataID)
{
    IMaterialLibNodePtr node(new MaterialLibNode(text, static_cast<tagMatLibNodeType>(kind), dataID));
    // A parent of 0 goes in as an invalid item id, not as the hidden root.
    return HandleOf(m_tree.AppendChildNode(parent ? TreeItemOf(parent) : wxTreeItemId(), node, kind != MATLIB_NODE_SIZE));
}

LibTreeItem WxMatLibTree::AppendMatNode(const IMaterialLibNodePtr& node) { return HandleOf(m_tree.AppendMatNode(node)); }

} // namespace Quorvant
