#pragma once
// "Grid Property" (template 137) without the toolkit: the table's name, row and header heights
// in the display unit, border, column dividers and row dividers (each shown flag, thickness,
// style and colour swatch), the data binding and the list of its columns.
//
// The column buttons work on the table's own column list at once, so what they do stays when
// the dialog is cancelled: Add (a new column of the design defaults, appended on the column
// dialog's OK), Edit (the selected column), Move up and Move down (the column swapped with its
// neighbour) and Delete (the selected column). Each of them marks the column list modified.
// The colour buttons start from the colours stored in the table and set only their swatches.
//
// Confirm (OK) compares and writes name, the heights (converted to pixels), border, column
// dividers, row dividers and binding, each write marking the table modified. Binding the
// table to the empty entry unbinds every column too (the columns are not marked).
#include "reporttemplate/dialogs/BorderChoice.h"
#include "reporttemplate/dialogs/IGridColumnEditor.h"
#include "reporttemplate/model/GridTplEntity.h"

#include <cstdint>
#include <vector>

namespace Quorvant {

class GridEntityPropPresenter {
public:
    // A line of the table: the border or a divider. Show flag, style and colour are in the
    // BorderChoice, the thickness as typed.
    struct LineForm {
        BorderChoice line;
        double thickness = 0.0;
    };
    struct Form {
        std::string name;
        // In the display unit.
        double rowHeight = 0.0;
        double headerHeight = 0.0;
        LineForm border;
        LineForm columnLine;
        LineForm rowLine;
        ComboChoice binding;
    };
    // An entry of the column list: the name, a tab and the width in the display unit, with the
    // column's id.
    struct ColumnEntry {
        std::string text;
        int64_t id = 0;
    };

    void Init(const GridTplEntityPtr& grid, int displayUnit, const BindItemListPtr& items);
    GridTplEntityPtr GetEntity() const { return m_grid; }
    int GetDisplayUnit() const { return m_unit; }

    void Open();
    Form& GetForm() { return m_form; }

    const std::vector<ColumnEntry>& GetColumnEntries() const { return m_entries; }
    // The selected entry, -1 for none.
    int GetColumnSelection() const { return m_selection; }
    void SelectColumn(int index);

    // True when the column list changed (the list to be shown again).
    bool AddColumn(IGridColumnEditor& editor);
    bool EditColumn(IGridColumnEditor& editor);
    bool MoveUp();
    bool MoveDown();
    bool DeleteColumn();

    // The items a column of this table may bind: the fields of the table's bound list item,
    // none when the table is unbound.
    BindItemListPtr ColumnItems() const;

    bool ChooseBorderColor(IColorChooser& chooser);
    bool ChooseColumnLineColor(IColorChooser& chooser);
    bool ChooseRowLineColor(IColorChooser& chooser);

    // True: the dialog closes.
    bool Confirm();

private:
    void FillEntries();
    bool Swap(int index, int other);
    GridColumnListPtr Columns() const;

    GridTplEntityPtr m_grid;
    int m_unit = 0;
    BindItemListPtr m_items;
    Form m_form;
    std::vector<ColumnEntry> m_entries;
    int m_selection = -1;
};

} // namespace Quorvant
