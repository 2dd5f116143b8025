#pragma once
// A push button of the system's dialogs: a wxButton that records its clicks while a UI test
// case is being recorded (Verify + ClickButtonOnDialog; code 68120 when its parent is not a
// dialog of the system), unless recording is switched off for it.
#include <wx/button.h>

namespace Quorvant {

class QvMFCButton : public wxButton {
public:
    QvMFCButton();
    QvMFCButton(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    ~QvMFCButton() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // Clicks on this button are never recorded, for the rest of its life.
    void DonotRecordEventInThisControl() { m_noRecord = true; }
    bool IsRecordingSwitchedOff() const { return m_noRecord; }

    static QvMFCButton* CreateLike(wxWindow* parent, const wxWindow& old);

private:
    void OnClicked(wxCommandEvent& event);

    bool m_noRecord = false;
};

} // namespace Quorvant
