#pragma once
// The expert library page's tree as its controller sees it: the items of an ExpertLibTree by
// handle, the top level under the hidden root.
#include "views/IExpertLibParts.h"
#include "views/ui/WxLibTree.h"

#include "expertlib/ui/ExpertLibTree.h"

namespace Quorvant {

inline int KindOf(const ExpertLibNode& node) { return node.GetNodeType(); }

class WxExpertLibTree : public WxLibTree<ExpertLibTree, IExpertLibTree> {
public:
    using WxLibTree::WxLibTree;

    LibTreeItem GetParentItem(LibTreeItem item) const override;
    LibTreeItem AppendChild(LibTreeItem parent, const std::string& text, int image, int kind, int64_t dataID) override;
    LibTreeItem AppendExpLibItemNode(const IExpertLibNodePtr& itemNode, int64_t configID) override;
};

} // namespace Quorvant
