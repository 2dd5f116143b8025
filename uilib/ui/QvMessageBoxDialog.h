#pragma once
// The window of QvMessageBox: the icon, the text, an optional "don't ask again" check box and
// the buttons of the type, whose window ids are the classic results (IDOK = 1 ... IDNO = 7),
// so that replay and tests can press one in the open box. A count-down presses the default
// button when it runs out and shows the seconds left on it; a disable time keeps the buttons
// disabled for that long. Escape presses Cancel, or OK in a box with only OK.
#include "uilib/ui/QvMessageBox.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <vector>

class wxButton;
class wxCheckBox;

namespace Quorvant {

class QvMessageBoxDialog : public wxDialog {
public:
    QvMessageBoxDialog(wxWindow* parent, const wxString& text, const wxString& caption, unsigned int type,
        const QvMessageBoxParams& params);
    ~QvMessageBoxDialog() override;

    int ShowModal() override;

    // The innermost box being shown, or null.
    static QvMessageBoxDialog* GetOpen();

    // Presses the button as a click does; false when the box has no such enabled button.
    bool PressButton(int id);
    wxButton* GetButton(int id) const;
    std::vector<int> GetButtonIds() const { return m_buttonIds; }
    int GetDefaultButtonId() const { return m_defaultId; }
    int GetCountdownSeconds() const { return m_countdown; }
    int GetDisabledSeconds() const { return m_disabled; }
    wxString GetText() const { return m_text; }
    // Null without a don't-ask flag.
    wxCheckBox* GetDontAskCheckBox() const { return m_dontAsk; }

private:
    void AddButtons(unsigned int type, wxSizer* row);
    void OnButton(wxCommandEvent& event);
    void OnTick(wxTimerEvent& event);
    void OnClose(wxCloseEvent& event);
    void Finish(int id);
    void ShowCountdown();

    wxString m_text;
    std::vector<int> m_buttonIds;
    std::vector<wxString> m_labels;
    int m_defaultId = IDOK;
    int m_escapeId = 0;
    int m_countdown = 0;
    int m_disabled = 0;
    wxCheckBox* m_dontAsk = nullptr;
    wxTimer m_timer;
    QvMessageBoxDialog* m_outer = nullptr;
};

} // namespace Quorvant
