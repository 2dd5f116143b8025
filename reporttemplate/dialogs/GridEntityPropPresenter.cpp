/*
 * Copies a table's values into an editable form and on confirm writes back those that differ,
 * while the column buttons change the table's own column list straight away. Init hands over the
 * grid and Open then fills the form and the column entries from it. The entries mirror the
 * non-null columns in list order and are tied to them by column id; the selection is an index into
 * the entries, not into the column list. Row and header heights and column widths are stored in
 * pixels and shown in the display unit.
 */
#include "reporttemplate/dialogs/GridEntityPropPresenter.h"

#include "reporttemplate/dialogs/BindItemChoice.h"
#include "reporttemplate/dialogs/LineStyleList.h"
#include "reporttemplate/dialogs/ThicknessValue.h"
#include "reporttemplate/dialogs/TplDlgSupport.h"
#include "reporttemplate/edit/TplEntityMgr.h"

#include <boost/pointer_cast.hpp>

#include <charconv>
#include <utility>

namespace Quorvant {

namespace {

void LoadLine(GridEntityPropPresenter::LineForm& form, int show, int thickness, tagLineStyle style, COLORREF color)
{
    form.line.SetShow(show);
    form.line.Style() = LineStyleList::Build(style);
    form.line.SetColor(color);
    form.thickness = thickness;
}

// Shown flag, thickness, colour and style of a divider, each compared with the stored value.
template <class ShowSet, class ThicknessSet, class ColorSet, class StyleSet>
void WriteLine(const GridEntityPropPresenter::LineForm& form, EntityValueWriter& writer, int show, int thickness,
               COLORREF color, tagLineStyle style, ShowSet&& setShow, ThicknessSet&& setThickness,
               ColorSet&& setColor, StyleSet&& setStyle)
{
    // The stored flag is reduced to 0 or 1 first, so a stored 5 and a shown flag of 1 compare as
    // equal and cause no write.
    writer.Put(show != 0 ? 1 : 0, form.line.GetShow(), setShow);
    // The typed thickness loses its decimals before the comparison: 2.7 over a stored 2 counts as
    // unchanged.
    writer.Put(thickness, ThicknessValue::Truncate(form.thickness), setThickness);
    writer.Put(color, form.line.GetColor(), setColor);
    LineStyleList::Write(form.line.Style(), style, writer, setStyle);
}

// The chooser opens with the stored colour, while the pick lands in the form only. A cancelled
// choice leaves the swatch as it was; the entity changes no earlier than Confirm.
bool ChooseLineColor(IColorChooser& chooser, COLORREF stored, GridEntityPropPresenter::LineForm& form)
{
    COLORREF swatch = form.line.GetColor();
    if (!chooser.ChooseSwatch(stored, swatch))
        return false;
    form.line.SetColor(swatch);
    return true;
}

// Units without decimals show the stored pixel count itself; the others show the converted width
// with two fixed decimals, so 12.5 reads "12.50".
std::string WidthText(int pixels, int unit)
{
    if (TplDlgSupport::Digits(unit) == 0)
        return std::to_string(pixels);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, TplDlgSupport::ToDisplay(pixels, unit),
                                      std::chars_format::fixed, 2);
    // to_chars adds no terminating zero, so the string is cut at the end pointer it returns.
    return std::string(buffer, result.ptr);
}

} // namespace

void GridEntityPropPresenter::Init(const GridTplEntityPtr& grid, int displayUnit, const BindItemListPtr& items)
{
    m_grid = grid;
    m_unit = displayUnit;
    m_items = items;
}

// Without a grid the form keeps its present contents. Opening again discards unsaved form values,
// reloads them from the grid and clears the selection.
void GridEntityPropPresenter::Open()
{
    if (!m_grid)
        return;
    const GridTplEntity& grid = *m_grid;
    m_form.name = grid.GetName();
    m_form.rowHeight = TplDlgSupport::ToDisplay(grid.GetRowHeight(), m_unit);
    m_form.headerHeight = TplDlgSupport::ToDisplay(grid.GetHeaderHeight(), m_unit);
    LoadLine(m_form.border, grid.IsShowBorder(), grid.GetBorderThickness(), grid.GetBorderStyle(), grid.GetBorderColor());
    LoadLine(m_form.columnLine, grid.IsShowColumnLine(), grid.GetColumnLineThickness(), grid.GetColumnLineStyle(),
             grid.GetColumnLineColor());
    LoadLine(m_form.rowLine, grid.IsShowRowLine(), grid.GetRowLineThickness(), grid.GetRowLineStyle(),
             grid.GetRowLineColor());
    m_form.binding = BindItemChoice::Build(m_items, grid.GetBindItemType());
    FillEntries();
    m_selection = -1;
}

// Gives the grid's own list, not a copy, and attaches an empty one to a grid that has none, so a
// column added later lands in the table itself. The result is null just when there is no grid, or
// if the grid does not hand back the list it was given.
GridColumnListPtr GridEntityPropPresenter::Columns() const
{
    if (!m_grid)
        return GridColumnListPtr();
    if (!m_grid->GetGridColumnList())
        m_grid->SetGridColumnList(GridColumnListPtr(new GridColumnList));
    return m_grid->GetGridColumnList();
}

// Rebuilds the entries from scratch and leaves the selection alone, so callers set it again
// afterwards. Null columns get no entry: for the list A, null, B, entry 1 is B although B sits at
// list position 2. That is why other methods find columns by id.
void GridEntityPropPresenter::FillEntries()
{
    m_entries.clear();
    if (const GridColumnListPtr columns = Columns())
        for (const GridColumnPtr& column : *columns)
            if (column)
                m_entries.push_back({column->GetName() + "\t" + WidthText(column->GetColumnWidth(), m_unit),
                                     column->GetID()});
}

// An index outside the entries clears the selection. The column methods rely on this range check,
// since they use a non-negative selection as an index without testing its upper end.
void GridEntityPropPresenter::SelectColumn(int index)
{
    m_selection = index >= 0 && index < static_cast<int>(m_entries.size()) ? index : -1;
}

// Follows the binding stored in the grid, not the one picked in the form, so a new table binding
// affects the offered items only after Confirm. An unbound table, an unknown item or one without
// sub-items gives an empty list rather than null.
BindItemListPtr GridEntityPropPresenter::ColumnItems() const
{
    BindItemListPtr none(new BindItemList);
    if (!m_grid || m_grid->GetBindItemType() == BIND_ITEM_NONE || !m_items)
        return none;
    const BindItemPtr list = m_items->GetItemByType(m_grid->GetBindItemType());
    return list && list->GetSubItems() ? list->GetSubItems() : none;
}

// The new column stays outside the list until the editor reports OK, so cancelling the column
// dialog leaves the table as it was.
bool GridEntityPropPresenter::AddColumn(IGridColumnEditor& editor)
{
    const GridColumnListPtr columns = Columns();
    if (!columns)
        return false;
    const GridColumnPtr column =
        boost::dynamic_pointer_cast<GridColumn>(TplEntityMgr::BuildDflTplEntity(ENTITY_GRID_COLUMN));
    if (!column || !editor.EditColumn(column, m_unit, ColumnItems()))
        return false;
    columns->push_back(column);
    columns->SetModified(1);
    FillEntries();
    // The column was appended and is not null, so its entry is the last one.
    SelectColumn(static_cast<int>(m_entries.size()) - 1);
    return true;
}

// Lets the editor work on the listed column object itself, found through the id of the selected
// entry. The entries are then rebuilt because the name or width in the text may have changed.
bool GridEntityPropPresenter::EditColumn(IGridColumnEditor& editor)
{
    const GridColumnListPtr columns = Columns();
    if (!columns || m_selection < 0)
        return false;
    const int64_t id = m_entries[m_selection].id;
    GridColumnPtr column;
    for (const GridColumnPtr& c : *columns)
        if (c && c->GetID() == id)
            column = c;
    if (!column || !editor.EditColumn(column, m_unit, ColumnItems()))
        return false;
    const int index = m_selection;
    FillEntries();
    // Editing keeps the order, so the same index still stands for the edited column.
    SelectColumn(index);
    return true;
}

// Exchanges two columns in the list and their entries in step, then moves the selection along with
// the column. Every check comes before the first change, so a false result leaves both untouched.
bool GridEntityPropPresenter::Swap(int index, int other)
{
    const GridColumnListPtr columns = Columns();
    const int count = static_cast<int>(m_entries.size());
    // This also stops MoveDown on the last entry: with three entries it asks for 2 and 3, and 3 is
    // not below the count.
    if (!columns || index < 0 || other < 0 || index >= count || other >= count)
        return false;
    // The list box's entries stand for the list's columns in order (null columns aside).
    const auto at = [&](int i) {
        for (auto it = columns->begin(); it != columns->end(); ++it)
            if (*it && (*it)->GetID() == m_entries[i].id)
                return it;
        return columns->end();
    };
    const auto a = at(index);
    const auto b = at(other);
    if (a == columns->end() || b == columns->end())
        return false;
    // Only the two pointers trade places; null columns between them keep their positions.
    std::iter_swap(a, b);
    // Keeps the entries in list order without a rebuild.
    std::swap(m_entries[index], m_entries[other]);
    // The order is saved with the table only when the list is marked.
    columns->SetModified(1);
    m_selection = other;
    return true;
}

bool GridEntityPropPresenter::MoveUp()
{
    return m_selection > 0 && Swap(m_selection, m_selection - 1);
}

// The lower end needs no test here, because Swap refuses an index past the last entry.
bool GridEntityPropPresenter::MoveDown()
{
    return m_selection >= 0 && Swap(m_selection, m_selection + 1);
}

// Removes the column by id from the list and its entry by index, which keeps the two matched
// without a rebuild.
bool GridEntityPropPresenter::DeleteColumn()
{
    const GridColumnListPtr columns = Columns();
    if (!columns || m_selection < 0)
        return false;
    const int index = m_selection;
    columns->DeleteGridColumn(m_entries[index].id);
    columns->SetModified(1);
    m_entries.erase(m_entries.begin() + index);
    // The column that followed moves into the selection: deleting entry 1 of three selects the
    // former entry 2. After deleting the last entry the index is out of range and nothing is
    // selected.
    SelectColumn(index);
    return true;
}

bool GridEntityPropPresenter::ChooseBorderColor(IColorChooser& chooser)
{
    return m_grid && ChooseLineColor(chooser, m_grid->GetBorderColor(), m_form.border);
}

bool GridEntityPropPresenter::ChooseColumnLineColor(IColorChooser& chooser)
{
    return m_grid && ChooseLineColor(chooser, m_grid->GetColumnLineColor(), m_form.columnLine);
}

bool GridEntityPropPresenter::ChooseRowLineColor(IColorChooser& chooser)
{
    return m_grid && ChooseLineColor(chooser, m_grid->GetRowLineColor(), m_form.rowLine);
}

// Compares each form value with the grid and writes the ones that differ. Without a grid there is
// nothing to write and the dialog may close. The column list takes no part, apart from the
// unbinding at the end.
bool GridEntityPropPresenter::Confirm()
{
    if (!m_grid)
        return true;
    GridTplEntity& grid = *m_grid;
    EntityValueWriter writer(grid, EntityValueWriter::WriteChanged);
    writer.Put(grid.GetName(), m_form.name, [&](const std::string& v) { grid.SetName(v); });
    writer.Put(grid.GetRowHeight(), TplDlgSupport::ToPixels(m_form.rowHeight, m_unit),
               [&](int v) { grid.SetRowHeight(v); });
    writer.Put(grid.GetHeaderHeight(), TplDlgSupport::ToPixels(m_form.headerHeight, m_unit),
               [&](int v) { grid.SetHeaderHeight(v); });
    WriteLine(m_form.border, writer, grid.IsShowBorder(), grid.GetBorderThickness(), grid.GetBorderColor(),
              grid.GetBorderStyle(), [&](int v) { grid.IsShowBorder(v); }, [&](int v) { grid.SetBorderThickness(v); },
              [&](COLORREF v) { grid.SetBorderColor(v); }, [&](tagLineStyle v) { grid.SetBorderStyle(v); });
    WriteLine(m_form.columnLine, writer, grid.IsShowColumnLine(), grid.GetColumnLineThickness(),
              grid.GetColumnLineColor(), grid.GetColumnLineStyle(), [&](int v) { grid.IsShowColumnLine(v); },
              [&](int v) { grid.SetColumnLineThickness(v); }, [&](COLORREF v) { grid.SetColumnLineColor(v); },
              [&](tagLineStyle v) { grid.SetColumnLineStyle(v); });
    WriteLine(m_form.rowLine, writer, grid.IsShowRowLine(), grid.GetRowLineThickness(), grid.GetRowLineColor(),
              grid.GetRowLineStyle(), [&](int v) { grid.IsShowRowLine(v); },
              [&](int v) { grid.SetRowLineThickness(v); }, [&](COLORREF v) { grid.SetRowLineColor(v); },
              [&](tagLineStyle v) { grid.SetRowLineStyle(v); });
    const int binding = m_form.binding.GetSelectedData();
    // The mark count before and after the binding's Put shows whether that one value was written,
    // apart from the marks of the values before it.
    const int before = writer.GetMarks();
    writer.Put(static_cast<int>(grid.GetBindItemType()), binding,
               [&](int v) { grid.SetBindItemType(static_cast<tagBindItemType>(v)); });
    // Columns are unbound only when the table's binding has just changed to none; confirming a
    // table that was already unbound leaves them alone. The list is read from the grid directly,
    // so none is created here.
    if (writer.GetMarks() != before && binding == BIND_ITEM_NONE) {
        // Columns of an unbound table have no list to take their fields from.
        if (const GridColumnListPtr columns = grid.GetGridColumnList())
            for (const GridColumnPtr& column : *columns)
                if (column)
                    column->SetBindItemType(BIND_ITEM_NONE);
    }
    return true;
}

} // namespace Quorvant
