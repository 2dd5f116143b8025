#pragma once
// A button of a ribbon bar (wxRibbonButtonBar) that records its clicks while a UI test case
// is being recorded (ClickButtonOnRibbon with its command id and the comment
// "点击[<text>]ribbon按钮"), unless recording is switched off for it, and can show a tip: the
// tips text as the bar's tool tip, shown when the pointer comes over the button. (A balloon
// window would take the pointer and swallow the click on the button it covers.) With tips off
// it looks and acts as a plain ribbon button.
//
// A ribbon button is not a window: the caller keeps the object beside the bar, and an object
// destroyed before its bar unbinds itself. Clicks reach the program as the bar's
// wxEVT_RIBBONBUTTONBAR_CLICKED with the command id, after the record.
#include <wx/bitmap.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/weakref.h>

namespace Quorvant {

class QvRibbonButton {
public:
    QvRibbonButton(unsigned int commandId, const wxString& text, const wxBitmap& largeBitmap = wxNullBitmap,
        const wxBitmap& smallBitmap = wxNullBitmap);
    ~QvRibbonButton();
    QvRibbonButton(const QvRibbonButton&) = delete;
    QvRibbonButton& operator=(const QvRibbonButton&) = delete;

    // Adds the button to the bar (once) and binds its click and its tip there.
    wxRibbonButtonBarButtonBase* AddTo(wxRibbonButtonBar* bar, wxRibbonButtonKind kind = wxRIBBON_BUTTON_NORMAL);

    void EnableTips(const wxString& text);
    void DisableTips() { m_tipsOn = false; }
    bool AreTipsOn() const { return m_tipsOn; }
    const wxString& GetTipsText() const { return m_tipsText; }
    void DonotRecordEventInThisControl() { m_noRecord = true; }
    bool IsRecordingSwitchedOff() const { return m_noRecord; }

    unsigned int GetCommandId() const { return m_commandId; }
    const wxString& GetText() const { return m_text; }
    wxRibbonButtonBar* GetBar() const { return m_bar.get(); }
    // The point the tip points at, in the bar's coordinates: the middle of the button's bottom
    // edge, 10 pixels up.
    wxPoint GetTipAnchor() const;
    // Whether a tip has been shown since the pointer last came over the button.
    bool IsTipShown() const { return m_tipShown; }

private:
    void OnClicked(wxRibbonButtonBarEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void ShowTip();

    unsigned int m_commandId;
    wxString m_text;
    wxBitmap m_large;
    wxBitmap m_small;
    wxString m_tipsText;
    bool m_tipsOn = false;
    bool m_noRecord = false;
    bool m_tipShown = false;
    wxWeakRef<wxRibbonButtonBar> m_bar;
};

} // namespace Quorvant
