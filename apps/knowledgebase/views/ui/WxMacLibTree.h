#pragma once
// The machine library page's tree as its controller sees it: the items of a MacLibTree by
// handle; the root "Machine List" is an item of its own.
#include "views/IMacLibParts.h"
#include "views/ui/WxLibTree.h"

#include "machinelib/ui/MacLibTree.h"

namespace Quorvant {

inline int KindOf(const MachineLibNode& node) { return node.GetMacLibNodeType(); }

class WxMacLibTree : public WxLibTree<MacLibTree, IMacLibTree> {
public:
    using WxLibTree::WxLibTree;

    LibTreeItem GetParentItem(LibTreeItem item) const override;
    // The tree gives each kind its own image.
    LibTreeItem AppendChild(LibTreeItem parent, const std::string& text, int image, int kind, int64_t dataID) override;
    LibTreeItem AppendMachineNode(LibTreeItem parent, const MachineLibNodePtr& node) override;
};

} // namespace Quorvant
