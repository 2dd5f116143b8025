/*
 * Turns the controller's handles into tree items around each call and back again, and wraps a
 * plain text, kind and data id in a node so that both append methods share one path.
 */
#include "views/ui/WxMacLibTree.h"

namespace Quorvant {

LibTreeItem WxMacLibTree::GetParentItem(LibTreeItem item) const
{
    return HandleOf(m_tree.GetItemParent(TreeItemOf(item)));
}

LibTreeItem WxMacLibTree::AppendChild(LibTreeItem parent, const std::string& text, int, int kind, int64_t dataID)
{
    return AppendMachineNode(parent, MachineLibNodePtr(new MachineLibNode(text, static_cast<tagMacLibNodeType>(kind), dataID)));
}

LibTreeItem WxMacLibTree::AppendMachineNode(LibTreeItem parent, const MachineLibNodePtr& node)
{
    return HandleOf(m_tree.AppendExpLibItemNode(TreeItemOf(parent), node));
}

} // namespace Quorvant
