#pragma once
// A shrunk ribbon panel opened as a popup closes as soon as one of its buttons is chosen, as in
// any ribbon: left open it stays over the window that the command opens or works in and keeps
// the keyboard. Bound on the bar itself, the popup closes before the click travels on to the
// program's handlers, which then get it through the panel on the page, where the bar goes back.
#include <wx/display.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/panel.h>

#include <algorithm>

namespace Quorvant {

inline void CloseOpenedPanelOnClick(wxRibbonButtonBar* bar)
{
    bar->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [bar](wxRibbonButtonBarEvent& event) {
        event.Skip();
        auto* panel = wxDynamicCast(bar->GetParent(), wxRibbonPanel);
        if (panel && panel->GetExpandedDummy())
            panel->HideExpanded();
    });
}

// A shrunk panel opens as a popup beside its button, as wide as its buttons in one row: near the
// window's edge, or wider than the room there, part of it would lie beyond the screen. Once it
// is open it is moved onto the screen of the window, narrowed to it where it is wider, but never
// below the width of its buttons in their smallest rows.
inline void KeepOpenedPanelOnScreen(wxRibbonPanel* panel)
{
    panel->Bind(wxEVT_LEFT_DOWN, [panel](wxMouseEvent& event) {
        event.Skip();
        panel->CallAfter([panel] {
            wxRibbonPanel* open = panel->GetExpandedPanel();
            wxWindow* popup = open ? wxGetTopLevelParent(open) : nullptr;
            if (!popup || popup == wxGetTopLevelParent(panel))
                return;
            const int display = wxDisplay::GetFromWindow(panel);
            const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetGeometry();
            wxRect at = popup->GetScreenRect();
            if (at.width > screen.width) {
                // Narrowed to the screen, its buttons take their smaller rows. Where even those
                // are wider than the screen it stays as wide as they are, from the screen's left
                // edge: narrower, the panel would show nothing but its own button again.
                const int frame = popup->GetSize().x - popup->GetClientSize().x;
                wxSize inner(screen.width - frame, open->GetSize().y);
                if (open->IsMinimised(inner)) {
                    // The least width at which it stays open, between the screen's and its own.
                    int low = inner.x, high = at.width - frame;
                    while (low < high) {
                        const int middle = low + (high - low) / 2;
                        if (open->IsMinimised(wxSize(middle, inner.y)))
                            low = middle + 1;
                        else
                            high = middle;
                    }
                    inner.x = high;
                }
                at.width = inner.x + frame;
                popup->SetSize(at.GetSize());
                // (the window system sizes the popup later: the panel takes the width now)
                open->SetSize(inner);
                open->Layout();
            }
            at.x = std::max(screen.x, std::min(at.x, screen.GetRight() + 1 - at.width));
            at.y = std::max(screen.y, std::min(at.y, screen.GetBottom() + 1 - at.height));
            if (at.GetPosition() != popup->GetScreenPosition())
                popup->Move(at.GetPosition());
        });
    });
}

} // namespace Quorvant
