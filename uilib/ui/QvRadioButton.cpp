/*
 * Gives the dialogs a radio button whose clicks reach the recorder. Create binds the click handler
 * once the base control exists; the handler passes the event on first, so the program's own
 * handlers run whether or not a record is made.
 */
#include "uilib/ui/QvRadioButton.h"

#include "uilib/ui/ControlRecorder.h"

namespace Quorvant {

QvRadioButton::QvRadioButton() = default;

QvRadioButton::QvRadioButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style)
{
    Create(parent, id, label, pos, size, style);
}

QvRadioButton::~QvRadioButton() = default;

bool QvRadioButton::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style)
{
    if (!wxRadioButton::Create(parent, id, label, pos, size, style))
        return false;
    Bind(wxEVT_RADIOBUTTON, &QvRadioButton::OnClicked, this);
    return true;
}

QvRadioButton* QvRadioButton::CreateLike(wxWindow* parent, const wxWindow& old)
{
    auto* button = new QvRadioButton(parent, wxID_ANY, old.GetLabel(), wxDefaultPosition, wxDefaultSize,
        old.GetWindowStyleFlag() & wxRB_GROUP);
    // The old window may be of another class: the cast then gives null and the new button keeps
    // its initial state.
    if (const auto* former = dynamic_cast<const wxRadioButton*>(&old); former && former->GetValue())
        button->SetValue(true);
    return button;
}

void QvRadioButton::OnClicked(wxCommandEvent& event)
{
    event.Skip();
    // Command events climb the parent chain, so one from a child window could arrive here as well.
    if (event.GetEventObject() != this)
        return;
    ControlRecorder::RecordChecked(this, RecordCode::CheckBox, RecordComment::RadioCheck, RecordComment::RadioClick, true,
        [](ApplicationCore& hub, int templateId, int itemId, const std::string& comment) {
            hub.Add_ClickRadioButtonOnDialogEvent(templateId, itemId, comment);
        });
}

} // namespace Quorvant
