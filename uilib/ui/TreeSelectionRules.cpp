/*
 * Turns clicks, rubber bands, arrow keys and collapsing into changes of a tree's selected bits and
 * caret. Requests for the selected bit go through SetItemState, which settles the caret first and
 * then sends the notifications around the bit. The list and range walks start at the first root
 * item and follow NextVisible, while branches are walked child by child. A mouse press goes to
 * ClickPress and its end as a click to ClickResult; the anchor of a Shift range is shared with
 * KeyUpDown and lasts until a press without Shift or a plain arrow key drops it.
 */
#include "uilib/ui/TreeSelectionRules.h"

#include <algorithm>

namespace Quorvant {

unsigned TreeSelectionRules::GetItemState(TreeItem item, unsigned mask) const
{
    unsigned state = 0;
    if ((mask & TVIS_SELECTED) && IsSelected(item))
        state |= TVIS_SELECTED;
    // Without the test of item, a null item would match a null caret and be reported as focused.
    if ((mask & TVIS_FOCUSED) && item && item == m_host.Caret())
        state |= TVIS_FOCUSED;
    return state;
}

bool TreeSelectionRules::SetItemState(TreeItem item, unsigned state, unsigned mask)
{
    if (!item)
        return false;
    // Read before any caret move, since SelectCaret may change the selected bits that the branches
    // below compare against.
    const TreeItem caret = m_host.Caret();
    const bool wasFocus = item == caret;
    const bool focusWasSelected = caret && m_host.IsSelectedBit(caret);
    const bool wasSelected = m_host.IsSelectedBit(item);
    // s and m hold what is left to do once the caret is settled. A branch that has dealt with the
    // selection takes the bit out of m, and the last step then does nothing.
    unsigned s = state & ~TVIS_FOCUSED;
    unsigned m = mask & ~TVIS_FOCUSED;

    if ((mask & TVIS_FOCUSED) && (state & TVIS_FOCUSED)) {
        if (!wasFocus && focusWasSelected) {
            // Moving the caret must not take the old focus's selection away.
            m_host.SelectCaret(nullptr);
            // With the caret already taken away, this bit is put back directly, without
            // notifications, and the move to the new item finds no old focus to deselect.
            m_host.SetSelectedBit(caret, true);
            m_host.RepaintNow();
        }
        if (!m_host.SelectCaret(item))
            return false;
        if ((m & TVIS_SELECTED) && (s & TVIS_SELECTED)) {
            // An item that was the focus but unselected gains nothing from the caret move. With
            // state and mask both 3, s and m stay 2 and the last step selects it.
            if (!wasFocus || focusWasSelected) {
                // The caret move already selected it.
                s &= ~TVIS_SELECTED;
                m &= ~TVIS_SELECTED;
            }
        } else if (!(m & TVIS_SELECTED) && !wasSelected) {
            // The caret move selected it unasked: undo that below.
            s &= ~TVIS_SELECTED;
            // Example: FocusItem on an unselected item comes with state and mask 1, so s and m
            // start at 0. Here m becomes 2 with s at 0, and the last step clears the bit again.
            m |= TVIS_SELECTED;
        }
    } else if ((mask & TVIS_FOCUSED) && wasFocus) {
        m_host.SelectCaret(nullptr);
        if (!(m & TVIS_SELECTED) && wasSelected)
            m_host.SetSelectedBit(item, true);
        if ((m & TVIS_SELECTED) && (s & TVIS_SELECTED)) {
            if (wasSelected)
                m_host.SetSelectedBit(item, true);
            s &= ~TVIS_SELECTED;
            m &= ~TVIS_SELECTED;
        }
    }
    // The notifications go out even where the bit already has the wanted value, so callers that
    // want none compare with IsSelected first. A refusal leaves the bit as it is, but a caret move
    // made above stands.
    if (m & TVIS_SELECTED) {
        const bool selecting = (s & TVIS_SELECTED) != 0;
        if (!m_host.NotifySelChanging(item, selecting))
            return false;
        m_host.SetSelectedBit(item, selecting);
        m_host.NotifySelChanged(item, selecting);
    }
    return true;
}

bool TreeSelectionRules::FocusItem(TreeItem item)
{
    if (item)
        return SetItemState(item, TVIS_FOCUSED, TVIS_FOCUSED);
    const TreeItem caret = m_host.Caret();
    // With no caret there is no focus to take away, and the result is false.
    return caret && SetItemState(caret, 0, TVIS_FOCUSED);
}

std::vector<TreeItem> TreeSelectionRules::VisibleItems() const
{
    // The list is complete before a caller changes any state, so notifications sent during its
    // loop cannot disturb the walk.
    std::vector<TreeItem> items;
    for (TreeItem item = m_host.FirstRootItem(); item; item = m_host.NextVisible(item))
        items.push_back(item);
    return items;
}

TreeItem TreeSelectionRules::GetFirstSelectedItem() const
{
    for (TreeItem item = m_host.FirstRootItem(); item; item = m_host.NextVisible(item))
        if (IsSelected(item))
            return item;
    return nullptr;
}

TreeItem TreeSelectionRules::GetNextSelectedItem(TreeItem item) const
{
    for (item = item ? m_host.NextVisible(item) : nullptr; item; item = m_host.NextVisible(item))
        if (IsSelected(item))
            return item;
    return nullptr;
}

int TreeSelectionRules::GetSelectedCount() const
{
    return static_cast<int>(GetSelectedList().size());
}

std::vector<TreeItem> TreeSelectionRules::GetSelectedList() const
{
    std::vector<TreeItem> items;
    // Each search resumes after the item found last, so collecting the list takes one walk over
    // the visible items.
    for (TreeItem item = GetFirstSelectedItem(); item; item = GetNextSelectedItem(item))
        items.push_back(item);
    return items;
}

// The search goes depth first from the first child, so an item is not its own ancestor.
bool TreeSelectionRules::IsAncestorOf(TreeItem ancestor, TreeItem item) const
{
    // Visible descendants follow their ancestor in display order before its next sibling.
    for (TreeItem child = m_host.FirstChild(ancestor); child; child = m_host.NextSibling(child))
        if (child == item || IsAncestorOf(child, item))
            return true;
    return false;
}

std::vector<TreeItem> TreeSelectionRules::GetSelectedTreeItems() const
{
    std::vector<TreeItem> tops;
    for (TreeItem item : GetSelectedList()) {
        // An ancestor comes before its descendants in display order, so the tops found so far are
        // enough to test against. With A, its child B and a later sibling D selected, A is kept, B
        // dropped and D kept.
        const bool under = std::any_of(tops.begin(), tops.end(), [&](TreeItem top) { return IsAncestorOf(top, item); });
        if (!under)
            tops.push_back(item);
    }
    return tops;
}

void TreeSelectionRules::SelectAll(bool select)
{
    SelectAllIgnore(select, nullptr);
}

void TreeSelectionRules::SelectAllIgnore(bool select, TreeItem except)
{
    for (TreeItem item : VisibleItems())
        if (item != except && IsSelected(item) != select)
            SetItemState(item, select ? TVIS_SELECTED : 0, TVIS_SELECTED);
}

void TreeSelectionRules::SelectRange(TreeItem first, TreeItem last, bool only)
{
    // Three stretches: before the range, the range, and after it. For visible items A to E with
    // first D, last B and only set, A is cleared, the walk stops at B, other becomes D, B to D are
    // selected and E is cleared.
    TreeItem item = m_host.FirstRootItem();
    for (; item && item != first && item != last; item = m_host.NextVisible(item))
        if (only && IsSelected(item))
            SetItemState(item, 0, TVIS_SELECTED);
    if (!item)
        return;
    const TreeItem other = item == first ? last : first;
    // Where both ends are the same item it must not be stepped over: the loop below has to meet it
    // as other to stop.
    if (first != last) {
        if (!IsSelected(item))
            SetItemState(item, TVIS_SELECTED, TVIS_SELECTED);
        item = m_host.NextVisible(item);
    }
    for (; item; item = m_host.NextVisible(item)) {
        if (!IsSelected(item))
            SetItemState(item, TVIS_SELECTED, TVIS_SELECTED);
        if (item == other) {
            // Stepping on before the break keeps the clearing loop below off the range's last
            // item.
            item = m_host.NextVisible(item);
            break;
        }
    }
    for (; only && item; item = m_host.NextVisible(item))
        if (IsSelected(item))
            SetItemState(item, 0, TVIS_SELECTED);
}

bool TreeSelectionRules::SelectChildren(TreeItem parent, bool select, bool recurse)
{
    bool caretMet = false;
    for (TreeItem child = m_host.FirstChild(parent); child; child = m_host.NextSibling(child)) {
        const bool selected = m_host.IsSelectedBit(child);
        const bool expanded = m_host.IsExpanded(child);
        if (child == m_host.Caret())
            caretMet = true;
        if (selected != select)
            SetItemState(child, select ? TVIS_SELECTED : 0, TVIS_SELECTED);
        // The recursive call stands last so that only expanded children are entered, and it does
        // not depend on caretMet, which would cut later branches off once the caret was found.
        if (recurse && expanded && SelectChildren(child, select, recurse))
            caretMet = true;
    }
    return caretMet;
}

void TreeSelectionRules::ClickPress(TreeItem item, bool shift, bool ctrl)
{
    if (shift) {
        if (!m_anchor)
            m_anchor = m_host.Caret() ? m_host.Caret() : item;
        // The notifications of the range's changes arrive while this is up.
        m_ignoreSelectChange = true;
        // With Ctrl held too, the selection outside the range stays.
        SelectRange(m_anchor, item, !ctrl);
        m_ignoreSelectChange = false;
        SetItemState(item, TVIS_FOCUSED, TVIS_FOCUSED);
        if (item != m_anchor)
            SetItemState(m_anchor, TVIS_SELECTED, TVIS_SELECTED);
        return;
    }
    // A press on a selected item leaves the whole selection in place for a drag; ClickResult
    // reduces it if the press ends as a click.
    if (!ctrl && !IsSelected(item))
        SelectAllIgnore(false, item);
    m_anchor = nullptr;
}

bool TreeSelectionRules::ClickResult(TreeItem item, bool shift, bool ctrl, const std::function<void()>& plainClick)
{
    if (shift)
        return false;
    if (ctrl) {
        // Read before the focus moves, as the old caret is selected afterwards.
        const TreeItem caret = m_host.Caret();
        const bool selected = IsSelected(item);
        SetItemState(item, TVIS_FOCUSED | (selected ? 0 : TVIS_SELECTED), TVIS_FOCUSED | TVIS_SELECTED);
        if (caret && caret != item)
            SetItemState(caret, TVIS_SELECTED, TVIS_SELECTED);
        return false;
    }
    // The item is spared, so an already selected one is not cleared and selected again.
    SelectAllIgnore(false, item);
    if (plainClick)
        plainClick();
    SetItemState(item, TVIS_SELECTED | TVIS_FOCUSED, TVIS_SELECTED | TVIS_FOCUSED);
    return true;
}

void TreeSelectionRules::BandStarted(bool shift, bool ctrl)
{
    if (!shift && !ctrl)
        SelectAll(false);
}

void TreeSelectionRules::UpdateSelectionForRect(const std::function<bool(TreeItem)>& inBand, bool shift, bool ctrl,
    std::vector<TreeItem>& kept)
{
    for (TreeItem item : VisibleItems()) {
        // Example with Ctrl, B kept and the band over A and B: A is selected and B cleared. When
        // the band leaves them, A is cleared and B selected again. With Shift, B leaves the kept
        // list and is cleared once the band has left it.
        const auto keptAt = std::find(kept.begin(), kept.end(), item);
        const bool isKept = keptAt != kept.end();
        const bool selected = IsSelected(item);
        if (inBand(item)) {
            if (!selected && !isKept)
                SetItemState(item, TVIS_SELECTED, TVIS_SELECTED);
            else if (ctrl && isKept) {
                if (selected)
                    SetItemState(item, 0, TVIS_SELECTED);
            } else if (shift && isKept)
                kept.erase(keptAt);
        } else if (!isKept && selected) {
            SetItemState(item, 0, TVIS_SELECTED);
        } else if (isKept && !selected) {
            SetItemState(item, TVIS_SELECTED, TVIS_SELECTED);
        }
    }
    m_host.RepaintNow();
}

TreeItem TreeSelectionRules::Neighbour(TreeItem item, bool down) const
{
    return down ? m_host.NextVisible(item) : m_host.PrevVisible(item);
}

void TreeSelectionRules::KeyUpDown(bool down, bool shift, bool ctrl)
{
    // The caret from before the key: the target below is its neighbour, whatever the caret move
    // does meanwhile.
    const TreeItem caret = m_host.Caret();
    if (!m_anchor)
        m_anchor = caret;
    if (!ctrl && !shift) {
        m_anchor = nullptr;
        SelectAll(false);
    }
    // The tree view's own part: Ctrl scrolls, otherwise the caret moves.
    if (ctrl) {
        m_host.ScrollLine(down);
    } else {
        const TreeItem next = caret ? Neighbour(caret, down) : m_host.FirstRootItem();
        if (next)
            m_host.SelectCaret(next);
        else if (caret && !shift)
            m_host.SelectCaret(caret); // at the end: the caret stays and is selected again
    }
    if (!caret || (!ctrl && !shift))
        return;
    // At the first or last visible item there is no neighbour, and the range or focus ends on the
    // caret itself.
    TreeItem target = Neighbour(caret, down);
    if (!target)
        target = caret;
    // Example: anchor B, caret D and Shift with Up give target C, so B and C are selected and D is
    // cleared.
    if (shift)
        SelectRange(m_anchor, target, true);
    else
        SetItemState(target, TVIS_FOCUSED, TVIS_FOCUSED);
}

void TreeSelectionRules::Collapsing(TreeItem item)
{
    const bool wasSelected = IsSelected(item);
    // Only descendants are visited, so the item's own bit is not changed here.
    const bool caretAmong = SelectChildren(item, false, true);
    if (caretAmong && !wasSelected)
        m_host.SelectCaret(nullptr);
}

void TreeSelectionRules::MultiSelectOff()
{
    // Without a caret every visible item is cleared.
    SelectAllIgnore(false, m_host.Caret());
}

} // namespace Quorvant
