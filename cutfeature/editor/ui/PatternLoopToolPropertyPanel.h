#pragma once
// The "Loop Tool Information" pane: the tool and conditions of the picked loop. Its form
// takes the place of the grid, which is kept hidden.
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/ui/CutFeaturePropertyPanelBase.h"

namespace Quorvant {

class PatternLoopToolPropertyPanel : public CutFeaturePropertyPanelBase {
public:
    static constexpr int kPanelId = 13448;
    static constexpr PaneSpec kSpec{kPanelId, CutFeatureEditorText::ToolPanelCaption, "LoopToolProperty", true};

    // The panel; the first call with a parent creates it. Null when it does not exist and
    // cannot be created. Later calls ignore the argument.
    static PatternLoopToolPropertyPanel* GetInstance(wxWindow* parent);

private:
    friend class CutFeaturePropertyPanelBase;
    PatternLoopToolPropertyPanel() = default;

    static PatternLoopToolPropertyPanel* s_pInstance;
};

} // namespace Quorvant
