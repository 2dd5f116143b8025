#pragma once
// What the library pages' tree adapters share: the selection, texts, deletion and focus of a
// tree of the system (one item selected at a time), and the kind and data id of the node an
// item carries (the tree's GetNode; the node's kind through KindOf).
#include "views/ui/WxTreeHandle.h"

#include <cstdint>
#include <string>

namespace Quorvant {

template <class Tree, class Interface>
class WxLibTree : public Interface {
public:
    explicit WxLibTree(Tree& tree) : m_tree(tree) {}

    LibTreeItem GetSelectedItem() const override { return HandleOf(m_tree.GetFirstSelectedItem()); }
    void SelectItem(LibTreeItem item) override
    {
        if (item)
            m_tree.SelectItem(TreeItemOf(item));
    }
    int GetItemKind(LibTreeItem item) const override
    {
        const auto* node = m_tree.GetNode(TreeItemOf(item));
        return node ? KindOf(*node) : 0;
    }
    int64_t GetItemDataID(LibTreeItem item) const override
    {
        const auto* node = m_tree.GetNode(TreeItemOf(item));
        return node ? node->GetDataID() : -1;
    }
    std::string GetItemText(LibTreeItem item) const override { return m_tree.GetItemText(TreeItemOf(item)).utf8_string(); }
    void SetItemText(LibTreeItem item, const std::string& text) override
    {
        m_tree.SetItemText(TreeItemOf(item), wxString::FromUTF8(text));
    }
    void DeleteItem(LibTreeItem item) override { m_tree.Delete(TreeItemOf(item)); }
    void SetFocus() override { m_tree.SetFocus(); }

protected:
    Tree& m_tree;
};

} // namespace Quorvant
