#pragma once
// The controls the two grid dialogs share: number boxes put in place of a template's edits,
// their numbers read back, and the spacing edit greyed while "Common Cut" is ticked.
class wxWindow;

namespace Quorvant {

class QvNumberEditBox;

struct GridControls {
    static constexpr int SpacingID = 3902;
    static constexpr int CommonCutID = 1126;

    // Replaces the template's edit id under parent by a number box showing value.
    static QvNumberEditBox* PutNumberBox(wxWindow& parent, int id, double value, int digits);
    // The number the box shows now (0 without the box).
    static double ReadNumber(wxWindow* parent, int id);
    static bool IsCommonCut(wxWindow* parent);
    // Enables the spacing edit exactly when "Common Cut" is clear.
    static void EnableSpacing(wxWindow* parent);
};

} // namespace Quorvant
