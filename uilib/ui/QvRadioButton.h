#pragma once
// A radio button of the system's dialogs: records each click while a UI test case is being
// recorded (Verify + ClickRadioButtonOnDialog; code 65646 when its parent is not a dialog of
// the system).
#include <wx/radiobut.h>

namespace Quorvant {

class QvRadioButton : public wxRadioButton {
public:
    QvRadioButton();
    QvRadioButton(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    ~QvRadioButton() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // Keeps the group start of `old`; replace the buttons of a run together
    // (SubclassDlgItems), so that each joins the group of the one before it.
    static QvRadioButton* CreateLike(wxWindow* parent, const wxWindow& old);

private:
    void OnClicked(wxCommandEvent& event);
};

} // namespace Quorvant
