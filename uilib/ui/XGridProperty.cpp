/*
 * Implements a text property that turns into a choice property once it has options. The number of
 * options picks the editor, and IntToValue turns the chosen index back into text, so the value
 * stays a string throughout.
 */
#include "uilib/ui/XGridProperty.h"

#include <wx/propgrid/propgrid.h>
#include <wx/settings.h>

namespace Quorvant {

XGridProperty::XGridProperty(const wxString& name, const wxString& value) : wxStringProperty(name, wxPG_LABEL, value) {}

XGridProperty::XGridProperty(const wxString& name, const wxString& value, const wxArrayString& options)
    : wxStringProperty(name, wxPG_LABEL, value)
{
    // Going through AddOption drops repeats: "A", "B", "A" leaves two options.
    for (const wxString& option : options)
        AddOption(option);
}

XGridProperty::~XGridProperty() = default;

void XGridProperty::HighlightText(bool on)
{
    m_highlight = on;
    // The item's own cell: the grid's default cell is shared by every item and stays as it is.
    wxPGCell& cell = GetOrCreateCell(HighlightColumn());
    if (on)
        cell.SetFgCol(HighlightColour());
    else if (wxPropertyGrid* grid = GetGrid())
        cell.SetFgCol(grid->GetCellTextColour());
    else
        cell.SetFgCol(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    if (wxPropertyGrid* grid = GetGrid())
        grid->RefreshProperty(this);
}

void XGridProperty::AddOption(const wxString& option)
{
    if (m_choices.Index(option) == wxNOT_FOUND)
        m_choices.Add(option);
}

const wxPGEditor* XGridProperty::DoGetEditorClass() const
{
    // Decided at each call, so options added after construction still count.
    if (!HasOptions())
        return wxPGEditor_TextCtrl;
    return m_allowEdit ? wxPGEditor_ComboBox : wxPGEditor_Choice;
}

bool XGridProperty::IntToValue(wxVariant& variant, int number, int) const
{
    // With two options only 0 and 1 pass; a negative index, such as that of no selection, leaves
    // the value alone.
    if (number < 0 || static_cast<unsigned>(number) >= m_choices.GetCount())
        return false;
    const wxString text = m_choices.GetLabel(static_cast<unsigned>(number));
    // The result tells the grid whether the value changed, so choosing the current text again
    // reports false.
    if (variant.GetType() == "string" && variant.GetString() == text)
        return false;
    variant = text;
    return true;
}

} // namespace Quorvant
