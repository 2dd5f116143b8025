#include "partlayout/ui/panes/FloatingActionBar.h"

#include "drawwrapper/GlViewPort.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "uilib/ui/DialogBuilder.h"
#include "utility/ResourceModule.h"

#include <algorithm>

#include <wx/dcscreen.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace Quorvant {

FloatingActionBar::FloatingActionBar(int templateId) : m_templateId(templateId) {}

FloatingActionBar::~FloatingActionBar()
{
    if (m_view)
        m_view->Unbind(wxEVT_SIZE, &FloatingActionBar::OnViewSize, this);
    if (m_panel)
        m_panel->Destroy();
}

bool FloatingActionBar::IsBarVisible() const
{
    return m_panel && m_panel->IsShown();
}

void FloatingActionBar::GetBarSize(int& width, int& height) const
{
    if (m_panel) {
        m_panel->GetSize(&width, &height);
        return;
    }
    // Dialog units as wx converts them: a quarter of the average character width and an
    // eighth of the character height.
    width = height = 0;
    const QvResDialog* tmpl = ResourceModule::FindDialogTemplate(m_templateId);
    if (!tmpl)
        return;
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const wxSize chars = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    width = static_cast<int>(tmpl->width * (chars.x / 52.0) / 4.0 + 0.5);
    height = static_cast<int>(tmpl->height * chars.y / 8.0 + 0.5);
}

void FloatingActionBar::GetBarPosition(int& x, int& y) const
{
    x = m_x;
    y = m_y;
}

void FloatingActionBar::MoveBar(int x, int y)
{
    m_x = x;
    m_y = y;
    if (m_panel && m_view) {
        const wxPoint at = m_view->GetPosition() + wxPoint(x, y);
        if (m_panel->GetPosition() != at)
            m_panel->Move(at);
        m_panel->Refresh();
    }
}

void FloatingActionBar::ShowInView(const boost::shared_ptr<GlViewPort>& viewPort)
{
    ShowInWindow(viewPort ? viewPort->GetWnd() : nullptr);
}

void FloatingActionBar::ShowInWindow(wxWindow* view)
{
    if (!view || !view->GetParent())
        return;
    if (m_view.get() != view) {
        if (m_view)
            m_view->Unbind(wxEVT_SIZE, &FloatingActionBar::OnViewSize, this);
        m_view = view;
        view->Bind(wxEVT_SIZE, &FloatingActionBar::OnViewSize, this);
    }
    if (!m_panel)
        CreatePanel(view->GetParent());
    else if (m_panel->GetParent() != view->GetParent())
        m_panel->Reparent(view->GetParent());
    PlaceAtTopRight();
    m_panel->Show();
    m_panel->Raise();
}

void FloatingActionBar::HideBar()
{
    if (m_panel)
        m_panel->Hide();
}

void FloatingActionBar::OnPanelCreated(wxPanel&) {}

void FloatingActionBar::CreatePanel(wxWindow* container)
{
    auto* panel = new wxPanel;
    if (!DialogBuilder::BuildPage(*panel, container, m_templateId))
        panel->Create(container, wxID_ANY);
    panel->Hide();
    m_panel = panel;
    OnPanelCreated(*panel);
    // Sized once its texts are in the user's language: as large as the template where its
    // controls need no more, else as large as they need, so that no text is cut.
    const QvResDialog* tmpl = ResourceModule::FindDialogTemplate(m_templateId);
    m_least = tmpl ? panel->ConvertDialogToPixels(wxSize(tmpl->width, tmpl->height)) : wxSize();
    DialogBuilder::RefitFloating(panel, m_least);
    m_row = panel->GetSize();
}

// The rows of the panel's sizers, each of them, by their orientation: side by side in a view
// that holds the bar's one row, else one above the other.
void FloatingActionBar::FitWidth(int width)
{
    if (!m_panel || !m_panel->GetSizer())
        return;
    const bool stack = m_row.x > width;
    if (stack == m_stacked)
        return;
    m_stacked = stack;
    std::vector<wxSizer*> open{m_panel->GetSizer()};
    while (!open.empty()) {
        wxSizer* sizer = open.back();
        open.pop_back();
        if (auto* box = dynamic_cast<wxBoxSizer*>(sizer); box && sizer != m_panel->GetSizer()) {
            if (stack && box->GetOrientation() == wxHORIZONTAL) {
                box->SetOrientation(wxVERTICAL);
                m_turned.push_back(box);
            }
        }
        for (wxSizerItem* item : sizer->GetChildren())
            if (item->IsSizer())
                open.push_back(item->GetSizer());
    }
    if (!stack) {
        for (wxBoxSizer* box : m_turned)
            box->SetOrientation(wxHORIZONTAL);
        m_turned.clear();
    }
    // The template's size is the least of the bar as one row; stacked, the bar is as wide as
    // its widest row.
    m_panel->GetSizer()->SetMinSize(stack ? wxSize(0, m_least.y) : m_least);
    DialogBuilder::RefitFloating(m_panel.get(), stack ? wxSize(0, m_least.y) : m_row);
}

void FloatingActionBar::PlaceAtTopRight()
{
    if (!m_panel || !m_view)
        return;
    FitWidth(m_view->GetClientSize().x - PartLayoutEditor::BarRightGap);
    MoveBar(std::max(0, m_view->GetClientSize().x - m_panel->GetSize().x - PartLayoutEditor::BarRightGap),
            PartLayoutEditor::BarTopGap);
}

void FloatingActionBar::OnViewSize(wxSizeEvent& event)
{
    event.Skip();
    if (IsBarVisible())
        PlaceAtTopRight();
}

} // namespace Quorvant
