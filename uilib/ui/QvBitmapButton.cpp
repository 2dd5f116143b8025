/*
 * Binds a click handler once the native button exists and passes the button's own clicks to
 * ControlRecorder, unless recording is switched off for it.
 */
#include "uilib/ui/QvBitmapButton.h"

#include "uilib/ui/ControlRecorder.h"

namespace Quorvant {

QvBitmapButton::QvBitmapButton() = default;

QvBitmapButton::QvBitmapButton(wxWindow* parent, wxWindowID id, const wxBitmapBundle& bitmap, const wxPoint& pos,
    const wxSize& size, long style)
{
    Create(parent, id, bitmap, pos, size, style);
}

QvBitmapButton::~QvBitmapButton() = default;

bool QvBitmapButton::Create(wxWindow* parent, wxWindowID id, const wxBitmapBundle& bitmap, const wxPoint& pos,
    const wxSize& size, long style)
{
    if (!wxBitmapButton::Create(parent, id, bitmap, pos, size, style))
        return false;
    Bind(wxEVT_BUTTON, &QvBitmapButton::OnClicked, this);
    return true;
}

QvBitmapButton* QvBitmapButton::CreateLike(wxWindow* parent, const wxWindow& old)
{
    auto* button = new QvBitmapButton(parent, wxID_ANY, wxBitmapBundle());
    button->SetLabel(old.GetLabel());
    return button;
}

void QvBitmapButton::OnClicked(wxCommandEvent& event)
{
    // Skipped before the tests, so the dialog's click handler runs even when nothing is recorded.
    // The sender is compared because command events also travel up from child windows.
    event.Skip();
    if (event.GetEventObject() != this || m_noRecord)
        return;
    ControlRecorder::RecordButtonClick(this);
}

} // namespace Quorvant
