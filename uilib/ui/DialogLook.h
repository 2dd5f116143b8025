#pragma once
// What every dialog of the system does when it opens, shared by the top-level dialogs and
// the child pages: translate the caption and every child control except text controls into
// the user-interface language, then paint the background in the system's light blue.
#include <wx/colour.h>

#include <initializer_list>

class wxWindow;

namespace Quorvant {

class DialogLook {
public:
    // RGB(239, 247, 253).
    static wxColour Background();
    // Translates the window (MultiLanguageMgr::TranslateDialog) and sets the background,
    // repainting it.
    static void Apply(wxWindow* window);

    // Whether a child control stands on the dialog's ground and takes its colour: texts,
    // group boxes, pictures, lines and links. Fields, lists, trees, grids, buttons and the
    // windows that draw themselves keep the toolkit's colours, and so do check boxes and
    // radio buttons: GTK paints their box in the colour given and the tick in white over it,
    // so a ticked box would look unticked.
    static bool TakesBackground(const wxWindow* control);
    // The children of the window that take the background, and the further children named by
    // id, in the dialog colour; repainted. The window itself keeps its own.
    static void ColourChildren(wxWindow* window, std::initializer_list<int> alsoIds = {});
    // The window and its children as ColourChildren colours them.
    static void Colour(wxWindow* window, std::initializer_list<int> alsoIds = {});
};

} // namespace Quorvant
