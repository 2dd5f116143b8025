#pragma once
// The tree of the system's dialogs and panes, on the generic wxTreeCtrl (always created with
// wxTR_MULTIPLE; the control's own handlers impose the rules below).
//
// Selection. The caret (GetFocusedItem) is the focus item, the selected bit IsSelected. In
// multi-select mode (SetMultiSelect) the rules of TreeSelectionRules apply: a plain click
// selects one item, Ctrl toggles, Shift selects a range from the anchor, a press on empty
// space drags a selection band (Escape clears everything), Up and Down extend with Shift or
// move the focus with Ctrl; collapsing a branch clears its descendants. In single-select mode
// one item (the caret) is selected.
//
// Notifications. While the control sends one of its own notifications to the parent,
// IsEmulatedNotify() is true: the selection-changing (vetoable) and -changed notifications of
// its state operations (wxEVT_TREE_SEL_CHANGING, wxEVT_TREE_SEL_CHANGED), its click
// (wxEVT_QVTREE_CLICK) and its begin-drag (wxEVT_TREE_BEGIN_DRAG). The caret moves of the tree
// view itself come as the same event types with IsEmulatedNotify() false. The generic tree's
// own selection events are never doubled.
//
// Drag and drop of branches inside the tree: the selected items (GetSelectedTreeItems) move
// under a target for which CanBeFolderNode is true (never the first root item, never into a
// dragged subtree); with Ctrl one non-folder item is copied after the parent agreed. The
// parent is told with QvMessageEvents TreeMessage::MoveDrop, CopyRequest (a TreeCopyRequest
// it fills) and Copied; a refused copy shows the parent's text in a warning message box.
// Copies carry text, images, state image and a Clone of QvTreeItemData; a move hands the
// data over. Cursors 498 (copy), 499 (move) and 497 (no drop) of the resource module.
//
// Paths: the texts from the root level down joined with "\" name an item in test scripts.
// Recording (run mode 1): a single-select click on an item, a plain multi-select click, every
// other selection (Ctrl, Shift, band, drag) and double clicks record the paths; one click
// records once.
#include "uilib/ui/TreeSelectionRules.h"

#include <wx/cursor.h>
#include <wx/overlay.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <vector>

namespace Quorvant {

// The control's click on an item (or on empty space: the item is not ok).
wxDECLARE_EVENT(wxEVT_QVTREE_CLICK, wxTreeEvent);

namespace TreeMessage {
// A move drop is about to be carried out: wParam and lParam 0. While it is handled,
// GetDragItems and GetDropTargetItem name the drop and the tree still holds the mouse: the
// parent shows no window there (it posts what it does).
constexpr int MoveDrop = 0x8B53; // 35667
// A copy drop: wParam a TreeCopyRequest*, valid during the call, for the parent to fill.
constexpr int CopyRequest = 0x8B54; // 35668
// After a copy: wParam the new item (wxTreeItemId::GetID()).
constexpr int Copied = 0x8B55; // 35669
} // namespace TreeMessage

struct TreeCopyRequest {
    wxTreeItemId item;  // the dragged item
    bool allowed = false;
    wxString text;      // shown when the copy is refused
};

class QvTreeCtrl : public wxTreeCtrl, private ITreeSelectionHost {
public:
    static constexpr unsigned TVIS_FOCUSED = TreeSelectionRules::TVIS_FOCUSED;
    static constexpr unsigned TVIS_SELECTED = TreeSelectionRules::TVIS_SELECTED;
    static constexpr int CopyCursorId = 498;
    static constexpr int MoveCursorId = 499;
    static constexpr int NoDropCursorId = 497;

    // Not created (two-step creation); the stock cursors until InitCursor.
    QvTreeCtrl();
    QvTreeCtrl(int copyCursorId, int moveCursorId, int noDropCursorId);
    QvTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = wxTR_DEFAULT_STYLE);
    ~QvTreeCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = wxTR_DEFAULT_STYLE);
    // The drag cursors from the resource module (a stock cursor where one is missing).
    void InitCursor(int copyCursorId, int moveCursorId, int noDropCursorId);

    // --- selection ---------------------------------------------------------------------------
    // Returns the previous value; switching off keeps only the caret selected, if it was.
    bool SetMultiSelect(bool multi);
    bool IsMultiSelect() const { return m_multi; }
    using wxTreeCtrl::GetItemState;
    using wxTreeCtrl::SetItemState;
    bool SetItemState(const wxTreeItemId& item, unsigned state, unsigned mask);
    unsigned GetItemState(const wxTreeItemId& item, unsigned mask) const;
    // Makes the item the caret the tree view's way (also in multi-select mode); with select
    // false clears the item's selection.
    void SelectItem(const wxTreeItemId& item, bool select = true) override;
    bool FocusItem(const wxTreeItemId& item);
    wxTreeItemId GetFocusedItem() const override { return m_caret; }
    wxTreeItemId GetFirstSelectedItem() const;
    wxTreeItemId GetNextSelectedItem(const wxTreeItemId& item) const;
    int GetSelectedCount() const;
    std::vector<wxTreeItemId> GetSelectedList() const;
    std::vector<wxTreeItemId> GetSelectedTreeItems() const;
    static bool IncludeItem(const std::vector<wxTreeItemId>& items, const wxTreeItemId& item);
    void SelectAll(bool select);
    void SelectAllIgnore(bool select, const wxTreeItemId& except);
    void SelectRange(const wxTreeItemId& first, const wxTreeItemId& last, bool only);
    using wxTreeCtrl::SelectChildren;
    bool SelectChildren(const wxTreeItemId& parent, bool select, bool recurse);
    // The band hits an item on its label only (true) or on its whole row; returns the old value.
    bool SetBandingHit(bool labelsOnly);
    bool IsEmulatedNotify() const { return m_emulated; }
    bool CanIgnore_selectChange_event() const { return m_rules.CanIgnoreSelectChange(); }
    void CanIgnore_selectChange_event(bool ignore) { m_rules.SetIgnoreSelectChange(ignore); }
    // The first item of the root level (the first child of a hidden root).
    wxTreeItemId GetFirstRootItem() const;
    wxTreeItemId GetNextVisibleItem(const wxTreeItemId& item) const;
    wxTreeItemId GetPrevVisibleItem(const wxTreeItemId& item) const;

    // --- drag and drop -----------------------------------------------------------------------
    void EnableDragDrop(bool enable) { m_dragDropEnabled = enable; }
    std::vector<wxTreeItemId> GetDragItems() const { return m_dragItems; }
    wxTreeItemId GetDropTargetItem() const { return m_dropTarget; }
    bool IsDragging() const { return m_state == State::Dragging; }
    // Whether dropped items may go under the item, and (for a copy) whether the dragged item
    // is a folder, which is never copied.
    virtual bool CanBeFolderNode(const wxTreeItemId& item) const;
    // Copies the item and its children, recursively, under the new parent as its last child;
    // `move` hands the item data over instead of cloning it.
    wxTreeItemId CopyBranch(const wxTreeItemId& item, const wxTreeItemId& newParent, bool move = false);
    wxTreeItemId CopyItem(const wxTreeItemId& item, const wxTreeItemId& newParent, bool move = false);

    // --- paths -------------------------------------------------------------------------------
    wxString GetTreeItemPath(const wxTreeItemId& item) const;
    // The first visible item in display order with the path; not ok when none.
    wxTreeItemId GetTreeItemByPath(const wxString& path) const;

    // The drag thresholds (wxSYS_DRAG_X and _Y, 4 where the system gives none).
    static wxSize DragThreshold();

private:
    enum class State { Idle, ClickWait, BandWait, Banding, Dragging };
    enum class DragCursor { None, Copy, Move, NoDrop };
    enum class PressResult { None, Click, Drag };

    // ITreeSelectionHost.
    TreeItem FirstRootItem() const override { return GetFirstRootItem().GetID(); }
    TreeItem NextVisible(TreeItem item) const override { return GetNextVisibleItem(wxTreeItemId(item)).GetID(); }
    TreeItem PrevVisible(TreeItem item) const override { return GetPrevVisibleItem(wxTreeItemId(item)).GetID(); }
    TreeItem FirstChild(TreeItem item) const override;
    TreeItem NextSibling(TreeItem item) const override { return GetNextSibling(wxTreeItemId(item)).GetID(); }
    bool IsExpanded(TreeItem item) const override { return wxTreeCtrl::IsExpanded(wxTreeItemId(item)); }
    bool IsSelectedBit(TreeItem item) const override { return wxTreeCtrl::IsSelected(wxTreeItemId(item)); }
    void SetSelectedBit(TreeItem item, bool selected) override;
    TreeItem Caret() const override { return m_caret.GetID(); }
    bool SelectCaret(TreeItem item) override;
    void ScrollLine(bool down) override { ScrollLines(down ? 1 : -1); }
    bool NotifySelChanging(TreeItem item, bool selecting) override;
    void NotifySelChanged(TreeItem item, bool selecting) override;
    void RepaintNow() override { Update(); }

    // The generic tree's own focus follows the caret, without a change of selection.
    void SyncTreeFocus(const wxTreeItemId& item);
    static std::vector<wxTreeItemId> Ids(const std::vector<TreeItem>& items);
    bool IsAncestor(const wxTreeItemId& ancestor, const wxTreeItemId& item) const;
    // Sends an event of the control through its own handler to the parent.
    bool SendOwn(wxTreeEvent& event, bool emulated);
    void SendClick(const wxTreeItemId& item, bool emulated);
    void SendToParent(int message, std::intptr_t wParam);

    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnSetCursor(wxSetCursorEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnSelectionEvent(wxTreeEvent& event);
    void OnBeginDrag(wxTreeEvent& event);
    void OnCollapsing(wxTreeEvent& event);
    void OnCollapsed(wxTreeEvent& event);
    void OnDeleteItem(wxTreeEvent& event);

    void EndClickWait(PressResult result);
    void StartBand(const wxMouseEvent& event);
    void MoveBand(const wxPoint& point);
    void EndBand(bool escape);
    void DrawBand(const wxRect& band);
    void EraseBand();
    wxTreeItemId SetDragCursor(const wxPoint* point);
    void ShowDragCursor(DragCursor cursor);
    void Drop(bool ctrl);
    void EndDrag();
    void RecordPaths(const std::vector<wxTreeItemId>& items, int code);
    void RecordAfterSelect();

    TreeSelectionRules m_rules{*this};
    bool m_multi = false;
    wxTreeItemId m_caret;
    bool m_emulated = false;
    int m_ownNotify = 0;
    int m_quiet = 0;
    bool m_syncingFocus = false;
    bool m_bandOnLabels = false;
    bool m_dragDropEnabled = true;

    State m_state = State::Idle;
    bool m_swallowUp = false;
    struct Press {
        wxTreeItemId item;
        wxPoint point;
        bool shift = false;
        bool ctrl = false;
    } m_press;
    // Banding.
    wxTimer m_timer;
    wxPoint m_bandAnchor; // unscrolled
    std::vector<TreeItem> m_kept;
    wxOverlay m_overlay;
    bool m_bandShown = false;
    // Dragging.
    std::vector<wxTreeItemId> m_dragItems;
    wxTreeItemId m_dropTarget;
    wxCursor m_copyCursor;
    wxCursor m_moveCursor;
    wxCursor m_noDropCursor;
    DragCursor m_dragCursor = DragCursor::None;
};

} // namespace Quorvant
