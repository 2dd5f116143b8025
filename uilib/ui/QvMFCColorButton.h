#pragma once
// A colour button of the system's dialogs: a wxColourPickerCtrl that records a colour the
// user picked (Verify + ClickColorButtonOnDialog with the colour as a COLORREF 0x00BBGGRR;
// code 21387 when its parent is not a dialog of the system), unless switched off. wx reports
// the change of colour, where the classic button reported the click that opened the picker.
#include "utility/ColorRef.h"

#include <wx/clrpicker.h>

namespace Quorvant {

class QvMFCColorButton : public wxColourPickerCtrl {
public:
    QvMFCColorButton();
    QvMFCColorButton(wxWindow* parent, wxWindowID id, const wxColour& colour = *wxBLACK,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = wxCLRP_DEFAULT_STYLE);
    ~QvMFCColorButton() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxColour& colour = *wxBLACK,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = wxCLRP_DEFAULT_STYLE);

    void DonotRecordEventInThisControl() { m_noRecord = true; }
    bool IsRecordingSwitchedOff() const { return m_noRecord; }

    COLORREF GetColorRef() const;
    void SetColorRef(COLORREF colour);
    static COLORREF ToColorRef(const wxColour& colour);

    static QvMFCColorButton* CreateLike(wxWindow* parent, const wxWindow& old);

private:
    void OnChanged(wxColourPickerEvent& event);

    bool m_noRecord = false;
};

} // namespace Quorvant
