#pragma once
// The light background of the rule pages and the tool dialogs, chosen by the type of each
// control: the window itself and its static texts, group boxes, check boxes and radio buttons
// take RGB(239, 247, 253); text, choice, combo, list and tree controls and the grids keep
// their own colours.
class wxWindow;

namespace Quorvant {

class RuleDialogLook {
public:
    static void Paint(wxWindow* window);
};

} // namespace Quorvant
