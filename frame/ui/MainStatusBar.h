#pragma once
// The main frame's status bar: the current action's prompt (field 0, where the editors' hosts
// write it), "Current Cursor Position: [x, y unit]." while the pointer is over a part or sheet
// view (field 1, in the product's length unit), and "Current Work Mode: [...]." with the
// active document's work (field 2: Part Edit, Sheet Edit, or Start on the start page).
#include "frame/ui/RibbonLayout.h"

#include <wx/string.h>

class wxFrame;

namespace Quorvant {

class MainStatusBar {
public:
    MainStatusBar() = delete;

    static constexpr int PromptField = 0;
    static constexpr int CursorField = 1;
    static constexpr int WorkModeField = 2;
    static constexpr int CursorText = 14100;
    static constexpr int WorkModeText = 14101;

    // Makes the frame's status bar with the three fields.
    static void Create(wxFrame* frame);
    // The cursor text of a world point (millimetres) in the length unit (0 inch, 1 millimetre).
    static wxString CursorPosition(double x, double y, int lengthUnit);
    static wxString WorkMode(RibbonContext context);
};

} // namespace Quorvant
