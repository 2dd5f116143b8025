#pragma once
// The material library page's tree as its controller sees it: the items of a MatLibTree by
// handle, the materials at the top level under the hidden root.
#include "views/IMatLibParts.h"
#include "views/ui/WxLibTree.h"

#include "materiallib/ui/MatLibTree.h"

namespace Quorvant {

inline int KindOf(const MaterialLibNode& node) { return node.GetMatLibNodeType(); }

class WxMatLibTree : public WxLibTree<MatLibTree, IMatLibTree> {
public:
    using WxLibTree::WxLibTree;

    LibTreeItem GetParentItem(LibTreeItem item) const override;
    // The tree gives each level its image; materials and thicknesses show an expander.
    LibTreeItem AppendChild(LibTreeItem parent, const std::string& text, int image, int kind, int64_t dataID) override;
    LibTreeItem AppendMatNode(const IMaterialLibNodePtr& node) override;
};

} // namespace Quorvant
