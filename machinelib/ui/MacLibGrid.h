#pragma once
// The grid of the machine library's pages: a wxGrid with columns of fixed traits (read-only
// text, text editor, drop-down list of fixed texts, whole-number editor), one row per object
// carrying the object's id, whole-row selection, and a report at the end of every cell edit
// that changed the cell. It stands in for the system's group list control until that control
// exists; the pages use only what is declared here.
//
// Columns are numbered as in the list control the pages were designed for: column 0 is the
// hidden label column, so the first visible column is 1.
#include <wx/grid.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Quorvant {

enum class GridCellKind { ReadOnly, Text, Choice, WholeNumber };

struct GridColumn {
    wxString header;
    int width = 80;
    GridCellKind kind = GridCellKind::ReadOnly;
    std::vector<wxString> choices;
};

class MacLibGrid : public wxGrid {
public:
    // The row, the column (1 on) and the new text of a finished edit that changed the cell.
    using EditEnd = std::function<void(int row, int column, const wxString& text)>;

    MacLibGrid(wxWindow* parent, wxWindowID id);

    void SetColumns(const std::vector<GridColumn>& columns);
    // Appends a row carrying the id; its index.
    int AppendRow(int64_t itemData);
    void SetCellText(int row, int column, const wxString& text);
    wxString GetCellText(int row, int column) const;
    int64_t GetRowData(int row) const;
    void DeleteAllRows();
    void DeleteOneRow(int row);
    int RowCount() const { return GetNumberRows(); }

    // The last selected row; -1 when no row is selected.
    int GetSelectionMark() const;
    void SetSelectionMark(int row);

    void SetEditEndHandler(EditEnd handler) { m_onEditEnd = std::move(handler); }
    // Ends an open cell edit, keeping its text (the report follows when it changed the cell).
    void EndOpenEdit();

private:
    void OnCellChanged(wxGridEvent& event);

    std::vector<int64_t> m_rowData;
    EditEnd m_onEditEnd;
};

} // namespace Quorvant
