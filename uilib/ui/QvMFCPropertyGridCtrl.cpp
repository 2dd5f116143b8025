/*
 * Handles the grid's own change, mouse and key events. A change arrives in OnChanged, where
 * RecordChange both writes the record and decides whether the event travels on to the parent.
 * OnPropertyChanged builds the same event for a change made by code, so it takes the same path.
 * FindProperty looks a property up by the pair of labels that RecordChange writes, so renaming a
 * label breaks the match with earlier records. The mouse and key handlers pass input to a
 * CheckBoxProp when one is hit or selected.
 */
#include "uilib/ui/QvMFCPropertyGridCtrl.h"

#include "uilib/ui/CheckBoxProp.h"
#include "uilib/ui/ControlRecorder.h"
#include "uilib/ui/XBarBase.h"
#include "utility/DebugWarner.h"
#include "utility/NumberText.h"

namespace Quorvant {

QvMFCPropertyGridCtrl::QvMFCPropertyGridCtrl() = default;

QvMFCPropertyGridCtrl::QvMFCPropertyGridCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
    long style)
{
    Create(parent, id, pos, size, style);
}

QvMFCPropertyGridCtrl::~QvMFCPropertyGridCtrl() = default;

bool QvMFCPropertyGridCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxPropertyGrid::Create(parent, id, pos, size, style))
        return false;
    Bind(wxEVT_PG_CHANGED, &QvMFCPropertyGridCtrl::OnChanged, this);
    Bind(wxEVT_LEFT_DOWN, &QvMFCPropertyGridCtrl::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &QvMFCPropertyGridCtrl::OnLeftDClick, this);
    Bind(wxEVT_KEY_DOWN, &QvMFCPropertyGridCtrl::OnKeyDown, this);
    return true;
}

QvMFCPropertyGridCtrl* QvMFCPropertyGridCtrl::CreateLike(wxWindow* parent, const wxWindow&)
{
    // Takes nothing from the old window; position, size and style are the defaults.
    return new QvMFCPropertyGridCtrl(parent);
}

RecordedPropertyValue QvMFCPropertyGridCtrl::RecordedValue(const wxVariant& value)
{
    // The variant is read only with the getter of its own type, so no conversion takes place.
    const wxString type = value.GetType();
    if (type == "long")
        return {BDT_INT, NumberText::Format("%ld", value.GetLong())};
    if (type == "double")
        return {BDT_DOUBLE, NumberText::Fixed(value.GetDouble(), 16)};
    if (type == "string")
        return {BDT_STRING, value.GetString().utf8_string()};
    // Other kinds, such as "bool", end here. RecordChange still writes its record, with the empty
    // text.
    DebugWarner::Warn(RecordCode::PropertyValueType);
    return {BDT_STRING, std::string()};
}

bool QvMFCPropertyGridCtrl::RecordChange(wxPGProperty* property)
{
    // Without a recording hub the checks below are not reached, so even a property without a group
    // passes on.
    ApplicationCore* hub = ControlRecorder::RecordingHub();
    if (!hub || !property)
        return true;
    // The grid must be a direct child of the panel, because the record needs the panel's id and
    // caption. Otherwise the change goes unrecorded but is still passed on.
    auto* panel = dynamic_cast<XBarBase*>(GetParent());
    if (!panel) {
        DebugWarner::Warn(RecordCode::GridParent);
        return true;
    }
    wxPGProperty* group = property->GetParent();
    // A property directly under the root has no group name to be found by again.
    if (!group || group->IsRoot()) {
        DebugWarner::Warn(RecordCode::PropertyWithoutGroup);
        return false;
    }
    const std::string groupName = ControlRecorder::Utf8(group->GetLabel());
    const std::string propertyName = ControlRecorder::Utf8(property->GetLabel());
    const RecordedPropertyValue value = RecordedValue(property->GetValue());
    const std::string comment = ControlRecorder::Comment(RecordComment::PropertyChanged,
        {ControlRecorder::Utf8(panel->GetPanelCaption()), groupName, propertyName});
    hub->Add_PropertyChangedOfPropertyGridOnPanelEvent(panel->GetPanelID(), GetId(), groupName, propertyName,
        static_cast<tagBasicDataType>(value.type), value.text, comment);
    return true;
}

void QvMFCPropertyGridCtrl::OnChanged(wxPropertyGridEvent& event)
{
    // A change that came up from another window is passed on without a record.
    if (event.GetEventObject() != this) {
        event.Skip();
        return;
    }
    // Not skipped: the panel does not hear of a change that had to be refused.
    event.Skip(RecordChange(event.GetProperty()));
}

void QvMFCPropertyGridCtrl::OnPropertyChanged(wxPGProperty* property)
{
    wxPropertyGridEvent event(wxEVT_PG_CHANGED, GetId());
    // OnChanged compares the event object with this grid, so without it the change would not be
    // recorded.
    event.SetEventObject(this);
    event.SetProperty(property);
    event.SetPropertyGrid(this);
    // Runs the handlers before returning, so the record is already written when the caller goes
    // on.
    ProcessWindowEvent(event);
}

wxPGProperty* QvMFCPropertyGridCtrl::FindProperty(const wxString& groupName, const wxString& propertyName) const
{
    wxPGProperty* root = GetRoot();
    for (unsigned i = 0; root && i < root->GetChildCount(); ++i) {
        wxPGProperty* group = root->Item(i);
        if (group->GetLabel() != groupName)
            continue;
        for (unsigned j = 0; j < group->GetChildCount(); ++j)
            if (group->Item(j)->GetLabel() == propertyName)
                return group->Item(j);
    }
    DebugWarner::Warn(RecordCode::PropertyNotFound);
    return nullptr;
}

namespace {

// The check-box item under a point of the grid's window, with the point in virtual
// coordinates, when the point lies in its name cell.
CheckBoxProp* CheckBoxAt(const wxPropertyGrid& grid, const wxPoint& windowPoint, wxPoint& virtualPoint)
{
    // HitTest expects virtual coordinates; with the grid scrolled down, the window point would
    // name a property further up.
    virtualPoint = grid.CalcUnscrolledPosition(windowPoint);
    const wxPropertyGridHitTestResult hit = grid.HitTest(virtualPoint);
    // Column 0 is the name cell. A splitter index of 0 or more means that the mouse is on the
    // column border, where a press starts resizing.
    if (hit.GetColumn() != 0 || hit.GetSplitter() >= 0)
        return nullptr;
    return dynamic_cast<CheckBoxProp*>(hit.GetProperty());
}

} // namespace

void QvMFCPropertyGridCtrl::OnLeftDown(wxMouseEvent& event)
{
    // Skipped so that the grid still selects the property and does its other mouse work.
    event.Skip();
    wxPoint point;
    if (CheckBoxProp* check = CheckBoxAt(*this, event.GetPosition(), point))
        check->OnClickName(point);
}

// The second press of a double click arrives as this event and not as another left-down, so the
// item has to be told here.
void QvMFCPropertyGridCtrl::OnLeftDClick(wxMouseEvent& event)
{
    event.Skip();
    wxPoint point;
    if (CheckBoxProp* check = CheckBoxAt(*this, event.GetPosition(), point))
        check->OnDblClk(point);
}

void QvMFCPropertyGridCtrl::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_SPACE && !event.HasAnyModifiers())
        if (auto* check = dynamic_cast<CheckBoxProp*>(GetSelection())) {
            // Returns without skipping, so that the grid does not act on the same key press as
            // well.
            check->PushChar(' ');
            return;
        }
    event.Skip();
}

} // namespace Quorvant
