#pragma once
// The "Micro Joint Property" pane: the selected micro-joints in its grid.
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/ui/CutFeaturePropertyPanelBase.h"

namespace Quorvant {

class MicroJointPropertyPanel : public CutFeaturePropertyPanelBase {
public:
    static constexpr int kPanelId = 13441;
    static constexpr PaneSpec kSpec{kPanelId, CutFeatureEditorText::MicroJointPanelCaption, "MicroJointProperty", true};

    // The panel; the first call with a parent creates it. Null when it does not exist and
    // cannot be created. Later calls ignore the argument.
    static MicroJointPropertyPanel* GetInstance(wxWindow* parent);

private:
    friend class CutFeaturePropertyPanelBase;
    MicroJointPropertyPanel() = default;

    static MicroJointPropertyPanel* s_pInstance;
};

} // namespace Quorvant
