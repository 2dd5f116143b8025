/*
 * Clears ribbon highlights and button tips that would otherwise stay after the pointer has gone or
 * a modal dialog has opened. ForgetStaleRibbonHover binds an idle handler that compares the
 * pointer's screen position with what is lit and sends leave events through TellLeft. It also puts
 * the bar on the watch list of the one static hook, which drops the tips as a modal dialog opens
 * and tracks the running dialogs for IsModalDialogRunning. Weak references let bars and dialogs be
 * destroyed without telling the hook.
 */
#include "uilib/ui/RibbonHover.h"

#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <vector>

namespace Quorvant {

namespace {

// The pointer left the window: a leave event with the pointer's place in its client terms.
void TellLeft(wxWindow* window, const wxPoint& pointer)
{
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    leave.SetEventObject(window);
    leave.SetPosition(window->ScreenToClient(pointer));
    window->GetEventHandler()->ProcessEvent(leave);
}

bool Under(const wxWindow* window, const wxPoint& pointer)
{
    return window->IsShownOnScreen() && window->GetScreenRect().Contains(pointer);
}

void ForgetIn(wxWindow* window, const wxPoint& pointer)
{
    for (wxWindow* child : window->GetChildren()) {
        // Telling only lit windows keeps idle time free of needless repaints. The bar is tested
        // apart from its panel, as the pointer can leave the bar and still be over the panel.
        if (auto* panel = dynamic_cast<wxRibbonPanel*>(child); panel && panel->IsHovered() && !Under(panel, pointer))
            TellLeft(panel, pointer);
        if (auto* buttons = dynamic_cast<wxRibbonButtonBar*>(child);
            buttons && buttons->GetHoveredItem() && !Under(buttons, pointer))
            TellLeft(buttons, pointer);
        ForgetIn(child, pointer);
    }
}

void DropTips(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (dynamic_cast<wxRibbonButtonBar*>(child) && !child->GetToolTipText().empty())
            child->UnsetToolTip();
        DropTips(child);
    }
}

// The tips of the watched ribbons' buttons go when any dialog opens modally.
class TipsGoWithModalDialogs : public wxModalDialogHook {
public:
    TipsGoWithModalDialogs() { Register(); }
    ~TipsGoWithModalDialogs() override { Unregister(); }
    void Watch(wxRibbonBar* bar) { m_bars.emplace_back(bar); }
    // A dialog refused by another hook gets no Exit: it counts until it goes.
    bool Running()
    {
        m_running.erase(std::remove_if(m_running.begin(), m_running.end(), [](const wxWeakRef<wxDialog>& d) { return !d; }),
                        m_running.end());
        return !m_running.empty();
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        m_running.emplace_back(dialog);
        // Bars that are gone leave the list first, so get() below gives no null. Returning
        // wxID_NONE then lets the dialog open as usual.
        m_bars.erase(std::remove_if(m_bars.begin(), m_bars.end(), [](const wxWeakRef<wxRibbonBar>& b) { return !b; }),
                     m_bars.end());
        for (const wxWeakRef<wxRibbonBar>& bar : m_bars)
            DropTips(bar.get());
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        // Found by identity, so nested dialogs may end in any order; with two open, one Exit
        // leaves Running true.
        const auto at = std::find_if(m_running.begin(), m_running.end(),
                                     [dialog](const wxWeakRef<wxDialog>& d) { return d.get() == dialog; });
        if (at != m_running.end())
            m_running.erase(at);
    }

private:
    std::vector<wxWeakRef<wxRibbonBar>> m_bars;
    std::vector<wxWeakRef<wxDialog>> m_running;
};

// The hook registers at first use: a dialog opened before that is not counted.
TipsGoWithModalDialogs& Hook()
{
    static TipsGoWithModalDialogs hook;
    return hook;
}

} // namespace

// Call once for each bar: a second call would bind a second idle handler. The captured pointer is
// good for as long as the handler, which belongs to the bar itself.
void ForgetStaleRibbonHover(wxRibbonBar* bar)
{
    Hook().Watch(bar);
    bar->Bind(wxEVT_IDLE, [bar](wxIdleEvent& event) {
        event.Skip();
        const wxPoint pointer = wxGetMousePosition();
        // The tab row keeps its hovered tab to itself; a leave clears it and repaints only
        // what was lit.
        if (!Under(bar, pointer))
            TellLeft(bar, pointer);
        const int active = bar->GetActivePage();
        if (active != wxNOT_FOUND)
            if (wxRibbonPage* page = bar->GetPage(active))
                ForgetIn(page, pointer);
    });
}

bool IsModalDialogRunning()
{
    return Hook().Running();
}

} // namespace Quorvant
