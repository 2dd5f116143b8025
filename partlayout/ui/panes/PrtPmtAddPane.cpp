#include "partlayout/ui/panes/PrtPmtAddPane.h"

#include "partlayout/ui/panes/SheetPane.h"
#include "uilib/ui/DialogBuilder.h"

#include <wx/aui/framemanager.h>
#include <wx/settings.h>

#include <algorithm>

namespace Quorvant {

PrtPmtAddPane* PrtPmtAddPane::s_pInstance = nullptr;

PrtPmtAddPane* PrtPmtAddPane::GetInstance(wxWindow* frame)
{
    return SheetPane::Instance(s_pInstance, frame);
}

PrtPmtAddPane::PrtPmtAddPane() = default;

PrtPmtAddPane::~PrtPmtAddPane()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

bool PrtPmtAddPane::CreatePane(wxWindow* frame)
{
    if (!SheetPane::CreateBar(*this, frame, PanelID, [this](wxWindow* parent) {
            return m_pHost = new wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
        }))
        return false;
    m_pDlg = new PartAddDlg(m_pHost);
    m_pDlg->InitDialog();
    // The template is far higher than the page's controls need.
    const wxSize need = DialogBuilder::FitToContent(m_pDlg);
    m_least = need.y;
    m_scroll.SetRange(m_least);
    m_pHost->SetScrollRate(0, 1);
    m_pHost->Bind(wxEVT_SIZE, &PrtPmtAddPane::OnHostSize, this);
    for (const wxEventTypeTag<wxScrollWinEvent>& type : {wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,
                                   wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE,
                                   wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM})
        m_pHost->Bind(type, &PrtPmtAddPane::OnScroll, this);
    SheetPane::Dock(this, frame, CaptionText, "PrtPmtAddPane");
    // The page's list, preview and button one below the other need more height than a share
    // of the dock beside the sheet's other panes leaves: the pane stands in a column of its own
    // at the dock's whole height, as wide as its page needs in the interface's language (its
    // button's text whole), and the other panes keep their room.
    if (wxAuiManager* manager = wxAuiManager::GetManager(frame))
        if (wxAuiPaneInfo& pane = manager->GetPane(this); pane.IsOk()) {
            const int width = need.x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
            pane.Row(1).BestSize(std::max(pane.best_size.x, width), std::max(pane.best_size.y, need.y)).MinSize(width, FromDIP(100));
            manager->Update();
        }
    return true;
}

void PrtPmtAddPane::DisplayPartList(boost::shared_ptr<PartLayoutEditor> editor, ParamConfigPtr config,
                                    FolderNodePtr folder)
{
    m_pDlg->DisplayPartList(std::move(editor), std::move(config), std::move(folder));
}

void PrtPmtAddPane::OnHostSize(wxSizeEvent& event)
{
    // The page fills the pane, never lower than its controls need; the page of the scroll is
    // the client height.
    const wxSize client = m_pHost->GetClientSize();
    m_scroll.SetRange(std::max(m_least, client.y));
    m_scroll.SetPage(client.y);
    m_pDlg->SetSize(client.x, m_scroll.GetRange());
    m_pHost->SetVirtualSize(client.x, m_scroll.GetRange());
    m_pDlg->Show();
    ApplyScroll();
    event.Skip();
}

void PrtPmtAddPane::OnScroll(wxScrollWinEvent& event)
{
    if (event.GetOrientation() != wxVERTICAL)
        return;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_LINEUP)
        m_scroll.Scroll(DialogScroll::LineUp);
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        m_scroll.Scroll(DialogScroll::LineDown);
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        m_scroll.Scroll(DialogScroll::PageUp);
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        m_scroll.Scroll(DialogScroll::PageDown);
    else if (type == wxEVT_SCROLLWIN_THUMBTRACK || type == wxEVT_SCROLLWIN_THUMBRELEASE)
        m_scroll.Scroll(DialogScroll::Thumb, event.GetPosition());
    ApplyScroll();
    m_pDlg->UpdatePreview();
}

void PrtPmtAddPane::ApplyScroll()
{
    m_pHost->Scroll(0, m_scroll.GetPosition());
}

} // namespace Quorvant
