#include "partlayout/editor/LoopFeaturePanels.h"

#include "cutfeature/editor/ICutFeaturePanel.h"

namespace Quorvant {

void LoopFeaturePanels::HideStartCutPanel()
{
    if (ICutFeaturePanel* panel = CutFeaturePanelLink::Current(CutFeaturePanelKind::StartCut))
        panel->ShowBar(false, false);
}

} // namespace Quorvant
