#pragma once
// What the window-free controllers of the library pages ask of their tree. An item is an
// opaque handle (0: none); each carries the kind and the data id of its node.
#include <cstdint>
#include <string>

namespace Quorvant {

using LibTreeItem = std::uintptr_t;

class ILibTree {
public:
    virtual ~ILibTree() = default;

    virtual LibTreeItem GetSelectedItem() const = 0;
    // Selects the item; the selection change reaches the controller as a user's would.
    virtual void SelectItem(LibTreeItem item) = 0;
    virtual int GetItemKind(LibTreeItem item) const = 0;
    virtual int64_t GetItemDataID(LibTreeItem item) const = 0;
    virtual std::string GetItemText(LibTreeItem item) const = 0;
    virtual void SetItemText(LibTreeItem item, const std::string& text) = 0;
    virtual LibTreeItem GetParentItem(LibTreeItem item) const = 0;
    // A new last child (0 as parent: the top level) with the text, image and node.
    virtual LibTreeItem AppendChild(LibTreeItem parent, const std::string& text, int image, int kind,
                                    int64_t dataID) = 0;
    // Deletes the item with its children.
    virtual void DeleteItem(LibTreeItem item) = 0;
    virtual void SetFocus() = 0;
};

} // namespace Quorvant
