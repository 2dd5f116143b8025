#pragma once
// A group box with a check box as its title (a wxStaticBox with a wxCheckBox label, id 65534)
// that enables or disables the controls inside it: every sibling of the box whose rectangle
// meets the box's rectangle. With touch style TOUCH_WITH_ID windows without an id of their own
// are left alone (the static labels; wx gives them negative automatic ids). A click on the
// check box applies its state and sends the parent a wxEVT_CHECKBOX command event with the
// box's own id. The controls inside are enabled only while the box is enabled and ticked;
// the check box follows the box's own enabled state; focus given to the box goes to the check
// box.
#include <wx/checkbox.h>
#include <wx/statbox.h>

namespace Quorvant {

class CGroupCheckBox : public wxStaticBox {
public:
    enum TouchStyle { TOUCH_ALL = 0, TOUCH_WITH_ID = 1 };
    static constexpr int CheckBoxId = 65534;

    CGroupCheckBox(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);

    void SetCheck(int check);
    int GetCheck() const { return m_check->GetValue() ? 1 : 0; }
    void SetStyle(TouchStyle style);
    TouchStyle GetStyle() const { return m_style; }
    wxCheckBox* GetCheckBox() const { return m_check; }

    bool Enable(bool enable = true) override;
    // The title is the check box's text (a dialog's translation sets it here).
    void SetLabel(const wxString& label) override { m_check->SetLabel(label); }
    wxString GetLabel() const override { return m_check->GetLabel(); }
    // Enables or disables the controls inside the box.
    void GroupboxControls(bool enable);

protected:
#ifdef __WXGTK__
    // The box's title is a check box, which has no mnemonic label for GTK to wire.
    bool GTKWidgetNeedsMnemonic() const override { return false; }
#endif

private:
    void Apply() { GroupboxControls(m_boxEnabled && m_check->GetValue()); }
    void OnCheck(wxCommandEvent& event);

    wxCheckBox* m_check = nullptr;
    TouchStyle m_style = TOUCH_ALL;
    bool m_boxEnabled = true;
};

} // namespace Quorvant
