#pragma once
// The main frame's ribbon, made from RibbonLayout: one wxRibbonPage per category, one panel
// per panel, each button a QvRibbonButton (its click recorded while a test case is being
// recorded, its tip from the string table). A click becomes a wxEVT_MENU event of the button's
// command id on the frame, so the ribbon, the menus and the keys reach the same handlers (the
// active view first, then the program). The buttons follow the wxEVT_UPDATE_UI answers of the
// handlers (enabled, checked) at idle time like menu items do.
//
// The quick-access bar (save, save as, undo, redo) is a small tool bar above the ribbon, made here too.
// The contextual categories (Part Edit, Sheet Edit) are shown only in their context, each as
// its pages (RibbonLayout::Pages); the first page of the one that comes into view becomes the
// active page. UI thread only.
#include "frame/ui/RibbonLayout.h"
#include "uilib/ui/QvRibbonButton.h"

#include <memory>
#include <utility>
#include <vector>

class wxAuiToolBar;
class wxFrame;
class wxRibbonBar;
class wxRibbonButtonBarEvent;
class wxRibbonPage;
class wxCommandEvent;

namespace Quorvant {

class MainRibbon {
public:
    // Makes the ribbon and the quick-access bar as children of the frame (not yet placed).
    MainRibbon(wxFrame* frame, const std::vector<RibbonPaneDef>& panes);
    ~MainRibbon();
    MainRibbon(const MainRibbon&) = delete;
    MainRibbon& operator=(const MainRibbon&) = delete;

    wxRibbonBar* GetBar() const { return m_bar; }
    wxAuiToolBar* GetQuickAccessBar() const { return m_quick; }

    // Shows the contextual category of the context and hides the other. The category's first
    // page comes into view when the context changes, when the page in view is hidden, or, for
    // a part's or a task's context, when `bringIntoView` asks for it (a document just opened).
    void ShowContext(RibbonContext context, bool bringIntoView = false);
    RibbonContext GetContext() const { return m_context; }

    // Every button, in the ribbon's order.
    const std::vector<std::unique_ptr<QvRibbonButton>>& GetButtons() const { return m_buttons; }
    // The first button of the label on the category (by its title), or on any category when
    // the title is empty; null when there is none.
    QvRibbonButton* FindButton(const wxString& label, const wxString& category = wxString()) const;
    // The page of a button; null when it has none.
    wxRibbonPage* PageOf(const QvRibbonButton& button) const;
    wxRibbonPage* FindPage(const wxString& title) const;
    // The page whose tab is at the point of the bar's client area; -1 when none.
    int TabAt(const wxPoint& point) const;
    // Clicks the button of the command on a page in view, as a person would (the click is
    // recorded while recording); false when no such button is in view.
    bool PerformClick(unsigned int command);
    // Whether a button of the command is on a page in view.
    bool IsInView(unsigned int command) const { return FindInView(command).first != nullptr; }

private:
    void Build(const std::vector<RibbonCategoryDef>& categories);
    void AddPanel(wxRibbonPage* page, const RibbonPanelDef& panelDef);
    void BuildQuickAccess();
    void OnClicked(wxRibbonButtonBarEvent& event);
    void OnQuickAccess(wxCommandEvent& event);
    void SendMenu(int command);
    // The button of the command on a page in view, with the page's index; null when none.
    std::pair<QvRibbonButton*, size_t> FindInView(unsigned int command) const;

    wxFrame* m_frame;
    wxRibbonBar* m_bar = nullptr;
    wxAuiToolBar* m_quick = nullptr;
    std::vector<std::unique_ptr<QvRibbonButton>> m_buttons;
    // The page index of each category's context (None for Start).
    std::vector<RibbonContext> m_pageContexts;
    RibbonContext m_context = RibbonContext::None;
};

} // namespace Quorvant
