#include "uilib/ui/DialogLook.h"

#include "uilib/ui/DialogBuilder.h"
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
    // Translated texts are longer or shorter than the ones the window was laid out for.
    DialogBuilder::Refit(window);
    window->SetBackgroundColour(Background());
    window->Refresh();
}

} // namespace Quorvant
