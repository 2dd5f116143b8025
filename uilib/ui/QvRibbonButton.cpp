#include "uilib/ui/QvRibbonButton.h"

#include "uilib/ui/ControlRecorder.h"
#include "uilib/ui/RibbonHover.h"

#include <wx/artprov.h>
#include <wx/tooltip.h>

namespace Quorvant {

QvRibbonButton::QvRibbonButton(unsigned int commandId, const wxString& text, const wxBitmap& largeBitmap,
    const wxBitmap& smallBitmap)
    : m_commandId(commandId), m_text(text), m_large(largeBitmap), m_small(smallBitmap)
{
}

QvRibbonButton::~QvRibbonButton()
{
    if (wxRibbonButtonBar* bar = m_bar.get()) {
        bar->Unbind(wxEVT_RIBBONBUTTONBAR_CLICKED, &QvRibbonButton::OnClicked, this, static_cast<int>(m_commandId));
        bar->Unbind(wxEVT_MOTION, &QvRibbonButton::OnMotion, this);
        bar->Unbind(wxEVT_LEAVE_WINDOW, &QvRibbonButton::OnLeave, this);
    }
}

wxRibbonButtonBarButtonBase* QvRibbonButton::AddTo(wxRibbonButtonBar* bar, wxRibbonButtonKind kind)
{
    if (!bar || m_bar)
        return nullptr;
    const int id = static_cast<int>(m_commandId);
    wxBitmap large = m_large;
    if (!large.IsOk())
        large = wxArtProvider::GetBitmap(wxART_EXECUTABLE_FILE, wxART_TOOLBAR, wxSize(32, 32));
    wxRibbonButtonBarButtonBase* button = bar->AddButton(id, m_text, large, m_small, wxNullBitmap, wxNullBitmap, kind);
    m_bar = bar;
    // Bound on the bar: the record comes before the program's own handlers of the click,
    // which are bound on the bar's parents.
    bar->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &QvRibbonButton::OnClicked, this, id);
    bar->Bind(wxEVT_MOTION, &QvRibbonButton::OnMotion, this);
    bar->Bind(wxEVT_LEAVE_WINDOW, &QvRibbonButton::OnLeave, this);
    return button;
}

void QvRibbonButton::EnableTips(const wxString& text)
{
    m_tipsText = text;
    m_tipsOn = true;
}

wxPoint QvRibbonButton::GetTipAnchor() const
{
    wxRibbonButtonBar* bar = m_bar.get();
    if (!bar)
        return wxPoint();
    const wxRect rect = bar->GetItemRect(static_cast<int>(m_commandId));
    return wxPoint(rect.x + rect.width / 2, rect.GetBottom() - 10);
}

void QvRibbonButton::OnClicked(wxRibbonButtonBarEvent& event)
{
    event.Skip();
    if (m_noRecord)
        return;
    ApplicationCore* hub = ControlRecorder::RecordingHub();
    if (!hub)
        return;
    hub->Add_ClickButtonOnRibbonEvent(m_commandId,
        ControlRecorder::Comment(RecordComment::RibbonClick, {ControlRecorder::Utf8(m_text)}));
}

void QvRibbonButton::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    wxRibbonButtonBar* bar = m_bar.get();
    if (!bar)
        return;
    const bool over = bar->GetItemRect(static_cast<int>(m_commandId)).Contains(event.GetPosition());
    if (!over) {
        if (m_tipShown && bar->GetToolTipText() == m_tipsText)
            bar->UnsetToolTip();
        m_tipShown = false;
        return;
    }
    if (m_tipsOn && !m_tipShown)
        ShowTip();
}

void QvRibbonButton::OnLeave(wxMouseEvent& event)
{
    event.Skip();
    m_tipShown = false;
}

void QvRibbonButton::ShowTip()
{
    // The bar's own tool tip: a balloon that takes the pointer (a transient popup) would
    // swallow the click it stands over. Set after the bar has handled the move, which sets
    // the tool tip of the button it hovers itself.
    m_tipShown = true;
    const wxWeakRef<wxRibbonButtonBar> bar = m_bar;
    const wxString text = m_tipsText;
    const wxRect rect = m_bar->GetItemRect(static_cast<int>(m_commandId));
    m_bar->CallAfter([bar, text, rect] {
        if (!bar)
            return;
        const wxPoint pointer = bar->ScreenToClient(wxGetMousePosition());
        // The click that came with the move may have opened a dialog meanwhile.
        if (rect.Contains(pointer) && bar->GetToolTipText() != text && !IsModalDialogRunning())
            bar->SetToolTip(text);
    });
}

} // namespace Quorvant
