/*
 * Reads the old control's state and default-button role while it still exists, before
 * SubclassDlgItems replaces it.
 */
#include "uilib/ui/SubclassDlgItem.h"

#include <wx/tooltip.h>

namespace Quorvant::SubclassDetail {

void CopyState(const wxWindow& old, wxWindow& control)
{
    control.Show(old.IsShown());
    // Its own flag: IsEnabled is also false under a disabled parent.
    control.Enable(old.IsThisEnabled());
    // Each window owns its tip, so only the text is passed on.
    if (wxToolTip* tip = old.GetToolTip())
        control.SetToolTip(tip->GetTip());
    control.SetMinSize(old.GetMinSize());
}

bool IsDefaultItem(const wxWindow& window)
{
    const auto* top = dynamic_cast<const wxTopLevelWindow*>(wxGetTopLevelParent(const_cast<wxWindow*>(&window)));
    return top && top->GetDefaultItem() == &window;
}

} // namespace Quorvant::SubclassDetail
