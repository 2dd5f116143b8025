/*
 * Turns wxGrid into a list whose callers count items while the grid counts display rows. The
 * texts, check marks and row layout are in QvListTable, which the grid owns; each change to the
 * number or order of rows must be told to the grid, by NotifyRows for one row or ResyncRows for
 * all. Attributes are asked for through ListAttrProvider, which comes back to GetDisplayCellAttr.
 * A click runs from OnGridLeftDown over OnGridLeftUp to a queued ItemClicked, which checks, edits,
 * informs the parent and records. Create must succeed before items or columns are used.
 */
#include "uilib/ui/QvListCtrl.h"

#include "uilib/ui/CGridColumnTrait.h"
#include "uilib/ui/CGridColumnTraitText.h"
#include "uilib/ui/CellEditorData.h"
#include "uilib/ui/ControlRecorder.h"
#include "uilib/ui/QvListTable.h"
#include "uilib/ui/QvMessageEvent.h"
#include "utility/TextOr.h"

#include <wx/clipbrd.h>
#include <wx/dcclient.h>

#include <algorithm>

namespace Quorvant {

// The English text that LayOutEmptyText hands to TextOr along with the text's id.
const char* const QvListCtrl::EmptyListText = "There are no items to show in this view.";

namespace {

// The comments of the grid list's recorded events, byte for byte.
constexpr const char* kCheckComment = "验证对话框[%s]上的表格控件是否可被鼠标点到";
constexpr const char* kCheckBoxComment = "点击了对话框[%s]上表格的某行前面的复选框";
constexpr const char* kSelectComment = "通过点选单元格或框选行来选中对话框[%s]上表格的某些行";
constexpr const char* kModifyComment = "修改对话框[%s]上的表格中某个格子的内容";

// The warning codes of a list whose parent is not a dialog of the system.
constexpr int kCheckBoxParentCode = 1286;
constexpr int kSelectParentCode = 69984;
constexpr int kEditParentCode = 522;

// A COLORREF has no alpha, so transparency is lost on the way. Red is in the lowest byte: pure red
// becomes 0x000000FF.
COLORREF ToColorRef(const wxColour& colour)
{
    return RGB(colour.Red(), colour.Green(), colour.Blue());
}

wxColour ToColour(COLORREF colour)
{
    return wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Every attribute the grid asks for comes from the list, so that traits, dynamic columns,
// group headers and cell colours are decided in one place.
class ListAttrProvider : public wxGridCellAttrProvider {
public:
    explicit ListAttrProvider(QvListCtrl* list) : m_list(list) {}

    // The list is asked for the merged kind alone; a null answer leaves the cell to the attributes
    // stored in the base class. The grid releases what it gets, so GetDisplayCellAttr must return
    // a reference of its own for the caller.
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) const override
    {
        if (kind == wxGridCellAttr::Any)
            if (wxGridCellAttr* attr = m_list->GetDisplayCellAttr(row, col))
                return attr;
        return wxGridCellAttrProvider::GetAttr(row, col, kind);
    }

private:
    // Not owned. The list's destructor takes the provider off the table before this pointer would
    // dangle.
    QvListCtrl* m_list;
};

} // namespace

QvListCtrl::QvListCtrl() = default;

QvListCtrl::QvListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

QvListCtrl::~QvListCtrl()
{
    // Hide an open editor while the list is still whole, since doing so can run its handlers.
    if (IsCellEditControlShown())
        HideCellEditControl();
    // The grid's own destructor must not ask this half-destroyed list for attributes.
    if (m_table)
        m_table->SetAttrProvider(nullptr);
    // The caches hold one reference for each attribute, which is given back here.
    for (auto& entry : m_dynamicAttrs)
        entry.second->DecRef();
    for (auto& entry : m_colouredAttrs)
        entry.second->DecRef();
    if (m_checkBoxAttr)
        m_checkBoxAttr->DecRef();
}

bool QvListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxGrid::Create(parent, id, pos, size, style | wxWANTS_CHARS))
        return false;
    m_table = new QvListTable;
    // The table takes over the provider, and SetTable with true gives the table to the grid.
    // m_table is therefore never deleted by this class.
    m_table->SetAttrProvider(new ListAttrProvider(this));
    SetTable(m_table, true, wxGridSelectRows);
    // A label width of 0 removes the row labels, and highlight pens of width 0 remove the frame
    // around the cursor cell, so that a selected row looks like a list item.
    SetRowLabelSize(0);
    DisableDragRowSize();
    SetCellHighlightPenWidth(0);
    SetCellHighlightROPenWidth(0);
    BindHandlers();
    OnCreate();
    return true;
}

// Handlers bound here run before the grid's own. One that does not call Skip keeps the grid from
// acting, and the click, key and paint handlers below rely on that.
void QvListCtrl::BindHandlers()
{
    wxWindow* grid = GetGridWindow();
    grid->Bind(wxEVT_LEFT_DOWN, &QvListCtrl::OnGridLeftDown, this);
    grid->Bind(wxEVT_LEFT_UP, &QvListCtrl::OnGridLeftUp, this);
    grid->Bind(wxEVT_LEFT_DCLICK, &QvListCtrl::OnGridDoubleClick, this);
    grid->Bind(wxEVT_PAINT, &QvListCtrl::OnGridPaint, this);
    // The empty list's text is centred and broken to the window's width: drawn anew at each size.
    grid->Bind(wxEVT_SIZE, [this, grid](wxSizeEvent& event) {
        event.Skip();
        if (GetNumberRows() == 0)
            grid->Refresh();
    });
    Bind(wxEVT_KEY_DOWN, &QvListCtrl::OnKeyDown, this);
    Bind(wxEVT_GRID_COL_SORT, &QvListCtrl::OnColSort, this);
    Bind(wxEVT_GRID_CELL_CHANGING, &QvListCtrl::OnCellChanging, this);
    Bind(wxEVT_GRID_EDITOR_SHOWN, &QvListCtrl::OnEditorShowing, this);
    Bind(wxEVT_GRID_EDITOR_HIDDEN, &QvListCtrl::OnEditorHidden, this);
    Bind(wxEVT_GRID_RANGE_SELECTED, &QvListCtrl::OnRangeSelected, this);
}

// --- dynamic columns and traits ---------------------------------------------------------------

void QvListCtrl::AddDynamicCol(int column)
{
    // The index is kept as given and is not moved by a later InsertColumnTrait in front of it, so
    // name dynamic columns once the columns are in place.
    if (!IsDynamicCol(column))
        m_dynamicCols.push_back(column);
    Refresh();
}

bool QvListCtrl::IsDynamicCol(int column) const
{
    return std::find(m_dynamicCols.begin(), m_dynamicCols.end(), column) != m_dynamicCols.end();
}

CGridColumnTrait* QvListCtrl::GetColumnTrait(int column) const
{
    if (column < 0 || column >= static_cast<int>(m_traits.size()))
        return nullptr;
    return m_traits[static_cast<std::size_t>(column)].get();
}

// For a dynamic column the parent is asked about each cell. The event carries the address of a
// local structure that the parent fills in before ProcessEvent returns, and it must not keep that
// address. The trait made from the answer replaces the previous one, so the returned pointer is
// good until the next call for a dynamic column.
CGridColumnTrait* QvListCtrl::GetCellColumnTrait(int item, int column)
{
    if (!IsDynamicCol(column))
        return GetColumnTrait(column);
    CellEditorData data;
    data.list = this;
    data.row = item;
    data.column = column;
    if (wxWindow* parent = GetParent()) {
        QvMessageEvent request(GridListMessage::CellEditorRequest, reinterpret_cast<QvMessageEvent::Param>(&data), 0);
        request.SetEventObject(this);
        parent->GetEventHandler()->ProcessEvent(request);
    }
    m_dynamicTrait = CGridColumnTrait::FromEditorData(data);
    return m_dynamicTrait.get();
}

wxGridCellAttr* QvListCtrl::SharedAttr(const CGridColumnTrait& trait, bool dynamic)
{
    if (!dynamic)
        return trait.GetAttr();
    // Cells of dynamic columns share one attribute per answer, so that a repaint builds no
    // renderer or editor.
    const std::string key = trait.AttrKey();
    // Cells with equal keys get the same renderer and editor, so AttrKey has to differ wherever
    // CreateAttr would build something different.
    auto it = m_dynamicAttrs.find(key);
    if (it == m_dynamicAttrs.end())
        it = m_dynamicAttrs.emplace(key, trait.CreateAttr()).first;
    it->second->IncRef();
    return it->second;
}

wxGridCellAttr* QvListCtrl::CheckBoxAttr()
{
    if (!m_checkBoxAttr) {
        m_checkBoxAttr = new wxGridCellAttr;
        m_checkBoxAttr->SetRenderer(new wxGridCellBoolRenderer);
        // Read-only, so that the grid opens no editor here: ItemClicked does the toggling.
        m_checkBoxAttr->SetReadOnly(true);
        m_checkBoxAttr->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    }
    m_checkBoxAttr->IncRef();
    return m_checkBoxAttr;
}

wxGridCellAttr* QvListCtrl::Coloured(wxGridCellAttr* attr, COLORREF text, COLORREF back)
{
    // Both colours are packed into one number, the text colour in the upper half: text 0x0000FF
    // and back 0xFFFFFF give 0x000000FF00FFFFFF. The cast comes before the shift because a 32-bit
    // value cannot be shifted by 32. The attribute's address is part of the key, so the base
    // attributes must live as long as this cache.
    const auto key = std::make_pair(attr, (static_cast<std::uint64_t>(text) << 32) | back);
    auto it = m_colouredAttrs.find(key);
    if (it == m_colouredAttrs.end()) {
        // The base attribute is shared with other cells; colouring it instead of a clone would
        // colour them all.
        wxGridCellAttr* coloured = attr->Clone();
        coloured->SetTextColour(ToColour(text));
        coloured->SetBackgroundColour(ToColour(back));
        it = m_colouredAttrs.emplace(key, coloured).first;
    }
    it->second->IncRef();
    return it->second;
}

// Decides in this order: header row, check box column, column trait, then cell colours on top.
// Null means that the list has nothing to say about the cell. Otherwise the caller owns one
// reference to the result.
wxGridCellAttr* QvListCtrl::GetDisplayCellAttr(int row, int column)
{
    if (!m_table || column < 0 || column >= GetColumnCount())
        return nullptr;
    if (m_table->HeaderOfRow(row) >= 0)
        return GetHeaderCellAttr(row, column);
    const int item = ItemOfRow(row);
    if (item < 0)
        return nullptr;
    wxGridCellAttr* attr = nullptr;
    if (HasCheckBoxes() && column == 0) {
        attr = CheckBoxAttr();
    } else {
        CGridColumnTrait* trait = GetCellColumnTrait(item, column);
        if (!trait)
            return nullptr;
        attr = SharedAttr(*trait, IsDynamicCol(column));
    }
    // Preset with the list's own colours, so an override of OnDisplayCellColor may change just one
    // of them.
    COLORREF text = ToColorRef(GetDefaultCellTextColour());
    COLORREF back = GetTextBkColor();
    if (OnDisplayCellColor(item, column, text, back)) {
        wxGridCellAttr* coloured = Coloured(attr, text, back);
        // The caller gets the coloured attribute instead, so the reference to the plain one is
        // given back.
        attr->DecRef();
        return coloured;
    }
    return attr;
}

wxGridCellAttr* QvListCtrl::GetHeaderCellAttr(int, int)
{
    return nullptr;
}

COLORREF QvListCtrl::GetTextBkColor() const
{
    return ToColorRef(GetDefaultCellBackgroundColour());
}

// A derived list that returns false leaves the cell out of the copied line, along with its tab.
bool QvListCtrl::OnDisplayToClipboard(int item, int column, wxString& text)
{
    text = GetItemText(item, column);
    return true;
}

// Returning true applies the two colours, false leaves the attribute as it is.
bool QvListCtrl::OnDisplayCellColor(int, int, COLORREF&, COLORREF&)
{
    return false;
}

// Returning false refuses the edit: OnCellChanging then vetoes it and the old value stays.
bool QvListCtrl::OnTraitEditComplete(int, int, const wxString&)
{
    return true;
}

// --- columns ---------------------------------------------------------------------------------

void QvListCtrl::NotifyRows(int message, int position, int count)
{
    // An append message carries just the count, where insert and delete carry a position and a
    // count; the position passed in is ignored for an append.
    if (message == wxGRIDTABLE_NOTIFY_ROWS_APPENDED) {
        wxGridTableMessage msg(m_table, message, count);
        ProcessTableMessage(msg);
    } else {
        wxGridTableMessage msg(m_table, message, position, count);
        ProcessTableMessage(msg);
    }
}

void QvListCtrl::NotifyCols(int message, int position, int count)
{
    wxGridTableMessage msg(m_table, message, position, count);
    ProcessTableMessage(msg);
}

int QvListCtrl::InsertHiddenLabelColumn()
{
    // Set before the insertion, because InsertColumnTrait already calls ApplyLabelColumn. The
    // width of -1 leaves the size alone; the column is hidden or turned into check boxes.
    m_hiddenLabelColumn = true;
    InsertColumnTrait(0, wxString(), LVCFMT_LEFT, -1, -1, new CGridColumnTraitText);
    ApplyLabelColumn();
    return 0;
}

int QvListCtrl::InsertColumnTrait(int column, const wxString& heading, int, int width, int,
    CGridColumnTrait* trait)
{
    // The list owns the trait from here on, and a null trait becomes a plain text trait.
    std::unique_ptr<CGridColumnTrait> owned(trait ? trait : new CGridColumnTraitText);
    // The table answers with the position it used. The trait goes to that same position, so that
    // m_traits[i] belongs to column i, and it is there before the grid hears of the column.
    column = m_table->InsertColumn(column, heading);
    m_traits.insert(m_traits.begin() + column, std::move(owned));
    NotifyCols(wxGRIDTABLE_NOTIFY_COLS_INSERTED, column, 1);
    // A column is never narrower than its heading in the label font: a translated heading
    // longer than the English one it was sized for shows whole (a heading that fits keeps
    // the width it was given).
    if (width >= 0 && !heading.empty()) {
        const wxFont font = GetLabelFont();
        int textWidth = 0, textHeight = 0;
        GetTextExtent(heading, &textWidth, &textHeight, nullptr, nullptr, &font);
        if (textWidth + HeadingPadding > width)
            width = textWidth + HeadingMargin;
    }
    if (width >= 0)
        SetColSize(column, width);
    // Runs after the width is set, so in a list with check boxes column 0 ends up at the fixed
    // width whatever was asked for.
    ApplyLabelColumn();
    return column;
}

int QvListCtrl::InsertColumn(int column, const wxString& heading, int format, int width)
{
    return InsertColumnTrait(column, heading, format, width, -1, nullptr);
}

int QvListCtrl::GetColumnCount() const
{
    return m_table ? m_table->GetColumnCount() : 0;
}

wxString QvListCtrl::GetColumnHeading(int column) const
{
    return m_table->GetHeading(column);
}

bool QvListCtrl::EnableVisualStyles(bool enable)
{
    m_visualStyles = enable;
    return true;
}

void QvListCtrl::SetExtendedStyle(long style)
{
    // The new style replaces the old one as a whole, so pass the bits that should stay.
    m_extendedStyle = style;
    m_table->SetCheckBoxColumn(HasCheckBoxes());
    ApplyLabelColumn();
    Refresh();
}

void QvListCtrl::ApplyLabelColumn()
{
    // The style may be set before there are columns; column 0 is then arranged when the first one
    // is inserted.
    if (GetNumberCols() == 0)
        return;
    // Check boxes win over the hidden label: the column that is hidden otherwise is shown again to
    // hold them. A list with neither keeps its column 0 untouched.
    if (HasCheckBoxes()) {
        ShowCol(0);
        SetColSize(0, 28);
    } else if (m_hiddenLabelColumn) {
        HideCol(0);
    }
}

// --- items -------------------------------------------------------------------------------------

int QvListCtrl::InsertItem(int index, const wxString& text)
{
    // Taken before the insertion, as it is the number of rows the grid still knows.
    const int oldRows = m_table->GetRowCount();
    index = m_table->InsertItem(index, text);
    // Without groups the item's index is also its row, and one inserted row is enough. With groups
    // the rows are laid out anew, and the selection is dropped.
    if (m_table->IsGroupView())
        ResyncRows(oldRows, {});
    else
        NotifyRows(wxGRIDTABLE_NOTIFY_ROWS_INSERTED, index, 1);
    return index;
}

bool QvListCtrl::SetItemText(int item, int column, const wxString& text)
{
    if (!m_table->SetItemText(item, column, text))
        return false;
    Refresh();
    return true;
}

wxString QvListCtrl::GetItemText(int item, int column) const
{
    return m_table->GetItemText(item, column);
}

bool QvListCtrl::DeleteItem(int item)
{
    if (!m_table->IsItem(item))
        return false;
    // Close the editor while its row still belongs to the same item; afterwards the following
    // items have moved up.
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
    const int oldRows = m_table->GetRowCount();
    m_table->DeleteItem(item);
    if (m_table->IsGroupView())
        ResyncRows(oldRows, {});
    else
        NotifyRows(wxGRIDTABLE_NOTIFY_ROWS_DELETED, item, 1);
    return true;
}

bool QvListCtrl::DeleteAllItems()
{
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
    const int oldRows = m_table->GetRowCount();
    m_table->DeleteAllItems();
    ResyncRows(oldRows, {});
    return true;
}

// Changes where texts come from but not how many items there are; the count is set by
// SetItemCount.
void QvListCtrl::SetTextSource(std::function<wxString(int item, int column)> source)
{
    m_table->SetTextSource(std::move(source));
    Refresh();
}

void QvListCtrl::SetItemCount(int count)
{
    const int oldRows = m_table->GetRowCount();
    m_table->SetItemCount(count);
    ResyncRows(oldRows, {});
}

int QvListCtrl::GetItemCount() const
{
    return m_table ? m_table->GetItemCount() : 0;
}

bool QvListCtrl::SetItemData(int item, wxUIntPtr data)
{
    if (!m_table->IsItem(item))
        return false;
    m_table->At(item).data = data;
    return true;
}

wxUIntPtr QvListCtrl::GetItemData(int item) const
{
    // 0 for an item that does not exist cannot be told from a stored 0.
    return m_table->IsItem(item) ? m_table->At(item).data : 0;
}

// A check set by the program just repaints. The CheckChanged message to the parent comes from
// ItemClicked.
bool QvListCtrl::SetCheck(int item, bool check)
{
    if (!m_table->IsItem(item))
        return false;
    m_table->At(item).checked = check;
    Refresh();
    return true;
}

bool QvListCtrl::GetCheck(int item) const
{
    return m_table->IsItem(item) && m_table->At(item).checked;
}

// Callers take a negative answer, here and in ItemOfRow, to mean that there is no such row or
// item, as for a group header.
int QvListCtrl::RowOfItem(int item) const
{
    return m_table->RowOfItem(item);
}

int QvListCtrl::ItemOfRow(int row) const
{
    return m_table->ItemOfRow(row);
}

// Takes a position in the grid window and adds the scroll offset: at 200 pixels down, a click at y
// 10 is looked up at 210. Beside the last column or below the last row both coordinates are -1.
wxGridCellCoords QvListCtrl::CellAtGridPoint(const wxPoint& point) const
{
    const wxPoint unscrolled = CalcUnscrolledPosition(point);
    const int row = YToRow(unscrolled.y);
    const int col = XToCol(unscrolled.x);
    if (row < 0 || col < 0)
        return wxGridCellCoords(-1, -1);
    return wxGridCellCoords(row, col);
}

// Makes the grid forget all rows and take in the table's present ones. oldRowCount must be the
// number the grid still holds and the table must have its new layout: when 10 rows become 12
// through two headers, 10 are deleted and 12 appended. The fresh rows all start out shown.
void QvListCtrl::ResyncRows(int oldRowCount, const std::vector<int>& selectItems)
{
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
    BeginBatch();
    // The selection is kept as row numbers, which mean other items after the change.
    ClearSelection();
    if (oldRowCount > 0)
        NotifyRows(wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, oldRowCount);
    const int rows = m_table->GetRowCount();
    if (rows > 0)
        NotifyRows(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, 0, rows);
    ApplyHiddenRows();
    // Comes after the hiding, since SelectRow refuses rows that are not shown.
    for (int item : selectItems)
        SelectRow(item, true);
    EndBatch();
    Refresh();
}

// Can hide rows but not show them again, so it counts on the fresh rows of ResyncRows. An item
// whose id matches no group stays visible.
void QvListCtrl::ApplyHiddenRows()
{
    if (!m_table->IsGroupView())
        return;
    const auto& groups = m_table->Groups();
    for (int item = 0; item < GetItemCount(); ++item) {
        const int g = m_table->GroupIndex(m_table->At(item).groupId);
        const int row = RowOfItem(item);
        if (g >= 0 && row >= 0 && (groups[static_cast<std::size_t>(g)].state & QvListTable::LVGS_COLLAPSED))
            HideRow(row);
    }
}

// --- selection -------------------------------------------------------------------------------

void QvListCtrl::SelectRow(int item, bool select)
{
    const int row = RowOfItem(item);
    if (row < 0 || !IsRowShown(row))
        return;
    if (select)
        wxGrid::SelectRow(row, true);
    else
        DeselectRow(row);
}

bool QvListCtrl::IsRowSelected(int item) const
{
    const int row = RowOfItem(item);
    return row >= 0 && IsRowShown(row) && IsInSelection(row, 0);
}

// The result is in ascending order without duplicates. Group headers and rows of collapsed groups
// are left out even if the grid counts them as selected.
std::vector<int> QvListCtrl::GetSelectedItems() const
{
    std::vector<int> items;
    const wxArrayInt rows = GetSelectedRows();
    for (int row : rows) {
        const int item = ItemOfRow(row);
        if (item >= 0 && IsRowShown(row))
            items.push_back(item);
    }
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    return items;
}

void QvListCtrl::DropUnselectableRows()
{
    const wxArrayInt rows = GetSelectedRows();
    for (int row : rows)
        if (ItemOfRow(row) < 0 || !IsRowShown(row))
            DeselectRow(row);
}

void QvListCtrl::OnRangeSelected(wxGridRangeSelectEvent& event)
{
    event.Skip();
    // A range drawn over headers or collapsed groups takes them in. They are dropped after the
    // grid has finished with its own selection, and the deselecting does not queue another round.
    if (m_table->IsGroupView() && event.Selecting())
        CallAfter([this] { DropUnselectableRows(); });
}

// --- clipboard ---------------------------------------------------------------------------------

wxString QvListCtrl::GetSelectionText()
{
    wxString out;
    for (int item : GetSelectedItems()) {
        wxString line;
        // A flag and not a test for an empty line: an empty first cell still needs its tab, so the
        // texts "" and "b" give a tab followed by b.
        bool first = true;
        for (int column = 0; column < GetColumnCount(); ++column) {
            if (!IsColShown(column))
                continue;
            wxString text;
            if (!OnDisplayToClipboard(item, column, text))
                continue;
            if (!first)
                line += '\t';
            line += text;
            first = false;
        }
        out += line;
        out += '\n';
    }
    return out;
}

void QvListCtrl::CopySelectionToClipboard()
{
    const wxString text = GetSelectionText();
    // With nothing selected the clipboard keeps what it has.
    if (text.empty())
        return;
    wxClipboardLocker lock;
    // The lock opens the clipboard for this scope, and the clipboard takes over the data object.
    if (!!lock)
        wxTheClipboard->SetData(new wxTextDataObject(text));
}

void QvListCtrl::OnKeyDown(wxKeyEvent& event)
{
    // While a cell is edited, Ctrl+C belongs to its editor. The modifiers must be Control alone.
    if (event.GetKeyCode() == 'C' && event.GetModifiers() == wxMOD_CONTROL && !IsCellEditControlEnabled()) {
        CopySelectionToClipboard();
        return;
    }
    if (!m_editOnClick && !IsCellEditControlEnabled() && !event.HasAnyModifiers()) {
        if (event.GetKeyCode() == WXK_F2) {
            // The cursor's column is a wish: StartEdit moves to the first editable column when
            // this one is read-only.
            StartEdit(ItemOfRow(GetGridCursorRow()), GetGridCursorCol());
            return;
        }
        // Return is no act on a list that edits on request: the toolkit's grid would move the
        // cursor down and leave no row selected.
        if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER)
            return;
    }
    event.Skip();
}

// --- sorting -----------------------------------------------------------------------------------

void QvListCtrl::OnColSort(wxGridEvent& event)
{
    const int column = event.GetCol();
    if (column < 0 || (HasCheckBoxes() && column == 0)) {
        event.Veto();
        return;
    }
    // The grid still reports the order from before this click, so a second click on the same
    // column turns ascending into descending. Another column starts ascending.
    const bool ascending = IsSortingBy(column) ? !IsSortOrderAscending() : true;
    // The items move; their selection moves with them.
    std::vector<char> selected(static_cast<std::size_t>(GetItemCount()), 0);
    for (int item : GetSelectedItems())
        selected[static_cast<std::size_t>(item)] = 1;
    // Sort the items with their old indexes.
    std::vector<std::pair<QvListTable::Item, int>> items;
    items.reserve(selected.size());
    for (std::size_t i = 0; i < selected.size(); ++i)
        items.emplace_back(m_table->At(static_cast<int>(i)), static_cast<int>(i));
    // Compares as text without regard to case, so "10" comes before "9". Items with equal texts
    // keep their order in both directions.
    std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
        const auto text = [column](const QvListTable::Item& item) {
            // An item may hold fewer texts than there are columns; a missing one sorts as empty.
            return column < static_cast<int>(item.texts.size()) ? item.texts[static_cast<std::size_t>(column)] : wxString();
        };
        const int cmp = text(a.first).CmpNoCase(text(b.first));
        return ascending ? cmp < 0 : cmp > 0;
    });
    std::vector<int> reselect;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The whole item moves, with its check mark, data and group. With the texts "b", "c", "a"
        // and the last selected, "a" comes to position 0 with old index 2, so item 0 is selected
        // afterwards.
        m_table->At(static_cast<int>(i)) = std::move(items[i].first);
        if (selected[static_cast<std::size_t>(items[i].second)])
            reselect.push_back(static_cast<int>(i));
    }
    const int rows = m_table->GetRowCount();
    m_table->RebuildDisplay();
    ResyncRows(rows, reselect);
}

// --- clicks and edits ----------------------------------------------------------------------

bool QvListCtrl::HandlePress(const wxGridCellCoords&, const wxMouseEvent&)
{
    return false;
}

bool QvListCtrl::HandleDoubleClick(const wxGridCellCoords&, const wxMouseEvent&)
{
    return false;
}

void QvListCtrl::OnGridLeftDown(wxMouseEvent& event)
{
    const wxGridCellCoords cell = CellAtGridPoint(event.GetPosition());
    // The press is remembered with its cell and modifiers, because the click is reported for the
    // place of the press and not of the release.
    m_press = Press{true, cell.GetRow(), cell.GetCol(), event.ControlDown(), event.ShiftDown()};
    if (HandlePress(cell, event)) {
        m_press.active = false;
        return;
    }
    if (cell.GetRow() < 0 && !event.ControlDown() && !event.ShiftDown())
        ClearSelection(); // a click on the empty part of a list selects nothing
    event.Skip();
}

void QvListCtrl::OnGridLeftUp(wxMouseEvent& event)
{
    event.Skip();
    // The toolkit's grid edits a cell clicked a second time and clears the selection for it;
    // a list that edits on request keeps its selection.
    if (!m_editOnClick)
        m_waitForSlowClick = false;
    if (!m_press.active)
        return;
    // Cleared before the click is queued, so one press gives one click. Queuing lets the grid
    // finish the release first, and RecordClick then reads the selection as the click left it.
    const Press press = m_press;
    m_press = Press{};
    CallAfter([this, press] { ItemClicked(press.row, press.column, press.ctrl, press.shift, press.doubleClick); });
}

void QvListCtrl::OnGridDoubleClick(wxMouseEvent& event)
{
    const wxGridCellCoords cell = CellAtGridPoint(event.GetPosition());
    if (HandleDoubleClick(cell, event))
        return;
    // The second press of a double click is a click as well (the check box toggles again).
    OnGridLeftDown(event);
    // Set after OnGridLeftDown, which starts a new Press; the next release passes the flag on to
    // ItemClicked.
    if (m_press.active)
        m_press.doubleClick = true;
}

// Opens the editor by request and tells whether it is open. A column that cannot be edited is
// replaced by the first one that can, the check box column aside: with check boxes in 0 and a
// read-only column 1, a request for 1 edits column 2.
bool QvListCtrl::StartEdit(int item, int column)
{
    const int row = RowOfItem(item);
    if (row < 0 || !IsRowShown(row))
        return false;
    const auto editable = [&](int col) {
        return col >= 0 && col < GetNumberCols() && IsColShown(col) && !IsReadOnly(row, col);
    };
    if (!editable(column)) {
        column = -1;
        for (int col = 0; col < GetNumberCols() && column < 0; ++col)
            if (editable(col) && !(HasCheckBoxes() && col == 0))
                column = col;
    }
    if (column < 0 || !IsEditable())
        return false;
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
    if (GetGridCursorRow() != row || GetGridCursorCol() != column)
        SetGridCursor(row, column);
    MakeCellVisible(row, column);
    if (!CanEnableCellControl())
        return false;
    // OnEditorShowing runs inside EnableCellEditControl and lets the editor through because of
    // this flag. It is reset at once, so that later starts by the grid are refused again.
    m_editRequested = true;
    EnableCellEditControl();
    m_editRequested = false;
    return IsCellEditControlEnabled();
}

void QvListCtrl::OnEditorShowing(wxGridEvent& event)
{
    // A list that edits only on request refuses the toolkit's own starts of an edit.
    if (!m_editOnClick && !m_editRequested) {
        event.Veto();
        return;
    }
    event.Skip();
}

// Runs after the grid has handled the click. The order is fixed: check or edit, then the message
// to the parent, then the record, which sees what the earlier steps did. Clicking the checked box
// of item 4 clears it, sends (4, 0) and records the former state 1.
void QvListCtrl::ItemClicked(int row, int column, bool ctrl, bool shift, bool doubleClick)
{
    const int item = ItemOfRow(row);
    const bool checkClick = HasCheckBoxes() && column == 0 && item >= 0;
    const int checkBefore = checkClick && GetCheck(item) ? 1 : 0;
    if (checkClick) {
        SetCheck(item, checkBefore == 0);
        if (wxWindow* parent = GetParent()) {
            QvMessageEvent changed(GridListMessage::CheckChanged, item, checkBefore == 0 ? 1 : 0);
            changed.SetEventObject(this);
            parent->GetEventHandler()->ProcessEvent(changed);
        }
    } else if (item >= 0 && column >= 0 && !ctrl && !shift && m_editOnClick) {
        // The kit opens the editor of a clicked cell at once.
        if (GetGridCursorRow() != row || GetGridCursorCol() != column)
            SetGridCursor(row, column);
        if (!IsCellEditControlEnabled() && CanEnableCellControl())
            EnableCellEditControl();
    } else if (item >= 0 && column >= 0 && !ctrl && !shift && doubleClick && !IsCellEditControlEnabled()) {
        StartEdit(item, column);
    }
    // Sent for clicks beside the items as well; the item is then negative.
    if (m_forwardClicks) {
        if (wxWindow* parent = GetParent()) {
            // Only the parent handles a forwarded click; it does not come back to the list.
            QvMessageEvent click(GridListMessage::ItemClick, item, column);
            click.SetEventObject(this);
            parent->GetEventHandler()->ProcessEvent(click);
        }
    }
    if (m_doNotRecord)
        return;
    RecordClick(item, column, checkClick, checkBefore);
}

// A click on a check box is recorded as such, with the state before it; any other click as the
// items selected now, and not at all when there are none.
void QvListCtrl::RecordClick(int item, int, bool checkClick, int checkBefore)
{
    // Leaves early when nothing is being recorded, which saves collecting the selection on each
    // click.
    if (!ControlRecorder::RecordingHub())
        return;
    if (checkClick) {
        ControlRecorder::RecordChecked(this, kCheckBoxParentCode, kCheckComment, kCheckBoxComment, false,
            [&](ApplicationCore& hub, int templateId, int itemId, const std::string& comment) {
                hub.Add_ClickCheckBoxOfTableOnDialogEvent(templateId, itemId, item, checkBefore, comment);
            });
        return;
    }
    const std::vector<int> rows = GetSelectedItems();
    if (rows.empty())
        return;
    ControlRecorder::RecordChecked(this, kSelectParentCode, kCheckComment, kSelectComment, false,
        [&](ApplicationCore& hub, int templateId, int itemId, const std::string& comment) {
            hub.Add_SelectTableRowOnDialogEvent(templateId, itemId, rows, comment);
        });
}

void QvListCtrl::OnCellChanging(wxGridEvent& event)
{
    if (!OnTraitEditComplete(ItemOfRow(event.GetRow()), event.GetCol(), event.GetString()))
        event.Veto();
    else
        event.Skip();
}

void QvListCtrl::OnEditorHidden(wxGridEvent& event)
{
    event.Skip();
    const int row = event.GetRow();
    const int column = event.GetCol();
    // The grid stores an accepted value after the editor is hidden: read the cell after.
    CallAfter([this, row, column] {
        // The row is looked up when the queued call runs; if it shows no item by then, nothing is
        // recorded.
        const int item = ItemOfRow(row);
        if (item >= 0)
            RecordEditEnd(item, column);
    });
}

// Records the text the cell holds now, without comparing it to the former one, so leaving an
// editor unchanged is recorded too.
void QvListCtrl::RecordEditEnd(int item, int column)
{
    if (m_doNotRecord)
        return;
    ControlRecorder::RecordChecked(this, kEditParentCode, kCheckComment, kModifyComment, false,
        [&](ApplicationCore& hub, int templateId, int itemId, const std::string& comment) {
            hub.Add_ModifyGridCellTextOnDialogEvent(templateId, itemId, item, column,
                GetItemText(item, column).utf8_string(), comment);
        });
}

// --- the empty list ------------------------------------------------------------------------

std::vector<QvListCtrl::EmptyTextLine> QvListCtrl::LayOutEmptyText(wxDC& dc) const
{
    constexpr int EmptyListTextId = 11866; // EmptyListText in the current language
    constexpr int Top = 10;
    dc.SetFont(GetDefaultCellFont());
    const wxString text = wxString::FromUTF8(TextOr(EmptyListTextId, EmptyListText));
    // The window's width less one average character on each side: 300 wide with characters of 7
    // leaves 286. At least 1, for a window that has no size yet.
    const int room = std::max(1, GetGridWindow()->GetClientSize().x - 2 * dc.GetCharWidth());
    const auto fits = [&](const wxString& line) { return dc.GetTextExtent(line).x <= room; };
    std::vector<wxString> lines;
    wxString line;
    // The zero escape character turns off wxSplit's escaping, so a backslash in a translated text
    // stays.
    for (const wxString& word : wxSplit(text, ' ', '\0')) {
        if (word.empty())
            continue;
        const wxString joined = line.empty() ? word : line + ' ' + word;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        if (!line.empty())
            lines.push_back(line);
        line.clear();
        // A word wider than the room (a text of a script written without blanks) is broken
        // between its characters.
        for (const wxUniChar c : word) {
            // A line takes at least one character even if that is too wide, so no empty lines
            // arise in a very narrow window. The rest of a broken word stays in the line, and the
            // next word may join it.
            if (!line.empty() && !fits(line + c)) {
                lines.push_back(line);
                line.clear();
            }
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    std::vector<EmptyTextLine> laid;
    int y = Top;
    for (const wxString& shown : lines) {
        const wxSize extent = dc.GetTextExtent(shown);
        // Centred by its own width: a line of 200 in a window of 300 starts at 50. The first line
        // is 10 from the top and each next one follows by the height of the line before.
        laid.push_back({shown, wxRect(wxPoint((GetGridWindow()->GetClientSize().x - extent.x) / 2, y), extent)});
        y += extent.y;
    }
    return laid;
}

void QvListCtrl::OnGridPaint(wxPaintEvent& event)
{
    // With rows, the grid paints itself. An empty list does not skip the event, so the text drawn
    // here is not painted over.
    if (GetNumberRows() > 0) {
        event.Skip();
        return;
    }
    wxWindow* grid = GetGridWindow();
    wxPaintDC dc(grid);
    dc.SetBackground(wxBrush(GetDefaultCellBackgroundColour()));
    dc.Clear();
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    for (const EmptyTextLine& line : LayOutEmptyText(dc))
        dc.DrawText(line.text, line.rect.GetPosition());
}

} // namespace Quorvant
