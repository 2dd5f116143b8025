/*
 * Fills a ribbon bar and a quick access toolbar from RibbonLayout and turns their clicks into menu
 * commands of the frame. Build makes the pages and, beside them, m_pageContexts, which ShowContext
 * later reads by page index to show or hide each page. OnClicked and OnQuickAccess both end in
 * SendMenu, so the frame handles a ribbon click like a choice from its menu bar; PerformClick
 * sends a made-up click down the same path. The wx windows belong to their parents, while
 * m_buttons owns the button wrappers.
 */
#include "frame/ui/MainRibbon.h"

#include "frame/ui/FrameCommandIds.h"
#include "frame/ui/RibbonIcons.h"
#include "uilib/ui/RibbonHover.h"
#include "uilib/ui/RibbonPopupClose.h"

#include <wx/aui/auibar.h>
#include <wx/frame.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

namespace Quorvant {
namespace {

wxString RibbonText(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// The bar with its tab hit test in reach.
class MainRibbonBar : public wxRibbonBar {
public:
    using wxRibbonBar::wxRibbonBar;
    // Gives -1 for a point off the tabs. HitTestTabs is protected in wxRibbonBar, hence the
    // subclass.
    int TabAt(const wxPoint& point)
    {
        int index = -1;
        return HitTestTabs(point, &index) ? index : -1;
    }
};

bool IsToggle(int command)
{
    return command >= PaneCommand::First && command <= PaneCommand::Last;
}

} // namespace

MainRibbon::MainRibbon(wxFrame* frame, const std::vector<RibbonPaneDef>& panes) : m_frame(frame)
{
    m_bar = new MainRibbonBar(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS |
                                wxRIBBON_BAR_SHOW_TOGGLE_BUTTON);
    Build(RibbonLayout::Categories(panes));
    BuildQuickAccess();
    m_bar->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &MainRibbon::OnClicked, this);
    ForgetStaleRibbonHover(m_bar);
}

MainRibbon::~MainRibbon()
{
    // The buttons unbind themselves from bars that are still there.
    m_buttons.clear();
    // The bars are children of the frame and can outlive this object; a binding left behind would
    // call a destroyed MainRibbon.
    if (m_bar)
        m_bar->Unbind(wxEVT_RIBBONBUTTONBAR_CLICKED, &MainRibbon::OnClicked, this);
    if (m_quick)
        m_quick->Unbind(wxEVT_TOOL, &MainRibbon::OnQuickAccess, this);
}

void MainRibbon::Build(const std::vector<RibbonCategoryDef>& categories)
{
    for (const RibbonCategoryDef& category : categories)
        for (int pageId : RibbonLayout::Pages(category)) {
            auto* page = new wxRibbonPage(m_bar, wxID_ANY, RibbonText(RibbonLayout::Text(pageId)));
            // Pushed once per page, not per category, to keep index i the same here and in the
            // bar: categories of 1, 2 and 1 pages fill entries 0, 1 to 2, and 3.
            m_pageContexts.push_back(category.context);
            for (const RibbonPanelDef& panelDef : category.panels)
                if (RibbonLayout::IsOnPage(category, panelDef, pageId))
                    AddPanel(page, panelDef);
        }
    m_bar->Realize();
    ShowContext(RibbonContext::None);
}

void MainRibbon::AddPanel(wxRibbonPage* page, const RibbonPanelDef& panelDef)
{
    // Where a page is wider than the window (long labels of some languages), its panels shrink
    // to small buttons and then, the widest first, to one button that opens the panel; the
    // button shows the panel's first command's icon.
    const wxBitmap minimised =
        panelDef.buttons.empty() ? wxNullBitmap : RibbonIcons::Get(panelDef.buttons.front().icon, 32);
    auto* panel = new wxRibbonPanel(page, wxID_ANY, RibbonText(RibbonLayout::Text(panelDef.titleId)), minimised,
                                    wxDefaultPosition, wxDefaultSize, wxRIBBON_PANEL_DEFAULT_STYLE);
    KeepOpenedPanelOnScreen(panel);
    auto* buttons = new wxRibbonButtonBar(panel);
    CloseOpenedPanelOnClick(buttons);
    for (const RibbonButtonDef& def : panelDef.buttons) {
        auto button = std::make_unique<QvRibbonButton>(static_cast<unsigned int>(def.command),
                                                       RibbonText(RibbonLayout::Label(def)),
                                                       RibbonIcons::Get(def.icon, 32), RibbonIcons::Get(def.icon, 16));
        if (def.tipId != 0)
            button->EnableTips(RibbonText(RibbonLayout::Text(def.tipId)));
        button->AddTo(buttons, IsToggle(def.command) ? wxRIBBON_BUTTON_TOGGLE : wxRIBBON_BUTTON_NORMAL);
        // A panel on two pages gets its own buttons on each, so one command can occur in m_buttons
        // more than once; FindInView goes by the page to choose.
        m_buttons.push_back(std::move(button));
    }
}

void MainRibbon::BuildQuickAccess()
{
    m_quick = new wxAuiToolBar(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxAUI_TB_HORZ_LAYOUT | wxAUI_TB_PLAIN_BACKGROUND);
    m_quick->SetToolBitmapSize(wxSize(16, 16));
    for (const RibbonButtonDef& def : RibbonLayout::QuickAccess()) {
        const wxString label = RibbonText(RibbonLayout::Label(def));
        m_quick->AddTool(def.command, label, RibbonIcons::Get(def.icon, 16), label);
    }
    m_quick->Realize();
    m_quick->Bind(wxEVT_TOOL, &MainRibbon::OnQuickAccess, this);
}

void MainRibbon::ShowContext(RibbonContext context, bool bringIntoView)
{
    // Compared before m_context is overwritten, or no call would count as a change.
    const bool changed = context != m_context;
    m_context = context;
    // Zero stands for the start page until a page of the context is found. With page contexts
    // None, None, PartEdit, PartEdit, SheetEdit, a switch to PartEdit shows pages 0 to 3 and
    // activates 2; a switch to None shows 0 and 1 and activates 0. A repeated call with the same
    // context keeps an active page that is still shown, unless bringIntoView is set.
    size_t shown = 0;
    for (size_t i = 0; i < m_pageContexts.size() && i < m_bar->GetPageCount(); ++i) {
        const bool show = m_pageContexts[i] == RibbonContext::None || m_pageContexts[i] == context;
        m_bar->ShowPage(i, show);
        if (show && shown == 0 && m_pageContexts[i] == context && context != RibbonContext::None)
            shown = i;
    }
    m_bar->Realize();
    // The category that comes into view is the one the user works in now (its first page);
    // without one the start category is.
    if (changed || (bringIntoView && context != RibbonContext::None) || m_bar->GetActivePage() == wxNOT_FOUND ||
        !m_bar->IsPageShown(m_bar->GetActivePage()))
        m_bar->SetActivePage(shown);
}

QvRibbonButton* MainRibbon::FindButton(const wxString& label, const wxString& category) const
{
    for (const auto& button : m_buttons) {
        if (button->GetText() != label)
            continue;
        if (category.empty())
            return button.get();
        if (wxRibbonPage* page = PageOf(*button); page && page->GetLabel() == category)
            return button.get();
    }
    return nullptr;
}

wxRibbonPage* MainRibbon::PageOf(const QvRibbonButton& button) const
{
    // Climbs from the button bar through its panel to the page; null for a button that has no bar.
    for (wxWindow* window = button.GetBar(); window; window = window->GetParent())
        if (auto* page = dynamic_cast<wxRibbonPage*>(window))
            return page;
    return nullptr;
}

wxRibbonPage* MainRibbon::FindPage(const wxString& title) const
{
    for (size_t i = 0; i < m_bar->GetPageCount(); ++i)
        if (m_bar->GetPage(i)->GetLabel() == title)
            return m_bar->GetPage(i);
    return nullptr;
}

// In view means that the page is shown in the bar, not that it is the active one. The index is
// meaningful only with a non-null button.
std::pair<QvRibbonButton*, size_t> MainRibbon::FindInView(unsigned int command) const
{
    for (const auto& button : m_buttons) {
        if (button->GetCommandId() != command || !button->GetBar())
            continue;
        wxRibbonPage* page = PageOf(*button);
        for (size_t i = 0; page && i < m_bar->GetPageCount(); ++i)
            if (m_bar->GetPage(i) == page && m_bar->IsPageShown(i))
                return {button.get(), i};
    }
    return {nullptr, 0};
}

int MainRibbon::TabAt(const wxPoint& point) const
{
    return static_cast<MainRibbonBar*>(m_bar)->TabAt(point);
}

bool MainRibbon::PerformClick(unsigned int command)
{
    const auto [button, page] = FindInView(command);
    if (!button)
        return false;
    m_bar->SetActivePage(page);
    wxRibbonButtonBar* bar = button->GetBar();
    const int id = static_cast<int>(command);
    // The event is built as the button bar would send it and climbs from there to OnClicked. True
    // means the button was found, not that the command was handled.
    wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, id, bar, bar->GetItemById(id));
    click.SetEventObject(bar);
    bar->ProcessWindowEvent(click);
    return true;
}

void MainRibbon::OnClicked(wxRibbonButtonBarEvent& event)
{
    SendMenu(event.GetId());
}

// wxEVT_TOOL is the same event type as wxEVT_MENU, so the toolbar's own event must end here: with
// a Skip it would climb to the frame and run the command twice.
void MainRibbon::OnQuickAccess(wxCommandEvent& event)
{
    SendMenu(event.GetId());
}

void MainRibbon::SendMenu(int command)
{
    wxCommandEvent menu(wxEVT_MENU, command);
    menu.SetEventObject(m_frame);
    m_frame->GetEventHandler()->ProcessEvent(menu);
}

} // namespace Quorvant
