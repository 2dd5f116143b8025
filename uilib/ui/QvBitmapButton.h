#pragma once
// A bitmap button of the system's dialogs: a wxBitmapButton that records its clicks as a push
// button does (Verify + ClickButtonOnDialog, code 68120), unless switched off. Its caption
// for the comments is its label, which it keeps although it shows only the bitmap.
#include <wx/bmpbuttn.h>

namespace Quorvant {

class QvBitmapButton : public wxBitmapButton {
public:
    QvBitmapButton();
    QvBitmapButton(wxWindow* parent, wxWindowID id, const wxBitmapBundle& bitmap,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    ~QvBitmapButton() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxBitmapBundle& bitmap,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    void DonotRecordEventInThisControl() { m_noRecord = true; }
    bool IsRecordingSwitchedOff() const { return m_noRecord; }

    // Without a bitmap; the dialog sets it later (an owner-drawn button of a template).
    static QvBitmapButton* CreateLike(wxWindow* parent, const wxWindow& old);

private:
    void OnClicked(wxCommandEvent& event);

    bool m_noRecord = false;
};

} // namespace Quorvant
