/*
 * Sends the user's clicks to ControlRecorder::RecordChecked, together with the codes, the comment
 * kinds and a callback that adds the click event.
 */
#include "uilib/ui/QvCheckBox.h"

#include "uilib/ui/ControlRecorder.h"

namespace Quorvant {

QvCheckBox::QvCheckBox() = default;

QvCheckBox::QvCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style)
{
    Create(parent, id, label, pos, size, style);
}

QvCheckBox::~QvCheckBox() = default;

bool QvCheckBox::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style)
{
    if (!wxCheckBox::Create(parent, id, label, pos, size, style))
        return false;
    Bind(wxEVT_CHECKBOX, &QvCheckBox::OnClicked, this);
    return true;
}

QvCheckBox* QvCheckBox::CreateLike(wxWindow* parent, const wxWindow& old)
{
    // The old style goes in at creation, so a three-state box can take the undetermined state
    // copied below. An old window that is no wxCheckBox leaves the new box unchecked.
    auto* box = new QvCheckBox(parent, wxID_ANY, old.GetLabel(), wxDefaultPosition, wxDefaultSize, old.GetWindowStyleFlag());
    if (const auto* former = dynamic_cast<const wxCheckBox*>(&old))
        box->Set3StateValue(former->Get3StateValue());
    return box;
}

void QvCheckBox::OnClicked(wxCommandEvent& event)
{
    // Comes before the sender test, so the dialog's own handlers get the event whether or not it
    // is recorded.
    event.Skip();
    if (event.GetEventObject() != this)
        return;
    ControlRecorder::RecordChecked(this, RecordCode::CheckBox, RecordComment::CheckBoxCheck, RecordComment::CheckBoxClick,
        true, [](ApplicationCore& hub, int templateId, int itemId, const std::string& comment) {
            hub.Add_ClickCheckBoxOnDialogEvent(templateId, itemId, comment);
        });
}

} // namespace Quorvant
