#include "uilib/ui/RibbonHover.h"

#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/utils.h>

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
        if (auto* panel = dynamic_cast<wxRibbonPanel*>(child); panel && panel->IsHovered() && !Under(panel, pointer))
            TellLeft(panel, pointer);
        if (auto* buttons = dynamic_cast<wxRibbonButtonBar*>(child);
            buttons && buttons->GetHoveredItem() && !Under(buttons, pointer))
            TellLeft(buttons, pointer);
        ForgetIn(child, pointer);
    }
}

} // namespace

void ForgetStaleRibbonHover(wxRibbonBar* bar)
{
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

} // namespace Quorvant
