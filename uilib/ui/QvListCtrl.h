#pragma once
// The grid list of the system's dialogs and panes: a report-style list with a cell editor
// per column, on a wxGrid over a table of ours (QvListTable).
//
// Columns and items are addressed as in a classic list control: InsertItem, SetItemText,
// GetItemText, SetItemData, SetCheck and the rest take item indexes and column numbers, and
// the traits of the columns (CGridColumnTrait*, owned by the list) give their cells a
// renderer and an editor. Most lists start with InsertHiddenLabelColumn: a hidden column 0,
// so that column numbers count it. With the check-box style (SetExtendedStyle with
// LVS_EX_CHECKBOXES) column 0 is a visible check-box column instead.
//
// What the list adds:
//   - dynamic columns (AddDynamicCol): the trait of such a cell is asked of the parent each
//     time the list needs it, with a QvMessageEvent 0x83FC carrying a CellEditorData
//     ("uilib/ui/CellEditorData.h");
//   - recording while a UI test case is recorded: a click records the clicked row's check box
//     (check-box lists, column 0) or the selected items; the end of every cell edit records
//     the cell's text;
//   - forwarding of every item click to the parent (IsSendItemClickEventToParent): a
//     QvMessageEvent GridListMessage::ItemClick that the parent alone handles;
//   - a click that toggles a check box tells the parent (GridListMessage::CheckChanged);
//   - a switch that turns recording off (DonotRecordEventInThisControl).
// As the classic kit did, a left click without Ctrl or Shift makes the cell current and opens
// its editor at once, F2 opens the current cell's editor, a click on a column heading sorts,
// Ctrl+C copies the selected rows and an empty list shows "There are no items to show in this
// view." in the current language, broken into lines as wide as the list. A list whose texts a
// stray key must not replace (SetEditOnClick(false)) edits only by an explicit act: a double
// click, F2 or StartEdit; a click selects, and typing outside an edit changes nothing.
//
// Cell edits made by the number editor record nothing themselves (the list records them):
// the list is a cell-editor host.
#include "uilib/ui/ICellEditorHost.h"
#include "utility/ColorRef.h"

#include <wx/grid.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quorvant {

class CGridColumnTrait;
class QvListTable;

class QvListCtrl : public wxGrid, public ICellEditorHost {
public:
    // Extended styles.
    static constexpr long LVS_EX_GRIDLINES = 0x1;
    static constexpr long LVS_EX_CHECKBOXES = 0x4;
    static constexpr long LVS_EX_FULLROWSELECT = 0x20;
    // Column formats.
    static constexpr int LVCFMT_LEFT = 0;
    static constexpr int LVCFMT_RIGHT = 1;
    // A heading's text needs HeadingPadding beside it in its column to show whole; a column
    // widened for its heading gets HeadingMargin.
    static constexpr int HeadingPadding = 4;
    static constexpr int HeadingMargin = 14;
    static constexpr int LVCFMT_CENTER = 2;

    static const char* const EmptyListText;

    // A line of the empty list's text as it is drawn, in the grid window's coordinates.
    struct EmptyTextLine {
        wxString text;
        wxRect rect;
    };

    // Not created: call Create (two-step creation runs the derived class's OnCreate).
    QvListCtrl();
    QvListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS);
    ~QvListCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS);

    // --- the system's additions -------------------------------------------------------
    // Makes the column's cells ask the parent for their editor. Adding a column twice is
    // the same as adding it once.
    void AddDynamicCol(int column);
    bool IsDynamicCol(int column) const;
    // Forward every item click to the parent (the name is the classic one; it is a setter).
    void IsSendItemClickEventToParent(bool forward) { m_forwardClicks = forward; }
    bool IsSendingItemClickEventToParent() const { return m_forwardClicks; }
    // No recording in this list, for the rest of its life.
    void DonotRecordEventInThisControl() { m_doNotRecord = true; }
    bool IsRecordingDisabled() const { return m_doNotRecord; }
    // Whether a click opens the clicked cell's editor (the kit's way, the default). Off, a
    // cell is edited only after a double click, F2 or StartEdit; the toolkit's own ways into
    // the editor (a typed key, a second slow click) are refused.
    void SetEditOnClick(bool on) { m_editOnClick = on; }
    bool IsEditOnClick() const { return m_editOnClick; }
    // Opens the editor of the item's cell in the column; a column that cannot be edited (or
    // -1) gives the item's first editable column. False when the item has none.
    bool StartEdit(int item, int column);

    // The trait of one cell (item, column): a column that is not dynamic gives its own trait;
    // a dynamic one the trait built from the parent's answer, valid until the next request.
    virtual CGridColumnTrait* GetCellColumnTrait(int item, int column);
    // The column's own trait, or null.
    CGridColumnTrait* GetColumnTrait(int column) const;

    // --- the kit's calls ----------------------------------------------------------------
    // Inserts the hidden column 0; returns 0.
    int InsertHiddenLabelColumn();
    // Inserts a column with its trait (the list owns it; null gives read-only text).
    // Returns the column's number. `format` and `subItem` are accepted as callers pass them.
    int InsertColumnTrait(int column, const wxString& heading, int format = LVCFMT_LEFT, int width = -1,
        int subItem = -1, CGridColumnTrait* trait = nullptr);
    int InsertColumn(int column, const wxString& heading, int format = LVCFMT_LEFT, int width = -1);
    int GetColumnCount() const;
    wxString GetColumnHeading(int column) const;
    // Visual styles have no counterpart; the flag is kept.
    bool EnableVisualStyles(bool enable);
    void SetExtendedStyle(long style);
    long GetExtendedStyle() const { return m_extendedStyle; }
    bool HasCheckBoxes() const { return (m_extendedStyle & LVS_EX_CHECKBOXES) != 0; }

    // Selects or deselects one item, leaving the others.
    void SelectRow(int item, bool select);
    bool IsRowSelected(int item) const;
    // The selected items, ascending.
    std::vector<int> GetSelectedItems() const;

    // --- the list-control calls -----------------------------------------------------------
    int InsertItem(int index, const wxString& text);
    bool SetItemText(int item, int column, const wxString& text);
    wxString GetItemText(int item, int column) const;
    bool DeleteItem(int item);
    bool DeleteAllItems();
    int GetItemCount() const;
    // The empty list's text laid out on the dc (which is given the cells' font): in the
    // current language, broken at blanks (a word wider than the grid window at its
    // characters) into lines no wider than the window, each centred, the first at the top.
    std::vector<EmptyTextLine> LayOutEmptyText(wxDC& dc) const;
    // The owner-data form (the classic LVS_OWNERDATA): the cells' texts come from the source
    // (QvListTable::SetTextSource), and SetItemCount sets how many items there are.
    void SetTextSource(std::function<wxString(int item, int column)> source);
    void SetItemCount(int count);
    bool SetItemData(int item, wxUIntPtr data);
    wxUIntPtr GetItemData(int item) const;
    bool SetCheck(int item, bool check = true);
    bool GetCheck(int item) const;

    // Display rows and items (the same numbers unless the list is grouped).
    int RowOfItem(int item) const;
    int ItemOfRow(int row) const;
    // The display cell under a point of the grid window (scrolled coordinates), or -1s.
    wxGridCellCoords CellAtGridPoint(const wxPoint& point) const;

    // --- hooks of derived lists -----------------------------------------------------------
    // Runs at the end of Create.
    virtual void OnCreate() {}
    // The text that Ctrl+C copies for one cell; false leaves the cell out.
    virtual bool OnDisplayToClipboard(int item, int column, wxString& text);
    // The colours of one cell; true when they differ from the list's own.
    virtual bool OnDisplayCellColor(int item, int column, COLORREF& textColor, COLORREF& backColor);
    // Whether an edited text is accepted into the cell.
    virtual bool OnTraitEditComplete(int item, int column, const wxString& text);

    // What Ctrl+C copies: the selected items in order, cells by tabs, rows by newlines.
    virtual wxString GetSelectionText();
    void CopySelectionToClipboard();

    // The attribute of a display cell (a new reference, or null for the grid's default);
    // asked by the grid for every cell it draws.
    virtual wxGridCellAttr* GetDisplayCellAttr(int row, int column);

    // The list's text background as a COLORREF.
    COLORREF GetTextBkColor() const;

protected:
    QvListTable& Table() { return *m_table; }
    const QvListTable& Table() const { return *m_table; }

    // After the display rows changed (grouping, collapsing, sorting a grouped list): the
    // grid's rows follow the table, collapsed groups' rows are hidden, and the given items are
    // selected again.
    void ResyncRows(int oldRowCount, const std::vector<int>& selectItems);
    // The attribute of a group header cell; the grouped list gives one.
    virtual wxGridCellAttr* GetHeaderCellAttr(int row, int column);
    // A left press on the grid window at a display cell; true when the derived list took it
    // (group headers), so that the grid does not see it.
    virtual bool HandlePress(const wxGridCellCoords& cell, const wxMouseEvent& event);
    // A double click on the grid window; true when taken.
    virtual bool HandleDoubleClick(const wxGridCellCoords& cell, const wxMouseEvent& event);

private:
    void BindHandlers();
    void NotifyRows(int message, int position, int count);
    void NotifyCols(int message, int position, int count);
    void ApplyLabelColumn();
    void ApplyHiddenRows();
    void DropUnselectableRows();
    wxGridCellAttr* SharedAttr(const CGridColumnTrait& trait, bool dynamic);
    wxGridCellAttr* CheckBoxAttr();
    wxGridCellAttr* Coloured(wxGridCellAttr* attr, COLORREF text, COLORREF back);

    void OnGridLeftDown(wxMouseEvent& event);
    void OnGridLeftUp(wxMouseEvent& event);
    void OnGridDoubleClick(wxMouseEvent& event);
    void OnGridPaint(wxPaintEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnColSort(wxGridEvent& event);
    void OnCellChanging(wxGridEvent& event);
    void OnEditorHidden(wxGridEvent& event);
    void OnEditorShowing(wxGridEvent& event);
    void OnRangeSelected(wxGridRangeSelectEvent& event);
    // The click of the classic list: the editor, the check box, forwarding and recording.
    void ItemClicked(int row, int column, bool ctrl, bool shift, bool doubleClick);
    void RecordClick(int item, int column, bool checkClick, int checkBefore);
    void RecordEditEnd(int item, int column);

    QvListTable* m_table = nullptr;
    std::vector<std::unique_ptr<CGridColumnTrait>> m_traits; // by column
    bool m_hiddenLabelColumn = false;
    long m_extendedStyle = 0;
    bool m_visualStyles = true;

    bool m_forwardClicks = false;
    bool m_doNotRecord = false;
    bool m_editOnClick = true;
    bool m_editRequested = false; // StartEdit is opening the editor
    std::vector<int> m_dynamicCols;
    std::unique_ptr<CGridColumnTrait> m_dynamicTrait;
    std::map<std::string, wxGridCellAttr*> m_dynamicAttrs;
    std::map<std::pair<wxGridCellAttr*, std::uint64_t>, wxGridCellAttr*> m_colouredAttrs;
    wxGridCellAttr* m_checkBoxAttr = nullptr;

    struct Press {
        bool active = false;
        int row = -1;
        int column = -1;
        bool ctrl = false;
        bool shift = false;
        bool doubleClick = false;
    } m_press;
};

} // namespace Quorvant
