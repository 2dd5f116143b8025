/*
 * Converts between wxColour and COLORREF and hands each colour the user picks to ControlRecorder,
 * unless recording is switched off for the button. The handler is bound in Create, so both ways of
 * constructing the button need a successful Create before changes are seen.
 */
#include "uilib/ui/QvMFCColorButton.h"

#include "uilib/ui/ControlRecorder.h"

namespace Quorvant {

QvMFCColorButton::QvMFCColorButton() = default;

QvMFCColorButton::QvMFCColorButton(wxWindow* parent, wxWindowID id, const wxColour& colour, const wxPoint& pos,
    const wxSize& size, long style)
{
    Create(parent, id, colour, pos, size, style);
}

QvMFCColorButton::~QvMFCColorButton() = default;

bool QvMFCColorButton::Create(wxWindow* parent, wxWindowID id, const wxColour& colour, const wxPoint& pos,
    const wxSize& size, long style)
{
    if (!wxColourPickerCtrl::Create(parent, id, colour, pos, size, style))
        return false;
    Bind(wxEVT_COLOURPICKER_CHANGED, &QvMFCColorButton::OnChanged, this);
    return true;
}

QvMFCColorButton* QvMFCColorButton::CreateLike(wxWindow* parent, const wxWindow& old)
{
    // Only the label is taken from the old window; the colour starts as the default black.
    auto* button = new QvMFCColorButton(parent, wxID_ANY);
    button->SetLabel(old.GetLabel());
    return button;
}

COLORREF QvMFCColorButton::ToColorRef(const wxColour& colour)
{
    // Red goes into the lowest byte: red 255, green 128, blue 0 gives 0x000080FF. Alpha is
    // dropped.
    return RGB(colour.Red(), colour.Green(), colour.Blue());
}

COLORREF QvMFCColorButton::GetColorRef() const
{
    return ToColorRef(GetColour());
}

void QvMFCColorButton::SetColorRef(COLORREF colour)
{
    SetColour(wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
}

void QvMFCColorButton::OnChanged(wxColourPickerEvent& event)
{
    event.Skip();
    if (event.GetEventObject() != this || m_noRecord)
        return;
    // Taken from the event and captured by value, so the callback does not depend on the event
    // object.
    const int colour = static_cast<int>(ToColorRef(event.GetColour()));
    ControlRecorder::RecordChecked(this, RecordCode::ColorButton, RecordComment::ColorButtonCheck,
        RecordComment::ColorButtonClick, true,
        [colour](ApplicationCore& hub, int templateId, int itemId, const std::string& comment) {
            hub.Add_ClickColorButtonOnDialogEvent(templateId, itemId, colour, comment);
        });
}

} // namespace Quorvant
