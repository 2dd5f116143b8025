#pragma once
// A shrunk ribbon panel opened as a popup closes as soon as one of its buttons is chosen, as in
// any ribbon: left open it stays over the window that the command opens or works in and keeps
// the keyboard. Bound on the bar itself, the popup closes before the click travels on to the
// program's handlers, which then get it through the panel on the page, where the bar goes back.
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/panel.h>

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

} // namespace Quorvant
