#pragma once
// The "Corner Feature Property" pane: the selected corner features in its grid.
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/ui/CutFeaturePropertyPanelBase.h"

namespace Quorvant {

class CornerPropertyPanel : public CutFeaturePropertyPanelBase {
public:
    static constexpr int kPanelId = 13440;
    static constexpr PaneSpec kSpec{kPanelId, CutFeatureEditorText::CornerPanelCaption, "CornerProperty", true};

    // The panel; the first call with a parent creates it. Null when it does not exist and
    // cannot be created. Later calls ignore the argument.
    static CornerPropertyPanel* GetInstance(wxWindow* parent);

private:
    friend class CutFeaturePropertyPanelBase;
    CornerPropertyPanel() = default;

    static CornerPropertyPanel* s_pInstance;
};

} // namespace Quorvant
