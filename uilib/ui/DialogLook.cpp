#include "uilib/ui/DialogLook.h"

#include "utility/MultiLanguageMgr.h"

#include <wx/window.h>

namespace Quorvant {

wxColour DialogLook::Background()
{
    return wxColour(239, 247, 253);
}

void DialogLook::Apply(wxWindow* window)
{
    if (!window)
        return;
    MultiLanguageMgr::GetInstance()->TranslateDialog(window);
    window->SetBackgroundColour(Background());
    window->Refresh();
}

} // namespace Quorvant
