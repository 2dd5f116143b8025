#pragma once
// How the sheet's actions reach the four property panels of the cut-feature editor (start cut
// and leads, tools, micro-joints, corners), which the part editor shares: through the
// cut-feature editor's own link (CutFeaturePanelLink), so a panel that does not exist shows
// nothing and one that should be shown writes the link's event-log warning. Tests install
// recording panels on the link.
namespace Quorvant {

class LoopFeaturePanels {
public:
    LoopFeaturePanels() = delete;

    // Hides the start-cut panel when it exists and is visible.
    static void HideStartCutPanel();
};

} // namespace Quorvant
