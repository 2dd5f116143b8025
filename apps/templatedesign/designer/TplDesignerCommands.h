#pragma once
// The commands of the template designer's ribbon: its panels with their buttons in order
// (each panel button's large image is its position over all panels, counted from 0), the
// save, undo and redo buttons, and the entity kind each draw command creates.
#include <vector>

namespace Quorvant {

struct TplRibbonButton {
    int command = 0;
    int textId = 0;
    // A separator stands before the button.
    bool separatorBefore = false;
};

struct TplRibbonPanel {
    int textId = 0;
    std::vector<TplRibbonButton> buttons;
};

class TplDesignerCommands {
public:
    // The panel of the drawing tools.
    static constexpr int kDrawPanelText = 17151;
    static constexpr int kSave = 17400;
    static constexpr int kUndo = 17401;
    static constexpr int kRedo = 17402;
    static constexpr int kPreference = 17440;
    static constexpr int kReportTemplates = 17441;
    static constexpr int kNewPage = 17442;
    static constexpr int kOpenPage = 17443;
    static constexpr int kZoomIn = 17480;
    static constexpr int kZoomOut = 17481;
    static constexpr int kNoZoom = 17482;

    static constexpr int kCategoryText = 17133;
    static constexpr int kSmallImages = 552;
    static constexpr int kLargeImages = 553;

    // Save, Undo and Redo with their small images 0, 1 and 2.
    static std::vector<TplRibbonButton> QuickAccessButtons();
    // General, Draw, Edit and View.
    static std::vector<TplRibbonPanel> Panels();
    // The entity kind of a draw command (17451 to 17460), or 0 for another command.
    static int EntityTypeOf(int command);
};

} // namespace Quorvant
