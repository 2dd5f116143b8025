/*
 * Builds and runs one modal box: the type bits choose the buttons, the icon and the default, and a
 * one-second timer drives the count-down and the disable time. Clicks, Escape, the title bar's
 * close and outside calls of PressButton arrive as a button event, which OnButton passes to
 * Finish; an expired count-down and a forced close call Finish directly. Finish ends the modal
 * loop with the button's id. Boxes can nest: g_open points to the innermost and m_outer to the one
 * below, which ShowModal puts back on return.
 */
#include "uilib/ui/QvMessageBoxDialog.h"

#include "uilib/ui/TextWrapping.h"

#include "utility/MultiLanguageMgr.h"
#include "utility/TextById.h"
#include "utility/TextOr.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/stockitem.h>
#include <wx/translation.h>

namespace Quorvant {

namespace {

QvMessageBoxDialog* g_open = nullptr;

constexpr int NoText = 10551; // "No"

struct ButtonKind {
    int id;
    wxWindowID stock; // wxID_NONE: the label below
    const char* label = nullptr;
};

std::vector<ButtonKind> ButtonsOf(unsigned int type)
{
    // The order here is the order on screen and the one MB_DEFBUTTON2 and MB_DEFBUTTON3 count in;
    // a type not listed, MB_OK included, gets OK alone.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, wxID_OK}, {IDCANCEL, wxID_CANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, wxID_NONE, "&Abort"}, {IDRETRY, wxID_NONE, "&Retry"}, {IDIGNORE, wxID_NONE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, wxID_YES}, {IDNO, wxID_NO}, {IDCANCEL, wxID_CANCEL}};
    case MB_YESNO: return {{IDYES, wxID_YES}, {IDNO, wxID_NO}};
    case MB_RETRYCANCEL: return {{IDRETRY, wxID_NONE, "&Retry"}, {IDCANCEL, wxID_CANCEL}};
    default: return {{IDOK, wxID_OK}};
    }
}

// A button's label in the current language: OK and Cancel as the dialog templates say them, Yes
// and No as the string table does; the toolkit's label where the loaded translations hold none
// (the box looks its texts up silently: a missing one must not raise a box of its own).
wxString LabelOf(const ButtonKind& kind)
{
    const MultiLanguageMgr* texts = MultiLanguageMgr::GetInstance();
    std::string text;
    const bool found = kind.stock == wxID_OK       ? texts->FindTranslation("OK", text)
                       : kind.stock == wxID_CANCEL ? texts->FindTranslation("Cancel", text)
                       : kind.stock == wxID_YES    ? texts->FindTranslation(TextById::Yes, text)
                       : kind.stock == wxID_NO     ? texts->FindTranslation(NoText, text)
                                                   : false;
    if (found && !text.empty())
        return wxString::FromUTF8(text);
    return kind.stock == wxID_NONE ? wxGetTranslation(kind.label) : wxGetStockLabel(kind.stock);
}

wxArtID IconOf(unsigned int type)
{
    // The icon is a value, not a set of bits: MB_ICONWARNING (0x30) holds the bits of both
    // MB_ICONERROR (0x10) and MB_ICONQUESTION (0x20), so the whole masked field is compared.
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return wxART_ERROR;
    case MB_ICONQUESTION: return wxART_QUESTION;
    case MB_ICONWARNING: return wxART_WARNING;
    case MB_ICONINFORMATION: return wxART_INFORMATION;
    default: return wxArtID();
    }
}

wxString DontAskText(unsigned int type, const QvMessageBoxParams& params)
{
    if (!params.checkBoxText.empty())
        return params.checkBoxText;
    constexpr int AskText = 11867, TellText = 11868, ShowText = 11869;
    if (type & MB_DONOTASKAGAIN)
        return wxString::FromUTF8(TextOr(AskText, "Don't ask me again"));
    if (type & MB_DONOTTELLAGAIN)
        return wxString::FromUTF8(TextOr(TellText, "Don't tell me again"));
    return wxString::FromUTF8(TextOr(ShowText, "Don't show again"));
}

} // namespace

QvMessageBoxDialog::QvMessageBoxDialog(wxWindow* parent, const wxString& text, const wxString& caption,
    unsigned int type, const QvMessageBoxParams& params)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU)
    , m_text(text)
    , m_countdown(params.nTimeoutSeconds > 0 ? params.nTimeoutSeconds : 0)
    , m_disabled(params.nDisabledSeconds > 0 ? params.nDisabledSeconds : 0)
    , m_timer(this)
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    const wxArtID icon = IconOf(type);
    if (!icon.empty())
        body->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmapBundle(icon, wxART_MESSAGE_BOX)), 0,
            wxALL | wxALIGN_TOP, 10);
    // The control must exist before the wrapping, which measures each line in the control's own
    // font; SetLabelText then shows an ampersand as it is instead of as a mnemonic.
    auto* label = new wxStaticText(this, wxID_ANY, text);
    // Broken where the language allows, between the characters of Japanese or Chinese too.
    label->SetLabelText(WrapText(text, FromDIP(420), [label](const wxString& line) { return label->GetTextExtent(line).x; }));
    body->Add(label, 1, wxALL | wxALIGN_CENTER_VERTICAL, 10);
    outer->Add(body, 1, wxEXPAND);
    if (type & MB_DONOTASKMASK) {
        m_dontAsk = new wxCheckBox(this, wxID_ANY, DontAskText(type, params));
        outer->Add(m_dontAsk, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    }
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    AddButtons(type, row);
    outer->Add(row, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(outer);
    CentreOnParent();

    // The toolkit's own handling of OK and Escape is switched off: the buttons carry the ids 1 to
    // 7, and a Yes/No box must not close on Escape.
    SetAffirmativeId(wxID_NONE);
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_BUTTON, &QvMessageBoxDialog::OnButton, this);
    Bind(wxEVT_TIMER, &QvMessageBoxDialog::OnTick, this);
    Bind(wxEVT_CLOSE_WINDOW, &QvMessageBoxDialog::OnClose, this);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && m_escapeId != 0) {
            PressButton(m_escapeId);
            return;
        }
        event.Skip();
    });
}

QvMessageBoxDialog::~QvMessageBoxDialog()
{
    m_timer.Stop();
}

void QvMessageBoxDialog::AddButtons(unsigned int type, wxSizer* row)
{
    const std::vector<ButtonKind> kinds = ButtonsOf(type);
    // MB_DEFBUTTON3 gives 0x200 / 0x100 = 2; in a Yes/No box, with indexes 0 and 1, that is out of
    // range and the first button becomes the default.
    std::size_t defaultIndex = (type & MB_DEFMASK) / MB_DEFBUTTON2;
    if (defaultIndex >= kinds.size())
        defaultIndex = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const wxString label = LabelOf(kinds[i]);
        auto* button = new wxButton(this, kinds[i].id, label);
        row->Add(button, 0, wxLEFT, 6);
        m_buttonIds.push_back(kinds[i].id);
        m_labels.push_back(label);
        if (kinds[i].id == IDCANCEL)
            m_escapeId = IDCANCEL;
        if (i == defaultIndex) {
            m_defaultId = kinds[i].id;
            button->SetDefault();
        }
    }
    // Yes/No and Abort/Retry/Ignore leave m_escapeId at 0, which makes Escape and the close button
    // give no answer.
    if (m_escapeId == 0 && kinds.size() == 1)
        m_escapeId = IDOK;
}

wxButton* QvMessageBoxDialog::GetButton(int id) const
{
    for (wxWindow* child : GetChildren())
        if (child->GetId() == id)
            if (auto* button = dynamic_cast<wxButton*>(child))
                return button;
    return nullptr;
}

QvMessageBoxDialog* QvMessageBoxDialog::GetOpen()
{
    return g_open;
}

int QvMessageBoxDialog::ShowModal()
{
    m_outer = g_open;
    g_open = this;
    if (m_disabled > 0)
        for (int id : m_buttonIds)
            GetButton(id)->Disable();
    if (m_countdown > 0 || m_disabled > 0) {
        // Shown before the first tick: with 3 seconds the default button reads (3), (2), (1) and
        // is pressed on the third tick.
        ShowCountdown();
        m_timer.Start(1000);
    }
    const int result = wxDialog::ShowModal();
    m_timer.Stop();
    g_open = m_outer;
    return result;
}

bool QvMessageBoxDialog::PressButton(int id)
{
    wxButton* button = GetButton(id);
    if (!button || !button->IsEnabled())
        return false;
    // The event starts at the button and, being a command event, climbs to the dialog, where
    // OnButton gets it like a real click.
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    return true;
}

void QvMessageBoxDialog::OnButton(wxCommandEvent& event)
{
    const int id = event.GetId();
    for (int known : m_buttonIds)
        if (known == id) {
            Finish(id);
            return;
        }
    event.Skip();
}

void QvMessageBoxDialog::Finish(int id)
{
    // The answer is saved under the unwrapped text, whichever button ended the box, Cancel and an
    // expired count-down included.
    if (m_dontAsk && m_dontAsk->IsChecked())
        MessageBoxAnswerStore::Save(m_text, id);
    m_timer.Stop();
    // EndModal is only valid inside a modal loop; otherwise just the return code is kept and the
    // box is not hidden.
    if (IsModal())
        EndModal(id);
    else
        SetReturnCode(id);
}

void QvMessageBoxDialog::OnTick(wxTimerEvent&)
{
    // Both times run on the same tick: with 2 disabled and 5 count-down seconds the buttons wake
    // on the second tick and the default is taken on the fifth. Finish does not ask whether the
    // button is enabled, so a shorter count-down ends the box first.
    if (m_disabled > 0 && --m_disabled == 0)
        for (int id : m_buttonIds)
            GetButton(id)->Enable();
    if (m_countdown > 0 && --m_countdown == 0) {
        Finish(m_defaultId);
        return;
    }
    ShowCountdown();
    if (m_countdown == 0 && m_disabled == 0)
        m_timer.Stop();
}

void QvMessageBoxDialog::ShowCountdown()
{
    for (std::size_t i = 0; i < m_buttonIds.size(); ++i) {
        wxButton* button = GetButton(m_buttonIds[i]);
        // Built from the stored label each time, or the seconds would pile up behind one another.
        wxString label = m_labels[i];
        if (m_buttonIds[i] == m_defaultId && m_countdown > 0)
            label << " (" << m_countdown << ")";
        button->SetLabel(label);
    }
}

void QvMessageBoxDialog::OnClose(wxCloseEvent& event)
{
    // While the buttons are disabled, or without an escape button, the close is vetoed; a close
    // that cannot be vetoed still needs a result and takes the default.
    if (m_escapeId != 0 && PressButton(m_escapeId))
        return;
    if (event.CanVeto())
        event.Veto();
    else
        Finish(m_defaultId);
}

} // namespace Quorvant
