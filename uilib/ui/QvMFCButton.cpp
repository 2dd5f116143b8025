/*
 * Binds a click handler once the native button exists and passes the button's own clicks to
 * ControlRecorder.
 */
#include "uilib/ui/QvMFCButton.h"

#include "uilib/ui/ControlRecorder.h"

namespace Quorvant {

QvMFCButton::QvMFCButton() = default;

QvMFCButton::QvMFCButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style)
{
    Create(parent, id, label, pos, size, style);
}

QvMFCButton::~QvMFCButton() = default;

bool QvMFCButton::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style)
{
    if (!wxButton::Create(parent, id, label, pos, size, style))
        return false;
    Bind(wxEVT_BUTTON, &QvMFCButton::OnClicked, this);
    return true;
}

QvMFCButton* QvMFCButton::CreateLike(wxWindow* parent, const wxWindow& old)
{
    // The style is taken over without wxBU_NOTEXT, so that the copied label is shown.
    return new QvMFCButton(parent, wxID_ANY, old.GetLabel(), wxDefaultPosition, wxDefaultSize,
        old.GetWindowStyleFlag() & ~wxBU_NOTEXT);
}

void QvMFCButton::OnClicked(wxCommandEvent& event)
{
    // Skipping first lets the handlers of the dialog get the click whether or not it is recorded.
    event.Skip();
    if (event.GetEventObject() != this || m_noRecord)
        return;
    ControlRecorder::RecordButtonClick(this);
}

} // namespace Quorvant
