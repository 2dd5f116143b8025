#pragma once
// What every dialog of the system does when it opens, shared by the top-level dialogs and
// the child pages: translate the caption and every child control except text controls into
// the user-interface language, then paint the background in the system's light blue.
#include <wx/colour.h>

class wxWindow;

namespace Quorvant {

class DialogLook {
public:
    // RGB(239, 247, 253).
    static wxColour Background();
    // Translates the window (MultiLanguageMgr::TranslateDialog) and sets the background,
    // repainting it.
    static void Apply(wxWindow* window);
};

} // namespace Quorvant
