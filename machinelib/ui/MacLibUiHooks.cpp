/*
 * Routes context menus through a replaceable chooser, falling back to the window's own popup.
 */
#include "machinelib/ui/MacLibUiHooks.h"

#include <wx/menu.h>
#include <wx/window.h>

namespace Quorvant {

namespace {
MacLibUiHooks::PopupChooser& Popup()
{
    // A static inside the function is built on first use, whatever the order of start-up.
    static MacLibUiHooks::PopupChooser chooser;
    return chooser;
}
} // namespace

void MacLibUiHooks::SetPopupChooser(PopupChooser chooser)
{
    Popup() = std::move(chooser);
}

int MacLibUiHooks::ChoosePopup(wxWindow* owner, wxMenu& menu)
{
    if (Popup())
        return Popup()(owner, menu);
    return owner->GetPopupMenuSelectionFromUser(menu);
}

} // namespace Quorvant
