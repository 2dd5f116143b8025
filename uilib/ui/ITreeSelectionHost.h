#pragma once
// What the multi-selection rules of the tree (TreeSelectionRules) need of a tree: its items
// in display order, their selected bits, the caret and the notifications. QvTreeCtrl
// implements it over its wxTreeCtrl; tests implement it over a plain model. No wxWidgets here.
namespace Quorvant {

// An item of the tree; null for none.
using TreeItem = void*;

class ITreeSelectionHost {
public:
    virtual ~ITreeSelectionHost() = default;

    // The first item of the root level.
    virtual TreeItem FirstRootItem() const = 0;
    // The next and previous items in display order among those whose ancestors are all
    // expanded (the visible items), whether or not they are scrolled into view.
    virtual TreeItem NextVisible(TreeItem item) const = 0;
    virtual TreeItem PrevVisible(TreeItem item) const = 0;
    virtual TreeItem FirstChild(TreeItem item) const = 0;
    virtual TreeItem NextSibling(TreeItem item) const = 0;
    virtual bool IsExpanded(TreeItem item) const = 0;

    virtual bool IsSelectedBit(TreeItem item) const = 0;
    // Sets the selected bit directly: no notification.
    virtual void SetSelectedBit(TreeItem item, bool selected) = 0;

    // The caret (the focus item), or null.
    virtual TreeItem Caret() const = 0;
    // The tree view's own move of the caret: the tree's own (vetoable) notifications, the old
    // caret loses its selected bit, the new one (none for null) gets it and is scrolled into
    // view. False when refused.
    virtual bool SelectCaret(TreeItem item) = 0;
    // The tree view's own handling of Ctrl+Up/Down: one line of scrolling.
    virtual void ScrollLine(bool down) = 0;

    // The emulated selection-changing notification (false: the parent refused the change) and
    // the selection-changed one.
    virtual bool NotifySelChanging(TreeItem item, bool selecting) = 0;
    virtual void NotifySelChanged(TreeItem item, bool selecting) = 0;
    // Repaints the changed items at once.
    virtual void RepaintNow() = 0;
};

} // namespace Quorvant
