/*
 * Records the text of an edit box once a typed character has taken effect. HandleChar sorts out
 * the keys and OnChar sets m_charPending; CharTaken then runs from the text event or from a
 * deferred call, whichever comes first, and records the content.
 */
#include "uilib/ui/QvEditBox.h"

#include "uilib/ui/ControlRecorder.h"
#include "uilib/ui/ICellEditorHost.h"
#include "uilib/ui/IQvDialog.h"

#include <wx/validate.h>

namespace Quorvant {

namespace {

bool InsideCellEditorHost(const wxWindow* window)
{
    // The top-level window is itself tested before the walk stops, so a host beyond it, in an
    // owner window, is not found.
    for (const wxWindow* w = window->GetParent(); w; w = w->GetParent()) {
        if (dynamic_cast<const ICellEditorHost*>(w))
            return true;
        if (w->IsTopLevel())
            break;
    }
    return false;
}

} // namespace

QvEditBox::QvEditBox() = default;

QvEditBox::QvEditBox(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
    long style)
{
    Create(parent, id, value, pos, size, style);
}

QvEditBox::~QvEditBox() = default;

bool QvEditBox::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
    long style)
{
    if (!wxTextCtrl::Create(parent, id, value, pos, size, style))
        return false;
    Bind(wxEVT_CHAR, &QvEditBox::HandleChar, this);
    Bind(wxEVT_TEXT, &QvEditBox::HandleText, this);
    return true;
}

bool QvEditBox::IsSecret() const
{
    return m_secret || HasFlag(wxTE_PASSWORD);
}

void QvEditBox::CopyFrom(const wxWindow& old, QvEditBox& box)
{
    // ChangeValue sends no text event, unlike SetValue, so the copy does not look like an edit.
    if (const auto* text = dynamic_cast<const wxTextCtrl*>(&old))
        box.ChangeValue(text->GetValue());
    // SetValidator stores a clone, so the old control keeps its own validator.
    if (wxValidator* validator = const_cast<wxWindow&>(old).GetValidator())
        box.SetValidator(*validator);
}

QvEditBox* QvEditBox::CreateLike(wxWindow* parent, const wxWindow& old)
{
    auto* box = new QvEditBox(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, old.GetWindowStyleFlag());
    CopyFrom(old, *box);
    return box;
}

int QvEditBox::TypedCharacter(const wxKeyEvent& event)
{
    const wxChar ch = event.GetUnicodeKey();
    // Cursor keys have no character and give -1, as do the keys listed here. Backspace is not
    // listed and counts as typed, while "A" gives 65.
    if (ch == WXK_NONE || ch == WXK_DELETE || ch == WXK_TAB || ch == WXK_RETURN || ch == WXK_ESCAPE)
        return -1;
    return static_cast<int>(ch);
}

void QvEditBox::HandleChar(wxKeyEvent& event)
{
    if (TypedCharacter(event) < 0) {
        event.Skip();
        return;
    }
    OnChar(event);
}

void QvEditBox::OnChar(wxKeyEvent& event)
{
    event.Skip();
    // The character enters the box after this handler; the record reads the text then.
    m_charPending = true;
    // Serves a key that leaves the text unchanged and so sends no text event.
    CallAfter(&QvEditBox::CharTaken);
}

void QvEditBox::HandleText(wxCommandEvent& event)
{
    event.Skip();
    if (event.GetEventObject() == this)
        CharTaken();
}

void QvEditBox::CharTaken()
{
    // Typing one character gives one record: the later of the two calls finds the flag false. A
    // program's change with no key pending also stops here.
    if (!m_charPending)
        return;
    // Cleared before the calls below, so a text event they raise does not record again.
    m_charPending = false;
    RecordContent();
    OnCharTaken();
}

void QvEditBox::RecordContent()
{
    // Secret text is left out before it is converted or passed on.
    if (IsSecret())
        return;
    if (!IQvDialog::Of(GetParent()) && InsideCellEditorHost(this))
        return;
    const std::string content = ControlRecorder::Utf8(GetValue());
    // The callback holds content by reference, so it has to run before this method returns.
    ControlRecorder::RecordChecked(this, RecordCode::EditBox, RecordComment::EditCheck, RecordComment::EditModify, false,
        [&content](ApplicationCore& hub, int templateId, int itemId, const std::string& comment) {
            hub.Add_ModifyEditBoxContentOnDialogEvent(templateId, itemId, content, comment);
        });
}

} // namespace Quorvant
