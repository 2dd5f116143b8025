/*
 * Keeps a number and its formatted text beside a window text whose typing is filtered. A typed
 * character must pass OnChar before the base class gets it, and OnCharTaken tells the parent; the
 * stored number does not follow the typing. It catches up when the focus leaves or
 * UpdateNumEdit_fromUI is called, by parsing the window text and formatting the result again. Text
 * set from code goes through ChangeValue, which raises no text event.
 */
#include "uilib/ui/QvNumberEditBox.h"

#include "uilib/UiMessages.h"
#include "uilib/ui/QvMessageEvent.h"
#include "utility/NumberText.h"

#include <wx/utils.h>

namespace Quorvant {

QvNumberEditBox::QvNumberEditBox() = default;

QvNumberEditBox::QvNumberEditBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

QvNumberEditBox::~QvNumberEditBox() = default;

bool QvNumberEditBox::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!QvEditBox::Create(parent, id, wxString(), pos, size, style))
        return false;
    Bind(wxEVT_KEY_UP, &QvNumberEditBox::OnKeyUp, this);
    Bind(wxEVT_SET_FOCUS, &QvNumberEditBox::OnSetFocus, this);
    Bind(wxEVT_KILL_FOCUS, &QvNumberEditBox::OnKillFocus, this);
    Bind(wxEVT_RIGHT_DOWN, &QvNumberEditBox::OnRightDown, this);
    Bind(wxEVT_RIGHT_UP, &QvNumberEditBox::OnRightDown, this);
    Bind(wxEVT_CONTEXT_MENU, &QvNumberEditBox::OnContextMenu, this);
    return true;
}

QvNumberEditBox* QvNumberEditBox::CreateLike(wxWindow* parent, const wxWindow& old)
{
    // The new box takes the old one's style without the two bits masked out here, but not its id,
    // position or size.
    auto* box = new QvNumberEditBox(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
        old.GetWindowStyleFlag() & ~(wxTE_MULTILINE | wxTE_PASSWORD));
    return box;
}

void QvNumberEditBox::Set_Data(double value, int digits, bool allowNegative)
{
    m_value = value;
    m_digits = digits < 0 ? 0 : digits;
    m_allowNegative = allowNegative;
    // Formatted last, since Number_To_Text uses m_digits: 1.23456 with 3 digits gives the text
    // 1.235, while m_value keeps 1.23456 until the window text is read back.
    m_text = Number_To_Text(m_value);
}

void QvNumberEditBox::Init(double value, int digits, bool allowNegative)
{
    Set_Data(value, digits, allowNegative);
    SetFocus();
    // When the box had the focus already no focus event comes.
    ShowStoredText();
}

void QvNumberEditBox::Set_Number(double value)
{
    m_value = value;
    m_text = Number_To_Text(m_value);
    Set_EditCtrl_Text(m_text);
}

wxString QvNumberEditBox::NumberToText(double value, int digits)
{
    if (value == NoValue)
        return wxString();
    return wxString::FromUTF8(NumberText::Fixed(value, digits < 0 ? 0 : digits));
}

double QvNumberEditBox::TextToNumber(const wxString& text)
{
    if (text.empty())
        return NoValue;
    return NumberText::Atof(std::string_view(text.utf8_string()));
}

void QvNumberEditBox::Get_EditCtrl_Text()
{
    m_value = Text_To_Number(GetValue());
    m_text = Number_To_Text(m_value);
}

void QvNumberEditBox::Update()
{
    if (m_value != NoValue)
        Set_EditCtrl_Text(m_text);
}

void QvNumberEditBox::ShowStoredText()
{
    if (m_value != NoValue && GetValue() != m_text)
        Set_EditCtrl_Text(m_text);
}

bool QvNumberEditBox::ValidateChar(const wxString& text, long caret, int digits, bool allowNegative, int ch)
{
    const bool candidate = ch < 32 || (ch >= '0' && ch <= '9') || (ch == '-' && allowNegative) || (ch == '.' && digits > 0);
    if (!candidate)
        return false;
    if (text.empty())
        return true;
    const long length = static_cast<long>(text.length());
    if (ch == '.' && (text.Find('.') != wxNOT_FOUND || caret == 0))
        return false;
    if (ch == '-' && (text.Find('-') != wxNOT_FOUND || caret != 0))
        return false;
    // Accepted before the decimals are counted: in 1.234 with 3 digits the caret at the end is 5,
    // past 1 + 3, and the last digit could not be erased.
    if (ch == '\b')
        return true;
    const int point = text.Find('.');
    if (point != wxNOT_FOUND) {
        // With 12.345 and 3 digits the point is at 2: the caret at 6 is past 5 and refused here,
        // at 4 the next test refuses it because 6 - 2 - 1 = 3 decimals are there, and at 2 or
        // before a digit still goes into the whole part.
        if (caret > point + digits)
            return false;
        const long decimals = length - point - 1;
        if (caret > point && caret < length && decimals >= digits)
            return false;
    }
    return true;
}

bool QvNumberEditBox::Validate_Char(int ch) const
{
    long from = 0, to = 0;
    GetSelection(&from, &to);
    return ValidateChar(GetValue(), from, m_digits, m_allowNegative, ch);
}

void QvNumberEditBox::OnChar(wxKeyEvent& event)
{
    // Select all and copy leave the number as it is: the toolkit does them, as in any box.
    const int key = event.GetKeyCode();
    if (event.GetModifiers() == wxMOD_CONTROL &&
        (key == WXK_CONTROL_A || key == WXK_CONTROL_C || key == 'A' || key == 'a' || key == 'C' || key == 'c')) {
        event.Skip();
        return;
    }
    if (!Validate_Char(TypedCharacter(event))) {
        wxBell();
        return; // dropped
    }
    QvEditBox::OnChar(event);
}

void QvNumberEditBox::OnCharTaken()
{
    // The box holds the character and its record is made.
    SendToParent(UiMessage::NumberEditChanged);
}

void QvNumberEditBox::OnKeyUp(wxKeyEvent& event)
{
    event.Skip();
    // Reported on release, when the control has already deleted; it is sent even if there was
    // nothing to delete.
    if (event.GetKeyCode() == WXK_DELETE || event.GetKeyCode() == WXK_NUMPAD_DELETE)
        SendToParent(UiMessage::NumberEditChanged);
}

void QvNumberEditBox::OnSetFocus(wxFocusEvent& event)
{
    event.Skip();
    ShowStoredText();
}

void QvNumberEditBox::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    // Read, rewritten, then reported, so the parent already finds the new number when it handles
    // the message.
    Get_EditCtrl_Text();
    Update();
    SendToParent(UiMessage::NumberEditFinished);
}

void QvNumberEditBox::OnRightDown(wxMouseEvent&)
{
    // Swallowed: no context menu.
}

// A menu asked for from the keyboard comes here without a mouse event.
void QvNumberEditBox::OnContextMenu(wxContextMenuEvent&) {}

void QvNumberEditBox::SendToParent(int message)
{
    wxWindow* parent = GetParent();
    // The focus also leaves a box whose dialog is being destroyed: nobody is listening then.
    if (!parent || IsBeingDeleted())
        return;
    // Both parameters are 0; the parent can tell its boxes apart by the event object, and has
    // handled the message when this returns.
    QvMessageEvent event(message, 0, 0);
    event.SetEventObject(this);
    parent->GetEventHandler()->ProcessEvent(event);
}

} // namespace Quorvant
