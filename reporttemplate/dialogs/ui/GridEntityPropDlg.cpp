/*
 * Edits a table's properties and its list of columns. Plain values move between form and controls
 * in ShowForm and ReadForm, while column actions and colour choices reach the presenter as soon as
 * they are made. The list box only mirrors the presenter's entries: an action first copies the
 * box's selection into the presenter, then runs, and a true result has the list filled again.
 * Adding and editing go through IGridColumnEditor, which the dialog implements itself for when no
 * other editor is set.
 */
#include "reporttemplate/dialogs/ui/GridEntityPropDlg.h"

#include "reporttemplate/dialogs/TplDlgSupport.h"
#include "reporttemplate/dialogs/ui/GridColumnDlg.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/ExListBoxEvents.h"
#include "uilib/ui/ListBoxEx.h"
#include "uilib/ui/QvComboBox.h"
#include "uilib/ui/QvEditBox.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "uilib/ui/SubclassDlgItem.h"

namespace Quorvant {

using namespace EntityPropControls;

wxIMPLEMENT_DYNAMIC_CLASS(GridEntityPropDlg, wxDialog);

namespace {

// Returns null when the template has no such control or the exchange fails; the column methods
// then do nothing.
ListBoxEx* ColumnList(wxWindow* dialog, int id)
{
    if (!DialogBuilder::FindControl(dialog, id))
        return nullptr;
    auto* list = new ListBoxEx(dialog, wxID_ANY);
    if (!DialogBuilder::ReplaceControl(dialog, id, list)) {
        // Already a child of the dialog, the unused list has to be destroyed here or it would
        // remain in the window.
        list->Destroy();
        return nullptr;
    }
    return list;
}

// Sets the decimals that the unit calls for before the value is shown. The unit is not known in
// the constructor, so this runs from ShowForm.
void ShowLength(QvNumberEditBox* box, double value, int unit)
{
    if (box)
        box->Set_Data(value, TplDlgSupport::Digits(unit), false);
    ShowNumber(box, value);
}

} // namespace

GridEntityPropDlg::GridEntityPropDlg(wxWindow* parent) : EntityPropDlg(IDD, parent)
{
    m_name = Edit(this, IdName);
    m_rowHeight = SubclassDlgItem<QvNumberEditBox>(this, IdRowHeight);
    m_headerHeight = SubclassDlgItem<QvNumberEditBox>(this, IdHeaderHeight);
    m_columns = ColumnList(this, IdColumns);
    m_border.trio.Create(this);
    m_border.thickness = WholeNumberBox(this, IdBorderThickness);
    // The border above uses the default ids of BorderControls; the two divider lines name their
    // own.
    m_columnLine.trio.Create(this, IdShowColumnLine, IdColumnLineStyle, IdColumnLineSwatch);
    m_columnLine.thickness = WholeNumberBox(this, IdColumnLineThickness);
    m_rowLine.trio.Create(this, IdShowRowLine, IdRowLineStyle, IdRowLineSwatch);
    m_rowLine.thickness = WholeNumberBox(this, IdRowLineThickness);
    m_binding = Choice(this, IdBinding);

    using P = GridEntityPropPresenter;
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnColumnEditor(&P::AddColumn); }, IdAdd);
    Bind(wxEVT_EXLISTBOX_DBLCLICK, [this](wxCommandEvent&) { OnColumnEditor(&P::EditColumn); }, IdColumns);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnColumns(&P::MoveUp); }, IdMoveUp);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnColumns(&P::MoveDown); }, IdMoveDown);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnColumns(&P::DeleteColumn); }, IdDelete);
    // A drag that moves an entry is looked for on selection changes, so KeepColumnOrder also runs
    // on plain clicks and must leave those alone.
    Bind(wxEVT_EXLISTBOX_SELCHANGE, [this](wxCommandEvent&) { KeepColumnOrder(); }, IdColumns);
    Bind(wxEVT_EXLISTBOX_DELETE, [this](wxCommandEvent&) { OnColumns(&P::DeleteColumn); }, IdColumns);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnColor(&P::ChooseBorderColor, m_border, &P::Form::border); },
         BorderControls::IdColorButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnColor(&P::ChooseColumnLineColor, m_columnLine, &P::Form::columnLine); },
         IdColumnLineColor);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnColor(&P::ChooseRowLineColor, m_rowLine, &P::Form::rowLine); },
         IdRowLineColor);
}

void GridEntityPropDlg::ShowForm()
{
    const GridEntityPropPresenter::Form& form = m_presenter.GetForm();
    const int unit = m_presenter.GetDisplayUnit();
    ShowText(m_name, form.name);
    ShowLength(m_rowHeight, form.rowHeight, unit);
    ShowLength(m_headerHeight, form.headerHeight, unit);
    // Each pair ties a line's controls to its part of the form. ReadForm repeats the same pairs,
    // so a line added or moved here needs the same change there.
    for (auto [controls, line] : {std::pair{&m_border, &form.border}, std::pair{&m_columnLine, &form.columnLine},
                                  std::pair{&m_rowLine, &form.rowLine}}) {
        controls->trio.Show(line->line);
        ShowNumber(controls->thickness, line->thickness);
    }
    ShowChoice(m_binding, form.binding);
    ShowColumns();
}

void GridEntityPropDlg::ReadForm()
{
    GridEntityPropPresenter::Form& form = m_presenter.GetForm();
    ReadText(m_name, form.name);
    ReadNumber(m_rowHeight, form.rowHeight);
    ReadNumber(m_headerHeight, form.headerHeight);
    // The pairs hold pointers, so the values read land in the presenter's form and not in copies
    // of it.
    for (auto [controls, line] : {std::pair{&m_border, &form.border}, std::pair{&m_columnLine, &form.columnLine},
                                  std::pair{&m_rowLine, &form.rowLine}}) {
        controls->trio.Read(line->line);
        ReadNumber(controls->thickness, line->thickness);
    }
    ReadChoice(m_binding, form.binding);
}

void GridEntityPropDlg::ShowColumns()
{
    if (!m_columns)
        return;
    m_columns->Clear();
    for (const GridEntityPropPresenter::ColumnEntry& entry : m_presenter.GetColumnEntries())
        m_columns->AddString(ToWx(entry.text));
    // The selection comes from the presenter, so after an action the box marks the column the
    // presenter has selected.
    const int selection = m_presenter.GetColumnSelection();
    m_columns->SetSelection(selection >= 0 ? selection : wxNOT_FOUND);
}

// Compares the box with the presenter's entries and rebuilds it only on a difference. With columns
// A, B, C and C dragged to the top, the box holds C, A, B: the first texts differ, the list is
// filled again as A, B, C, and C is selected at index 2.
void GridEntityPropDlg::KeepColumnOrder()
{
    if (!m_columns)
        return;
    const std::vector<GridEntityPropPresenter::ColumnEntry>& entries = m_presenter.GetColumnEntries();
    bool same = m_columns->GetCount() == entries.size();
    for (size_t i = 0; same && i < entries.size(); ++i)
        same = m_columns->GetString(static_cast<unsigned>(i)) == ToWx(entries[i].text);
    if (same)
        return;
    const int dropped = m_columns->GetSelection();
    // The text is taken before ShowColumns clears the box. The index would not do: in the example
    // it is 0, which is A's place once the order is restored.
    const wxString text = dropped != wxNOT_FOUND ? m_columns->GetString(static_cast<unsigned>(dropped)) : wxString();
    // Clears the presenter's selection, so ShowColumns marks nothing and the text decides. The
    // next action copies the box's selection into the presenter again.
    m_presenter.SelectColumn(-1);
    ShowColumns();
    if (dropped != wxNOT_FOUND)
        m_columns->SetStringSelection(text);
}

void GridEntityPropDlg::OnColumns(bool (GridEntityPropPresenter::*action)())
{
    if (!m_columns)
        return;
    // The presenter acts on its own selection, so the box's current one must be handed over first;
    // with nothing selected that is wxNOT_FOUND, or -1.
    m_presenter.SelectColumn(m_columns->GetSelection());
    if ((m_presenter.*action)())
        ShowColumns();
    m_columns->SetFocus();
}

void GridEntityPropDlg::OnColumnEditor(bool (GridEntityPropPresenter::*action)(IGridColumnEditor&))
{
    if (!m_columns)
        return;
    m_presenter.SelectColumn(m_columns->GetSelection());
    // ColumnEditor() may be this dialog, in which case the action calls back into EditColumn and
    // waits there while the column dialog is open.
    if ((m_presenter.*action)(ColumnEditor()))
        ShowColumns();
    m_columns->SetFocus();
}

// One handler serves three lines: choose names the presenter's method, and form picks the matching
// member of its form. For the border button, &P::Form::border selects the border's part, whose
// line then colours the border's controls.
void GridEntityPropDlg::OnColor(bool (GridEntityPropPresenter::*choose)(IColorChooser&), LineControls& line,
                                GridEntityPropPresenter::LineForm GridEntityPropPresenter::Form::*form)
{
    if ((m_presenter.*choose)(ColorChooser()))
        line.trio.ShowColor((m_presenter.GetForm().*form).line);
}

bool GridEntityPropDlg::EditColumn(const GridColumnPtr& column, int displayUnit, const BindItemListPtr& items)
{
    GridColumnDlg dialog(this);
    dialog.Init(column, displayUnit, items);
    // The column dialog borrows this dialog's font chooser, so one set here serves there too. It
    // lives on the stack and is gone before the chooser it borrows.
    dialog.SetFontChooser(&FontChooser());
    return dialog.ShowModal() == wxID_OK;
}

} // namespace Quorvant
