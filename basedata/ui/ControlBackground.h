#pragma once
// The light-blue background of the data-center dialogs behind the texts of their controls:
// every direct child except edit boxes, combo boxes, choices, lists, grids and trees (and
// buttons, which GTK draws whole) takes the dialog background RGB(239, 247, 253), as far as
// GTK honours it.
class wxWindow;

namespace Quorvant {

class ControlBackground {
public:
    static void Apply(wxWindow* dialog);
    // Whether a control takes the background.
    static bool TakesBackground(const wxWindow* control);
};

} // namespace Quorvant
