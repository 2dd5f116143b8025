/*
 * Colours the window and those of its direct children that show text on the dialog background;
 * deeper descendants are not visited, so the children of a nested panel need a call for that
 * panel.
 */
#include "expertlib/ui/RuleDialogLook.h"

#include "uilib/ui/DialogLook.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace Quorvant {

void RuleDialogLook::Paint(wxWindow* window)
{
    if (!window)
        return;
    const wxColour background = DialogLook::Background();
    window->SetBackgroundColour(background);
    for (wxWindow* child : window->GetChildren()) {
        if (dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxStaticBox*>(child) ||
            dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxRadioButton*>(child))
            child->SetBackgroundColour(background);
    }
    window->Refresh();
}

} // namespace Quorvant
