#pragma once
// The numeric edit box of the system's dialogs (lengths, angles, counts). It holds a value
// (999999.0 marks "no value", an empty box), the number of decimals it shows and accepts,
// and whether a minus sign may be typed. Typing is filtered character by character
// (ValidateChar); every accepted character is recorded as in any QvEditBox and then reported
// to the parent as message 10150; a refused one beeps. Leaving the box reads and reformats
// its text and reports 10151. Numbers are written and read in the "C" locale (a point, no
// grouping) whatever the user interface's locale is. The box shows no context menu.
#include "uilib/ui/QvEditBox.h"

namespace Quorvant {

class QvNumberEditBox : public QvEditBox {
public:
    static constexpr double NoValue = 999999.0;

    QvNumberEditBox();
    QvNumberEditBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);
    ~QvNumberEditBox() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);

    // Sets the value, digits and sign rule and the text, then takes the keyboard focus, which
    // shows the text.
    void Init(double value, int digits, bool allowNegative);
    // The same without the focus and without showing.
    void Set_Data(double value, int digits, bool allowNegative);
    // Sets the value and shows it (an empty box for NoValue).
    void Set_Number(double value);
    double Get_Number() const { return m_value; }
    wxString Get_Number_Text() const { return m_text; }
    // Reads the window text into the value and the text, sending nothing.
    void UpdateNumEdit_fromUI() { Get_EditCtrl_Text(); }

    int GetDigits() const { return m_digits; }
    bool GetAllowNegative() const { return m_allowNegative; }

    // Whether `ch` typed with the caret at `caret` (the selection's start; its end does not
    // count) may enter a box holding `text`:
    //   1. candidates are codes below 32, digits, '-' when negatives are allowed, '.' when
    //      digits > 0; anything else is refused;
    //   2. an empty text accepts every candidate;
    //   3. a point is refused when the text holds one or the caret is at 0; a minus when the
    //      text holds one or the caret is not at 0; Backspace is accepted;
    //   4. with a point at p, the rest is refused when the caret is after p + digits, or lies
    //      after the point and before the end while the decimals are already complete.
    static bool ValidateChar(const wxString& text, long caret, int digits, bool allowNegative, int ch);
    // "" for NoValue, else "%.<digits>f" in the "C" locale.
    static wxString NumberToText(double value, int digits);
    // NoValue for an empty text, else the number at the text's start (0 when none).
    static double TextToNumber(const wxString& text);

    static QvNumberEditBox* CreateLike(wxWindow* parent, const wxWindow& old);

protected:
    bool Validate_Char(int ch) const;
    void Set_EditCtrl_Text(const wxString& text) { ChangeValue(text); }
    // Reads the window text: the value and the text become what it holds, reformatted.
    void Get_EditCtrl_Text();
    double Text_To_Number(const wxString& text) const { return TextToNumber(text); }
    wxString Number_To_Text(double value) const { return NumberToText(value, m_digits); }

    void OnChar(wxKeyEvent& event) override;
    void OnCharTaken() override;

private:
    void Update();
    void ShowStoredText();
    void SendToParent(int message);
    void OnKeyUp(wxKeyEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);

    double m_value = NoValue;
    int m_digits = 3;
    bool m_allowNegative = true;
    wxString m_text;
};

} // namespace Quorvant
