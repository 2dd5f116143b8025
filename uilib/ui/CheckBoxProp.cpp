/*
 * Keeps a yes/no state in the property's long value, and does its drawing and mouse input in the
 * name cell. The renderer derives the box from the cell rectangle, draws it and stores it in the
 * item; OnClickName and OnDblClk test their points against that stored rectangle. User input
 * changes the value through Toggle and SetChecked, which also repaints the row. The editor and the
 * text conversions do nothing, so wx neither edits nor shows a text in the value column.
 */
#include "uilib/ui/CheckBoxProp.h"

#include "uilib/UiMessages.h"
#include "uilib/ui/QvMessageEvent.h"

#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>
#include <wx/renderer.h>

namespace Quorvant {

namespace {

// An editor that creates no control: the item is changed by clicks and the space bar only.
class NoInPlaceEditor : public wxPGEditor {
public:
    wxString GetName() const override { return "QvNoInPlaceEditor"; }
    wxPGWindowList CreateControls(wxPropertyGrid*, wxPGProperty*, const wxPoint&, const wxSize&) const override
    {
        return wxPGWindowList(nullptr);
    }
    void UpdateControl(wxPGProperty*, wxWindow*) const override {}
    bool OnEvent(wxPropertyGrid*, wxPGProperty*, wxWindow*, wxEvent&) const override { return false; }
    bool GetValueFromControl(wxVariant&, wxPGProperty*, wxWindow*) const override { return false; }
};

const wxPGEditor* NoEditor()
{
    // The static registers the editor once, on first use, and the items share it.
    static wxPGEditor* editor = wxPropertyGrid::RegisterEditorClass(new NoInPlaceEditor, true);
    return editor;
}

// The name cell: the check box at the left, the name to its right.
class CheckBoxNameRenderer : public wxPGDefaultRenderer {
public:
    bool Render(wxDC& dc, const wxRect& rect, const wxPropertyGrid* grid, wxPGProperty* property, int column, int item,
        int flags) const override
    {
        auto* check = dynamic_cast<CheckBoxProp*>(property);
        if (column != 0 || !check)
            return wxPGDefaultRenderer::Render(dc, rect, grid, property, column, item, flags);
        const wxRect box = CheckBoxProp::BoxOfNameCell(rect);
        // In a cell 100 wide and 20 high the box is 18 by 18, so the name starts 22 pixels in and
        // has 78 left. A cell narrower than the shift gives the text width 0, not a negative one.
        const int shift = box.width + 4;
        wxRect text(rect.x + shift, rect.y, std::max(0, rect.width - shift), rect.height);
        const bool drawn = wxPGDefaultRenderer::Render(dc, text, grid, property, column, item, flags);
        int state = check->IsChecked() ? int(wxCONTROL_CHECKED) : 0;
        if (!property->IsEnabled())
            state |= wxCONTROL_DISABLED;
        // The text colour is put back after the native drawing, so that this cell leaves the dc's
        // colour as it was.
        const wxColour keep = dc.GetTextForeground();
        wxRendererNative::Get().DrawCheckBox(const_cast<wxPropertyGrid*>(grid), dc, box, state);
        dc.SetTextForeground(keep);
        // Clicks are tested against this rectangle, so it has to be the one just painted.
        check->SetCheckBoxRect(box);
        return drawn;
    }
};

} // namespace

CheckBoxProp::CheckBoxProp(const wxString& name, int check) : XGridProperty(name)
{
    // Any non-zero check is stored as 1, so 5 ticks the box just as 1 does.
    SetValue(wxVariant(static_cast<long>(check != 0 ? 1 : 0)));
}

CheckBoxProp::~CheckBoxProp() = default;

bool CheckBoxProp::IsChecked() const
{
    const wxVariant value = GetValue();
    // The type is tested before GetLong; a value of another type, such as a null one, counts as a
    // clear box.
    return value.GetType() == "long" && value.GetLong() != 0;
}

void CheckBoxProp::SetChecked(bool checked)
{
    SetValue(wxVariant(static_cast<long>(checked ? 1 : 0)));
    // An item that is not in a grid yet has nothing to repaint.
    if (wxPropertyGrid* grid = GetGrid())
        grid->RefreshProperty(this);
}

void CheckBoxProp::Toggle()
{
    SetChecked(!IsChecked());
}

wxRect CheckBoxProp::BoxOfNameCell(const wxRect& nameCell)
{
    wxRect box = nameCell;
    box.Deflate(1);
    box.width = box.height;
    return box;
}

void CheckBoxProp::OnClickName(const wxPoint& point)
{
    // The toggle comes before the message, so the parent's handler already reads the new state.
    if (IsEnabled() && InBox(point))
        Toggle();
    wxPropertyGrid* grid = GetGrid();
    if (grid && grid->GetParent()) {
        QvMessageEvent message(UiMessage::CheckBoxPropClicked, reinterpret_cast<QvMessageEvent::Param>(this), 0);
        message.SetEventObject(grid);
        grid->GetParent()->GetEventHandler()->ProcessEvent(message);
    }
}

bool CheckBoxProp::OnDblClk(const wxPoint& point)
{
    if (IsEnabled() && InBox(point))
        return true; // the first click of the double click has toggled
    if (IsEnabled())
        Toggle();
    return true;
}

bool CheckBoxProp::PushChar(int ch)
{
    if (ch == ' ' && IsEnabled())
        Toggle();
    // The result is true for every character, also when nothing was toggled.
    return true;
}

wxString CheckBoxProp::ValueToString(wxVariant&, int) const
{
    return wxString();
}

bool CheckBoxProp::StringToValue(wxVariant&, const wxString&, int) const
{
    // False tells wx that the text changed no value.
    return false;
}

const wxPGEditor* CheckBoxProp::DoGetEditorClass() const
{
    return NoEditor();
}

wxPGCellRenderer* CheckBoxProp::GetCellRenderer(int column) const
{
    // One renderer serves all the items, since it gets the item as an argument and keeps no state.
    static CheckBoxNameRenderer renderer;
    if (column == 0)
        return &renderer;
    return XGridProperty::GetCellRenderer(column);
}

} // namespace Quorvant
