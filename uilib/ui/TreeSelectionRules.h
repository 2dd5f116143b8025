#pragma once
// The multi-selection rules of the system's tree (QvTreeCtrl) over any tree that gives what
// ITreeSelectionHost asks: the state operations with the focus bit, ranges, the selection of
// all or of the children, what a click, a band and the Up and Down keys do, and collapsing.
// The caret is the focus item; the selected bit is kept per item; in multi-select mode the
// caret moves without taking the other items' selection away. Walks cover the visible items
// only (those whose ancestors are expanded), in display order.
#include "uilib/ui/ITreeSelectionHost.h"

#include <functional>
#include <vector>

namespace Quorvant {

class TreeSelectionRules {
public:
    // The state bits.
    static constexpr unsigned TVIS_FOCUSED = 0x1;
    static constexpr unsigned TVIS_SELECTED = 0x2;

    explicit TreeSelectionRules(ITreeSelectionHost& host) : m_host(host) {}

    // The state of the item under the mask, with the focus bit of the caret.
    unsigned GetItemState(TreeItem item, unsigned mask) const;
    // Sets state bits in multi-select mode:
    //   1. setting the focus: when the item was not the focus and the focus was selected, the
    //      old focus keeps its selection; the item becomes the caret (false when refused); a
    //      selection the caret move made is not set again, one it made unasked is undone;
    //   2. clearing the focus of the caret: the caret is cleared, the item keeps its selection
    //      where the mask leaves it;
    //   3. a remaining selected bit: the emulated changing notification (a refusal gives
    //      false), the bit, the changed notification.
    bool SetItemState(TreeItem item, unsigned state, unsigned mask);
    bool IsSelected(TreeItem item) const { return item && m_host.IsSelectedBit(item); }
    // With an item: gives it the focus bit; with null: takes the focus bit from the caret.
    bool FocusItem(TreeItem item);

    std::vector<TreeItem> VisibleItems() const;
    TreeItem GetFirstSelectedItem() const;
    TreeItem GetNextSelectedItem(TreeItem item) const;
    int GetSelectedCount() const;
    std::vector<TreeItem> GetSelectedList() const;
    // The selected visible items without a selected ancestor, in display order.
    std::vector<TreeItem> GetSelectedTreeItems() const;
    bool IsAncestorOf(TreeItem ancestor, TreeItem item) const;

    void SelectAll(bool select);
    void SelectAllIgnore(bool select, TreeItem except);
    // The visible items from one to the other, in either order; with `only` every other
    // visible item is cleared.
    void SelectRange(TreeItem first, TreeItem last, bool only);
    // The selection of the parent's children, into expanded children when `recurse`; true
    // when the caret was among the items visited.
    bool SelectChildren(TreeItem parent, bool select, bool recurse);

    TreeItem GetAnchor() const { return m_anchor; }
    void SetAnchor(TreeItem anchor) { m_anchor = anchor; }
    // Up while a Shift click selects a range.
    bool CanIgnoreSelectChange() const { return m_ignoreSelectChange; }
    void SetIgnoreSelectChange(bool ignore) { m_ignoreSelectChange = ignore; }

    // A press on an item, before the wait for a click or a drag: a Shift range from the
    // anchor, or (without Ctrl, on an unselected item) the others cleared.
    void ClickPress(TreeItem item, bool shift, bool ctrl);
    // The press ended as a click. Ctrl toggles the item, which takes the focus, and the old
    // focus ends selected; a plain click clears the others, runs `plainClick` (the recording)
    // and selects and focuses the item. True for a plain click.
    bool ClickResult(TreeItem item, bool shift, bool ctrl, const std::function<void()>& plainClick);

    // The band has started: without Shift and Ctrl the selection is cleared.
    void BandStarted(bool shift, bool ctrl);
    // For each visible item, in or out of the band: the kept list (the selection at the
    // press, with Shift or Ctrl) is protected, toggled by Ctrl, released by Shift.
    void UpdateSelectionForRect(const std::function<bool(TreeItem)>& inBand, bool shift, bool ctrl,
        std::vector<TreeItem>& kept);

    // Up (down false) or Down in multi-select mode: without Ctrl and Shift the anchor and the
    // selection are cleared and the caret moves; with Shift the caret moves and the range
    // from the anchor is selected; with Ctrl the tree scrolls and the neighbour takes the
    // focus without the selection.
    void KeyUpDown(bool down, bool shift, bool ctrl);

    // A branch is collapsing: its descendants lose their selection; the caret among them is
    // cleared unless the collapsed item is selected, so that collapsing never selects it.
    void Collapsing(TreeItem item);

    // Multi-select switched off: only the caret stays selected, and only if it was.
    void MultiSelectOff();

private:
    TreeItem Neighbour(TreeItem item, bool down) const;

    ITreeSelectionHost& m_host;
    TreeItem m_anchor = nullptr;
    bool m_ignoreSelectChange = false;
};

} // namespace Quorvant
