#pragma once
// The "Start Cut Property" pane: the selected start cuts and their leads in its grid; hidden
// at creation.
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/ui/CutFeaturePropertyPanelBase.h"

namespace Quorvant {

class PatternLoopStartCutPropertyPanel : public CutFeaturePropertyPanelBase {
public:
    static constexpr int kPanelId = 13447;
    static constexpr PaneSpec kSpec{kPanelId, CutFeatureEditorText::StartCutPanelCaption, "StartCutProperty", false};

    // The panel; the first call with a parent creates it. Null when it does not exist and
    // cannot be created. Later calls ignore the argument.
    static PatternLoopStartCutPropertyPanel* GetInstance(wxWindow* parent);

private:
    friend class CutFeaturePropertyPanelBase;
    PatternLoopStartCutPropertyPanel() = default;

    static PatternLoopStartCutPropertyPanel* s_pInstance;
};

} // namespace Quorvant
