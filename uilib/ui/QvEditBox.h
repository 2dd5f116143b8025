#pragma once
// An edit box of the system's dialogs: a wxTextCtrl that records every character the user
// types while a UI test case is being recorded: Verify, then ModifyEditBoxContentOnDialog with
// the whole text of the box once it holds the character (code 32011 when the parent is not a
// dialog of the system). Characters are those that reach the box as typed characters,
// Backspace and control characters such as Ctrl+V included; the Delete key, the keys that
// move the caret, Tab, Enter and Escape, and texts set by the program (ChangeValue) record
// nothing.
//
// A box with wxTE_PASSWORD, or one that its dialog marks secret, records nothing at all, so
// that a password or a key never reaches a test script. A box inside a cell-editor host (the
// grid list, ICellEditorHost) records nothing and warns nothing.
#include <wx/textctrl.h>

namespace Quorvant {

class QvEditBox : public wxTextCtrl {
public:
    QvEditBox();
    QvEditBox(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    ~QvEditBox() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // A secret box records nothing. Password boxes are secret from the start.
    void SetSecret(bool secret) { m_secret = secret; }
    bool IsSecret() const;

    static QvEditBox* CreateLike(wxWindow* parent, const wxWindow& old);

    // The character of a key event as the classic edit box received it, or -1 for a key
    // that sends it none (Delete, caret keys, function keys) or that the dialog keeps (Tab,
    // Enter, Escape).
    static int TypedCharacter(const wxKeyEvent& event);

protected:
    // A typed character (TypedCharacter not -1): lets the box take it and records once the
    // box holds it. Derived boxes that refuse a character do not call it.
    virtual void OnChar(wxKeyEvent& event);
    // Runs once the box holds a character taken by OnChar, after its record.
    virtual void OnCharTaken() {}

    // Copies what the box copies of `old` (value, validator) onto a new box.
    static void CopyFrom(const wxWindow& old, QvEditBox& box);

private:
    void HandleChar(wxKeyEvent& event);
    void HandleText(wxCommandEvent& event);
    // Records (and runs OnCharTaken) for the character taken last, once.
    void CharTaken();
    void RecordContent();

    bool m_secret = false;
    // A character was let through and its record is still to come: with the text's change
    // event when it changes the text, else (Backspace at the start, Ctrl+C) from the queue.
    bool m_charPending = false;
};

} // namespace Quorvant
