/*
 * Wraps wxGrid so that each row carries a 64-bit id and callers count columns from 1. The ids are
 * held in m_rowData, whose index is the row number, so rows must be added and removed through
 * AppendRow, DeleteOneRow and DeleteAllRows to keep both in step. Finished edits reach the page
 * through the handler given to SetEditEndHandler.
 */
#include "machinelib/ui/MacLibGrid.h"

#include <wx/valtext.h>

namespace Quorvant {

MacLibGrid::MacLibGrid(wxWindow* parent, wxWindowID id) : wxGrid(parent, id)
{
    CreateGrid(0, 0, wxGridSelectRows);
    HideRowLabels();
    EnableGridLines(true);
    EnableDragRowSize(false);
    Bind(wxEVT_GRID_CELL_CHANGED, &MacLibGrid::OnCellChanged, this);
}

void MacLibGrid::SetColumns(const std::vector<GridColumn>& columns)
{
    // Old columns go first, so a second call replaces the set instead of adding to it.
    if (GetNumberCols() > 0)
        DeleteCols(0, GetNumberCols());
    AppendCols(static_cast<int>(columns.size()));
    for (size_t i = 0; i < columns.size(); ++i) {
        const int col = static_cast<int>(i);
        const GridColumn& c = columns[i];
        SetColLabelValue(col, c.header);
        SetColSize(col, c.width);
        // The grid takes over the attribute in SetColAttr, and the attribute takes over its
        // editor, so nothing is deleted here.
        auto* attr = new wxGridCellAttr;
        switch (c.kind) {
        case GridCellKind::ReadOnly:
            attr->SetReadOnly();
            break;
        case GridCellKind::Text:
            attr->SetEditor(new wxGridCellTextEditor);
            break;
        case GridCellKind::Choice: {
            wxArrayString choices;
            for (const wxString& text : c.choices)
                choices.Add(text);
            // The false argument keeps the user to the listed texts; others cannot be typed.
            attr->SetEditor(new wxGridCellChoiceEditor(choices, false));
            break;
        }
        case GridCellKind::WholeNumber: {
            auto* editor = new wxGridCellTextEditor;
            // The filter lets digits only be typed, so neither a minus sign nor a decimal point
            // gets in.
            editor->SetValidator(wxTextValidator(wxFILTER_DIGITS));
            attr->SetEditor(editor);
            break;
        }
        }
        SetColAttr(col, attr);
    }
}

int MacLibGrid::AppendRow(int64_t itemData)
{
    AppendRows(1);
    m_rowData.push_back(itemData);
    return GetNumberRows() - 1;
}

void MacLibGrid::SetCellText(int row, int column, const wxString& text)
{
    // Column 1 of the callers is column 0 of wxGrid.
    SetCellValue(row, column - 1, text);
}

wxString MacLibGrid::GetCellText(int row, int column) const
{
    return const_cast<MacLibGrid*>(this)->GetCellValue(row, column - 1);
}

int64_t MacLibGrid::GetRowData(int row) const
{
    return row >= 0 && row < static_cast<int>(m_rowData.size()) ? m_rowData[static_cast<size_t>(row)] : -1;
}

void MacLibGrid::DeleteAllRows()
{
    // Closing the editor can store its text and fire the change report, so it has to happen while
    // the row and its id still exist.
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
    ClearSelection();
    if (GetNumberRows() > 0)
        DeleteRows(0, GetNumberRows());
    m_rowData.clear();
}

void MacLibGrid::DeleteOneRow(int row)
{
    if (row < 0 || row >= GetNumberRows())
        return;
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
    ClearSelection();
    DeleteRows(row, 1);
    // Later ids move up with their rows: with ids 7, 8, 9, deleting row 1 leaves 7, 9, and row 1
    // now carries 9.
    m_rowData.erase(m_rowData.begin() + row);
}

int MacLibGrid::GetSelectionMark() const
{
    const wxArrayInt rows = GetSelectedRows();
    return rows.IsEmpty() ? -1 : rows.Last();
}

void MacLibGrid::SetSelectionMark(int row)
{
    // A row out of range, such as -1, just clears the selection.
    ClearSelection();
    if (row >= 0 && row < GetNumberRows())
        SelectRow(row);
}

void MacLibGrid::EndOpenEdit()
{
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
}

void MacLibGrid::OnCellChanged(wxGridEvent& event)
{
    event.Skip();
    if (m_onEditEnd)
        m_onEditEnd(event.GetRow(), event.GetCol() + 1, GetCellValue(event.GetRow(), event.GetCol()));
}

} // namespace Quorvant
