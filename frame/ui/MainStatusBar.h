#pragma once
// The main frame's status bar: the current action's prompt (field 0, where the editors' hosts
// write it), "Current Cursor Position: [x, y unit]." while the pointer is over a part or sheet
// view (field 1, in the product's length unit), "Current Work Mode: [...]." with the
// active document's work (field 2: Part Edit, Sheet Edit, or Start on the start page), and
// "Sheet Size: w x h unit" while a task shows a sheet (field 3, the extent of the sheet's
// outline in the product's length unit; empty otherwise). In a window too narrow for the
// fields' whole texts beside the prompt, and while the prompt is longer than the whole bar, a
// fixed field shows its value alone ("Sheet Edit", "3000 x 1500 mm") and the pointer over it
// shows the whole text as a tip.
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
    static constexpr int SheetSizeField = 3;
    static constexpr int CursorText = 14100;
    static constexpr int WorkModeText = 14101;
    // "Sheet Size"
    static constexpr int SheetSizeText = 17262;

    // Makes the frame's status bar with the four fields.
    static void Create(wxFrame* frame);
    // Gives a fixed field its whole text and its value alone, which it shows where the bar is
    // too narrow for the whole text.
    static void SetField(wxFrame* frame, int field, const wxString& whole, const wxString& brief);
    // The whole text of the field, whichever form it shows.
    static wxString WholeText(const wxFrame* frame, int field);
    // The texts of the fields, whole or (brief) their values alone.
    // The cursor text of a world point (millimetres) in the length unit (0 inch, 1 millimetre).
    static wxString CursorPosition(double x, double y, int lengthUnit, bool brief = false);
    static wxString WorkMode(RibbonContext context, bool brief = false);
    // The size text of a sheet whose outline spans width x height millimetres, in the length
    // unit; trailing zeros of the decimals are dropped.
    static wxString SheetSize(double width, double height, int lengthUnit, bool brief = false);
};

} // namespace Quorvant
