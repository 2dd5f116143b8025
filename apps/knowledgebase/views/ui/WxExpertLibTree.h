#pragma once
// The expert library page's tree as its controller sees it: the items of an ExpertLibTree by
// handle (the tree item's id), the top level under the hidden root.
#include "views/IExpertLibParts.h"

#include <wx/treebase.h>

namespace Quorvant {

class ExpertLibTree;

class WxExpertLibTree : public IExpertLibTree {
public:
    explicit WxExpertLibTree(ExpertLibTree& tree) : m_tree(tree) {}

    static LibTreeItem Handle(const wxTreeItemId& item) { return reinterpret_cast<LibTreeItem>(item.GetID()); }
    static wxTreeItemId Item(LibTreeItem handle) { return wxTreeItemId(reinterpret_cast<void*>(handle)); }

    LibTreeItem GetSelectedItem() const override;
    void SelectItem(LibTreeItem item) override;
    int GetItemKind(LibTreeItem item) const override;
    int64_t GetItemDataID(LibTreeItem item) const override;
    std::string GetItemText(LibTreeItem item) const override;
    void SetItemText(LibTreeItem item, const std::string& text) override;
    LibTreeItem GetParentItem(LibTreeItem item) const override;
    LibTreeItem AppendChild(LibTreeItem parent, const std::string& text, int image, int kind, int64_t dataID) override;
    void DeleteItem(LibTreeItem item) override;
    void SetFocus() override;
    LibTreeItem AppendExpLibItemNode(const IExpertLibNodePtr& itemNode, int64_t configID) override;

private:
    ExpertLibTree& m_tree;
};

} // namespace Quorvant
