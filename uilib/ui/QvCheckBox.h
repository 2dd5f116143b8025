#pragma once
// A check box of the system's dialogs: records each click while a UI test case is being
// recorded (Verify + ClickCheckBoxOnDialog; code 65646 when its parent is not a dialog of the
// system). Changes made by the program (SetValue) send no event and record nothing.
#include <wx/checkbox.h>

namespace Quorvant {

class QvCheckBox : public wxCheckBox {
public:
    QvCheckBox();
    QvCheckBox(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    ~QvCheckBox() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    static QvCheckBox* CreateLike(wxWindow* parent, const wxWindow& old);

private:
    void OnClicked(wxCommandEvent& event);
};

} // namespace Quorvant
