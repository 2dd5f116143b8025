/*
 * Extends wxTreeCtrl with its own multiple selection, rubber-band selection, dragging of items and
 * recording. The mouse handlers drive one state: a press leads from Idle to ClickWait or BandWait,
 * a band runs in Banding and a drag in Dragging, and each ends in Idle. In multi-select mode
 * m_rules works out the selection; in single-select mode SelectCaret moves it. The caret is kept
 * in m_caret, apart from the base tree's focus, and the two are brought together by SyncTreeFocus.
 * The counters m_quiet and m_ownNotify let OnSelectionEvent tell the base tree's events from those
 * the control sends itself.
 */
#include "uilib/ui/QvTreeCtrl.h"

#include "uilib/ui/ControlRecorder.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/QvTreeItemData.h"
#include "utility/ui/ResourceUi.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>

namespace Quorvant {

// Sent through SendClick after a click or at the end of a band; its item is invalid when the press
// was not on an item.
wxDEFINE_EVENT(wxEVT_QVTREE_CLICK, wxTreeEvent);

namespace {

constexpr const char* kTreeCheckComment = "验证对话框[%s]上的树控件[%s]是否可被鼠标点到";
constexpr const char* kClickComment = "点击对话框[%s]上的树节点[%s]";
constexpr const char* kDoubleClickComment = "双击对话框[%s]上的树节点[%s]";

// The warning codes of a tree whose parent is not a dialog of the system.
constexpr int kSingleClickCode = 30578;
// Goes with a click recorded out of ClickResult in multi-select mode. The next code goes with the
// whole selection, recorded after a band, a drag or a click that made no record of its own.
constexpr int kPlainClickCode = 964585;
constexpr int kAfterSelectCode = 24556;
constexpr int kDoubleClickCode = 639843;

constexpr int kBandTimerId = 1;
constexpr int kBandTimerMs = 75;
// A horizontal move beyond the drag width plus this counts as a click, not a drag.
constexpr int kClickSlack = 40;

// The parts of an item that count as the item itself. Its expand button, the indent and the space
// right of the label are left out and handled separately.
constexpr int kOnItem = wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMSTATEICON;

wxCursor LoadDragCursor(int id, wxStockCursor stock)
{
    // An id of 0 or less skips the resource lookup, and a cursor that fails to load is replaced by
    // the stock one.
    const wxCursor cursor = id > 0 ? ResourceUi::LoadCursor(id) : wxCursor();
    return cursor.IsOk() ? cursor : wxCursor(stock);
}

} // namespace

QvTreeCtrl::QvTreeCtrl()
{
    InitCursor(0, 0, 0);
}

QvTreeCtrl::QvTreeCtrl(int copyCursorId, int moveCursorId, int noDropCursorId)
{
    InitCursor(copyCursorId, moveCursorId, noDropCursorId);
}

QvTreeCtrl::QvTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    InitCursor(0, 0, 0);
    Create(parent, id, pos, size, style);
}

QvTreeCtrl::~QvTreeCtrl()
{
    // A tree built with the cursor constructors has no window until Create succeeds, hence the
    // handle test before the items are deleted.
    m_timer.Stop();
    m_state = State::Idle;
    // The items go while the control is whole; the generic tree's own destructor then finds
    // none, so that no handler of this half-destroyed control is called.
    if (GetHandle())
        DeleteAllItems();
    // Must come after DeleteAllItems: OnDeleteItem clears the caret, the anchor and the lists that
    // still refer to the items being deleted.
    Unbind(wxEVT_TREE_DELETE_ITEM, &QvTreeCtrl::OnDeleteItem, this);
}

bool QvTreeCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // wxTR_MULTIPLE is forced on in both modes, because without it the base tree would not hold
    // several selected items. That one item stays selected in single-select mode is therefore the
    // work of SelectCaret and the handlers, not of the style.
    if (!wxTreeCtrl::Create(parent, id, pos, size, style | wxTR_MULTIPLE))
        return false;
    m_timer.SetOwner(this, kBandTimerId);
    Bind(wxEVT_LEFT_DOWN, &QvTreeCtrl::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &QvTreeCtrl::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &QvTreeCtrl::OnLeftDoubleClick, this);
    Bind(wxEVT_MOTION, &QvTreeCtrl::OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &QvTreeCtrl::OnCaptureLost, this);
    Bind(wxEVT_KEY_DOWN, &QvTreeCtrl::OnKeyDown, this);
    Bind(wxEVT_TIMER, &QvTreeCtrl::OnTimer, this, kBandTimerId);
    Bind(wxEVT_SET_CURSOR, &QvTreeCtrl::OnSetCursor, this);
    Bind(wxEVT_SET_FOCUS, &QvTreeCtrl::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &QvTreeCtrl::OnFocus, this);
    Bind(wxEVT_TREE_SEL_CHANGING, &QvTreeCtrl::OnSelectionEvent, this);
    Bind(wxEVT_TREE_SEL_CHANGED, &QvTreeCtrl::OnSelectionEvent, this);
    Bind(wxEVT_TREE_BEGIN_DRAG, &QvTreeCtrl::OnBeginDrag, this);
    Bind(wxEVT_TREE_ITEM_COLLAPSING, &QvTreeCtrl::OnCollapsing, this);
    Bind(wxEVT_TREE_ITEM_COLLAPSED, &QvTreeCtrl::OnCollapsed, this);
    Bind(wxEVT_TREE_DELETE_ITEM, &QvTreeCtrl::OnDeleteItem, this);
    return true;
}

void QvTreeCtrl::InitCursor(int copyCursorId, int moveCursorId, int noDropCursorId)
{
    m_copyCursor = LoadDragCursor(copyCursorId, wxCURSOR_HAND);
    m_moveCursor = LoadDragCursor(moveCursorId, wxCURSOR_ARROW);
    m_noDropCursor = LoadDragCursor(noDropCursorId, wxCURSOR_NO_ENTRY);
}

wxSize QvTreeCtrl::DragThreshold()
{
    // GetMetric gives -1 where the platform has no value, so each axis falls back to 4 pixels on
    // its own.
    int x = wxSystemSettings::GetMetric(wxSYS_DRAG_X);
    int y = wxSystemSettings::GetMetric(wxSYS_DRAG_Y);
    return wxSize(x > 0 ? x : 4, y > 0 ? y : 4);
}

// --- the walk over the visible items ---------------------------------------------------------

wxTreeItemId QvTreeCtrl::GetFirstRootItem() const
{
    const wxTreeItemId root = GetRootItem();
    // With a hidden root the first shown item is the root's first child, which is invalid when the
    // root has no children.
    if (!root.IsOk() || !HasFlag(wxTR_HIDE_ROOT))
        return root;
    wxTreeItemIdValue cookie;
    return GetFirstChild(root, cookie);
}

TreeItem QvTreeCtrl::FirstChild(TreeItem item) const
{
    wxTreeItemIdValue cookie;
    return GetFirstChild(wxTreeItemId(item), cookie).GetID();
}

wxTreeItemId QvTreeCtrl::GetNextVisibleItem(const wxTreeItemId& item) const
{
    // Goes in display order: into an expanded item, else to the next sibling of the item or of its
    // nearest ancestor that has one. With A expanded over A1 and A2, and B after A, the order is
    // A, A1, A2, B: A2 has no sibling, so the climb reaches A and takes B. Visible means not
    // hidden by a collapsed branch; the scroll position plays no part.
    if (!item.IsOk())
        return wxTreeItemId();
    if (wxTreeCtrl::IsExpanded(item) && GetChildrenCount(item, false) > 0) {
        wxTreeItemIdValue cookie;
        return GetFirstChild(item, cookie);
    }
    const wxTreeItemId hiddenRoot = HasFlag(wxTR_HIDE_ROOT) ? GetRootItem() : wxTreeItemId();
    for (wxTreeItemId at = item; at.IsOk() && at != hiddenRoot; at = GetItemParent(at)) {
        const wxTreeItemId sibling = GetNextSibling(at);
        if (sibling.IsOk())
            return sibling;
    }
    return wxTreeItemId();
}

wxTreeItemId QvTreeCtrl::GetPrevVisibleItem(const wxTreeItemId& item) const
{
    // The reverse of GetNextVisibleItem: the last shown descendant of the previous sibling, or the
    // parent when there is no such sibling. With A expanded over A1 and A2, B leads to A and then
    // down to A2, and A1 leads to A. A hidden root is never returned.
    if (!item.IsOk() || item == GetFirstRootItem())
        return wxTreeItemId();
    wxTreeItemId prev = GetPrevSibling(item);
    if (!prev.IsOk()) {
        const wxTreeItemId parent = GetItemParent(item);
        return parent.IsOk() && !(HasFlag(wxTR_HIDE_ROOT) && parent == GetRootItem()) ? parent : wxTreeItemId();
    }
    while (wxTreeCtrl::IsExpanded(prev) && GetChildrenCount(prev, false) > 0)
        prev = GetLastChild(prev);
    return prev;
}

bool QvTreeCtrl::IsAncestor(const wxTreeItemId& ancestor, const wxTreeItemId& item) const
{
    // The climb starts at the parent, so an item is not its own ancestor; SetDragCursor tests for
    // the dragged item itself separately.
    for (wxTreeItemId at = item.IsOk() ? GetItemParent(item) : wxTreeItemId(); at.IsOk(); at = GetItemParent(at))
        if (at == ancestor)
            return true;
    return false;
}

std::vector<wxTreeItemId> QvTreeCtrl::Ids(const std::vector<TreeItem>& items)
{
    std::vector<wxTreeItemId> ids;
    ids.reserve(items.size());
    for (TreeItem item : items)
        ids.emplace_back(item);
    return ids;
}

// --- the host's primitives -----------------------------------------------------------------

void QvTreeCtrl::SetSelectedBit(TreeItem item, bool selected)
{
    const wxTreeItemId id(item);
    // An item already in the wanted state is left alone, which also spares the repair of focus and
    // scroll position below.
    if (!id.IsOk() || wxTreeCtrl::IsSelected(id) == selected)
        return;
    // The generic tree's own selection moves its focus and scrolls: keep both where they were.
    ++m_quiet;
    const wxPoint view = GetViewStart();
    wxTreeCtrl::SelectItem(id, selected);
    // Without a caret this returns at once, and the base focus stays where SelectItem left it.
    SyncTreeFocus(m_caret);
    if (GetViewStart() != view)
        Scroll(view);
    --m_quiet;
}

void QvTreeCtrl::SyncTreeFocus(const wxTreeItemId& item)
{
    if (!item.IsOk())
        return;
    // The generic tree's focus setter selects the item (through SelectItem): undo that.
    ++m_quiet;
    // While this is set, the SelectItem override goes straight to the base. Otherwise the base
    // focus setter would come back through SelectCaret and SetSelectedBit into this method.
    m_syncingFocus = true;
    const bool wasSelected = wxTreeCtrl::IsSelected(item);
    wxTreeCtrl::SetFocusedItem(item);
    if (!wasSelected && wxTreeCtrl::IsSelected(item))
        wxTreeCtrl::SelectItem(item, false);
    m_syncingFocus = false;
    --m_quiet;
}

bool QvTreeCtrl::SelectCaret(TreeItem item)
{
    // Moves the caret and the selection with it: ask, deselect the old item, move, select and show
    // the new one, report. A refused change leaves caret and selection as they were and returns
    // false. An invalid target is allowed and leaves the tree without a caret.
    const wxTreeItemId target(item);
    const wxTreeItemId old = m_caret;
    // No events are sent when the caret stays; the item is just selected again if it was not.
    if (target == old) {
        if (target.IsOk())
            SetSelectedBit(item, true);
        return true;
    }
    wxTreeEvent changing(wxEVT_TREE_SEL_CHANGING, this, target);
    changing.SetOldItem(old);
    // A veto counts when ProcessEvent also reports the event as handled.
    if (SendOwn(changing, false) && !changing.IsAllowed())
        return false;
    if (old.IsOk())
        SetSelectedBit(old.GetID(), false);
    // Set before the new item is selected, because SetSelectedBit puts the base focus on m_caret;
    // the other way round the focus would go back to the old item.
    m_caret = target;
    if (target.IsOk()) {
        SetSelectedBit(item, true);
        ++m_quiet;
        EnsureVisible(target);
        --m_quiet;
    }
    wxTreeEvent changed(wxEVT_TREE_SEL_CHANGED, this, target);
    changed.SetOldItem(old);
    SendOwn(changed, false);
    return true;
}

bool QvTreeCtrl::SendOwn(wxTreeEvent& event, bool emulated)
{
    event.SetEventObject(this);
    // Handlers may change the selection and so send further events from inside this one. That is
    // why m_ownNotify is a counter and m_emulated is put back to its former value instead of being
    // cleared.
    const bool wasEmulated = m_emulated;
    m_emulated = emulated;
    ++m_ownNotify;
    const bool handled = GetEventHandler()->ProcessEvent(event);
    --m_ownNotify;
    m_emulated = wasEmulated;
    return handled;
}

bool QvTreeCtrl::NotifySelChanging(TreeItem item, bool selecting)
{
    // An item being selected travels as the event's item; one being deselected travels as the old
    // item, with the event's item left invalid. Handlers can tell the two cases apart by that.
    // NotifySelChanged uses the same layout.
    wxTreeEvent event(wxEVT_TREE_SEL_CHANGING, this, selecting ? wxTreeItemId(item) : wxTreeItemId());
    if (!selecting)
        event.SetOldItem(wxTreeItemId(item));
    return !(SendOwn(event, true) && !event.IsAllowed());
}

void QvTreeCtrl::NotifySelChanged(TreeItem item, bool selecting)
{
    wxTreeEvent event(wxEVT_TREE_SEL_CHANGED, this, selecting ? wxTreeItemId(item) : wxTreeItemId());
    if (!selecting)
        event.SetOldItem(wxTreeItemId(item));
    SendOwn(event, true);
}

void QvTreeCtrl::SendClick(const wxTreeItemId& item, bool emulated)
{
    wxTreeEvent click(wxEVT_QVTREE_CLICK, this, item);
    SendOwn(click, emulated);
}

void QvTreeCtrl::SendToParent(int message, std::intptr_t wParam)
{
    if (wxWindow* parent = GetParent()) {
        QvMessageEvent event(message, wParam, 0);
        event.SetEventObject(this);
        // The parent's handlers run before this returns, so wParam may hold a pointer to a local
        // of the caller, as it does for the copy request in Drop.
        parent->GetEventHandler()->ProcessEvent(event);
    }
}

void QvTreeCtrl::OnSelectionEvent(wxTreeEvent& event)
{
    if (m_ownNotify > 0) {
        event.Skip(); // ours: on to the parent
        return;
    }
    if (m_quiet > 0)
        return; // the generic tree reporting a change we make: not for the parent
    // The generic tree's own handling (single-select clicks, keys it handles).
    event.Skip();
    // Plain clicks and keys that the handlers skip in single-select mode are carried out by the
    // base tree; this is how m_caret learns of them.
    if (event.GetEventType() == wxEVT_TREE_SEL_CHANGED)
        m_caret = wxTreeCtrl::GetFocusedItem();
}

// --- selection -------------------------------------------------------------------------------

bool QvTreeCtrl::SetMultiSelect(bool multi)
{
    // The rules are told while m_multi is still on, and just for a real change from on to off.
    const bool previous = m_multi;
    if (previous && !multi)
        m_rules.MultiSelectOff();
    m_multi = multi;
    return previous;
}

bool QvTreeCtrl::SetItemState(const wxTreeItemId& item, unsigned state, unsigned mask)
{
    if (!item.IsOk())
        return false;
    if (m_multi)
        return m_rules.SetItemState(item.GetID(), state, mask);
    // Focus comes before selection because SelectCaret selects the item as well. With both bits in
    // the mask and TVIS_FOCUSED alone in the state, the item gets the caret and is then deselected
    // again. A refused caret move returns before the selection bit is touched, and clearing
    // TVIS_FOCUSED has no effect in this mode.
    if ((mask & TVIS_FOCUSED) && (state & TVIS_FOCUSED) && !SelectCaret(item.GetID()))
        return false;
    if (mask & TVIS_SELECTED)
        SetSelectedBit(item.GetID(), (state & TVIS_SELECTED) != 0);
    return true;
}

unsigned QvTreeCtrl::GetItemState(const wxTreeItemId& item, unsigned mask) const
{
    return item.IsOk() ? m_rules.GetItemState(item.GetID(), mask) : 0;
}

void QvTreeCtrl::SelectItem(const wxTreeItemId& item, bool select)
{
    if (!item.IsOk())
        return;
    if (m_syncingFocus) {
        wxTreeCtrl::SelectItem(item, select);
        return;
    }
    // Selecting moves the caret and sends the selection events; deselecting clears the one item
    // and leaves the caret. SelectCaret deselects the former caret item alone, so in multi-select
    // mode other selected items stay selected.
    if (select)
        SelectCaret(item.GetID());
    else
        SetSelectedBit(item.GetID(), false);
}

bool QvTreeCtrl::FocusItem(const wxTreeItemId& item)
{
    return m_rules.FocusItem(item.IsOk() ? item.GetID() : nullptr);
}

wxTreeItemId QvTreeCtrl::GetFirstSelectedItem() const
{
    return wxTreeItemId(m_rules.GetFirstSelectedItem());
}

wxTreeItemId QvTreeCtrl::GetNextSelectedItem(const wxTreeItemId& item) const
{
    return wxTreeItemId(m_rules.GetNextSelectedItem(item.GetID()));
}

int QvTreeCtrl::GetSelectedCount() const
{
    return m_rules.GetSelectedCount();
}

std::vector<wxTreeItemId> QvTreeCtrl::GetSelectedList() const
{
    return Ids(m_rules.GetSelectedList());
}

std::vector<wxTreeItemId> QvTreeCtrl::GetSelectedTreeItems() const
{
    return Ids(m_rules.GetSelectedTreeItems());
}

bool QvTreeCtrl::IncludeItem(const std::vector<wxTreeItemId>& items, const wxTreeItemId& item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

void QvTreeCtrl::SelectAll(bool select)
{
    m_rules.SelectAll(select);
}

void QvTreeCtrl::SelectAllIgnore(bool select, const wxTreeItemId& except)
{
    m_rules.SelectAllIgnore(select, except.GetID());
}

void QvTreeCtrl::SelectRange(const wxTreeItemId& first, const wxTreeItemId& last, bool only)
{
    m_rules.SelectRange(first.GetID(), last.GetID(), only);
}

bool QvTreeCtrl::SelectChildren(const wxTreeItemId& parent, bool select, bool recurse)
{
    return m_rules.SelectChildren(parent.GetID(), select, recurse);
}

bool QvTreeCtrl::SetBandingHit(bool labelsOnly)
{
    // True lets a band catch an item by its label, false by its whole line. The former setting is
    // returned so that a caller can put it back.
    const bool previous = m_bandOnLabels;
    m_bandOnLabels = labelsOnly;
    return previous;
}

// --- paths -----------------------------------------------------------------------------------

wxString QvTreeCtrl::GetTreeItemPath(const wxTreeItemId& item) const
{
    // Built from the item upwards, each parent's text going in front: C in B in A gives "A\B\C". A
    // shown root is part of the path, a hidden one is not.
    wxString path;
    const wxTreeItemId hiddenRoot = HasFlag(wxTR_HIDE_ROOT) ? GetRootItem() : wxTreeItemId();
    for (wxTreeItemId at = item; at.IsOk() && at != hiddenRoot; at = GetItemParent(at))
        path = path.empty() ? GetItemText(at) : GetItemText(at) + "\\" + path;
    return path;
}

wxTreeItemId QvTreeCtrl::GetTreeItemByPath(const wxString& path) const
{
    // Looks at shown items in display order, so an item in a collapsed branch is not found, and of
    // several items with the same path the topmost is returned. The path is rebuilt for each item
    // passed, which costs time in large, deep trees.
    for (wxTreeItemId item = GetFirstRootItem(); item.IsOk(); item = GetNextVisibleItem(item))
        if (GetTreeItemPath(item) == path)
            return item;
    return wxTreeItemId();
}

// --- recording -------------------------------------------------------------------------------

void QvTreeCtrl::RecordPaths(const std::vector<wxTreeItemId>& items, int code)
{
    std::vector<std::string> paths;
    for (const wxTreeItemId& item : items)
        paths.push_back(GetTreeItemPath(item).utf8_string());
    // The lambda refers to the local paths, so it has to run before this method returns.
    ControlRecorder::RecordChecked(this, code, kTreeCheckComment, kClickComment, true,
        [&](ApplicationCore& hub, int templateId, int itemId, const std::string& comment) {
            hub.Add_SelectTreeItemOnDialogEvent(templateId, itemId, paths, comment);
        });
}

void QvTreeCtrl::RecordAfterSelect()
{
    // Asked first so that the selection is not collected when nothing is being recorded.
    if (!ControlRecorder::RecordingHub())
        return;
    const std::vector<wxTreeItemId> items = GetSelectedTreeItems();
    if (!items.empty())
        RecordPaths(items, kAfterSelectCode);
}

// --- the mouse -------------------------------------------------------------------------------

void QvTreeCtrl::OnLeftDown(wxMouseEvent& event)
{
    // A further press during a running gesture is dropped.
    if (m_state != State::Idle)
        return;
    int flags = 0;
    const wxTreeItemId hit = HitTest(event.GetPosition(), flags);
    // A press taken here takes its release too, so that the generic tree does not select on it.
    m_swallowUp = true;
    if (!m_multi) {
        const bool onItem = hit.IsOk() && (flags & kOnItem);
        if (onItem && (event.ControlDown() || event.ShiftDown())) {
            // One item stays selected: a Ctrl or Shift click is a plain click here.
            SetFocus();
            SelectCaret(hit.GetID());
        } else {
            m_swallowUp = false;
            event.Skip(); // the tree's own
        }
        const wxTreeItemId clicked = onItem ? hit : wxTreeItemId();
        // Put off until the press has been dealt with, so that a plain click has already moved the
        // selection in the base tree when the record is made and the click event goes out. A press
        // beside the items sends the event with an invalid item and records nothing.
        CallAfter([this, clicked] {
            if (clicked.IsOk() && ControlRecorder::RecordingHub())
                RecordPaths({clicked}, kSingleClickCode);
            SendClick(clicked, false);
        });
        return;
    }
    // A band starts from empty space, from the indent and from the space right of a label. Presses
    // on the item itself or on its expand button go on below.
    if (!hit.IsOk() || (flags & (wxTREE_HITTEST_NOWHERE | wxTREE_HITTEST_ONITEMINDENT | wxTREE_HITTEST_ONITEMRIGHT))
        || !(flags & (kOnItem | wxTREE_HITTEST_ONITEMBUTTON))) {
        StartBand(event);
        return;
    }
    // Opening and closing a branch is left to the base tree, which must then see the release as
    // well.
    if (flags & wxTREE_HITTEST_ONITEMBUTTON) {
        m_swallowUp = false;
        event.Skip();
        return;
    }
    // Click-select: the press's part now, the rest when the wait ends.
    m_press = Press{hit, event.GetPosition(), event.ShiftDown(), event.ControlDown()};
    // The modifiers are those held at the press. They are kept in m_press, so letting go of Shift
    // or Ctrl before the mouse button does not change what the click does.
    m_rules.ClickPress(hit.GetID(), m_press.shift, m_press.ctrl);
    m_state = State::ClickWait;
    // With the capture, moves and the release arrive even when the pointer has left the window.
    if (!HasCapture())
        CaptureMouse();
}

void QvTreeCtrl::OnMotion(wxMouseEvent& event)
{
    switch (m_state) {
    case State::ClickWait: {
        const wxSize drag = DragThreshold();
        const int dx = std::abs(event.GetPosition().x - m_press.point.x);
        const int dy = std::abs(event.GetPosition().y - m_press.point.y);
        // With a drag width and height of 4: up to 4 pixels each way keeps waiting, 5 to 44
        // sideways is a drag, and 45 or more sideways is a click. A straight vertical move of 5 or
        // more is a drag however long it gets.
        if (dx > drag.x + kClickSlack)
            EndClickWait(PressResult::Click);
        else if (dx > drag.x || dy > drag.y)
            EndClickWait(PressResult::Drag);
        return;
    }
    case State::BandWait:
    case State::Banding:
        MoveBand(event.GetPosition());
        return;
    case State::Dragging: {
        const wxPoint point = event.GetPosition();
        const wxTreeItemId target = SetDragCursor(&point);
        if (target.IsOk() && target != m_dropTarget) {
            if (m_dropTarget.IsOk())
                SetItemDropHighlight(m_dropTarget, false);
            SetItemDropHighlight(target, true);
            m_dropTarget = target;
        }
        return;
    }
    default:
        event.Skip();
    }
}

void QvTreeCtrl::OnLeftUp(wxMouseEvent& event)
{
    switch (m_state) {
    case State::ClickWait: EndClickWait(PressResult::Click); return;
    case State::BandWait:
    case State::Banding: EndBand(false); return;
    case State::Dragging: Drop(event.ControlDown()); return;
    default:
        // A click in multi-select mode ends in ClickWait without clearing the flag, so it is still
        // set when the second release of a double click arrives, and that release is swallowed
        // too.
        if (m_swallowUp)
            m_swallowUp = false;
        else
            event.Skip();
    }
}

void QvTreeCtrl::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The gesture ends as it stands: a waiting click is given up without its click event, a band
    // keeps what it has selected, and a drag moves nothing. The ending methods ask HasCapture
    // first, since the capture is already gone here.
    switch (m_state) {
    case State::ClickWait: EndClickWait(PressResult::None); break;
    case State::BandWait:
    case State::Banding: EndBand(false); break;
    case State::Dragging: EndDrag(); break;
    default: break;
    }
}

void QvTreeCtrl::EndClickWait(PressResult result)
{
    // Idle has to be set, and the capture released, before the events below: OnBeginDrag starts a
    // drag from Idle alone and then takes the capture for itself.
    m_state = State::Idle;
    if (HasCapture())
        ReleaseMouse();
    const Press press = m_press;
    // The item is invalid if it was deleted during the wait, because OnDeleteItem clears it in
    // m_press.
    if (!press.item.IsOk())
        return;
    if (result == PressResult::Click) {
        // Keeps one click from being recorded twice: once the lambda has recorded it,
        // RecordAfterSelect is skipped.
        bool recorded = false;
        m_rules.ClickResult(press.item.GetID(), press.shift, press.ctrl, [&] {
            if (ControlRecorder::RecordingHub()) {
                RecordPaths({press.item}, kPlainClickCode);
                recorded = true;
            }
        });
        if (!HasFocus())
            SetFocus();
        SendClick(press.item, true);
        if (recorded)
            return;
    } else if (result == PressResult::Drag) {
        // The pressed item is selected first so that it belongs to the selection OnBeginDrag
        // collects as the items to drag.
        m_rules.SetItemState(press.item.GetID(), TVIS_SELECTED, TVIS_SELECTED);
        wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, this, press.item);
        begin.SetPoint(press.point);
        SendOwn(begin, true);
    }
    RecordAfterSelect();
}

void QvTreeCtrl::OnLeftDoubleClick(wxMouseEvent& event)
{
    int flags = 0;
    const wxTreeItemId hit = HitTest(event.GetPosition(), flags);
    const bool onItem = hit.IsOk() && (flags & kOnItem);
    // Recorded before the activation is sent, while the item and its path still exist; a handler
    // of the activation may change the tree.
    if (onItem && ControlRecorder::RecordingHub()) {
        const std::string path = GetTreeItemPath(hit).utf8_string();
        ControlRecorder::RecordChecked(this, kDoubleClickCode, kTreeCheckComment, kDoubleClickComment, true,
            [&](ApplicationCore& hub, int templateId, int itemId, const std::string& comment) {
                hub.Add_DoubleClickTreeItemOnDialogEvent(templateId, itemId, path, comment);
            });
    }
    if (!m_multi || !onItem) {
        event.Skip();
        return;
    }
    // The tree view's double click: activation, else the branch opens or closes.
    wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, this, hit);
    activated.SetEventObject(this);
    if (!GetEventHandler()->ProcessEvent(activated) && ItemHasChildren(hit))
        Toggle(hit);
}

// --- banding ---------------------------------------------------------------------------------

void QvTreeCtrl::StartBand(const wxMouseEvent& event)
{
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    m_press = Press{wxTreeItemId(), event.GetPosition(), event.ShiftDown(), event.ControlDown()};
    m_kept.clear();
    // With Shift or Ctrl the selection at the press is kept and given to the rules on each update
    // of the band; a plain band starts from an empty list.
    if (m_press.shift || m_press.ctrl)
        m_kept = m_rules.GetSelectedList();
    // Held in content coordinates so that the corner stays on the same spot while the tree
    // scrolls. A press at y 50 in a view scrolled down by 100 is stored as 150; after scrolling on
    // to 120 it is drawn from y 30.
    m_bandAnchor = CalcUnscrolledPosition(event.GetPosition());
    m_state = State::BandWait;
    m_timer.Start(kBandTimerMs);
}

void QvTreeCtrl::MoveBand(const wxPoint& point)
{
    const wxPoint anchor = CalcScrolledPosition(m_bandAnchor);
    if (m_state == State::BandWait) {
        const wxSize drag = DragThreshold();
        // Until the pointer passes the drag distance on one axis, the press may still be a simple
        // click on empty space, so nothing is selected or drawn.
        if (std::abs(point.x - anchor.x) <= drag.x && std::abs(point.y - anchor.y) <= drag.y)
            return;
        m_state = State::Banding;
        m_rules.BandStarted(m_press.shift, m_press.ctrl);
        // Paints what is pending before the first rectangle is drawn over it.
        Update();
    }
    // Scroll while the pointer is outside.
    const wxSize client = GetClientSize();
    if (point.y < 0)
        ScrollLines(-1);
    else if (point.y >= client.y)
        ScrollLines(1);
    if (point.x < 0 || point.x >= client.x) {
        int x = 0;
        int y = 0;
        GetViewStart(&x, &y);
        // Scroll takes -1 as "leave this axis alone": that is meant for y, while x is held at 0 or
        // more so that it never reads that way.
        Scroll(std::max(0, x + (point.x < 0 ? -1 : 1)), -1);
    }
    // Converted again, because the scrolling above may have moved the anchor within the window.
    const wxPoint from = CalcScrolledPosition(m_bandAnchor);
    // The corners are sorted so that the band may be pulled in any direction. Both corner points
    // are included: from (10,40) to (30,20) gives a rectangle at (10,20), 21 pixels wide and high.
    const wxRect band(wxPoint(std::min(from.x, point.x), std::min(from.y, point.y)),
        wxPoint(std::max(from.x, point.x), std::max(from.y, point.y)));
    m_rules.UpdateSelectionForRect(
        [&](TreeItem item) {
            wxRect rect;
            return GetBoundingRect(wxTreeItemId(item), rect, m_bandOnLabels) && rect.Intersects(band);
        },
        m_press.shift, m_press.ctrl, m_kept);
    DrawBand(band);
}

void QvTreeCtrl::EndBand(bool escape)
{
    // Read before the state is reset: a band that never passed the drag distance has drawn nothing
    // to erase.
    const bool started = m_state == State::Banding;
    m_state = State::Idle;
    m_timer.Stop();
    if (HasCapture())
        ReleaseMouse();
    if (started)
        EraseBand();
    // Escape clears the selection altogether, including what Shift or Ctrl had kept; it does not
    // bring back the selection from before the band.
    if (escape)
        m_rules.SelectAll(false);
    m_kept.clear();
    // Also sent when no band was pulled, which is how a plain click on empty space is reported in
    // multi-select mode.
    SendClick(wxTreeItemId(), true);
    RecordAfterSelect();
}

void QvTreeCtrl::OnTimer(wxTimerEvent&)
{
    if (m_state != State::BandWait && m_state != State::Banding)
        return;
    // A pointer resting outside the window sends no moves, so the timer feeds its position to
    // MoveBand and the scrolling goes on. Inside the window OnMotion does this.
    const wxPoint pointer = ScreenToClient(wxGetMousePosition());
    if (!wxRect(GetClientSize()).Contains(pointer))
        MoveBand(pointer);
}

void QvTreeCtrl::DrawBand(const wxRect& band)
{
    wxClientDC dc(this);
    wxDCOverlay overlay(m_overlay, &dc);
    // Puts back the picture under the former rectangle before the new one is drawn.
    overlay.Clear();
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(band);
    m_bandShown = true;
}

void QvTreeCtrl::EraseBand()
{
    if (!m_bandShown)
        return;
    {
        // The inner block ends the overlay's drawing objects before the overlay itself is reset;
        // the reset drops the saved picture, so the next band starts with a fresh one.
        wxClientDC dc(this);
        wxDCOverlay overlay(m_overlay, &dc);
        overlay.Clear();
    }
    m_overlay.Reset();
    m_bandShown = false;
    Refresh();
}

// --- keys and focus --------------------------------------------------------------------------

void QvTreeCtrl::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if ((m_state == State::BandWait || m_state == State::Banding) && key == WXK_ESCAPE) {
        EndBand(true);
        return;
    }
    // Keys are dropped while a click waits or a band or drag runs, so that they cannot change the
    // selection under it. Escape ends a band, but not a drag.
    if (m_state != State::Idle)
        return;
    const bool upDown = key == WXK_UP || key == WXK_DOWN;
    if (upDown && m_multi) {
        m_rules.KeyUpDown(key == WXK_DOWN, event.ShiftDown(), event.ControlDown());
        return;
    }
    if (upDown && (event.ShiftDown() || event.ControlDown())) {
        // Single-select mode: the keys move the caret, never extend the selection.
        const wxTreeItemId next = key == WXK_DOWN ? GetNextVisibleItem(m_caret) : GetPrevVisibleItem(m_caret);
        // At either end of the tree, or without a caret, there is no next item and the key does
        // nothing.
        if (next.IsOk())
            SelectCaret(next.GetID());
        return;
    }
    event.Skip();
}

void QvTreeCtrl::OnFocus(wxFocusEvent& event)
{
    event.Skip();
    if (!m_multi)
        return;
    // The selection colours follow the focus.
    for (const wxTreeItemId& item : GetSelectedList()) {
        wxRect rect;
        if (GetBoundingRect(item, rect, true))
            RefreshRect(rect);
    }
}

void QvTreeCtrl::OnCollapsing(wxTreeEvent& event)
{
    event.Skip();
    // Called before the branch closes; a caret inside it is dealt with afterwards in OnCollapsed.
    if (m_multi && event.GetItem().IsOk())
        m_rules.Collapsing(event.GetItem().GetID());
}

void QvTreeCtrl::OnCollapsed(wxTreeEvent& event)
{
    event.Skip();
    const wxTreeItemId item = event.GetItem();
    // A caret on the collapsed item itself stays, since IsAncestor does not count an item as its
    // own ancestor.
    if (!m_caret.IsOk() || !IsAncestor(item, m_caret))
        return;
    // A caret hidden by the collapse: to the collapsed item when that is selected (single-select
    // mode always), else none.
    if (!m_multi || wxTreeCtrl::IsSelected(item))
        SelectCaret(item.GetID());
    else
        m_caret = wxTreeItemId();
}

void QvTreeCtrl::OnDeleteItem(wxTreeEvent& event)
{
    event.Skip();
    const wxTreeItemId item = event.GetItem();
    // An item id is a bare pointer to the tree's node and would dangle once the item is gone, so
    // each member that may hold it is cleared here. A new member that stores items needs the same
    // treatment.
    if (item == m_caret)
        m_caret = wxTreeItemId();
    if (item.GetID() == m_rules.GetAnchor())
        m_rules.SetAnchor(nullptr);
    if (item == m_dropTarget)
        m_dropTarget = wxTreeItemId();
    m_dragItems.erase(std::remove(m_dragItems.begin(), m_dragItems.end(), item), m_dragItems.end());
    m_kept.erase(std::remove(m_kept.begin(), m_kept.end(), item.GetID()), m_kept.end());
    if (item == m_press.item)
        m_press.item = wxTreeItemId();
}

// --- drag and drop ---------------------------------------------------------------------------

bool QvTreeCtrl::CanBeFolderNode(const wxTreeItemId&) const
{
    // With this answer for the dragged item, a drag with Ctrl is refused: SetDragCursor and Drop
    // copy just an item that cannot be a folder.
    return true;
}

void QvTreeCtrl::OnBeginDrag(wxTreeEvent& event)
{
    event.Skip();
    if (!m_dragDropEnabled || m_state != State::Idle)
        return;
    std::vector<wxTreeItemId> items = GetSelectedTreeItems();
    // In single-select mode the drag may begin on an item that is not the selected one; then that
    // item is dragged alone.
    if (!m_multi && event.GetItem().IsOk() && !IncludeItem(items, event.GetItem()))
        items = {event.GetItem()};
    if (items.empty() || IncludeItem(items, GetFirstRootItem()))
        return;
    // This handler does not call Allow, without which the base tree starts no drag of its own; the
    // drag runs through m_state and the captured mouse instead.
    m_dragItems = items;
    m_dropTarget = wxTreeItemId();
    m_state = State::Dragging;
    if (!HasCapture())
        CaptureMouse();
    // There is no pointer position to test yet, so the first cursor follows from the Ctrl key and
    // the dragged items alone.
    SetDragCursor(nullptr);
}

wxTreeItemId QvTreeCtrl::SetDragCursor(const wxPoint* point)
{
    // Shows the cursor that fits the pointer and the Ctrl key, and returns the item to drop on, or
    // an invalid one when the drop is refused. A null point leaves out the hit test: the cursor is
    // refreshed and the result is invalid.
    wxTreeItemId target;
    if (point) {
        int flags = 0;
        const wxTreeItemId hit = HitTest(*point, flags);
        // A dragged item and anything below it are refused as targets, because CopyBranch would
        // then add to the very children it is walking through. The space left and right of an item
        // counts as the item here, unlike for a click.
        const bool refused = !hit.IsOk() || !(flags & (kOnItem | wxTREE_HITTEST_ONITEMINDENT | wxTREE_HITTEST_ONITEMRIGHT))
            || IncludeItem(m_dragItems, hit)
            || std::any_of(m_dragItems.begin(), m_dragItems.end(),
                [&](const wxTreeItemId& dragged) { return IsAncestor(dragged, hit); })
            || !CanBeFolderNode(hit);
        if (refused) {
            ShowDragCursor(DragCursor::NoDrop);
            return wxTreeItemId();
        }
        target = hit;
    }
    if (wxGetKeyState(WXK_CONTROL)) {
        // Ctrl copies exactly one item, and one that cannot be a folder.
        if (m_dragItems.size() != 1 || CanBeFolderNode(m_dragItems.front())) {
            ShowDragCursor(DragCursor::NoDrop);
            return wxTreeItemId();
        }
        ShowDragCursor(DragCursor::Copy);
    } else {
        ShowDragCursor(DragCursor::Move);
    }
    return target;
}

void QvTreeCtrl::ShowDragCursor(DragCursor cursor)
{
    if (cursor == m_dragCursor)
        return;
    m_dragCursor = cursor;
    switch (cursor) {
    case DragCursor::Copy: SetCursor(m_copyCursor); break;
    case DragCursor::Move: SetCursor(m_moveCursor); break;
    case DragCursor::NoDrop: SetCursor(m_noDropCursor); break;
    case DragCursor::None: SetCursor(wxNullCursor); break;
    }
}

void QvTreeCtrl::OnSetCursor(wxSetCursorEvent& event)
{
    if (m_state != State::Dragging || m_dragCursor == DragCursor::None) {
        event.Skip();
        return;
    }
    SetDragCursor(nullptr);
    event.SetCursor(GetCursor());
}

void QvTreeCtrl::Drop(bool ctrl)
{
    // Copies are needed because EndDrag clears both members.
    const std::vector<wxTreeItemId> dragged = m_dragItems;
    const wxTreeItemId target = m_dropTarget;
    // The parent is told of a move while GetDragItems and GetDropTargetItem still name it.
    if (!ctrl && !dragged.empty() && target.IsOk())
        SendToParent(TreeMessage::MoveDrop, 0);
    // The drag is over, with the capture released, before the tree is changed or a message box
    // opens.
    EndDrag();
    if (dragged.empty() || !target.IsOk())
        return;
    if (ctrl) {
        if (dragged.size() != 1 || CanBeFolderNode(dragged.front()))
            return;
        // The parent answers by writing into this local: allowed lets the copy go ahead, otherwise
        // text is shown as a warning.
        TreeCopyRequest request;
        request.item = dragged.front();
        SendToParent(TreeMessage::CopyRequest, reinterpret_cast<std::intptr_t>(&request));
        if (request.allowed) {
            const wxTreeItemId copy = CopyBranch(dragged.front(), target, false);
            SendToParent(TreeMessage::Copied, reinterpret_cast<std::intptr_t>(copy.GetID()));
        } else {
            QvMessageBox(this, request.text, wxString(), MB_ICONWARNING);
        }
        return;
    }
    for (const wxTreeItemId& item : dragged) {
        // A move is a copy followed by a delete, so the moved items have new ids and the old ones
        // are no longer valid. The data objects are handed over and survive the delete.
        CopyBranch(item, target, true);
        Delete(item);
    }
}

void QvTreeCtrl::EndDrag()
{
    m_state = State::Idle;
    if (HasCapture())
        ReleaseMouse();
    if (m_dropTarget.IsOk())
        SetItemDropHighlight(m_dropTarget, false);
    m_dropTarget = wxTreeItemId();
    m_dragItems.clear();
    ShowDragCursor(DragCursor::None);
}

wxTreeItemId QvTreeCtrl::CopyItem(const wxTreeItemId& item, const wxTreeItemId& newParent, bool move)
{
    // Text, the normal and selected images, the data and the state image are carried over; other
    // attributes, such as bold type or colours, are not.
    const wxTreeItemId copy = AppendItem(newParent, GetItemText(item), GetItemImage(item, wxTreeItemIcon_Normal),
        GetItemImage(item, wxTreeItemIcon_Selected));
    if (wxTreeItemData* data = GetItemData(item)) {
        if (move) {
            // The moved item takes the data over; the original is deleted without it.
            wxTreeCtrl::SetItemData(item, nullptr);
            SetItemData(copy, data);
        } else if (const auto* own = dynamic_cast<const QvTreeItemData*>(data)) {
            // Each item deletes its own data, so the copy needs an object of its own. Data of
            // another class cannot be cloned here, and the copy is left without any.
            SetItemData(copy, own->Clone());
        }
    }
    const int stateImage = wxTreeCtrl::GetItemState(item);
    if (stateImage != wxTREE_ITEMSTATE_NONE)
        wxTreeCtrl::SetItemState(copy, stateImage);
    return copy;
}

wxTreeItemId QvTreeCtrl::CopyBranch(const wxTreeItemId& item, const wxTreeItemId& newParent, bool move)
{
    const wxTreeItemId copy = CopyItem(item, newParent, move);
    wxTreeItemIdValue cookie;
    // Children are appended in their order, each with its whole branch. Whether a branch was
    // expanded is not carried over.
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie))
        CopyBranch(child, copy, move);
    return copy;
}

} // namespace Quorvant
