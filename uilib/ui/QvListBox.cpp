/*
 * Lets a list box behave as usual and, on each selection made in it, hands the item's index to the
 * recorder together with the ids of dialog and box.
 */
#include "uilib/ui/QvListBox.h"

#include "uilib/ui/ControlRecorder.h"
#include "uilib/ui/QvComboBox.h"

namespace Quorvant {

QvListBox::QvListBox() = default;

QvListBox::QvListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
    const wxArrayString& choices, long style)
{
    Create(parent, id, pos, size, choices, style);
}

QvListBox::~QvListBox() = default;

bool QvListBox::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
    const wxArrayString& choices, long style)
{
    if (!wxListBox::Create(parent, id, pos, size, choices, style))
        return false;
    Bind(wxEVT_LISTBOX, &QvListBox::OnSelected, this);
    return true;
}

// Takes over the entries and the style of the old control. Id, position and size are defaults, so
// the caller has to place the new box.
QvListBox* QvListBox::CreateLike(wxWindow* parent, const wxWindow& old)
{
    return new QvListBox(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, ComboRecording::EntriesOf(old),
        old.GetWindowStyleFlag());
}

void QvListBox::OnSelected(wxCommandEvent& event)
{
    // Skipped first, so that other handlers of the selection run whatever is recorded here.
    event.Skip();
    if (event.GetEventObject() != this)
        return;
    // GetSelection is not meant for a box with several selections, so there the event names the
    // item.
    const int index = HasMultipleSelection() ? event.GetSelection() : GetSelection();
    ControlRecorder::RecordAction(this, RecordCode::ListBox, [index](ApplicationCore& hub, int templateId, int itemId) {
        hub.Add_SelectListBoxItemOnDialogEvent(templateId, itemId, index, RecordComment::ListBoxSelect);
    });
}

} // namespace Quorvant
